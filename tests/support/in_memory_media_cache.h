#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/media_cache.h"

namespace zolt {

// The test double of the media cache: files are paths the test stores; downloads are only noted.
class InMemoryMediaCache final : public MediaCache {
 public:
  void store(const std::string& url, std::string path) { files_[url] = std::move(path); }
  // Every operation fails with an Exception from now on (a broken disk).
  void fail(bool failing) { failing_ = failing; }

  const std::vector<std::string>& downloads() const { return downloads_; }

  std::optional<std::string> lookup(const std::string& url) override;
  void download(const std::string& url) override;
  // The stored path; fails for a URL the test did not store.
  QCoro::Task<std::string> fetch(std::string url) override;

 private:
  void throwIfFailing() const;

  std::map<std::string, std::string> files_;
  std::vector<std::string> downloads_;
  bool failing_ = false;
};

}  // namespace zolt
