#include "common_widgets/playback/media_preparation.h"

#include <algorithm>
#include <utility>


namespace zolt {

namespace {

// Owns what it needs: the preparation may be gone when the download ends.
QCoro::Task<void> fetchInBackground(std::shared_ptr<MediaCache> cache, std::string url,
                                    std::weak_ptr<MediaPreparation> preparation,
                                    std::function<void(MediaPreparation&)> settle) {
  try {
    auto fetching = cache->prefetch(std::move(url));
    co_await fetching;
  } catch (...) {
    // Not tried again: whoever needs the file streams it.
  }
  if (const auto alive = preparation.lock()) settle(*alive);
}

}  // namespace

MediaPreparation::MediaPreparation(std::shared_ptr<MediaCache> cache, std::shared_ptr<AudioPlayerFactory> sounds,
                                   std::size_t parallel)
    : cache_(std::move(cache)), sounds_(std::move(sounds)), parallel_(std::max<std::size_t>(parallel, 1)) {}

void MediaPreparation::prepare(MediaPlan plan) {
  // Each file once, at its first place.
  std::vector<std::string> files;
  for (auto& url : plan.files) {
    if (!url.empty() && std::find(files.begin(), files.end(), url) == files.end()) files.push_back(std::move(url));
  }
  plan.files = std::move(files);
  if (plan == plan_ && !reservations_.empty()) return;
  ++generation_;
  plan_ = std::move(plan);
  waiting_.clear();
  done_ = 0;
  std::vector<MediaHold> reservations;
  for (const auto& url : plan_.files) {
    reservations.push_back(cache_->reserve(url));
    try {
      if (cache_->lookup(url)) {
        ++done_;
        continue;
      }
    } catch (...) {
      // A cache that cannot be read is tried by the download, which settles it either way.
    }
    waiting_.push_back(url);
  }
  // Released after the new ones are taken: files of both plans never lose their place between.
  reservations_ = std::move(reservations);
  if (sounds_) {
    for (const auto& sound : plan_.sounds) sounds_->preload(sound);
  }
  pump();
  notify();
}

void MediaPreparation::putFirst(const std::vector<std::string>& urls) {
  for (auto url = urls.rbegin(); url != urls.rend(); ++url) {
    const auto it = std::find(waiting_.begin(), waiting_.end(), *url);
    if (it == waiting_.end()) continue;
    std::string moved = std::move(*it);
    waiting_.erase(it);
    waiting_.push_front(std::move(moved));
  }
}

void MediaPreparation::cancel() {
  ++generation_;
  const bool changed = !plan_.files.empty();
  plan_ = {};
  waiting_.clear();
  done_ = 0;
  reservations_.clear();
  if (changed) notify();
}

void MediaPreparation::pump() {
  while (running_ < parallel_ && !waiting_.empty()) {
    std::string url = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    const std::uint64_t generation = generation_;
    [[maybe_unused]] auto task = fetchInBackground(cache_, std::move(url), weak_from_this(),
                                                   [generation](MediaPreparation& self) { self.settled(generation); });
  }
}

void MediaPreparation::settled(std::uint64_t generation) {
  --running_;
  if (generation == generation_) {
    ++done_;
    notify();
  }
  pump();
}

void MediaPreparation::notify() {
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener();
}

MediaPreparation::ListenerId MediaPreparation::addListener(std::function<void()> listener) {
  listeners_.emplace(nextListener_, std::move(listener));
  return nextListener_++;
}

void MediaPreparation::removeListener(ListenerId id) { listeners_.erase(id); }

}  // namespace zolt
