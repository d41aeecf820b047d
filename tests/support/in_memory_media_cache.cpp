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
  auto path = lookup(url);
  if (!path) throw Exception("Not in the fake media cache: " + url);
  co_return *path;
}

}  // namespace zolt
