#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QTest>

#include "platform/qt/multimedia_library.h"
#include "platform/qt/qt_audio_player_factory.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_video_player_factory.h"
#include "support/task_outcome.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

TEST(MultimediaLibraryTest, LibrariesThatCannotServeAreRefusedWithTheirReasons) {
  const MultimediaLibraryLoad missing = openMultimediaLibrary({"/nowhere/libzolt_multimedia.so"});
  EXPECT_EQ(missing.library, nullptr);
  EXPECT_NE(missing.failure.find("/nowhere/libzolt_multimedia.so"), std::string::npos) << missing.failure;

  // A real shared library without the entry point.
  const MultimediaLibraryLoad foreign = openMultimediaLibrary({"libQt6Core.so.6"});
  EXPECT_EQ(foreign.library, nullptr);
  EXPECT_NE(foreign.failure.find("libQt6Core.so.6: not a multimedia library"), std::string::npos) << foreign.failure;

  // The first candidate that serves wins, and earlier failures are not reported. A full path:
  // under AddressSanitizer a bare name misses the program's run path (the sanitizer's dlopen is
  // the caller), which is why the module also looks beside the program.
  const MultimediaLibraryLoad found = openMultimediaLibrary({"/nowhere/libzolt_multimedia.so", multimediaLibraryPath()});
  ASSERT_NE(found.library, nullptr) << found.failure;
  EXPECT_EQ(found.library->abi, kMultimediaLibraryAbi);
  EXPECT_EQ(found.failure, "");
}

// The module's own factories reach Qt Multimedia through the library: a video file initializes
// with its length, and a cue sound that does not exist fails with the player's own error, not
// as a missing library.
TEST(MultimediaLibraryTest, TheModulesPlayersPlayThroughIt) {
  ASSERT_NE(multimediaLibrary().library, nullptr) << multimediaLibrary().failure;
  auto scheduler = std::make_shared<QtScheduler>();

  QtVideoPlayerFactory videos(scheduler);
  auto video = videos.create(VideoDataSource::file(std::string(testSourceDir()) + "/devbackend/media/videos/exercise-hip-switch.mp4"),
                             VideoPlayerOptions{});
  const TaskOutcome<void> initialized = outcomeOf(video->initialize());
  ASSERT_TRUE(initialized.succeeded()) << initialized.text();
  EXPECT_TRUE(video->value().isInitialized);
  EXPECT_GT(video->value().duration.count(), 0);
  video->dispose();

  // Whether a clip plays depends on the machine's audio device; which error a missing one gives
  // does not.
  QtAudioPlayerFactory sounds(scheduler, nullptr);
  auto sound = sounds.create();
  const TaskOutcome<std::optional<std::chrono::milliseconds>> missing = outcomeOf(sound->load("asset:///audio/nothing.mp3"));
  EXPECT_EQ(missing.message(), "No such cue sound");
  sound->dispose();

  // A cue player holds players it may never load: they answer every call and go quietly.
  auto unused = sounds.create();
  unused->play();
  unused->seek(std::chrono::milliseconds(500));
  EXPECT_FALSE(unused->playing());
  unused->pause();
  unused->stop();
  unused->dispose();
  const TaskOutcome<std::optional<std::chrono::milliseconds>> afterDispose =
      outcomeOf(unused->load("asset:///audio/audio-welcome.mp3"));
  EXPECT_EQ(afterDispose.message(), "The audio player was disposed");
}

// A cue loads, tells its length and runs on every machine: silently where no audio device
// exists (the test machines have none), as the spoken cues of a session need.
TEST(MultimediaLibraryTest, ACueSoundLoadsAndRunsWithOrWithoutAnAudioDevice) {
  ASSERT_NE(multimediaLibrary().library, nullptr) << multimediaLibrary().failure;
  auto scheduler = std::make_shared<QtScheduler>();
  QtAudioPlayerFactory sounds(scheduler, nullptr);
  auto sound = sounds.create();
  const TaskOutcome<std::optional<std::chrono::milliseconds>> loaded =
      outcomeOf(sound->load("asset:///audio/audio-welcome.mp3"));
  ASSERT_TRUE(loaded.value) << loaded.text();
  ASSERT_TRUE(*loaded.value);
  EXPECT_GT((*loaded.value)->count(), 100);
  sound->play();
  QTest::qWait(200);
  EXPECT_TRUE(sound->playing());
  // Disposed while it plays: its release ends on the event loop, with the clip's file still there
  // (the sanitizer build checks that nothing freed is read).
  sound->dispose();
  EXPECT_FALSE(sound->playing());
  QTest::qWait(300);
}

}  // namespace
}  // namespace zolt
