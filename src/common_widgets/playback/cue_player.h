#pragma once

// The cue-cutting player core that the workout and prescription cue controllers share. It owns
// one audio player per sound, in the order given (the order stopAll stops them); the sounds "name"
// and "tips" are the per-exercise clips, every other sound is a fixed address loaded by start().
// Every cue first stops everything and cancels a pending start of the tips: a later cue always
// cuts an earlier one, also one whose clip is still loading.
//
//   auto cues = std::make_shared<CuePlayer>(scheduler, players, observer, "workout",
//       std::vector<CueSound>{{"welcome", "asset:///audio/audio-welcome.mp3"}, {"name", ""},
//                             {"tips", ""}, {"half-way", "asset:///audio/audio-half-way.mp3"}});
//   auto start = cues->start(session);  co_await start;   // session, then each fixed sound in order
//   cues->playSound("half-way", settings.timingCues);    // from the start; waits for its load
//   cues->playName(nameUrl, tipsUrl, [&] { return switches().audioName; },
//                  [&] { return switches().formTips; }); // name, then tips after its length
//   cues->toggleTips(settings.formTips);                 // pause the tips (also coming ones), resume them
//   cues->silence();                                     // away: stopAll but toggled tips
//   cues->dispose();                                     // stopAll, dispose every player
//
// Switches are read when a cue plays (the tips switch when the tips start). Each cue that is
// asked of a player is reported to the observer, if any. The asynchronous calls return at once;
// the work goes on on the event loop and stops when the core is disposed or destroyed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common_widgets/playback/playback_observer.h"
#include "platform/audio_player.h"
#include "platform/audio_session.h"
#include "runtime/scheduler.h"

namespace zolt {

struct CueSound {
  std::string cue;      // as reported to the observer
  std::string address;  // empty for the per-exercise clips "name" and "tips"
};

class CuePlayer : public std::enable_shared_from_this<CuePlayer> {
 public:
  using Switch = std::function<bool()>;

  CuePlayer(Scheduler& scheduler, std::shared_ptr<AudioPlayerFactory> players,
            std::shared_ptr<PlaybackObserver> observer, std::string engine, std::vector<CueSound> sounds);
  ~CuePlayer();
  CuePlayer(const CuePlayer&) = delete;
  CuePlayer& operator=(const CuePlayer&) = delete;

  // Configures the audio session, then loads each fixed sound in order, waiting for each. A
  // failure of either is survived: that sound stays silent.
  QCoro::Task<void> start(std::shared_ptr<AudioSession> session);

  // stopAll; then, if enabled, the fixed sound from its start (as soon as it has loaded).
  void playSound(const std::string& cue, bool enabled);
  // stopAll; the name clip if it has an address and nameOn(); then after the clip's length (at
  // once when there is none) the tips, as playTips does.
  void playName(std::string nameAddress, std::string tipsAddress, Switch nameOn, Switch tipsOn);
  // stopAll; the tips clip if it has an address and tipsOn().
  void playTips(std::string tipsAddress, Switch tipsOn);
  // With the switch on: pauses the tips while they play; resumes tips that this paused. Tips still
  // on their way (the name speaking or loading, the tips loading) are held the same way: they load
  // when their time comes and start with the next toggle, so a pause never lets them start and a
  // resume never silences them. Stops no other cue.
  void toggleTips(bool formTipsOn);
  void stopAll();
  // The app left the foreground: as stopAll (no sound, nothing loading or waiting starts later),
  // except that loaded tips paused or held by toggleTips stay so, for the next toggle to start.
  void silence();
  void dispose();

  bool tipsPending() const { return tipsTimer_.active(); }

 private:
  // The current exercise's tips, as the toggle sees them.
  enum class Tips {
    none,     // nothing to toggle: none asked for, stopped, skipped or cut
    coming,   // the name before them, or their load, under way
    held,     // coming, but toggled: once loaded they wait for the next toggle
    ready,    // held and loaded: the next toggle starts them
    started,  // asked to play (they may have ended since)
    paused,   // started, then paused by the toggle
  };

  struct Slot {
    CueSound sound;
    std::shared_ptr<AudioPlayer> player;
    bool loaded = false;         // fixed sounds: the load has finished (well or not)
    bool playWhenLoaded = false;
  };

  Slot* find(const std::string& cue);
  QCoro::Task<void> runStart(std::shared_ptr<AudioSession> session);
  QCoro::Task<void> runName(std::string nameAddress, std::string tipsAddress, Switch nameOn, Switch tipsOn);
  QCoro::Task<void> runTips(std::string tipsAddress, Switch tipsOn, bool held);
  // A fresh player for a per-exercise clip; the earlier one is disposed.
  std::shared_ptr<AudioPlayer> renew(Slot& slot);
  // stopAll, or silence when keepToggledTips.
  void cut(bool keepToggledTips);
  void startPlaying(Slot& slot);
  void report(const std::string& cue);

  Scheduler& scheduler_;
  std::shared_ptr<AudioPlayerFactory> players_;
  std::shared_ptr<PlaybackObserver> observer_;
  std::string engine_;
  std::vector<Slot> slots_;
  TimerHandle tipsTimer_;
  // Changes with every stopAll: work begun before it is cut.
  std::uint64_t epoch_ = 0;
  Tips tips_ = Tips::none;
  bool disposed_ = false;
};

}  // namespace zolt
