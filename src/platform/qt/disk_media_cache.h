#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <QDateTime>
#include <QString>

#include "platform/media_cache.h"

class QNetworkAccessManager;

namespace zolt {

namespace disk_media_cache_detail {
struct Download;
struct Pins;
}  // namespace disk_media_cache_detail

// Media files on disk, downloaded over http(s) with Qt Network on the thread that made the cache.
// - A file is named by the SHA-256 of its URL (plus the URL's extension when it is a plain short
//   word, which some platform players need): a URL never decides where a file goes.
// - A download streams into a temporary file (unnamed where the system has them, otherwise
//   "<name>.<random>.part", a name no stored file can have) that becomes the file only when the
//   download completed: status 200 (no range is ever asked for, so a partial answer is a
//   failure), no transfer error and, when the server sent one, exactly Content-Length bytes.
//   Anything else is deleted and downloaded again on the next request.
// - A download during which nothing arrives for inactivityTimeout fails like a broken one, so a
//   server that never answers, or stops halfway on an open connection, blocks nobody for good.
// - One download per URL at a time: later requests join the running one.
// - Files older than maxAge are not served; after each download the oldest files go until the
//   cache holds at most maxBytes. Files held (see MediaCache::hold), the file a fetch is handing
//   out and the file just stored stay, however large; reserved files (MediaCache::reserve) go
//   only after all others.
// - A prefetch asks the network with low priority, so what a page waits for goes first.
// - Making a cache touches no disk: the first lookup, download or fetch removes parts left by a
//   killed process and enforces the limits.
// Ages are wall-clock times, since they span runs of the app.
// Outside the class: a nested struct's member defaults cannot serve as a default argument.
struct DiskMediaCacheLimits {
  std::int64_t maxBytes = 500LL * 1024 * 1024;
  std::chrono::hours maxAge = std::chrono::hours(24 * 30);
  // Reset by every piece of data that arrives.
  std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(30);
};

class DiskMediaCache final : public MediaCache {
 public:
  using Limits = DiskMediaCacheLimits;
  using Clock = std::function<QDateTime()>;

  // In the app's cache location.
  DiskMediaCache();
  explicit DiskMediaCache(QString directory, Limits limits = {}, Clock clock = {});
  ~DiskMediaCache() override;
  DiskMediaCache(const DiskMediaCache&) = delete;
  DiskMediaCache& operator=(const DiskMediaCache&) = delete;

  std::optional<std::string> lookup(const std::string& url) override;
  void download(const std::string& url) override;
  QCoro::Task<std::string> fetch(std::string url) override;
  MediaHold hold(const std::string& url) override;
  MediaHold reserve(const std::string& url) override;
  QCoro::Task<std::string> prefetch(std::string url) override;

  const QString& directory() const { return directory_; }

 private:
  using Download = disk_media_cache_detail::Download;

  void prepare();
  QCoro::Task<std::string> fetchFor(std::string url, bool background);
  std::shared_ptr<Download> start(const std::string& url, bool background = false);
  void receive(Download& download);
  void finish(const std::shared_ptr<Download>& download);
  QString pathFor(const std::string& url) const;
  // Files stored before this time (ms since the epoch) have expired.
  std::int64_t freshSinceMs() const;
  MediaHold pin(const QString& path, bool reservation) const;
  bool pinned(const QString& path) const;
  bool reserved(const QString& path) const;
  void removeStaleParts();
  void enforceLimits(const QString& keep);

  QString directory_;
  Limits limits_;
  Clock clock_;
  bool prepared_ = false;
  // The bytes stored in the folder and its oldest file's time, as of the last look at the folder
  // and the downloads since (a file removed by someone else makes the next look come sooner).
  std::int64_t storedBytes_ = 0;
  std::optional<std::int64_t> oldestStoredMs_;
  std::shared_ptr<disk_media_cache_detail::Pins> pins_;
  std::unique_ptr<QNetworkAccessManager> network_;  // made with the first download
  std::unordered_map<std::string, std::shared_ptr<Download>> downloads_;
};

}  // namespace zolt
