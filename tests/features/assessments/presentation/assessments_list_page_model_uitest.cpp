/*
 * Runs the assessments list page model against canned backend replies and checks which face it
 * shows, how many rows it lists and what its footer says. Replies are registered before the model
 * is attached, and the scheduler then runs until idle, so the checks see a finished load. A
 * refused assessments request ends in the error face, while a refused values request still leaves
 * the list on show.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/module_context.h"
#include "features/assessments/presentation/assessments_list_page_model.h"
#include "support/backend_fixture.h"

namespace zolt {
namespace {

// Builds a successful assessments reply with ids 1 to count. The comma goes in before each item
// but the first, and a count of 0 would give an empty result array.
std::string catalogueOf(int count) {
  std::string list;
  for (int id = 1; id <= count; ++id) {
    if (!list.empty()) list += ",";
    list += R"({"id":)" + std::to_string(id) + R"(,"partner_id":1,"label":"A","cues":[],"description":"d",
      "created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z","available_assessment_values":[],
      "is_bilateral":false})";
  }
  return R"({"success":true,"result":[)" + list + "]}";
}

// Five assessments leave the footer plain, six and seven shade it. One stored value, for
// assessment 2, turns "0/6" into "1/6". In the last case the values request reports failure, and
// the page counts that as nothing done: "0/7 complete".
TEST(AssessmentsListPageModelTest, CountsTheDoneOnesAndShadesTheFooterFromSixAssessments) {
  const struct {
    int assessments;
    const char* values;
    const char* complete;
    bool shadow;
  } cases[] = {
      {5, R"({"success":true,"result":[]})", "0/5 complete", false},
      {6, R"({"success":true,"result":[{"id":1,"user_id":"u1","zolt_user_id":9,"partner_id":1,"assessment_id":2,
          "value":"3","created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z"}]})",
       "1/6 complete", true},
      {7, R"({"success":false,"result":null})", "0/7 complete", true},
  };
  for (const auto& c : cases) {
    BackendFixture f{R"({"apiKey":"k","userId":"u1","apiBaseUrl":"http://backend"})"};
    f.reply("GET", "http://backend/api/v1/assessments", 200, catalogueOf(c.assessments));
    f.reply("GET", "http://backend/api/v1/assessment_values?user_id=u1", 200, c.values);
    ModuleContext context{f.container, nullptr, nullptr};
    AssessmentsListPageModel model;
    model.attach(context);
    f.scheduler.runUntilIdle();
    ASSERT_EQ(model.face(), AssessmentsListPageModel::Face::Content) << model.errorText().toStdString();
    EXPECT_EQ(model.items()->rowCount(), c.assessments);
    EXPECT_EQ(model.completeText(), c.complete);
    EXPECT_EQ(model.footerShadow(), c.shadow) << c.assessments;
  }
}

TEST(AssessmentsListPageModelTest, AFailedFetchShowsTheErrorPage) {
  BackendFixture f{R"({"apiKey":"k","userId":"u1","apiBaseUrl":"http://backend"})"};
  // The HTTP status is 200, so it is the success flag in the body that makes the fetch fail. The
  // backend's message reaches the page with the exception prefix on it twice.
  f.reply("GET", "http://backend/api/v1/assessments", 200, R"({"success":false,"error_message":"Down"})");
  ModuleContext context{f.container, nullptr, nullptr};
  AssessmentsListPageModel model;
  model.attach(context);
  f.scheduler.runUntilIdle();
  EXPECT_EQ(model.face(), AssessmentsListPageModel::Face::Error);
  EXPECT_EQ(model.errorText(), "Exception: Exception: Down");
}

}  // namespace
}  // namespace zolt
