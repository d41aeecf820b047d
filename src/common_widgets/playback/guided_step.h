#pragma once

// Every transition of a guided session as one pure function: the session value and an event in,
// the next value and the effects to carry out. No clock, no container, no Qt: the shell
// (guided_shell.h) runs the effects through the ports and feeds the clock's ticks back in.
//
//   GuidedStepResult r = guidedStep(session, guided::Start{items, blocks, 0});
//   // r.effects: cue welcome, publish, clock start 5, countdown reset 5
//   r = guidedStep(r.session, guided::ClockDone{});   // the phase is over: preview
//
// A control belongs to one screen: an event of a control (pause, next, ...) that arrives when
// the session shows another screen, or when no page shows it, changes nothing.

#include <string>
#include <variant>
#include <vector>

#include "common_widgets/playback/guided_session.h"

namespace zolt {

namespace guided {

// The engine is made, or made again from a new pick: the sequence, its blocks and where to begin.
struct Start {
  std::vector<GuidedItem> items;
  std::vector<std::string> blocks;
  int index = 0;
};
// The page that showed the session went away: nothing runs until the next Start.
struct Stop {};
// The running clock: a value (seconds left) and its end.
struct Tick {
  int left = 0;
};
struct ClockDone {};
// Operations of the engines, called by their screens.
struct ShowPhase {};     // preview of the first exercise: back to the first phase
struct ShowPreview {};   // phase: next
struct ShowExercise {};  // preview: next
struct Next {};          // exercise: next (or the clock's end)
struct Previous {};      // exercise: double tap on previous; back on a preview or later phase
struct Restart {};       // exercise: tap on previous
struct PausePlay {};     // exercise: play/pause, its dialogs
struct PlayPauseTimer {};  // exercise: the instructions shown or hidden
struct ShowSuccess {};   // exercise: next on the last one
// The app left the foreground, or came back.
struct Away {};
struct Back {};

}  // namespace guided

using GuidedEvent =
    std::variant<guided::Start, guided::Stop, guided::Tick, guided::ClockDone, guided::ShowPhase, guided::ShowPreview,
                 guided::ShowExercise, guided::Next, guided::Previous, guided::Restart, guided::PausePlay,
                 guided::PlayPauseTimer, guided::ShowSuccess, guided::Away, guided::Back>;

// What the shell carries out, in order.
struct ClockEffect {
  enum class Op { start, pause, resume, cancel };
  Op op = Op::start;
  int ticks = 0;  // start: values ticks-1 ... 0, one a second
  bool operator==(const ClockEffect&) const = default;
};
struct CountdownEffect {
  enum class Op { reset, pause, start };
  Op op = Op::reset;
  int seconds = 0;  // which countdown: the one of this duration
  bool operator==(const CountdownEffect&) const = default;
};
struct CueEffect {
  enum class Op { welcome, name, halfWay, countdown, complete, stopAll, toggleTips, silence };
  Op op = Op::stopAll;  // name: the current exercise's name, then its tips
  bool operator==(const CueEffect&) const = default;
};
struct VideoEffect {
  enum class Op { play, pause, reset, forget };
  Op op = Op::play;
  std::string url;  // forget: drop every request still waiting for a video
  bool operator==(const VideoEffect&) const = default;
};
// One more completed workout in the usage report.
struct CountEffect {
  bool operator==(const CountEffect&) const = default;
};
// The session shows another screen: the engine publishes its state (and traces it).
struct PublishEffect {
  GuidedScreen screen = GuidedScreen::phase;
  bool operator==(const PublishEffect&) const = default;
};

using GuidedEffect = std::variant<ClockEffect, CountdownEffect, CueEffect, VideoEffect, CountEffect, PublishEffect>;

// "clock start 31", "countdown reset 30", "cue name", "video pause a.mp4", "count", "publish
// exercise": for tests and for reading a run.
std::string describe(const GuidedEffect& effect);

struct GuidedStepResult {
  GuidedSession session;
  std::vector<GuidedEffect> effects;
};

// The length of a phase, a preview and their countdowns.
inline constexpr int kGuidedDelaySeconds = 5;

GuidedStepResult guidedStep(GuidedSession session, const GuidedEvent& event);

// The two engines' rules.
GuidedRules workoutRules();
GuidedRules prescriptionRules();

}  // namespace zolt
