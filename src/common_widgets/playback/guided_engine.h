#pragma once

// The base of the two guided engines: a state cell whose state (State) is published from a
// guided session. An engine turns its records into the session's items in its build and says how
// a session value reads as its own state and trace; every transition is guidedStep's, under the
// engine's rules.
//
//   class WorkoutSessionController : public GuidedEngine<WorkoutSessionState> {
//     WorkoutSessionState build() override { ...; return startSession(items, blocks, 0); }
//     WorkoutSessionState project(const GuidedSession&) const override;
//     PlaybackEvent trace(const WorkoutSessionState&) const override;
//   };

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common_widgets/playback/guided_shell.h"
#include "common_widgets/playback/playback_observer_cell.h"
#include "runtime/cells.h"

namespace zolt {

template <typename State>
class GuidedEngine : public Notifier<State> {
 public:
  // Whether the exercise clock stands paused.
  bool isPaused() const { return shell_.session().clock == GuidedClock::paused; }
  const GuidedSession& session() const { return shell_.session(); }

 protected:
  explicit GuidedEngine(GuidedRules rules)
      : shell_(std::move(rules), {.publish = [this](const GuidedSession& s) { publish(s); },
                                  .feed = [this](const GuidedEvent& e) { dispatch(e); }}) {}

  // In build: starts the session and gives its first state.
  State startSession(std::vector<GuidedItem> items, std::vector<std::string> blocks, int index) {
    observer_ = this->ref().read(playbackObserver);
    first_.reset();
    building_ = true;
    shell_.start(this->ref(), std::move(items), std::move(blocks), index);
    building_ = false;
    if (!first_) first_ = project(shell_.session());
    return *std::exchange(first_, std::nullopt);
  }

  void dispatch(const GuidedEvent& event) { shell_.dispatch(this->ref(), event); }

  virtual State project(const GuidedSession& session) const = 0;
  virtual PlaybackEvent trace(const State& state) const = 0;

 private:
  void publish(const GuidedSession& session) {
    State state = project(session);
    if (observer_) observer_->onPlaybackEvent(trace(state));
    if (building_) {
      first_ = std::move(state);
    } else {
      this->setState(std::move(state));
    }
  }

  GuidedShell shell_;
  std::shared_ptr<PlaybackObserver> observer_;
  std::optional<State> first_;
  bool building_ = false;
};

}  // namespace zolt
