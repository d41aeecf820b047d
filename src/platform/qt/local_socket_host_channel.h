#pragma once

#include <memory>
#include <string>

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/host_channel.h"

class QLocalSocket;

namespace zolt {

class ChannelEndpoint;

// The module's end of the host channel over a local socket, so that another process can be the
// host: the module listens at a path, and the host connects, calls "getResult" and answers
// "receiveResult".
//
// One host at a time: a second connection is closed at once while one is served. When the host
// leaves, its pending calls fail with PlatformException and the next host may connect. Calls made
// while nobody is connected fail with "not-connected". The socket file is readable and writable by
// the current user only.
class LocalSocketHostChannel final : public QObject, public HostChannel {
  Q_OBJECT

 public:
  explicit LocalSocketHostChannel(QObject* parent = nullptr);
  ~LocalSocketHostChannel() override;

  // Listens at path. A socket file left behind by a process that is gone is removed first; a live
  // socket or a file of another kind is left alone and listening fails. On failure, errorString()
  // says why.
  bool listen(const QString& path);
  QString errorString() const { return error_; }
  bool hasPeer() const { return endpoint_ != nullptr; }

  void setMethodCallHandler(CallHandler handler) override;
  QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue argument) override;

 signals:
  void peerConnected();
  void peerDisconnected();

 private:
  bool removeStaleSocket(const QString& path);
  void acceptPeers();
  void adopt(QLocalSocket* socket);
  void readPeer(const QPointer<QLocalSocket>& socket);
  void dropPeer(const QPointer<QLocalSocket>& socket);

  QLocalServer server_;
  QPointer<QLocalSocket> peer_;
  std::unique_ptr<ChannelEndpoint> endpoint_;  // set while a peer is connected
  std::shared_ptr<const CallHandler> handler_;
  QString error_;
};

}  // namespace zolt
