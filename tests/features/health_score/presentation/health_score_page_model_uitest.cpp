/*
 * Checks what the health score page model offers its view: the face, the score, the rows with
 * their colours, and the SEE ALL switch. The repository is a fake that the fixture fills with a
 * score of 42 and six flags, and a test may change those answers before it calls open(). Attaching
 * the model and running the scheduler until idle completes the load, after which the model is read
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "features/health_score/data/health_score_repository.h"
#include "features/health_score/presentation/health_score_page_model.h"
#include "support/fake_health_score_repository.h"
#include "support/module_fixture.h"
#include "ui/module_context.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

// The first flag red, the others of a status the page does not know.
std::vector<UserBodyFlag> flags(int count) {
  // Ids and labels count from 0 here, so the label matches the row number.
  std::vector<UserBodyFlag> out;
  for (int i = 0; i < count; ++i) out.push_back({i, i == 0 ? "RED" : "odd", "Segment " + std::to_string(i)});
  return out;
}

class HealthScorePageModelTest : public ::testing::Test {
 protected:
  HealthScorePageModelTest() {
    repository->score.returns(42);
    repository->flags.returns(flags(6));
    f.configure(R"({"apiKey":"k","userId":"u"})");
  }
  // Any change to the fake's answers has to come before this call, since the load runs to its end
  // inside it.
  void open() {
    model.attach(context);
    f.scheduler.runUntilIdle();
  }
  QString label(int row) {
    return model.rows()->data(model.rows()->index(row), BodyFlagListModel::LabelRole).toString();
  }
  // Returns a colour whichever role is asked for, so it suits only the roles that hold one.
  QColor rowData(int row, int role) { return model.rows()->data(model.rows()->index(row), role).value<QColor>(); }

  // The order of these members matters on the way out too: the model is destroyed first, then the
  // context, and the container it refers to after both.
  std::shared_ptr<FakeHealthScoreRepository> repository = std::make_shared<FakeHealthScoreRepository>();
  ModuleFixture f{{healthScoreRepository.overrideWith(
      [this](Ref&) -> std::shared_ptr<IHealthScoreRepository> { return repository; })}};
  ModuleContext context{f.container, nullptr, nullptr};
  HealthScorePageModel model;
};

TEST_F(HealthScorePageModelTest, ShowsTheScoreTheShortListAndTheSeeAllSwitch) {
  // The model reports Loading even before it is attached, so a view bound early has a face to
  // show.
  EXPECT_EQ(model.face(), HealthScorePageModel::Face::Loading);
  open();
  EXPECT_EQ(model.face(), HealthScorePageModel::Face::Content);
  EXPECT_EQ(model.score(), 42);
  EXPECT_TRUE(model.showSeeAll());
  EXPECT_EQ(model.seeButtonText(), "SEE ALL");
  EXPECT_EQ(model.seeButtonIcon(), "qrc:/assets/icon_arrow_down.svg");
  ASSERT_EQ(model.rows()->rowCount(), 3);
  EXPECT_EQ(label(0), "Segment 0");
  // The first row is shaded and the second is white. In the status colours below, RED has its own
  // colour, while the unknown status "odd" of row 1 falls back to black.
  EXPECT_EQ(rowData(0, BodyFlagListModel::BackgroundRole), QColor(0xF5, 0xF1, 0xEB));
  EXPECT_EQ(rowData(1, BodyFlagListModel::BackgroundRole), QColor(Qt::white));
  EXPECT_EQ(rowData(0, BodyFlagListModel::StatusColorRole), QColor(0xF0, 0x54, 0x49));
  EXPECT_EQ(rowData(1, BodyFlagListModel::StatusColorRole), QColor(Qt::black));
}

TEST_F(HealthScorePageModelTest, ToggleShowsEveryRowThenTheShortListAgain) {
  open();
  // The same call works both ways: six rows after the first toggle, three after the second, with
  // the button's text and icon following.
  model.toggleExpanded();
  EXPECT_TRUE(model.expanded());
  EXPECT_EQ(model.seeButtonText(), "SEE LESS");
  EXPECT_EQ(model.seeButtonIcon(), "qrc:/assets/icon_arrow_up.svg");
  EXPECT_EQ(model.rows()->rowCount(), 6);
  model.toggleExpanded();
  EXPECT_FALSE(model.expanded());
  EXPECT_EQ(model.rows()->rowCount(), 3);
}

TEST_F(HealthScorePageModelTest, FourFlagsOrFewerHaveNoSeeAll) {
  // Replaces the six flags from the constructor. Four is the largest list shown whole, so all four
  // rows appear and there is nothing to expand.
  repository->flags.returns(flags(4));
  open();
  EXPECT_FALSE(model.showSeeAll());
  EXPECT_EQ(model.rows()->rowCount(), 4);
}

TEST_F(HealthScorePageModelTest, AFailedLoadShowsTheErrorFace) {
  repository->score.fails("down");
  open();
  EXPECT_EQ(model.face(), HealthScorePageModel::Face::Error);
  EXPECT_EQ(model.errorText(), "Exception: down");
}

}  // namespace
}  // namespace zolt
