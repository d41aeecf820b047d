#pragma once

// The whole state of a guided session (the workout session or the prescription walkthrough) as
// one value. The engines turn their records into `items` and publish their own state variants
// from it; what happens next is decided by guidedStep (guided_step.h), never by the engines.

#include <string>
#include <vector>

namespace zolt {

// The two guided engines. Each has its own cue player and its own cue switches.
enum class EngineKind { workout, prescription };

// "workout" or "prescription", as the trace names the engine.
inline const char* engineName(EngineKind engine) {
  return engine == EngineKind::workout ? "workout" : "prescription";
}

// What tells the two guided engines apart. Everything else they do is the same.
struct GuidedRules {
  EngineKind engine = EngineKind::workout;
  bool opensOnPhase = true;                // the first block's phase and the welcome cue first;
                                           // otherwise the first exercise runs at once
  bool announcesBlocks = true;             // a phase before the first exercise of another block
  int extraExerciseTicks = 0;              // the exercise clock runs past its countdown by this
  bool wrapsAround = false;                // after the last exercise the first again, no completion
  bool tipsToggledFirst = false;           // pause and resume toggle the form tips before the clock
  bool previousResetsLeftCountdown = true; // going back resets the countdown of the exercise left
  bool pausesVideoOfLastOnArrival = false; // the clock's end pauses the video of a last exercise

  bool operator==(const GuidedRules&) const = default;
};

// One exercise of the flattened sequence, as far as the session's timing and media go.
struct GuidedItem {
  int seconds = 0;        // the exercise's countdown (never negative)
  std::string video;      // address of its looping video
  std::string nameAudio;  // spoken name
  std::string tipsAudio;  // form tips
  std::string block;      // name of its block; empty where there are no blocks

  bool operator==(const GuidedItem&) const = default;
};

enum class GuidedScreen { phase, preview, exercise, complete };

// The engine's one tick sequence, as the session knows it.
enum class GuidedClock { none, running, paused };

struct GuidedSession {
  GuidedRules rules;
  std::vector<GuidedItem> items;
  std::vector<std::string> blocks;  // every block's name, in order (empty ones included)
  int index = 0;                    // the current exercise
  int block = 1;                    // 1-based: the first block named as the current exercise's
  GuidedScreen screen = GuidedScreen::phase;
  GuidedClock clock = GuidedClock::none;
  bool active = false;       // a page shows the session: its clock and cues run
  bool away = false;         // the app is not in front
  bool heldAway = false;     // a phase or preview that the app's leaving held
  bool videoPaused = false;  // the session paused the current exercise's video

  bool operator==(const GuidedSession&) const = default;

  bool empty() const { return items.empty(); }
  const GuidedItem& current() const { return items[static_cast<std::size_t>(index)]; }
  int total() const { return static_cast<int>(items.size()); }
  // Exercises after the current one.
  int movesToGo() const { return total() - (index + 1); }
};

}  // namespace zolt
