/*
 * Exercises three kinds of input for the confirm screen, the video slider, the discrete slider and
 * the option list, on a real page model with a fake backend and fake video players. InputOnScreen
 * wires one assessment, one page and one input to a shared context. A drag, toggle or choice on
 * the input puts a value in the confirm controller's state, which the page reads to enable confirm
 * and choose its dialog. State flows back too: a submission clears what the input shows. The page
 * is attached before the input, and the scheduler is drained before a test touches either.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/module_context.h"
#include "common_widgets/video/video_player_service.h"
#include "features/assessments/domain/assessment_confirm_controller.h"
#include "features/assessments/presentation/assessment_confirm_page_model.h"
#include "features/assessments/presentation/assessment_type_discrete_slider_model.h"
#include "features/assessments/presentation/assessment_type_slider_model.h"
#include "features/assessments/presentation/assessment_value_choice_model.h"
#include "support/backend_fixture.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

// A video of a given length that is ready at once and reports every seek.
class FixedLengthPlayer final : public VideoPlayer {
 public:
  FixedLengthPlayer(std::string url, std::chrono::milliseconds duration) : source_(VideoDataSource::network(url)) {
    value_.duration = duration;
  }
  const VideoDataSource& dataSource() const override { return source_; }
  VideoPlayerValue value() const override { return value_; }
  // Notifies from inside the call and completes without suspending, so a listener has to be added
  // beforehand to hear of it.
  QCoro::Task<void> initialize() override {
    value_.isInitialized = true;
    notify();
    co_return;
  }
  void play() override { value_.isPlaying = true; }
  void pause() override {
    value_.isPlaying = false;
    ++pauses;
  }
  // The new position is stored before the listeners run, so one that reads value() sees it.
  void seekTo(std::chrono::milliseconds position) override {
    seeks.push_back(position);
    value_.position = position;
    notify();
  }
  void setLooping(bool) override {}
  void setVolume(double) override {}
  void dispose() override { disposed = true; }
  ListenerId addListener(std::function<void()> listener) override {
    listeners_[++next_] = std::move(listener);
    return next_;
  }
  void removeListener(ListenerId id) override { listeners_.erase(id); }
  void addVideoSink(QObject*) override {}
  void removeVideoSink(QObject*) override {}

  std::vector<std::chrono::milliseconds> seeks;
  int pauses = 0;
  bool disposed = false;

 private:
  // Walks a copy, because a listener may add or remove listeners while it runs, and erasing the
  // current entry would break the loop. One removed midway is still called in that round.
  void notify() {
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener();
  }
  VideoDataSource source_;
  VideoPlayerValue value_;
  std::map<ListenerId, std::function<void()>> listeners_;
  ListenerId next_ = 0;
};

class FixedLengthPlayers final : public VideoPlayerService {
 public:
  // The length is read when the player is made, so a test that wants another one must set duration
  // before the input asks for its video.
  QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(std::string url) override {
    auto player = std::make_shared<FixedLengthPlayer>(url, duration);
    made.push_back(player);
    // A local: QCoro's promise moves from whatever co_return names.
    co_return player;
  }
  std::chrono::milliseconds duration = 10s;
  std::vector<std::shared_ptr<FixedLengthPlayer>> made;
};

// The value is the index as text, so a picked "2" points back to row 2 of the list built in
// withType.
AvailableAssessmentValue answer(int index, std::optional<std::string> picture = std::nullopt) {
  AvailableAssessmentValue v;
  v.id = 100 + index;
  v.assessmentId = 4;
  v.description = "Answer " + std::to_string(index);
  v.value = std::to_string(index);
  v.assessmentValueImage = std::move(picture);
  return v;
}

// An empty video string stands for an assessment without a video. Answer 1 is the one without a
// picture, which the discrete slider test relies on.
Assessment withType(const std::string& type, bool isBilateral = false, std::string video = "http://media/v.mp4") {
  Assessment a;
  a.id = 4;
  a.label = "Balance";
  a.assessmentType = type;
  a.isBilateral = isBilateral;
  a.assessmentVideo = std::move(video);
  a.availableAssessmentValues = {answer(0, "http://media/0.jpg"), answer(1), answer(2, "http://media/2.jpg"),
                                 answer(3, "http://media/3.jpg")};
  return a;
}

// The confirm screen of one assessment with one input on it.
template <typename Input>
struct InputOnScreen {
  // The order matters: video length and reply are set before anything can ask for them, the input
  // gets its page before it is attached, and the final drain lets a video load so that ready()
  // holds when a test starts.
  explicit InputOnScreen(Assessment assessment, std::chrono::milliseconds videoLength = 10s) {
    players->duration = videoLength;
    f.reply("POST", "http://backend/api/v1/assessment_values", 200, R"({"success":true,"result":null})");
    page.setArgument({std::move(assessment), std::nullopt, std::nullopt});
    page.attach(context);
    input.setPage(&page);
    input.attach(context);
    f.scheduler.runUntilIdle();
  }
  AssessmentConfirmState state() { return f.container.read(assessmentConfirmController(page.assessment())); }
  std::optional<std::string> picked() {
    const auto current = state().currentAvailableAssessmentValue;
    return current ? std::optional(current->value) : std::nullopt;
  }

  // Declared before f, whose initializer puts this pointer into the provider override.
  std::shared_ptr<FixedLengthPlayers> players = std::make_shared<FixedLengthPlayers>();
  BackendFixture f{R"({"apiKey":"k","userId":"u1","apiBaseUrl":"http://backend"})",
                   {videoPlayerService.overrideWithValue(std::shared_ptr<VideoPlayerService>(players))}};
  // No navigator is given; these tests stay on the page and don't follow a route.
  ModuleContext context{f.container, nullptr, nullptr};
  AssessmentConfirmPageModel page;
  // Declared last, so it is destroyed before the page it was given a pointer to.
  Input input;
};

TEST(AssessmentTypeSliderTest, ThePickIsThePositionAsAShareOfTheVideoWithOneDecimal) {
  // The pick is position / maximum rounded to one decimal: 1/3 = 0.333 gives "0.3" and 2/3 = 0.667
  // gives "0.7". A maximum of 0 gives "0.0" instead of dividing by zero.
  const struct {
    double position, maximum;
    const char* pick;
  } cases[] = {{7, 10, "0.7"}, {12, 12, "1.0"}, {0, 10, "0.0"}, {1, 3, "0.3"}, {2, 3, "0.7"}, {5, 0, "0.0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(AssessmentTypeSliderModel::pickText(c.position, c.maximum), c.pick) << c.position << "/" << c.maximum;
  }
}

TEST(AssessmentTypeSliderTest, DraggingSeeksInWholeSecondsAndLettingGoPicksABlankValue) {
  InputOnScreen<AssessmentTypeSliderModel> screen(withType("Video-Slider"));
  auto& slider = screen.input;
  ASSERT_TRUE(slider.ready());
  EXPECT_EQ(screen.players->made.at(0)->pauses, 1) << "paused, not stopped: a stopped player draws no frame";
  EXPECT_EQ(slider.maximum(), 10);
  EXPECT_EQ(slider.position(), 0);

  // 7.6 is cut to 7, not rounded to 8, and the player is sent to 7s.
  slider.dragging(7.6);
  EXPECT_EQ(slider.position(), 7);
  EXPECT_EQ(screen.players->made.at(0)->seeks, (std::vector<std::chrono::milliseconds>{7s}));
  EXPECT_EQ(screen.picked(), std::nullopt) << "nothing is picked while dragging";
  slider.dragEnded(7);
  EXPECT_EQ(screen.picked(), "0.7");
  const auto picked = *screen.state().currentAvailableAssessmentValue;
  // The pick isn't one of the assessment's available values: it is a blank one carrying the value
  // 7/10 as "0.7".
  EXPECT_EQ(picked.id, 0);
  EXPECT_EQ(picked.assessmentId, 0);
  EXPECT_EQ(picked.description, "");
  EXPECT_TRUE(screen.page.confirmEnabled());
}

TEST(AssessmentTypeSliderTest, TheEndOfATwelveSecondVideoPicksOne) {
  InputOnScreen<AssessmentTypeSliderModel> screen(withType("Video-Slider"), 12s);
  EXPECT_EQ(screen.input.maximum(), 12);
  screen.input.dragging(12);
  screen.input.dragEnded(12);
  EXPECT_EQ(screen.picked(), "1.0");
}

TEST(AssessmentTypeSliderTest, WithoutAVideoNothingCanBePicked) {
  InputOnScreen<AssessmentTypeSliderModel> screen(withType("Video-Slider", false, ""));
  EXPECT_FALSE(screen.input.hasVideo());
  EXPECT_FALSE(screen.input.ready());
  // The player service isn't even asked when the video string is empty.
  EXPECT_TRUE(screen.players->made.empty());
  screen.input.dragEnded(3);
  EXPECT_EQ(screen.picked(), std::nullopt);
  EXPECT_FALSE(screen.page.confirmEnabled());
}

TEST(AssessmentTypeSliderTest, TheHandleGoesBackAfterTheLeftSideAndAfterASubmission) {
  InputOnScreen<AssessmentTypeSliderModel> screen(withType("Video-Slider", true));
  auto& slider = screen.input;
  slider.dragging(4);
  slider.dragEnded(4);
  // Confirming the left side resets the handle at once; no reply is awaited.
  screen.page.confirm();
  EXPECT_EQ(slider.position(), 0) << "left side confirmed";
  slider.dragging(6);
  slider.dragEnded(6);
  EXPECT_EQ(slider.position(), 6);
  // The right side's pick cleared leaves a state shaped like "left just confirmed", but it is not.
  screen.f.container.notifier(assessmentConfirmController(screen.page.assessment())).setAssessmentValue(std::nullopt);
  EXPECT_EQ(slider.position(), 6) << "right pick cleared";
  // The pick has just been cleared, so it must be made again for confirm to submit; this time the
  // handle is checked after the reply.
  slider.dragEnded(6);
  screen.page.confirm();
  screen.f.scheduler.runUntilIdle();
  EXPECT_EQ(slider.position(), 0) << "submitted";
}

TEST(AssessmentTypeSliderTest, ThePlayerGoesWithTheInput) {
  std::shared_ptr<FixedLengthPlayer> player;
  {
    InputOnScreen<AssessmentTypeSliderModel> screen(withType("Video-Slider"));
    // This copy keeps the player object alive past the inner scope, so disposed can be read after
    // the input is gone.
    player = screen.players->made.at(0);
    EXPECT_FALSE(player->disposed);
  }
  EXPECT_TRUE(player->disposed);
}

TEST(AssessmentTypeDiscreteSliderTest, RunsOverTheValuesAndPicksWhenADragEnds) {
  InputOnScreen<AssessmentTypeDiscreteSliderModel> screen(withType("Discrete slider"));
  auto& slider = screen.input;
  EXPECT_FALSE(slider.empty());
  // Four values give positions 0 to 3; the handle is an index into them.
  EXPECT_EQ(slider.maximum(), 3);
  EXPECT_EQ(slider.picture(), "http://media/0.jpg");
  // Row 1 has no picture, so an empty string is expected there, not the picture of the row shown
  // before.
  const struct {
    double handle;
    const char* picture;
    const char* pick;
  } cases[] = {{2, "http://media/2.jpg", "2"}, {1, "", "1"}, {3, "http://media/3.jpg", "3"}, {0, "http://media/0.jpg", "0"}};
  for (const auto& c : cases) {
    slider.dragEnded(c.handle);
    EXPECT_EQ(slider.position(), c.handle);
    EXPECT_EQ(slider.picture(), c.picture) << c.handle;
    EXPECT_EQ(screen.picked(), c.pick) << c.handle;
  }
}

TEST(AssessmentTypeDiscreteSliderTest, NoValuesShowEmptyValuesAndPickNothing) {
  InputOnScreen<AssessmentTypeDiscreteSliderModel> screen(
      withType("Discrete slider").copyWith({.availableAssessmentValues = std::vector<AvailableAssessmentValue>{}}));
  EXPECT_TRUE(screen.input.empty());
  // With no value at index 0, the end of the drag picks nothing.
  screen.input.dragEnded(0);
  EXPECT_EQ(screen.picked(), std::nullopt);
}

TEST(AssessmentValueChoiceTest, TheDropDownKeepsAtMostOneOptionOpen) {
  InputOnScreen<AssessmentValueChoiceModel> screen(withType("Drop-down"));
  auto* options = screen.input.options();
  ASSERT_EQ(options->rowCount(), 4);
  EXPECT_EQ(options->selectedRow(), -1);
  // The second argument says whether the row is open already: false opens and picks it, true
  // closes it and clears the pick.
  screen.input.toggle(1, false);
  EXPECT_EQ(options->selectedRow(), 1);
  EXPECT_EQ(screen.picked(), "1");
  screen.input.toggle(3, false);
  EXPECT_EQ(options->selectedRow(), 3);
  EXPECT_FALSE(options->data(options->index(1), AssessmentValueListModel::SelectedRole).toBool());
  EXPECT_TRUE(options->data(options->index(3), AssessmentValueListModel::SelectedRole).toBool());
  screen.input.toggle(3, true);
  EXPECT_EQ(options->selectedRow(), -1);
  EXPECT_EQ(screen.picked(), std::nullopt);
  EXPECT_FALSE(screen.page.confirmEnabled());
}

// "Switch sides" belongs to the moment the left side is confirmed; opening and closing an option
// for the right side afterwards leaves a state of the same shape but opens nothing.
TEST(AssessmentValueChoiceTest, ClearingTheRightSidesPickDoesNotSwitchSidesAgain) {
  InputOnScreen<AssessmentValueChoiceModel> screen(withType("Drop-down", true));
  screen.input.toggle(1, false);
  screen.page.confirm();
  ASSERT_EQ(screen.page.dialog(), AssessmentConfirmPageModel::Dialog::SwitchSides);
  screen.page.goAhead();
  screen.input.toggle(2, false);
  screen.input.toggle(2, true);
  EXPECT_EQ(screen.picked(), std::nullopt);
  EXPECT_EQ(screen.page.dialog(), AssessmentConfirmPageModel::Dialog::None);
  EXPECT_EQ(screen.page.sideWord(), "Right");
  // The right side still accepts a pick after being cleared, and confirming it completes the
  // submission.
  screen.input.toggle(3, false);
  screen.page.confirm();
  screen.f.scheduler.runUntilIdle();
  EXPECT_EQ(screen.page.dialog(), AssessmentConfirmPageModel::Dialog::Complete);
}

TEST(AssessmentValueChoiceTest, MultipleChoicePicksTheValueItselfAndAgainOnASecondPress) {
  InputOnScreen<AssessmentValueChoiceModel> screen(withType("Multiple Choice"));
  screen.input.choose(2);
  // Unlike toggling an open row, choosing the same row again keeps it picked.
  screen.input.choose(2);
  // Compared with the complete answer rather than its text, since this input passes on the
  // available value itself, not a blank one as the video slider does.
  EXPECT_EQ(screen.state().currentAvailableAssessmentValue, answer(2, "http://media/2.jpg"));
  EXPECT_EQ(screen.input.options()->selectedRow(), 2);
  screen.page.confirm();
  screen.f.scheduler.runUntilIdle();
  EXPECT_EQ(screen.input.options()->selectedRow(), -1) << "cleared with the submission";
}

}  // namespace
}  // namespace zolt
