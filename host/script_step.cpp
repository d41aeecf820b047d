/*
 * Turns a script's JSON into typed steps and refuses what does not fit with a BadStep.
 * parseStepLine() parses the text and hands the value to parseStep(), which looks for the kind
 * keys in a fixed order and checks the arguments, partly through the helpers above it. Nothing
 * here touches the window, and the messages are built from key names and fixed text only.
 */
#include "script_step.h"

namespace zolt {

namespace {

using Json = nlohmann::ordered_json;

int timeoutOf(const Json& step, int fallback) {
  if (!step.contains("timeoutMs")) return fallback;
  const Json& value = step["timeoutMs"];
  // Compared as 64 bits before the narrowing to int below, so 5000000000 is refused rather than
  // cut down to a number in range. 2.0 is refused too, being a float in JSON.
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 3'600'000) {
    throw BadStep("\"timeoutMs\" is a whole number of milliseconds, 0 to 3600000");
  }
  return value.get<int>();
}

// The key must be present, since operator[] on a const object has no answer for a missing one;
// parseStep() tests contains() first. The same holds for targetOf().
std::string textOf(const Json& step, const char* key) {
  const Json& value = step[key];
  if (!value.is_string()) throw BadStep(std::string("\"") + key + "\" takes a text");
  return value.get<std::string>();
}

// A text, or {"name": objectName}.
StepTarget targetOf(const Json& step, const char* key, const char* what) {
  const Json& value = step[key];
  if (value.is_string()) return StepTarget{StepTarget::By::text, value.get<std::string>(), value};
  // Exactly one key: {"name": "a", "x": 1} is refused rather than read with "x" ignored.
  if (value.is_object() && value.size() == 1 && value.contains("name") && value["name"].is_string()) {
    return StepTarget{StepTarget::By::objectName, value["name"].get<std::string>(), value};
  }
  throw BadStep(std::string("\"") + key + "\" takes " + what + " or {\"name\": objectName}");
}

}  // namespace

// parseStep() compares against these names, so changing one changes what scripts may write.
const char* appStateName(AppState state) {
  switch (state) {
    case AppState::active: return "active";
    case AppState::inactive: return "inactive";
    case AppState::hidden: return "hidden";
    case AppState::suspended: return "suspended";
  }
  return "active";
}

ScriptStep parseStep(const Json& step) {
  if (!step.is_object()) throw BadStep("a step is a JSON object");
  // Checked on every step, whether or not the step waits.
  timeoutOf(step, 0);
  // One kind per step; the first key found in this order names it, as scripts have always read.
  if (step.contains("config")) {
    if (!step["config"].is_object()) throw BadStep("\"config\" takes an object (configRaw sends any value)");
    return ConfigStep{step["config"], false};
  }
  if (step.contains("configRaw")) return ConfigStep{step["configRaw"], true};
  // Later kind keys are ignored: {"tap": "OK", "wait": 100} is a tap and does not wait.
  if (step.contains("tap")) return TapStep{targetOf(step, "tap", "a text"), false, timeoutOf(step, kStepTimeoutMs)};
  if (step.contains("doubleTap")) {
    return TapStep{targetOf(step, "doubleTap", "a text"), true, timeoutOf(step, kStepTimeoutMs)};
  }
  if (step.contains("waitText")) return WaitTextStep{textOf(step, "waitText"), timeoutOf(step, kStepTimeoutMs)};
  if (step.contains("expectNoText")) {
    return ExpectNoTextStep{textOf(step, "expectNoText"), timeoutOf(step, kSettleTimeoutMs)};
  }
  if (step.contains("expectRoute")) {
    return ExpectRouteStep{textOf(step, "expectRoute"), timeoutOf(step, kRouteTimeoutMs)};
  }
  if (step.contains("slide")) {
    StepTarget target = targetOf(step, "slide", "an accessible name");
    if (!step.contains("to") || !step["to"].is_number()) throw BadStep("slide takes \"to\": a fraction");
    const double to = step["to"].get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(to >= 0.0 && to <= 1.0)) throw BadStep("slide \"to\" is a fraction from 0.0 to 1.0");
    return SlideStep{std::move(target), to, timeoutOf(step, kStepTimeoutMs)};
  }
  if (step.contains("back")) {
    // Only the boolean matches; 1 and "true" are refused.
    if (step["back"] != true) throw BadStep("\"back\" takes true");
    return BackStep{};
  }
  if (step.contains("wait")) {
    const Json& ms = step["wait"];
    if (!ms.is_number_integer() || ms.get<std::int64_t>() < 0 || ms.get<std::int64_t>() > 3'600'000) {
      throw BadStep("\"wait\" takes a whole number of milliseconds, 0 to 3600000");
    }
    return WaitStep{ms.get<int>()};
  }
  if (step.contains("appState")) {
    const Json& name = step["appState"];
    for (AppState state : {AppState::active, AppState::inactive, AppState::hidden, AppState::suspended}) {
      // A value that is not a string equals none of the names and falls through to the error.
      if (name == appStateName(state)) return AppStateStep{state, appStateName(state)};
    }
    throw BadStep(R"(appState is "active", "inactive", "hidden" or "suspended")");
  }
  if (step.contains("screenshot")) {
    std::string file = textOf(step, "screenshot");
    if (file.empty()) throw BadStep("\"screenshot\" takes a file name");
    return ScreenshotStep{std::move(file)};
  }
  throw BadStep("unknown step");
}

ScriptStep parseStepLine(const std::string& line) {
  // With exceptions off, bad JSON comes back as a discarded value. The parser's own exception
  // would quote part of the line, which must not be echoed.
  Json step = Json::parse(line, nullptr, false);
  if (step.is_discarded()) throw BadStep("a step is one line of JSON");
  return parseStep(step);
}

}  // namespace zolt
