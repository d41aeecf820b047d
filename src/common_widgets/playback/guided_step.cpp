/*
 * Computes a guided session's next value and the ordered effects that go with it, without touching
 * a clock or player. guidedStep puts the session into a Transition, whose `on` overload for the
 * event checks that the event applies, changes the value and appends effects through small
 * helpers. A session with phases runs phase, preview, exercise, then the next item's preview, or
 * its phase when the block changes, until it completes or wraps to the first item. The value's
 * clock state mirrors the clock effects sent so far, so each helper that starts, pauses or resumes
 * the clock updates both together. describe() turns an effect into short text.
 */
#include "common_widgets/playback/guided_step.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace zolt {

GuidedRules workoutRules() { return GuidedRules{.engine = EngineKind::workout}; }

// Opens straight on an exercise and goes from each exercise to the next one's preview, with no
// phases. A 30-second exercise gets a clock of 31 ticks beside its 30-second countdown. Since it
// wraps from the last item to the first, neither the clock's end nor ShowSuccess brings it to the
// complete screen.
GuidedRules prescriptionRules() {
  return GuidedRules{.engine = EngineKind::prescription,
                     .opensOnPhase = false,
                     .announcesBlocks = false,
                     .extraExerciseTicks = 1,
                     .wrapsAround = true,
                     .tipsToggledFirst = true,
                     .previousResetsLeftCountdown = false,
                     .pausesVideoOfLastOnArrival = true};
}

namespace {

const char* screenName(GuidedScreen screen) {
  switch (screen) {
    case GuidedScreen::phase:
      return "phase";
    case GuidedScreen::preview:
      return "preview";
    case GuidedScreen::exercise:
      return "exercise";
    case GuidedScreen::complete:
      return "complete";
  }
  return "";
}

// One transition in the making: the value changes in place and effects pile up in order.
class Transition {
 public:
  explicit Transition(GuidedSession session) : s_(std::move(session)) {}

  // Moves both members out, so it is callable only on an expiring Transition and ends its use.
  GuidedStepResult result() && { return {std::move(s_), std::move(effects_)}; }

  void on(const guided::Start& start) {
    // Rules and the away flag are copied out first because the next assignment replaces the whole
    // session. Keeping `away` lets a session started in the background still react to Back.
    const GuidedRules rules = s_.rules;
    const bool away = s_.away;
    s_ = GuidedSession{.rules = rules, .items = start.items, .blocks = start.blocks};
    s_.active = true;
    s_.away = away;
    // With 8 items, a start index of 12 becomes 7 and -1 becomes 0. An empty list is handled apart
    // because std::clamp needs an upper bound that is not below the lower one, and total - 1 would
    // be -1.
    s_.index = s_.empty() ? 0 : std::clamp(start.index, 0, s_.total() - 1);
    if (s_.rules.opensOnPhase) {
      // The session opens on the first block's phase, even one that adds no exercise.
      cue(CueEffect::Op::welcome);
      enterPhase();
    } else {
      enterExercise();
    }
  }

  // Nothing is published, and the screen stays as it was. With `active` false, late ticks, clock
  // ends and controls are ignored until the next Start.
  void on(const guided::Stop&) {
    if (!s_.active) return;
    clock(ClockEffect::Op::cancel);
    video(VideoEffect::Op::forget, {});
    s_.active = false;
    s_.heldAway = false;
  }

  void on(const guided::Tick& tick) {
    if (!s_.active || s_.screen != GuidedScreen::exercise || s_.empty()) return;
    const int seconds = s_.current().seconds;
    // Integer division rounds down: 31 seconds gives the half-way cue at 15 left. At 6 or 7
    // seconds both marks fall on 3, and the two cues go out in this order.
    if (tick.left == seconds / 2) cue(CueEffect::Op::halfWay);
    if (tick.left == 3) cue(CueEffect::Op::countdown);
  }

  void on(const guided::ClockDone&) {
    if (!s_.active) return;
    // The clock that ended is no longer running; entering the next phase, preview or exercise sets
    // it to running again.
    s_.clock = GuidedClock::none;
    switch (s_.screen) {
      case GuidedScreen::phase:
        enterPreview();
        break;
      case GuidedScreen::preview:
        enterExercise();
        break;
      case GuidedScreen::exercise:
        if (s_.rules.wrapsAround || s_.index + 1 < s_.total()) {
          next();
          // Checked after next(), so it looks at the item just reached: with 8 items, arriving at
          // index 7 pauses its video during the preview. The flag makes enterExercise() play it
          // again. The Next control does not come through here, so it leaves the video alone.
          if (s_.rules.pausesVideoOfLastOnArrival && s_.index + 1 == s_.total()) {
            video(VideoEffect::Op::pause, s_.current().video);
            s_.videoPaused = true;
          }
        } else {
          success();
        }
        break;
      case GuidedScreen::complete:
        break;
    }
  }

  void on(const guided::ShowPhase&) {
    if (!on(GuidedScreen::preview) || !s_.rules.opensOnPhase) return;
    enterPhase();
  }
  void on(const guided::ShowPreview&) {
    if (on(GuidedScreen::phase)) enterPreview();
  }
  void on(const guided::ShowExercise&) {
    if (on(GuidedScreen::preview)) enterExercise();
  }
  void on(const guided::Next&) {
    if (on(GuidedScreen::exercise)) next();
  }
  void on(const guided::Previous&) {
    // Works from phase, preview and exercise alike. An empty session needs no check, as its index
    // is 0 and previous() returns before it reads an item.
    if (s_.active && s_.screen != GuidedScreen::complete) previous();
  }
  void on(const guided::Restart&) {
    if (!on(GuidedScreen::exercise)) return;
    const GuidedItem& item = s_.current();
    // Starts the same item over without publishing, since the screen does not change. A paused
    // exercise runs again, because clockStart() marks the clock as running.
    clockStart(item.seconds + s_.rules.extraExerciseTicks);
    video(VideoEffect::Op::reset, item.video);
    s_.videoPaused = false;
    countdown(CountdownEffect::Op::reset, item.seconds);
  }
  void on(const guided::PausePlay&) {
    if (on(GuidedScreen::exercise)) pausePlay();
  }
  void on(const guided::PlayPauseTimer&) {
    if (!on(GuidedScreen::exercise)) return;
    // Toggles like pausePlay() but leaves the video and its paused flag alone, so the clip's state
    // does not follow this control.
    const bool paused = s_.clock == GuidedClock::paused;
    cue(CueEffect::Op::toggleTips);
    holdClock(!paused, s_.current().seconds);
  }
  void on(const guided::ShowSuccess&) {
    if (on(GuidedScreen::exercise) && !s_.rules.wrapsAround) success();
  }

  void on(const guided::Away&) {
    if (s_.away) return;
    // Recorded even for an inactive session, since the next Start carries the flag over.
    s_.away = true;
    if (!s_.active) return;
    if (s_.screen == GuidedScreen::exercise) {
      // Paused as by the pause button; back in front, the person resumes when ready.
      if (s_.clock != GuidedClock::paused) pausePlay();
    } else if (s_.clock == GuidedClock::running) {
      holdClock(true, kGuidedDelaySeconds);
      s_.heldAway = true;
    }
    cue(CueEffect::Op::silence);
  }
  void on(const guided::Back&) {
    if (!s_.away) return;
    s_.away = false;
    // The exchange comes first so that the mark is cleared even when the session is inactive. An
    // exercise paused by Away never sets it and so stays paused here. The test below covers a
    // session that moved on while away: a newly started clock is already running and needs no
    // resume.
    if (!std::exchange(s_.heldAway, false) || !s_.active) return;
    // Only the phase or preview the leaving held goes on.
    if (s_.screen != GuidedScreen::exercise && s_.clock == GuidedClock::paused)
      holdClock(false, kGuidedDelaySeconds);
  }

 private:
  // Whether a control of `screen` acts now.
  bool on(GuidedScreen screen) const { return s_.active && !s_.empty() && s_.screen == screen; }

  void enterPhase() {
    s_.screen = GuidedScreen::phase;
    // Published before the empty check, so a workout without items still shows its phase, with no
    // clock to end it.
    publish();
    // A workout with nothing to play stays on its first phase.
    if (s_.empty()) return;
    clockStart(kGuidedDelaySeconds);
    countdown(CountdownEffect::Op::reset, kGuidedDelaySeconds);
  }

  void enterPreview() {
    if (s_.empty()) return;
    s_.screen = GuidedScreen::preview;
    publish();
    clockStart(kGuidedDelaySeconds);
    countdown(CountdownEffect::Op::reset, kGuidedDelaySeconds);
  }

  // The clock and the countdown of an exercise always start together.
  void enterExercise() {
    // Returns before publishing: a session that opens on an exercise but has no items produces no
    // effects at all.
    if (s_.empty()) return;
    s_.screen = GuidedScreen::exercise;
    publish();
    const GuidedItem& item = s_.current();
    clockStart(item.seconds + s_.rules.extraExerciseTicks);
    countdown(CountdownEffect::Op::reset, item.seconds);
    // An exercise runs with its video running, also one the session paused on its preview.
    if (std::exchange(s_.videoPaused, false)) video(VideoEffect::Op::play, item.video);
    cue(CueEffect::Op::name);
  }

  void next() {
    cue(CueEffect::Op::stopAll);
    int target = s_.index + 1;
    if (target >= s_.total()) {
      if (!s_.rules.wrapsAround) return;
      target = 0;
    }
    // Compared before moveTo(), which changes what current() returns. With blocks A, A, B, going
    // from item 0 to 1 leads to a preview and from 1 to 2 to the phase of B.
    const bool blockChanges = s_.rules.announcesBlocks && s_.items[static_cast<std::size_t>(target)].block !=
                                                              s_.current().block;
    moveTo(target);
    if (blockChanges) {
      enterPhase();
    } else {
      enterPreview();
    }
  }

  void previous() {
    cue(CueEffect::Op::stopAll);
    // On the first item only the cues stop. Otherwise the session lands on the exercise itself,
    // skipping its preview, even when it came from a phase or preview.
    if (s_.index == 0) return;
    // Has to precede moveTo(), which changes the current item. Leaving a 45-second exercise for a
    // 30-second one, enterExercise() resets just the 30-second countdown, so the other is reset
    // here.
    if (s_.rules.previousResetsLeftCountdown) countdown(CountdownEffect::Op::reset, s_.current().seconds);
    moveTo(s_.index - 1);
    enterExercise();
  }

  // Reached only from the exercise screen, so a workout completes (and is counted) once.
  void success() {
    clock(ClockEffect::Op::cancel);
    s_.clock = GuidedClock::none;
    s_.screen = GuidedScreen::complete;
    publish();
    cue(CueEffect::Op::complete);
    effects_.emplace_back(CountEffect{});
  }

  void pausePlay() {
    const GuidedItem& item = s_.current();
    if (s_.rules.tipsToggledFirst) cue(CueEffect::Op::toggleTips);
    // Read before holdClock() changes the clock state, so that clock, countdown, video and flag
    // all follow the same decision.
    const bool pause = s_.clock != GuidedClock::paused;
    holdClock(pause, item.seconds);
    video(pause ? VideoEffect::Op::pause : VideoEffect::Op::play, item.video);
    s_.videoPaused = pause;
    if (!s_.rules.tipsToggledFirst) cue(CueEffect::Op::toggleTips);
  }

  // Pauses (or resumes) the clock and the countdown shown with it.
  void holdClock(bool pause, int seconds) {
    if (pause) {
      // Clock effects go out only on a real change of state, while the countdown is told each
      // time. `seconds` picks the countdown by its duration; it is not the time left.
      if (s_.clock == GuidedClock::running) {
        clock(ClockEffect::Op::pause);
        s_.clock = GuidedClock::paused;
      }
      countdown(CountdownEffect::Op::pause, seconds);
    } else {
      if (s_.clock == GuidedClock::paused) {
        clock(ClockEffect::Op::resume);
        s_.clock = GuidedClock::running;
      }
      countdown(CountdownEffect::Op::start, seconds);
    }
  }

  void moveTo(int index) {
    // Copied before the index changes, to compare the clip left with the one reached.
    const std::string previousVideo = s_.current().video;
    s_.index = index;
    for (std::size_t i = 0; i < s_.blocks.size(); ++i) {
      if (s_.blocks[i] == s_.current().block) {
        // Block numbers start at 1: an item of the second listed block gives 2. The first match
        // wins, and a name not in the list keeps the number as it was.
        s_.block = static_cast<int>(i) + 1;
        break;
      }
    }
    // Requests for the video left behind are dropped; one that the session paused runs again
    // when the next exercise shows the same clip.
    video(VideoEffect::Op::forget, {});
    // The play request must follow the forget above, which would otherwise drop it. The flag is
    // cleared even when the clips differ, so a pause does not carry over to another video.
    if (std::exchange(s_.videoPaused, false) && s_.current().video == previousVideo)
      video(VideoEffect::Op::play, s_.current().video);
  }

  void clockStart(int ticks) {
    effects_.emplace_back(ClockEffect{ClockEffect::Op::start, ticks});
    s_.clock = GuidedClock::running;
  }
  // Leaves s_.clock alone: a caller that goes on with the session has to set it to match.
  void clock(ClockEffect::Op op) { effects_.emplace_back(ClockEffect{op, 0}); }
  void countdown(CountdownEffect::Op op, int seconds) { effects_.emplace_back(CountdownEffect{op, seconds}); }
  void cue(CueEffect::Op op) { effects_.emplace_back(CueEffect{op}); }
  void video(VideoEffect::Op op, std::string url) { effects_.emplace_back(VideoEffect{op, std::move(url)}); }
  // Takes the screen at the time of the call, so s_.screen must be set first.
  void publish() { effects_.emplace_back(PublishEffect{s_.screen}); }

  GuidedSession s_;
  std::vector<GuidedEffect> effects_;
};

}  // namespace

GuidedStepResult guidedStep(GuidedSession session, const GuidedEvent& event) {
  Transition transition(std::move(session));
  // The event's type picks the `on` overload, so a new alternative in GuidedEvent needs one of its
  // own before this compiles.
  std::visit([&](const auto& e) { transition.on(e); }, event);
  return std::move(transition).result();
}

std::string describe(const GuidedEffect& effect) {
  return std::visit(
      [](const auto& e) -> std::string {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, ClockEffect>) {
          // The names here and below are indexed by the enum's value, so each list must keep the
          // order and length of its Op. Ticks are added for start alone, as in "clock start 31".
          static const char* const ops[] = {"start", "pause", "resume", "cancel"};
          std::string text = std::string("clock ") + ops[static_cast<int>(e.op)];
          return e.op == ClockEffect::Op::start ? text + " " + std::to_string(e.ticks) : text;
        } else if constexpr (std::is_same_v<E, CountdownEffect>) {
          static const char* const ops[] = {"reset", "pause", "start"};
          return std::string("countdown ") + ops[static_cast<int>(e.op)] + " " + std::to_string(e.seconds);
        } else if constexpr (std::is_same_v<E, CueEffect>) {
          static const char* const ops[] = {"welcome",  "name",     "half-way",   "countdown",
                                            "complete", "stop all", "toggle tips", "silence"};
          return std::string("cue ") + ops[static_cast<int>(e.op)];
        } else if constexpr (std::is_same_v<E, VideoEffect>) {
          static const char* const ops[] = {"play", "pause", "reset", "forget"};
          std::string text = std::string("video ") + ops[static_cast<int>(e.op)];
          return e.url.empty() ? text : text + " " + e.url;
        } else if constexpr (std::is_same_v<E, CountEffect>) {
          return "count";
        } else {
          return std::string("publish ") + screenName(e.screen);
        }
      },
      effect);
}

}  // namespace zolt
