#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>

namespace zolt {

// While a copy of it lives, the file of one URL stays in the cache: eviction passes over it.
using MediaHold = std::shared_ptr<const void>;

// Media files (videos, pictures) kept on the device, looked up by the URL they came from.
class MediaCache {
 public:
  virtual ~MediaCache() = default;

  // The local path of the file downloaded completely from the URL, if the cache holds it.
  virtual std::optional<std::string> lookup(const std::string& url) = 0;

  // Starts storing the URL in the background; nobody waits for it. A download of the same URL
  // that is already running is not started again.
  virtual void download(const std::string& url) = 0;

  // The local path of the URL's file, downloading it first when the cache does not hold it.
  // Fails with an Exception when it cannot be downloaded completely.
  virtual QCoro::Task<std::string> fetch(std::string url) = 0;

  // Keeps the URL's file (once stored, and whenever it is stored again) from being evicted for
  // as long as the returned hold lives. A path from lookup or fetch is safe until the event loop
  // runs again; whoever uses it longer (a playing video, a picture being decoded) takes a hold
  // first. The hold may be released on any thread and may outlive the cache. A cache that never
  // evicts gives an empty hold.
  virtual MediaHold hold(const std::string& url) {
    static_cast<void>(url);
    return {};
  }

  // Asks the cache to keep the URL's file (once stored) ahead of others while the returned
  // reservation lives: when the cache must make room, reserved files go only after every other
  // one that may go, oldest first, and held ones never. For media that will be needed soon (a
  // session being prepared), where a hold would let the cache grow past its limit.
  virtual MediaHold reserve(const std::string& url) {
    static_cast<void>(url);
    return {};
  }

  // As fetch, behind what is asked for with fetch: for downloads nobody is waiting to see.
  virtual QCoro::Task<std::string> prefetch(std::string url) { return fetch(std::move(url)); }
};

}  // namespace zolt
