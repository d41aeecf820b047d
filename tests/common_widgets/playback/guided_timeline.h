#pragma once

// A guided session on a virtual clock, in milliseconds, without Qt or a container: the clock
// effects of guidedStep are played as the engines' ticker plays them (values one second apart,
// the end right after the last value, a pause keeping the rest of its second), and every other
// effect is written down with its time. Both engines' timelines are tested on it.
//
//   GuidedTimeline t(workoutRules());
//   t.start({{30, "v1"}, {20, "v2"}});
//   t.advanceTo(10'000);
//   EXPECT_EQ(t.take(), (Lines{"0 cue welcome", "0 publish phase 0", ...}));

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common_widgets/playback/guided_step.h"

namespace zolt::testing_guided {

using Lines = std::vector<std::string>;

// An exercise of `seconds` with its own video and cues.
inline GuidedItem item(int seconds, std::string name, std::string block = {}) {
  return GuidedItem{seconds, name + ".mp4", name + "-name.mp3", name + "-tips.mp3", std::move(block)};
}

class GuidedTimeline {
 public:
  explicit GuidedTimeline(GuidedRules rules) { session_.rules = std::move(rules); }

  void start(std::vector<GuidedItem> items, std::vector<std::string> blocks = {}, int index = 0) {
    send(guided::Start{std::move(items), std::move(blocks), index});
  }

  // An event at the present time (a tap, the app's state).
  void send(const GuidedEvent& event) {
    GuidedStepResult result = guidedStep(session_, event);
    session_ = std::move(result.session);
    for (const auto& effect : result.effects) apply(effect);
  }

  void advanceTo(long long ms) {
    while (clock_ && !clock_->paused && clock_->due <= ms) {
      now_ = clock_->due;
      if (clock_->left > 0) {
        const int value = --clock_->left;
        clock_->due += 1000;
        // The end follows the last value at once.
        if (clock_->left == 0) clock_->due = now_;
        send(guided::Tick{value});
      } else {
        clock_.reset();
        send(guided::ClockDone{});
      }
    }
    now_ = ms;
  }
  void advance(long long ms) { advanceTo(now_ + ms); }

  long long now() const { return now_; }
  const GuidedSession& session() const { return session_; }
  // Every effect but the clock's since the last take: "10000 publish exercise 0", "25000 cue
  // half-way", "40000 countdown reset 20", "42000 video pause b.mp4", "115000 count".
  Lines take() { return std::exchange(lines_, {}); }
  // Only the published screens and the cues.
  Lines takeScreensAndCues() {
    Lines kept;
    for (auto& line : take())
      if (line.find(" publish ") != std::string::npos ||
          (line.find(" cue ") != std::string::npos && line.find("stop all") == std::string::npos &&
           line.find("toggle tips") == std::string::npos && line.find("silence") == std::string::npos))
        kept.push_back(std::move(line));
    return kept;
  }

 private:
  struct Clock {
    int left = 0;        // values still to come
    long long due = 0;   // when the next value (or the end) is due
    bool paused = false;
    long long rest = 0;  // paused: what was left of the second
  };

  void apply(const GuidedEffect& effect) {
    if (const auto* clock = std::get_if<ClockEffect>(&effect)) {
      switch (clock->op) {
        case ClockEffect::Op::start:
          clock_ = Clock{clock->ticks, clock->ticks == 0 ? now_ : now_ + 1000};
          break;
        case ClockEffect::Op::pause:
          if (clock_ && !clock_->paused) {
            clock_->paused = true;
            clock_->rest = clock_->due - now_;
          }
          break;
        case ClockEffect::Op::resume:
          if (clock_ && clock_->paused) {
            clock_->paused = false;
            clock_->due = now_ + clock_->rest;
          }
          break;
        case ClockEffect::Op::cancel:
          clock_.reset();
          break;
      }
      return;
    }
    std::string line = std::to_string(now_) + " " + describe(effect);
    if (std::holds_alternative<PublishEffect>(effect)) line += " " + std::to_string(session_.index);
    lines_.push_back(std::move(line));
  }

  GuidedSession session_;
  std::optional<Clock> clock_;
  long long now_ = 0;
  Lines lines_;
};

}  // namespace zolt::testing_guided
