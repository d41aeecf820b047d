/*
 * Runs usageReportProblem over a table of usage reports and compares its answer with the expected
 * problem, or with none for a good report.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "usage_report_check.h"

namespace zolt {
namespace {

// One report with its verdict: nullopt means it must pass, a string is the whole message expected.
// The what text only labels a failure.
struct ReportCase {
  const char* what;
  const char* report;
  std::optional<std::string> problem;
};

// What the monkey holds every usage report to: the module's own reports pass (assessments are
// submitted without ever being counted as started), broken ones are named.
TEST(UsageReportCheckTest, NamesWhatIsWrongWithAReport) {
  // Each broken row has a single fault, so the expected message does not depend on the order in
  // which the rules are checked. The passing rows mark the limits: 2 workouts started and 1
  // completed is fine while 0 and 1 is not, and 2 assessments submitted with 0 started is
  // accepted.
  const ReportCase cases[] = {
      {"nothing done",
       R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})",
       std::nullopt},
      {"two assessments submitted",
       R"({"assessmentsStarted":0,"assessmentsSubmitted":2,"exercisesViewed":3,"workoutsStarted":1,"workoutsCompleted":1})",
       std::nullopt},
      {"a workout abandoned",
       R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":2,"workoutsCompleted":1})",
       std::nullopt},
      {"assessments counted as started",
       R"({"assessmentsStarted":1,"assessmentsSubmitted":1,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})",
       "the usage report counts assessments started, which nothing counts"},
      {"a workout completed that never started",
       R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":1})",
       "the usage report has more workouts completed than started"},
      {"a counter missing",
       R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0})",
       "the usage report's workoutsCompleted is not a count"},
      {"a negative count",
       R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":-1,"workoutsStarted":0,"workoutsCompleted":0})",
       "the usage report's exercisesViewed is not a count"},
      {"a fraction",
       R"({"assessmentsStarted":0,"assessmentsSubmitted":0.5,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})",
       "the usage report's assessmentsSubmitted is not a count"},
      {"not an object", R"([0,0,0,0,0])", "the usage report is not a JSON object"},
  };
  for (const ReportCase& c : cases) {
    // Two optionals are equal when both are empty or both hold the same text, so an unexpected
    // problem fails as surely as a missing one. The parse throws on malformed text, so even the
    // broken reports must be valid JSON.
    EXPECT_EQ(usageReportProblem(nlohmann::ordered_json::parse(c.report)), c.problem) << c.what;
  }
}

}  // namespace
}  // namespace zolt
