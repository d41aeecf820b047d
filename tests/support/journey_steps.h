#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zolt {

// Steps many journeys through zolt-host --script take, as JSON objects for runHostScript.
using JourneySteps = std::vector<nlohmann::json>;

// Adds more steps at the end.
void append(JourneySteps& steps, const JourneySteps& more);

// The configuration step for a backend at baseUrl with the dev backend's key and demo user. The keys
// of extra are added to the configuration, or replace its own: {{"userId", "someone-else"}}.
nlohmann::json devConfigStep(const std::string& baseUrl, const std::string& startingPage = "directory",
                             const nlohmann::json& extra = nlohmann::json::object());

// Configured to start on the dashboard, then a tap on one of its entries ("Prescriptions").
JourneySteps openFromDashboard(const std::string& baseUrl, const std::string& entry);

// The error page of a page that failed to load, whose GO BACK returns to the dashboard.
JourneySteps errorPageBackToDashboard();

// Opens a Session Builder tile ("Equipment"), waits out its opening, and taps the answers.
JourneySteps pickInTile(const std::string& tile, const std::vector<std::string>& answers);

// The Session Builder's answers of the session journeys (20 minutes, dumbbells and a yoga mat, full
// body, strength) and the backend path of the workout the dev backend generates for them.
JourneySteps strengthSessionAnswers();
extern const char* const kStrengthSessionPath;

// In a running session, from the end of an exercise to the next one: its phase screen first when it
// starts a new block, then its preview, each skipped with "Next".
JourneySteps skipToNextExercise(bool startsABlock);

// Leaves the running session from its back button, without finishing.
JourneySteps leaveSessionAnyway();

}  // namespace zolt
