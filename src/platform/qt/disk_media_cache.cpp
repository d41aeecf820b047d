#include "platform/qt/disk_media_cache.h"

#include <algorithm>
#include <coroutine>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include "runtime/exception.h"

namespace zolt {

namespace disk_media_cache_detail {

// One URL being downloaded, shared by the cache (until it ends) and the fetches waiting for it.
struct Download {
  std::string url;
  std::string description;  // the URL without query or user info, for failure messages
  QString finalPath;
  std::unique_ptr<QTemporaryFile> part;
  QNetworkReply* reply = nullptr;
  QTimer* idle = nullptr;  // a child of the reply
  QMetaObject::Connection onReadyRead;
  QMetaObject::Connection onFinished;
  std::int64_t written = 0;
  bool writeFailed = false;
  bool timedOut = false;

  bool finished = false;
  std::optional<std::string> storedPath;
  std::string failure;
  std::vector<std::coroutine_handle<>> waiters;
};

// How many holds each stored path has. Shared with the holds, which may outlive the cache and be
// released on another thread.
struct Pins {
  std::mutex lock;
  std::unordered_map<QString, int> counts;
  std::unordered_map<QString, int> reservations;
};

}  // namespace disk_media_cache_detail

namespace {

using disk_media_cache_detail::Download;
using disk_media_cache_detail::Pins;

// Parts this old were left by a process that died while downloading.
constexpr auto kStalePartAge = std::chrono::hours(1);

const QRegularExpression& storedName() {
  static const QRegularExpression pattern("^[0-9a-f]{64}(\\.[a-z0-9]{1,5})?$");
  return pattern;
}

QUrl downloadableUrl(const std::string& url) {
  QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const bool web = parsed.scheme() == "http" || parsed.scheme() == "https";
  return parsed.isValid() && web && !parsed.host().isEmpty() ? parsed : QUrl();
}

std::string describe(const QUrl& url) {
  return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toStdString();
}

// The waiters resume on a later turn of the event loop, never inside the reply's signal.
void complete(const std::shared_ptr<Download>& download) {
  download->finished = true;
  for (const auto waiter : std::exchange(download->waiters, {})) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [download, waiter] { waiter.resume(); }, Qt::QueuedConnection);
  }
}

struct DownloadAwaiter {
  std::shared_ptr<Download> download;

  bool await_ready() const noexcept { return download->finished; }
  void await_suspend(std::coroutine_handle<> waiter) { download->waiters.push_back(waiter); }
  std::string await_resume() const {
    if (!download->storedPath) throw Exception(download->failure);
    return *download->storedPath;
  }
};

// These own what they wait for and never touch the cache, which may be gone when they resume. The
// hold keeps the file until the task is gone, that is until the path has reached the caller.
QCoro::Task<std::string> awaitDownload(std::shared_ptr<Download> download, MediaHold) {
  // A named awaiter: g++ 12 destroys a temporary one in co_await twice.
  DownloadAwaiter awaiter{std::move(download)};
  co_return co_await awaiter;
}

QCoro::Task<std::string> stored(std::string path, MediaHold) { co_return path; }

QCoro::Task<std::string> refused(std::string message) {
  throw Exception(std::move(message));
  co_return std::string();
}

// Why a finished reply may not be stored, or nothing when it may.
std::optional<std::string> rejection(QNetworkReply& reply, const Download& download) {
  if (download.timedOut) {
    return "Download of " + download.description + " failed: nothing arrived for " +
           std::to_string(download.idle->interval()) + " ms";
  }
  if (reply.error() != QNetworkReply::NoError) {
    return "Download of " + download.description + " failed: " + reply.errorString().toStdString();
  }
  // Anything but the whole file (a 206 among them) is not the file.
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 200) {
    return "Download of " + download.description + " failed with status " + std::to_string(status);
  }
  if (download.writeFailed) return "Download of " + download.description + " could not be written to the cache";
  const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() != download.written) {
    return "Download of " + download.description + " was incomplete: " + std::to_string(download.written) + " of " +
           std::to_string(length.toLongLong()) + " bytes";
  }
  return std::nullopt;
}

// The app's cache location; the system's temporary one where it has none (it is never "/media").
QString defaultDirectory() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return (cache.isEmpty() ? QDir::tempPath() + "/zolt-cache" : cache) + "/media";
}

// A file of the folder, its size and date read once. Dates are milliseconds since the epoch: a
// QFileInfo's date is in local time, and ordering or aging thousands of those asked the system's
// time zone (a file read) on every comparison, seconds of the UI thread after each download.
struct StoredFile {
  QString path;
  std::int64_t size = 0;
  std::int64_t storedAtMs = 0;
};

std::int64_t msecsSinceEpoch(std::filesystem::file_time_type time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::file_clock::to_sys(time).time_since_epoch())
      .count();
}

std::vector<StoredFile> storedFiles(const QString& directory) {
  std::vector<StoredFile> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory.toStdString(), error), end; !error && it != end;
       it.increment(error)) {
    if (!storedName().match(QString::fromStdString(it->path().filename().string())).hasMatch()) continue;
    // A file that went away meanwhile, or is not a plain file, is not the cache's to count.
    std::error_code gone;
    if (!it->is_regular_file(gone)) continue;
    const std::uintmax_t size = it->file_size(gone);
    const std::filesystem::file_time_type storedAt = it->last_write_time(gone);
    if (gone) continue;
    files.push_back(
        {QString::fromStdString(it->path().string()), static_cast<std::int64_t>(size), msecsSinceEpoch(storedAt)});
  }
  return files;
}

}  // namespace

DiskMediaCache::DiskMediaCache() : DiskMediaCache(defaultDirectory()) {}

DiskMediaCache::DiskMediaCache(QString directory, Limits limits, Clock clock)
    : directory_(std::move(directory)),
      limits_(limits),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTimeUtc(); }),
      pins_(std::make_shared<Pins>()) {}

DiskMediaCache::~DiskMediaCache() {
  for (const auto& [url, download] : std::exchange(downloads_, {})) {
    QObject::disconnect(download->onReadyRead);
    QObject::disconnect(download->onFinished);
    download->part.reset();  // removes the part
    download->failure = "Download of " + download->description + " was cancelled";
    complete(download);
  }
  // The manager goes next and takes the unfinished replies with it.
}

std::optional<std::string> DiskMediaCache::lookup(const std::string& url) {
  if (downloadableUrl(url).isEmpty()) return std::nullopt;
  prepare();
  const QString path = pathFor(url);
  const QFileInfo file(path);
  if (!file.isFile()) return std::nullopt;
  if (file.lastModified().toMSecsSinceEpoch() < freshSinceMs()) {
    // A held file stays for its user; a new download replaces it.
    if (!pinned(path)) QFile::remove(path);
    return std::nullopt;
  }
  return path.toStdString();
}

void DiskMediaCache::download(const std::string& url) {
  if (downloadableUrl(url).isEmpty() || downloads_.contains(url) || lookup(url)) return;
  start(url);
}

QCoro::Task<std::string> DiskMediaCache::fetch(std::string url) { return fetchFor(std::move(url), false); }

QCoro::Task<std::string> DiskMediaCache::prefetch(std::string url) { return fetchFor(std::move(url), true); }

QCoro::Task<std::string> DiskMediaCache::fetchFor(std::string url, bool background) {
  if (downloadableUrl(url).isEmpty()) return refused("Only http and https media can be cached");
  MediaHold held = hold(url);
  if (auto path = lookup(url)) return stored(std::move(*path), std::move(held));
  const auto running = downloads_.find(url);
  return awaitDownload(running != downloads_.end() ? running->second : start(url, background), std::move(held));
}

MediaHold DiskMediaCache::hold(const std::string& url) {
  if (downloadableUrl(url).isEmpty()) return {};
  return pin(pathFor(url), false);
}

MediaHold DiskMediaCache::reserve(const std::string& url) {
  if (downloadableUrl(url).isEmpty()) return {};
  return pin(pathFor(url), true);
}

void DiskMediaCache::prepare() {
  if (std::exchange(prepared_, true)) return;
  QDir().mkpath(directory_);
  removeStaleParts();
  enforceLimits({});
}

std::shared_ptr<Download> DiskMediaCache::start(const std::string& url, bool background) {
  const QUrl source = downloadableUrl(url);
  auto download = std::make_shared<Download>();
  download->url = url;
  download->description = describe(source);
  download->finalPath = pathFor(url);
  QDir().mkpath(directory_);
  download->part = std::make_unique<QTemporaryFile>(download->finalPath + ".XXXXXX.part");
  if (!download->part->open()) {
    download->failure = "Download of " + download->description + " could not be written to the cache";
    complete(download);
    return download;
  }

  QNetworkRequest request(source);
  // Stored bytes must be the file itself, so that Content-Length can be checked against them.
  request.setRawHeader("Accept-Encoding", "identity");
  if (background) request.setPriority(QNetworkRequest::LowPriority);
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  download->reply = network_->get(request);
  downloads_.emplace(url, download);
  // The replies belong to the manager, which the cache owns: the slots cannot outlive `this`.
  download->onReadyRead =
      QObject::connect(download->reply, &QNetworkReply::readyRead, download->reply, [this, download] {
        download->idle->start();
        receive(*download);
      });
  download->onFinished = QObject::connect(download->reply, &QNetworkReply::finished, download->reply,
                                          [this, download] { finish(download); });
  // Aborting finishes the reply at once, through finish().
  download->idle = new QTimer(download->reply);
  download->idle->setSingleShot(true);
  download->idle->setInterval(limits_.inactivityTimeout);
  QObject::connect(download->idle, &QTimer::timeout, download->reply, [download] {
    download->timedOut = true;
    download->reply->abort();
  });
  QObject::connect(download->reply, &QNetworkReply::metaDataChanged, download->idle, qOverload<>(&QTimer::start));
  download->idle->start();
  return download;
}

void DiskMediaCache::receive(Download& download) {
  const QByteArray chunk = download.reply->readAll();
  if (download.writeFailed) return;
  // Straight to the disk: a full disk shows now, and memory holds no more than one chunk.
  if (download.part->write(chunk) != chunk.size() || !download.part->flush()) {
    download.writeFailed = true;  // a full disk: the rest is read and dropped
    return;
  }
  download.written += chunk.size();
}

void DiskMediaCache::finish(const std::shared_ptr<Download>& download) {
  if (download->finished) return;
  QObject::disconnect(download->onReadyRead);
  QObject::disconnect(download->onFinished);
  download->idle->stop();
  if (const auto it = downloads_.find(download->url); it != downloads_.end() && it->second == download) {
    downloads_.erase(it);
  }
  if (download->reply->isOpen()) receive(*download);  // whatever arrived after the last readyRead (none once aborted)
  QNetworkReply* reply = std::exchange(download->reply, nullptr);
  std::optional<std::string> failure = rejection(*reply, *download);
  reply->deleteLater();

  QTemporaryFile& part = *download->part;
  if (!failure) {
    // Stamped with the cache's clock: age and eviction order are the time of storing.
    const QDateTime storedAt = clock_();
    const bool written = part.flush() && part.setFileTime(storedAt, QFileDevice::FileModificationTime);
    storedBytes_ += part.size();
    if (!oldestStoredMs_ || storedAt.toMSecsSinceEpoch() < *oldestStoredMs_)
      oldestStoredMs_ = storedAt.toMSecsSinceEpoch();
    part.close();
    std::error_code error;
    if (written) std::filesystem::rename(part.fileName().toStdString(), download->finalPath.toStdString(), error);
    if (!written || error) failure = "Download of " + download->description + " could not be written to the cache";
  }
  if (failure) {
    download->failure = std::move(*failure);
  } else {
    part.setAutoRemove(false);
    download->storedPath = download->finalPath.toStdString();
    // The folder is read again only when what the cache knows of it calls for evictions: reading
    // thousands of files after every download held the UI thread up for seconds.
    if (storedBytes_ > limits_.maxBytes || (oldestStoredMs_ && *oldestStoredMs_ < freshSinceMs())) {
      enforceLimits(download->finalPath);
    }
  }
  download->part.reset();
  complete(download);
}

QString DiskMediaCache::pathFor(const std::string& url) const {
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(url), QCryptographicHash::Sha256).toHex();
  const QString suffix = QFileInfo(QUrl(QString::fromStdString(url)).path()).suffix().toLower();
  QString name = QString::fromLatin1(hash);
  if (storedName().match(name + "." + suffix).hasMatch()) name += "." + suffix;
  return directory_ + "/" + name;
}

std::int64_t DiskMediaCache::freshSinceMs() const {
  return clock_().toMSecsSinceEpoch() - std::chrono::duration_cast<std::chrono::milliseconds>(limits_.maxAge).count();
}

MediaHold DiskMediaCache::pin(const QString& path, bool reservation) const {
  {
    std::lock_guard guard(pins_->lock);
    ++(reservation ? pins_->reservations : pins_->counts)[path];
  }
  static const char token = 0;  // a hold points at nothing: only its release matters
  return MediaHold(&token, [pins = pins_, path, reservation](const void*) {
    std::lock_guard guard(pins->lock);
    auto& counts = reservation ? pins->reservations : pins->counts;
    if (const auto it = counts.find(path); it != counts.end() && --it->second == 0) counts.erase(it);
  });
}

bool DiskMediaCache::pinned(const QString& path) const {
  std::lock_guard guard(pins_->lock);
  return pins_->counts.contains(path);
}

bool DiskMediaCache::reserved(const QString& path) const {
  std::lock_guard guard(pins_->lock);
  return pins_->reservations.contains(path);
}

void DiskMediaCache::removeStaleParts() {
  const QDateTime before = clock_().addSecs(-std::chrono::duration_cast<std::chrono::seconds>(kStalePartAge).count());
  for (QDirIterator it(directory_, {"*.part"}, QDir::Files | QDir::Hidden); it.hasNext();) {
    it.next();
    // A stored file may end in ".part" too (a URL ending so); a part never has a stored name.
    if (storedName().match(it.fileName()).hasMatch()) continue;
    if (it.fileInfo().lastModified() < before) QFile::remove(it.filePath());
  }
}

void DiskMediaCache::enforceLimits(const QString& keep) {
  std::vector<StoredFile> files = storedFiles(directory_);
  std::sort(files.begin(), files.end(),
            [](const StoredFile& a, const StoredFile& b) { return a.storedAtMs < b.storedAtMs; });
  const std::int64_t freshSince = freshSinceMs();
  std::int64_t total = 0;
  for (const StoredFile& file : files) total += file.size;
  // Reserved files go only when every other file that may go is gone: a second pass.
  std::vector<bool> removed(files.size(), false);
  for (const bool reservedPass : {false, true}) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const StoredFile& file = files[i];
      if (removed[i] || file.path == keep || pinned(file.path) || reserved(file.path) != reservedPass) continue;
      if (file.storedAtMs >= freshSince && total <= limits_.maxBytes) continue;
      if (QFile::remove(file.path)) {
        total -= file.size;
        removed[i] = true;
      }
    }
  }
  // What the folder now holds, kept up by each download until the limits call for a new look.
  storedBytes_ = total;
  oldestStoredMs_.reset();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!removed[i]) oldestStoredMs_ = std::min(oldestStoredMs_.value_or(files[i].storedAtMs), files[i].storedAtMs);
  }
}

}  // namespace zolt
