#include "platform/qt/local_socket_host_channel.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMetaObject>

#include "platform/channel_endpoint.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zolt {

namespace {

constexpr qint64 kReadChunkSize = 64 * 1024;
constexpr int kProbeTimeoutMs = 1000;
// Long enough to hand a last report to the kernel when the module closes, short enough not to
// stall the exit when the host stopped reading.
constexpr int kFlushOnCloseTimeoutMs = 1000;

}  // namespace

LocalSocketHostChannel::LocalSocketHostChannel(QObject* parent) : QObject(parent) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &LocalSocketHostChannel::acceptPeers);
}

LocalSocketHostChannel::~LocalSocketHostChannel() {
  server_.disconnect(this);
  endpoint_.reset();  // fails pending calls
  if (peer_) {
    peer_->disconnect(this);
    peer_->disconnectFromServer();  // writes what is still buffered first
    if (peer_->state() != QLocalSocket::UnconnectedState) peer_->waitForDisconnected(kFlushOnCloseTimeoutMs);
  }
  server_.close();
}

bool LocalSocketHostChannel::listen(const QString& path) {
  // A bare name would be placed in the temporary folder; the caller means a path.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (!removeStaleSocket(absolute)) return false;
  if (!server_.listen(absolute)) {
    error_ = server_.errorString();
    return false;
  }
  error_.clear();
  return true;
}

bool LocalSocketHostChannel::removeStaleSocket(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return true;  // nothing there
  if (!S_ISSOCK(info.st_mode)) {
    error_ = QStringLiteral("%1 exists and is not a socket; not replacing it").arg(path);
    return false;
  }
  QLocalSocket probe;
  probe.connectToServer(path);
  if (probe.waitForConnected(kProbeTimeoutMs)) {
    probe.abort();
    error_ = QStringLiteral("Another process is listening at %1").arg(path);
    return false;
  }
  if (!QFile::remove(path)) {
    error_ = QStringLiteral("Cannot remove the stale socket %1").arg(path);
    return false;
  }
#else
  QLocalServer::removeServer(path);
#endif
  return true;
}

void LocalSocketHostChannel::acceptPeers() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (peer_) {
      socket->abort();  // one host at a time
      socket->deleteLater();
    } else {
      adopt(socket);
    }
  }
}

void LocalSocketHostChannel::adopt(QLocalSocket* socket) {
  peer_ = socket;
  const QPointer<QLocalSocket> guarded(socket);
  endpoint_ = std::make_unique<ChannelEndpoint>(
      [guarded](ChannelBytes bytes) {
        if (guarded) guarded->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
      },
      [this, guarded] {
        // Asked from inside the endpoint's own receive(): drop it once that has returned.
        QMetaObject::invokeMethod(
            this, [this, guarded] { dropPeer(guarded); }, Qt::QueuedConnection);
      });
  endpoint_->setCallHandler(handler_);
  connect(socket, &QLocalSocket::readyRead, this, [this, guarded] { readPeer(guarded); });
  // Queued: a write inside the endpoint may notice the broken connection and report it at once.
  connect(
      socket, &QLocalSocket::disconnected, this, [this, guarded] { dropPeer(guarded); }, Qt::QueuedConnection);
  emit peerConnected();
}

void LocalSocketHostChannel::readPeer(const QPointer<QLocalSocket>& socket) {
  const QPointer<LocalSocketHostChannel> self(this);
  // In pieces, so that an oversized frame is refused from its length before the rest is read.
  while (self && socket && socket == peer_ && endpoint_ && endpoint_->isOpen() && socket->bytesAvailable() > 0) {
    const QByteArray piece = socket->read(kReadChunkSize);
    const auto* data = reinterpret_cast<const std::uint8_t*>(piece.constData());
    endpoint_->receive({data, static_cast<std::size_t>(piece.size())});
  }
}

void LocalSocketHostChannel::dropPeer(const QPointer<QLocalSocket>& socket) {
  if (!socket || socket != peer_) return;
  peer_ = nullptr;
  endpoint_.reset();  // fails pending calls
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
  emit peerDisconnected();
}

void LocalSocketHostChannel::setMethodCallHandler(CallHandler handler) {
  handler_ = std::make_shared<const CallHandler>(std::move(handler));
  if (endpoint_) endpoint_->setCallHandler(handler_);
}

QCoro::Task<ChannelValue> LocalSocketHostChannel::invokeMethod(std::string method, ChannelValue argument) {
  if (!endpoint_) {
    throw PlatformException(std::string(channel_error::kNotConnected), "No host is connected to the channel");
  }
  co_return co_await endpoint_->call(std::move(method), std::move(argument));
}

}  // namespace zolt
