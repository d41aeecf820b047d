#pragma once

// A page's share of the module's media preparation (media_preparation.h): the page prepares the
// plan of what it is about to play, reads how far it has come, and cancels what has not started
// when it goes (unless a page above it, the session it started, put it to use first).
//
//   PreparedMedia media_;                                       // a page model's member
//   media_.prepare(container(), plan, [this] { emit preparationChanged(); });
//   media_.preparing(); media_.progress();

#include <cstdint>
#include <functional>
#include <memory>

#include "common_widgets/playback/media_preparation.h"
#include "runtime/container.h"

namespace zolt {

class PreparedMedia {
 public:
  PreparedMedia() = default;
  PreparedMedia(const PreparedMedia&) = delete;
  PreparedMedia& operator=(const PreparedMedia&) = delete;
  ~PreparedMedia();

  // Replaces what is prepared with `plan`; `changed` hears every step of it while this lives.
  // Where the module has no media cache or players, nothing is prepared: the session streams.
  void prepare(Container& container, MediaPlan plan, std::function<void()> changed);

  bool preparing() const { return preparation_ && preparation_->preparing(); }
  // From 0 to 1; 1 when nothing is being prepared.
  double progress() const;

 private:
  std::shared_ptr<MediaPreparation> preparation_;
  MediaPreparation::ListenerId listener_ = 0;
  std::uint64_t generation_ = 0;  // of the plan this page prepared
};

}  // namespace zolt
