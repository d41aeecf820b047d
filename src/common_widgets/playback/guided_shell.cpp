/*
 * Carries a guided session out against the real clock, countdowns, cue player, video, usage
 * counter and engine state. start() takes the holds and dispatches the first event; later taps,
 * clock ticks and foreground changes come through dispatch(), which queues them, runs guidedStep
 * on the stored session, stores the result and then runs its effects in order. After each step
 * hold() and fetchAhead() bring the subscriptions and the media queue in line with the new value.
 * Clock and lifecycle callbacks capture a copy of the feed hook, not the Ref, so the engine
 * supplies the Ref when the event comes back.
 */
#include "common_widgets/playback/guided_shell.h"

#include <type_traits>
#include <utility>

#include "common_widgets/playback/audio_player_controller.h"
#include "common_widgets/playback/guided_media.h"
#include "common_widgets/playback/media_preparation.h"
#include "common_widgets/timer/timer_controller.h"
#include "persistence/usage_data_manager.h"
#include "runtime/cells.h"
#include "services/application_state.h"
#include "services/screen_awake.h"

namespace zolt {

GuidedShell::GuidedShell(GuidedRules rules, Hooks hooks) : hooks_(std::move(hooks)) {
  session_.rules = std::move(rules);
}

// The clock needs a Ref's scheduler, so it is made on the first call and reused by later ones.
// Cancel and dispose both feed Stop; when both happen, the second finds an inactive session and
// changes nothing.
void GuidedShell::start(Ref& ref, std::vector<GuidedItem> items, std::vector<std::string> blocks, int index) {
  if (!clock_) clock_.emplace(ref.scheduler());
  ref.onCancel([feed = hooks_.feed] { feed(guided::Stop{}); });
  ref.onDispose([feed = hooks_.feed] { feed(guided::Stop{}); });
  // The cue player and the wake lock are held before the first cue and state.
  session_.active = true;
  // runCue() is silent without the cue player's subscription, and dispatch() calls hold() after
  // the effects, so without this call the first step's welcome cue would be dropped. hold() tests
  // `active`, which therefore has to be set first.
  hold(ref);
  dispatch(ref, guided::Start{std::move(items), std::move(blocks), index});
  ref.listen(applicationState, onForegroundChange([feed = hooks_.feed] { feed(guided::Away{}); },
                                                  [feed = hooks_.feed] { feed(guided::Back{}); }));
}

void GuidedShell::dispatch(Ref& ref, const GuidedEvent& event) {
  // An event that arrives while effects run (a listener of a published state tapping, say) waits
  // for them: every step starts from the value the one before left.
  pending_.push_back(event);
  // A nested call returns before its event is handled; the outer loop picks it up and runs it with
  // the outer call's Ref.
  if (dispatching_) return;
  dispatching_ = true;
  try {
    while (!pending_.empty()) {
      const GuidedEvent next = std::move(pending_.front());
      pending_.pop_front();
      GuidedStepResult result = guidedStep(session_, next);
      // Stored before the effects run because publish and the cues read session_: after a move
      // from item 2 to item 3, the name cue has to speak item 3.
      session_ = std::move(result.session);
      for (const GuidedEffect& effect : result.effects) run(ref, effect);
      hold(ref);
      fetchAhead(ref);
    }
  } catch (...) {
    // A throwing effect leaves the session at its new value but drops the step's remaining effects
    // and the waiting events. If the flag stayed set, every later dispatch would queue its event
    // and return.
    pending_.clear();
    dispatching_ = false;
    throw;
  }
  dispatching_ = false;
}

// Repeated calls change nothing while both subscriptions are active. Their listeners are empty:
// what counts is the subscription itself, not the values it reports.
void GuidedShell::hold(Ref& ref) {
  if (!session_.active) {
    cuePlayer_.reset();
    awake_.reset();
    return;
  }
  Container& container = ref.container();
  if (!cuePlayer_.active())
    cuePlayer_ = container.listen<LoadState<bool>>(audioPlayers(session_.rules.engine), [](const auto*, const auto&) {});
  if (!awake_.active()) awake_ = container.listen<bool>(screenAwake, [](const bool*, const bool&) {});
}

// Asks once per index, so ticks and pauses return early. No item has index -1, so the first step
// after a stop asks again. The index is noted before the read, which keeps a failed read from
// being repeated until the session moves.
void GuidedShell::fetchAhead(Ref& ref) {
  if (!session_.active || session_.empty()) {
    fetchedAheadOf_ = -1;
    return;
  }
  if (session_.index == fetchedAheadOf_) return;
  fetchedAheadOf_ = session_.index;
  try {
    ref.container().read(mediaPreparation)->putFirst(guidedMediaAhead(session_));
  } catch (...) {
    // No media cache in this module: the session streams.
  }
}

void GuidedShell::run(Ref& ref, const GuidedEffect& effect) {
  Container& container = ref.container();
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, ClockEffect>) {
          if (!clock_) return;
          switch (e.op) {
            case ClockEffect::Op::start:
              clock_->start(
                  e.ticks, [feed = hooks_.feed](int left) { feed(guided::Tick{left}); },
                  [feed = hooks_.feed] { feed(guided::ClockDone{}); });
              break;
            case ClockEffect::Op::pause:
              clock_->pause();
              break;
            case ClockEffect::Op::resume:
              clock_->resume();
              break;
            case ClockEffect::Op::cancel:
              clock_->cancel();
              break;
          }
        } else if constexpr (std::is_same_v<E, CountdownEffect>) {
          // Countdowns are picked by duration: a phase and a preview share the 5-second one, and
          // two 30-second exercises share another.
          auto& countdown = container.notifier(timerController(e.seconds));
          switch (e.op) {
            case CountdownEffect::Op::reset:
              countdown.reset();
              break;
            case CountdownEffect::Op::pause:
              countdown.pause();
              break;
            case CountdownEffect::Op::start:
              countdown.start();
              break;
          }
        } else if constexpr (std::is_same_v<E, CueEffect>) {
          runCue(ref, e.op);
        } else if constexpr (std::is_same_v<E, VideoEffect>) {
          switch (e.op) {
            case VideoEffect::Op::play:
              video_.apply(container, e.url, ExerciseVideo::Command::play);
              break;
            case VideoEffect::Op::pause:
              video_.apply(container, e.url, ExerciseVideo::Command::pause);
              break;
            case VideoEffect::Op::reset:
              video_.apply(container, e.url, ExerciseVideo::Command::reset);
              break;
            case VideoEffect::Op::forget:
              video_.forget();
              break;
          }
        } else if constexpr (std::is_same_v<E, CountEffect>) {
          container.notifier(usageDataManager).incrementWorkoutsCompleted();
        } else {
          // PublishEffect is the one type left. The hook receives the whole session as it stands
          // after the step, not just the screen named in the effect.
          hooks_.publish(session_);
        }
      },
      effect);
}

void GuidedShell::runCue(Ref& ref, CueEffect::Op op) {
  // Cues sound only while a page keeps the player.
  if (!cuePlayer_.active()) return;
  try {
    auto& cues = ref.container().notifier(audioPlayers(session_.rules.engine));
    // Null in a session without items: the name cue is then skipped, while the others need no
    // item.
    const GuidedItem* item = session_.empty() ? nullptr : &session_.current();
    switch (op) {
      case CueEffect::Op::welcome:
        cues.playInitialSound();
        break;
      case CueEffect::Op::name:
        if (item) cues.playExerciseName(item->nameAudio, item->tipsAudio);
        break;
      case CueEffect::Op::halfWay:
        cues.playHalfWaySound();
        break;
      case CueEffect::Op::countdown:
        cues.playCountdownSound();
        break;
      case CueEffect::Op::complete:
        cues.playWorkoutCompleteSound();
        break;
      case CueEffect::Op::stopAll:
        cues.stopAll();
        break;
      case CueEffect::Op::toggleTips:
        cues.playPauseFormTips();
        break;
      case CueEffect::Op::silence:
        cues.silence();
        break;
    }
  } catch (...) {
    // A cue player that failed to start stays silent; the session goes on.
  }
}

}  // namespace zolt
