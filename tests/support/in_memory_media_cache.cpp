/*
 * Maps URLs to paths in memory and records download and fetch requests in order. fetch() first
 * copies a path prepared in remote_ into files_, then reads it through lookup(), which also throws
 * for it when the cache is set to fail.
 */
#include "support/in_memory_media_cache.h"

#include "runtime/exception.h"

namespace zolt {

void InMemoryMediaCache::throwIfFailing() const {
  if (failing_) throw Exception("The fake media cache failed");
}

std::optional<std::string> InMemoryMediaCache::lookup(const std::string& url) {
  throwIfFailing();
  const auto it = files_.find(url);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

void InMemoryMediaCache::download(const std::string& url) {
  throwIfFailing();
  downloads_.push_back(url);
}

QCoro::Task<std::string> InMemoryMediaCache::fetch(std::string url) {
  // Noted before anything can throw, so failed fetches are listed too; download() notes only those
  // that succeed.
  fetches_.push_back(url);
  if (const auto remote = remote_.find(url); remote != remote_.end() && !failing_) files_[url] = remote->second;
  auto path = lookup(url);
  if (!path) throw Exception("Not in the fake media cache: " + url);
  co_return *path;
}

}  // namespace zolt

namespace zolt {

MediaHold InMemoryMediaCache::hold(const std::string& url) {
  // Every hold of a URL shares one token, so the token's use count is the number of holds.
  std::weak_ptr<const void>& token = holds_[url];
  // The map holds only a weak pointer, so it does not count as a hold. Once the last hold is gone,
  // lock() gives null and a new token is made.
  if (auto alive = token.lock()) return alive;
  auto fresh = std::make_shared<const int>(0);
  token = fresh;
  return fresh;
}

long InMemoryMediaCache::holds(const std::string& url) const {
  const auto it = holds_.find(url);
  // An expired token has a use count of 0, the same answer as for a URL that was never held.
  return it == holds_.end() ? 0 : it->second.use_count();
}

}  // namespace zolt
