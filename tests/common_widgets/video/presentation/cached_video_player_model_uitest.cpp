/*
 * Tests the model between a video widget and the shared player cell of its URL. A model attached
 * to a context listens to the cell, shows its state and aspect ratio, and adds its sink to the
 * player, so several models of one URL feed several sinks from one player. When the last model
 * leaves, the cell disposes the player on the scheduler's next turn, which is why the tests run
 * the scheduler before checking that. The last test loads the real widget in QML and checks its
 * panel for a video that cannot load.
 */
#include "common_widgets/video/presentation/cached_video_player_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>

#include "common_widgets/video/cached_video_player_service.h"
#include "common_widgets/video/video_player_notifier.h"
#include "runtime/manual_scheduler.h"
#include "support/fake_video_player.h"
#include "support/in_memory_media_cache.h"
#include "support/qml_fixture.h"
#include "ui/module_context.h"

namespace zolt {
namespace {

using State = CachedVideoPlayerModel::State;
using Initialization = FakeVideoPlayer::Initialization;

const QString kSquat = "https://media.example.com/squat.mp4";
const QString kLunge = "https://media.example.com/lunge.mp4";

class CachedVideoPlayerModelTest : public ::testing::Test {
 protected:
  // URL and sink are set before attach, so the model takes up its cell with both in place.
  // Dropping the returned model ends its use of the cell.
  std::unique_ptr<CachedVideoPlayerModel> show(const QString& url, QObject* sink = nullptr) {
    auto model = std::make_unique<CachedVideoPlayerModel>();
    model->setUrl(url);
    model->setVideoSink(sink);
    model->attach(context);
    return model;
  }
  FakeVideoPlayer& player(std::size_t index) { return *players->players().at(index); }

  std::shared_ptr<FakeVideoPlayerFactory> players = std::make_shared<FakeVideoPlayerFactory>();
  ManualScheduler scheduler;
  // The real service runs over an empty cache and the fake factory, so the tests can reach each
  // player the cell gets. The factory must be declared above, as it is used here.
  Container container{scheduler,
                      {videoPlayerService.overrideWithValue(std::make_shared<CachedVideoPlayerService>(
                          std::make_shared<InMemoryMediaCache>(), players))}};
  ModuleContext context{container, nullptr, nullptr};
  // Plain objects stand for video outputs, since only their identity is compared.
  QObject sinkA;
  QObject sinkB;
};

TEST_F(CachedVideoPlayerModelTest, ShowsWhatTheCellHolds) {
  struct Case {
    Initialization initialization;
    State state;
  };
  for (const auto& [initialization, state] :
       {Case{Initialization::succeed, State::Ready}, Case{Initialization::fail, State::Failed},
        Case{Initialization::hold, State::Loading}}) {
    players->initializeWith(initialization);
    auto model = show(kSquat);
    EXPECT_EQ(model->state(), state) << static_cast<int>(initialization);
    EXPECT_EQ(model->aspectRatio(), state == State::Ready ? 16.0 / 9.0 : 1.0) << static_cast<int>(initialization);
    // Ends the held initialisation, so that nothing is still waiting for it when the model goes.
    if (initialization == Initialization::hold) player(players->players().size() - 1).finishInitialize("gone");
    // All three cases use one URL. The old cell has to be disposed first, or the next model would
    // join it and show its state instead of a new player's.
    model.reset();
    scheduler.runUntilIdle();
  }
}

TEST_F(CachedVideoPlayerModelTest, ALoadingVideoBecomesReadyWithItsShape) {
  players->initializeWith(Initialization::hold);
  auto model = show(kSquat, &sinkA);
  int stateChanges = 0;
  QObject::connect(model.get(), &CachedVideoPlayerModel::stateChanged, [&] { ++stateChanges; });
  // The shape is set while the video is still loading; the model takes it over when the player
  // becomes ready, in a single state change.
  player(0).setAspectRatio(4.0 / 3.0);

  player(0).finishInitialize();

  EXPECT_EQ(model->state(), State::Ready);
  EXPECT_EQ(model->aspectRatio(), 4.0 / 3.0);
  EXPECT_EQ(stateChanges, 1);
  EXPECT_EQ(player(0).videoSinks(), std::vector<QObject*>{&sinkA});
}

TEST_F(CachedVideoPlayerModelTest, TwoWidgetsOfOneUrlShowOnePlayerUntilBothGo) {
  auto page = show(kSquat, &sinkA);
  auto other = show(kSquat, &sinkB);

  ASSERT_EQ(players->players().size(), 1u);
  EXPECT_EQ(player(0).videoSinks(), (std::vector<QObject*>{&sinkA, &sinkB}));

  page.reset();
  scheduler.runUntilIdle();
  // The first model takes only its own sink away; the player goes on for the other one.
  EXPECT_EQ(player(0).videoSinks(), std::vector<QObject*>{&sinkB});
  EXPECT_FALSE(player(0).disposed());

  other.reset();
  scheduler.runUntilIdle();
  EXPECT_TRUE(player(0).disposed());
  EXPECT_EQ(player(0).listenerCount(), 0u);
  EXPECT_FALSE(container.exists(videoPlayerNotifier(kSquat.toStdString())));
}

TEST_F(CachedVideoPlayerModelTest, ANewUrlOrSinkMovesTheView) {
  auto model = show(kSquat, &sinkA);

  // A new sink replaces the old one on the same player, while a new URL leaves that player and
  // takes the current sink along to the next.
  model->setVideoSink(&sinkB);
  EXPECT_EQ(player(0).videoSinks(), std::vector<QObject*>{&sinkB});

  model->setUrl(kLunge);
  scheduler.runUntilIdle();
  ASSERT_EQ(players->players().size(), 2u);
  EXPECT_TRUE(player(0).videoSinks().empty());
  EXPECT_TRUE(player(0).disposed()) << "nothing else showed the old video";
  EXPECT_EQ(player(1).videoSinks(), std::vector<QObject*>{&sinkB});
  EXPECT_EQ(model->state(), State::Ready);
}

// The widget itself, in the module's QML, over a container without a video service: every
// video fails to load.
TEST(CachedVideoPlayerWidgetTest, AVideoThatCannotLoadShowsTheEmptyVideoPanel) {
  QmlFixture ui;
  QQuickItem* root = ui.load(
      "import QtQuick\nimport Zolt\nItem { width: 390; height: 844\n"
      "  CachedVideoPlayerWidget { width: parent.width; exerciseVideoUrl: \"https://media.example.com/squat.mp4\" "
      "}\n}\n");
  ASSERT_TRUE(root);

  QQuickItem* empty = ui.byName("emptyVideo");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->height(), 375);
  EXPECT_TRUE(ui.byText("No video found for this exercise"));
  // The panel stands alone: neither the loading sign nor the video item may remain beside it.
  EXPECT_FALSE(ui.byName("cachedVideoPlayerBusy"));
  EXPECT_FALSE(ui.byName("cachedVideoPlayerVideo"));
}

}  // namespace
}  // namespace zolt
