#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace zolt {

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
};

}  // namespace zolt
