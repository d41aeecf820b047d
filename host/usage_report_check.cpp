/*
 * Checks a usage report from its shape to its meaning and returns the first problem found, so
 * later checks can rely on earlier ones.
 */
#include "usage_report_check.h"

#include <cstdint>

namespace zolt {

namespace {

// The usage report's counters, in the report's order.
constexpr const char* kCounters[] = {"assessmentsStarted", "assessmentsSubmitted", "exercisesViewed", "workoutsStarted",
                                     "workoutsCompleted"};

}  // namespace

std::optional<std::string> usageReportProblem(const nlohmann::ordered_json& report) {
  if (!report.is_object()) return "the usage report is not a JSON object";
  for (const char* counter : kCounters) {
    const auto found = report.find(counter);
    // A missing counter, a fraction such as 2.0 and a negative number all get the same message.
    if (found == report.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0) {
      return std::string("the usage report's ") + counter + " is not a count";
    }
  }
  // The loop has shown that every counter exists and is an integer, so these lookups cannot miss
  // or throw.
  if (report["assessmentsStarted"].get<std::int64_t>() != 0) {
    return "the usage report counts assessments started, which nothing counts";
  }
  if (report["workoutsCompleted"].get<std::int64_t>() > report["workoutsStarted"].get<std::int64_t>()) {
    return "the usage report has more workouts completed than started";
  }
  return std::nullopt;
}

}  // namespace zolt
