/*
 * Checks the sound cues of the prescription walkthrough: which switches govern them, and when its
 * players are made and released. A fake player factory records what is asked to play, and a fake
 * session counts how often it is configured. Opening the page means listening to the audio
 * controller, and closing it means dropping that subscription and letting the scheduler finish, so
 * cues are played only after open().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/platform_cells.h"
#include "common_widgets/playback/audio_player_controller.h"
#include "common_widgets/playback/audio_settings_controller.h"
#include "support/cue_sounds.h"
#include "support/fake_audio_player.h"
#include "support/module_fixture.h"

namespace zolt {
namespace {

class PrescriptionAudioTest : public ::testing::Test {
 protected:
  void open() {
    page = f.container.listen<LoadState<bool>>(prescriptionAudioPlayerController, [](const auto*, const auto&) {});
    f.scheduler.runUntilIdle();
  }
  // The scheduler has to run after the subscription is dropped; the tests then expect the
  // controller to be gone.
  void close() {
    page.reset();
    f.scheduler.runUntilIdle();
  }
  PrescriptionAudioPlayerController& cues() { return f.container.notifier(prescriptionAudioPlayerController); }
  // The fixed sounds asked to play, in order.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& [at, address] : players->plays()) out.push_back(address);
    return out;
  }

  // The session must come before f, because its value is handed over while f is being built. The
  // players must come after f, because they need its scheduler; the override reaches them through
  // this, so it must not run until they exist.
  std::shared_ptr<FakeAudioSession> session = std::make_shared<FakeAudioSession>();
  ModuleFixture f{{audioPlayerFactory.overrideWith([this](Ref&) -> std::shared_ptr<AudioPlayerFactory> { return players; }),
                   audioSession.overrideWithValue(session)}};
  std::shared_ptr<FakeAudioPlayerFactory> players = std::make_shared<FakeAudioPlayerFactory>(f.scheduler);
  Subscription page;
};

TEST_F(PrescriptionAudioTest, TheWalkthroughsSwitchesAreItsOwn) {
  EXPECT_EQ(f.container.read(prescriptionAudioSettingsController), (AudioSettings{true, true, true}));
  open();

  // Each set call flips its switch. This turns the workout's timing cues off, and the
  // walkthrough's half-way sound must still play.
  f.container.notifier(audioSettingsController).setTimingCues();  // the workout's switch only
  cues().playHalfWaySound();
  EXPECT_EQ(played(), std::vector<std::string>{kHalfWaySound});

  // The two switches now trade places: the workout's is on again and the walkthrough's is off, so
  // the countdown adds nothing to the list of sounds.
  f.container.notifier(audioSettingsController).setTimingCues();
  f.container.notifier(prescriptionAudioSettingsController).setTimingCues();
  cues().playCountdownSound();
  EXPECT_EQ(played(), std::vector<std::string>{kHalfWaySound});  // silenced in the walkthrough
  EXPECT_TRUE(f.container.read(audioSettingsController).timingCues);
  EXPECT_FALSE(f.container.read(prescriptionAudioSettingsController).timingCues);

  f.container.notifier(prescriptionAudioSettingsController).setTimingCues();
  cues().playCountdownSound();
  EXPECT_EQ(played(), (std::vector<std::string>{kHalfWaySound, kCountdownSound}));
}

// Starting from three switches on, the name call flips the first value and the tips call the
// third: {false, true, true}, then {false, true, false}, then {true, true, false}. Neither call
// disturbs the others.
TEST_F(PrescriptionAudioTest, EachSwitchTurnsOverAlone) {
  auto& settings = f.container.notifier(prescriptionAudioSettingsController);
  settings.setAudioName();
  EXPECT_EQ(f.container.read(prescriptionAudioSettingsController), (AudioSettings{false, true, true}));
  settings.setFormTips();
  EXPECT_EQ(f.container.read(prescriptionAudioSettingsController), (AudioSettings{false, true, false}));
  settings.setAudioName();
  EXPECT_EQ(f.container.read(prescriptionAudioSettingsController), (AudioSettings{true, true, false}));
}

TEST_F(PrescriptionAudioTest, OpeningThePageAgainMakesAFreshPlayerThatStartsAgain) {
  open();
  EXPECT_EQ(session->configured, 1);
  const int first = players->created();
  EXPECT_EQ(first, 4);  // name, tips, half-way, countdown: no welcome, no completion
  close();
  EXPECT_FALSE(f.container.exists(prescriptionAudioPlayerController));
  open();
  // Both counts are running totals over the test, so a second visit brings the session to 2 and
  // the players from 4 to 8. Reusing the old players would leave the total at 4.
  EXPECT_EQ(session->configured, 2);
  EXPECT_EQ(players->created(), 2 * first);
}

}  // namespace
}  // namespace zolt
