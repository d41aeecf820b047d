#pragma once

// Fetches what a guided session will need before it needs it, so that the session plays from the
// disk (and offline): its videos, pictures and spoken clips into the media cache, and its bundled
// cue sounds into preloaded players.
//
//   auto preparation = container.read(mediaPreparation);
//   preparation->prepare({.files = {video1, name1, tips1, picture1, video2, ...},
//                         .sounds = {"asset:///audio/audio-welcome.mp3", ...}});
//   preparation->putFirst({video3, name3, tips3});   // an engine skipping ahead
//   preparation->cancel();                            // the overview left without starting
//
// - Files are fetched in the order given, at most `parallel` at a time, each behind what pages
//   fetch (MediaCache::prefetch), and reserved in the cache while prepared, so that making room
//   takes them last. Files the cache already holds count as done at once.
// - A file that cannot be fetched counts as done and is not tried again (its player streams it).
// - cancel() forgets what has not started; downloads already running end and are stored.
// - Safe to drop at any moment: downloads that end later find it gone.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_player.h"
#include "platform/media_cache.h"
#include "runtime/cells.h"
#include "services/platform_cells.h"

namespace zolt {

struct MediaPlan {
  std::vector<std::string> files;   // http(s) URLs, in the order they are needed
  std::vector<std::string> sounds;  // addresses of bundled cue sounds to preload

  bool operator==(const MediaPlan&) const = default;
};

class MediaPreparation : public std::enable_shared_from_this<MediaPreparation> {
 public:
  using ListenerId = std::uint64_t;

  MediaPreparation(std::shared_ptr<MediaCache> cache, std::shared_ptr<AudioPlayerFactory> sounds,
                   std::size_t parallel = 2);

  // Replaces what is being prepared. The same plan again changes nothing.
  void prepare(MediaPlan plan);
  // Moves these files, in this order, ahead of every other waiting one; files of the plan that
  // are done or running are left as they are, others are ignored.
  void putFirst(const std::vector<std::string>& urls);
  // Forgets what has not started and lets the cache make room of the plan's files again.
  void cancel();

  // Files of the plan settled (stored or failed), of all its files.
  std::size_t done() const { return done_; }
  std::size_t total() const { return plan_.files.size(); }
  // Whether files of the current plan are still waiting or being fetched.
  bool preparing() const { return done_ < total(); }
  const MediaPlan& plan() const { return plan_; }
  // Changes with every prepare() that replaces the plan and with cancel(): tells whose plan runs.
  std::uint64_t generation() const { return generation_; }

  // Called after every change of done(), total() or preparing().
  ListenerId addListener(std::function<void()> listener);
  void removeListener(ListenerId id);

 private:
  void pump();
  void settled(std::uint64_t generation);
  void notify();

  std::shared_ptr<MediaCache> cache_;
  std::shared_ptr<AudioPlayerFactory> sounds_;
  std::size_t parallel_;

  MediaPlan plan_;
  std::uint64_t generation_ = 0;  // which plan a download that ends belongs to
  std::deque<std::string> waiting_;
  std::size_t running_ = 0;  // downloads under way, of this plan or an earlier one
  std::size_t done_ = 0;
  std::vector<MediaHold> reservations_;
  std::map<ListenerId, std::function<void()>> listeners_;
  ListenerId nextListener_ = 1;
};

// The module's one preparation, over its media cache and audio players.
inline const ComputedCell<std::shared_ptr<MediaPreparation>> mediaPreparation{
    [](Ref& ref) { return std::make_shared<MediaPreparation>(ref.read(mediaCache), ref.read(audioPlayerFactory)); },
    Lifetime::keepAlive};

}  // namespace zolt
