#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media_cache.h"

namespace zolt {

// The test double of the media cache: files are paths the test stores; downloads are only noted;
// holds are counted.
class InMemoryMediaCache final : public MediaCache {
 public:
  void store(const std::string& url, std::string path) { files_[url] = std::move(path); }
  // A later fetch of the URL "downloads" it: the file is stored then.
  void storeWhenFetched(const std::string& url, std::string path) { remote_[url] = std::move(path); }
  // Every operation fails with an Exception from now on (a broken disk).
  void fail(bool failing) { failing_ = failing; }

  const std::vector<std::string>& downloads() const { return downloads_; }
  const std::vector<std::string>& fetches() const { return fetches_; }
  // How many holds of the URL are alive.
  long holds(const std::string& url) const;

  std::optional<std::string> lookup(const std::string& url) override;
  void download(const std::string& url) override;
  // The stored path; fails for a URL the test did not store.
  QCoro::Task<std::string> fetch(std::string url) override;
  MediaHold hold(const std::string& url) override;

 private:
  void throwIfFailing() const;

  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> remote_;
  std::vector<std::string> downloads_;
  std::vector<std::string> fetches_;
  std::map<std::string, std::weak_ptr<const void>> holds_;
  bool failing_ = false;
};

}  // namespace zolt
