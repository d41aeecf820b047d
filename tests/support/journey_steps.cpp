/*
 * Builds the JSON steps that journeys share, as vectors that append() joins; nothing is run here.
 * strengthSessionAnswers() strings together one pickInTile() per tile, and openFromDashboard()
 * starts from devConfigStep().
 */
#include "support/journey_steps.h"

namespace zolt {

using nlohmann::json;

// Must agree with strengthSessionAnswers() and the user in devConfigStep(). The query is
// percent-encoded: "%20" is a space and "%5B1%5D" is "[1]".
const char* const kStrengthSessionPath =
    "/api/v1/workout_templates/generate_workout_from_attributes?duration=20&area_of_body=Full%20Body&"
    "modality=Strength&user_id=demo-user&available_equipment%5B1%5D=1&available_equipment%5B4%5D=4";

void append(JourneySteps& steps, const JourneySteps& more) { steps.insert(steps.end(), more.begin(), more.end()); }

json devConfigStep(const std::string& baseUrl, const std::string& startingPage, const json& extra) {
  json config{{"apiBaseUrl", baseUrl}, {"apiKey", "devkey"}, {"userId", "demo-user"}, {"startingPage", startingPage}};
  // Runs after the defaults are set, so a key in extra wins; a nested object is replaced whole,
  // not merged.
  config.update(extra);
  return {{"config", config}};
}

JourneySteps openFromDashboard(const std::string& baseUrl, const std::string& entry) {
  return {devConfigStep(baseUrl, "movement-health-dashboard"), {{"tap", entry}}};
}

JourneySteps errorPageBackToDashboard() {
  return {
      {{"waitText", "Something went wrong."}}, {{"tap", "GO BACK"}}, {{"expectRoute", "/movement-health-dashboard"}}};
}

JourneySteps pickInTile(const std::string& tile, const std::vector<std::string>& answers) {
  // For "Time" and {"20 min"} the steps are: tap "Time", wait 300, tap "20 min".
  JourneySteps steps{{{"tap", tile}}, {{"wait", 300}}};
  for (const auto& answer : answers) steps.push_back({{"tap", answer}});
  return steps;
}

JourneySteps strengthSessionAnswers() {
  JourneySteps steps = pickInTile("Time", {"20 min"});
  append(steps, pickInTile("Equipment", {"Dumbbells", "Yoga Mat"}));
  append(steps, pickInTile("Body Area", {"Full Body"}));
  append(steps, pickInTile("Focus", {"Strength"}));
  return steps;
}

JourneySteps skipToNextExercise(bool startsABlock) {
  JourneySteps steps;
  // Gives four steps at the start of a block and two otherwise.
  if (startsABlock) append(steps, {{{"waitText", "STARTING IN"}}, {{"tap", "Next"}}});
  append(steps, {{{"waitText", "NEXT EXERCISE"}}, {{"tap", "Next"}}});
  return steps;
}

JourneySteps leaveSessionAnyway() { return {{{"tap", "Back"}}, {{"tap", "LEAVE ANYWAY"}}}; }

}  // namespace zolt
