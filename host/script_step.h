#pragma once

#include <stdexcept>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace zolt {

// One line of a UI script, read into a value before anything runs: a bad line is refused with a
// message that says what the step takes, never echoing the line (it may hold a key).

// What a tap, double tap or slide aims at: a text (or accessible name) as a person sees it, or an
// objectName. `written` is the target as the script gave it, for the step's output line.
struct StepTarget {
  enum class By { text, objectName };
  By by = By::text;
  std::string value;
  nlohmann::ordered_json written;
  bool operator==(const StepTarget&) const = default;
};

// {"config": {...}} sends the object's JSON text; {"configRaw": VALUE} sends VALUE itself.
struct ConfigStep {
  nlohmann::ordered_json argument;
  bool raw = false;
  bool operator==(const ConfigStep&) const = default;
};
struct TapStep {
  StepTarget target;
  bool twice = false;  // a double tap
  int timeoutMs = 0;
  bool operator==(const TapStep&) const = default;
};
struct WaitTextStep {
  std::string text;
  int timeoutMs = 0;
  bool operator==(const WaitTextStep&) const = default;
};
struct ExpectNoTextStep {
  std::string text;
  int timeoutMs = 0;  // how long to wait at most for the page to settle before looking
  bool operator==(const ExpectNoTextStep&) const = default;
};
struct ExpectRouteStep {
  std::string route;
  int timeoutMs = 0;
  bool operator==(const ExpectRouteStep&) const = default;
};
struct SlideStep {
  StepTarget target;
  double to = 0.0;
  int timeoutMs = 0;
  bool operator==(const SlideStep&) const = default;
};
struct BackStep {
  bool operator==(const BackStep&) const = default;
};
struct WaitStep {
  int ms = 0;
  bool operator==(const WaitStep&) const = default;
};
// The app's state as a phone reports it.
enum class AppState { active, inactive, hidden, suspended };
struct AppStateStep {
  AppState state = AppState::active;
  std::string name;
  bool operator==(const AppStateStep&) const = default;
};
struct ScreenshotStep {
  std::string file;
  bool operator==(const ScreenshotStep&) const = default;
};

using ScriptStep = std::variant<ConfigStep, TapStep, WaitTextStep, ExpectNoTextStep, ExpectRouteStep, SlideStep,
                                BackStep, WaitStep, AppStateStep, ScreenshotStep>;

class BadStep : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kStepTimeoutMs = 5000;
inline constexpr int kSettleTimeoutMs = 3000;
inline constexpr int kRouteTimeoutMs = 2000;

// Reads one step; throws BadStep saying what is wrong.
ScriptStep parseStep(const nlohmann::ordered_json& step);
// Reads one line of a script (a JSON object); throws BadStep.
ScriptStep parseStepLine(const std::string& line);

// The name a script gives an app state ("active", ...).
const char* appStateName(AppState state);

}  // namespace zolt
