/*
 * Checks parseStepLine in both directions: well-formed script lines must become the exact step
 * value, and malformed ones must throw BadStep with an exact message. Each test walks a table, and
 * SCOPED_TRACE adds the script line to a failure so the row can be found. The byText and named
 * helpers build the expected targets for the first table.
 */
#include <gtest/gtest.h>

#include <string>

#include "script_step.h"

namespace zolt {
namespace {


// The third member is the target in its JSON form: a bare string here, the whole {"name": ...}
// object in named.
StepTarget byText(const std::string& value) { return StepTarget{StepTarget::By::text, value, OrderedJson(value)}; }
StepTarget named(const std::string& value) {
  return StepTarget{StepTarget::By::objectName, value, OrderedJson{{"name", value}}};
}

// One accepted line and its expected value; each row's concrete step type converts to ScriptStep.
struct GoodLine {
  const char* line;
  ScriptStep step;
};

TEST(ScriptStepTest, EveryStepOfTheContractReadsIntoItsValue) {
  // Rows without timeoutMs pin the defaults: 5000 for tap, doubleTap and slide, 3000 for
  // expectNoText, 2000 for expectRoute. A given value replaces them, as 200 does for closeButton.
  // The flag in ConfigStep is true for configRaw, whose value may be a string that is not JSON
  // itself, or null.
  const GoodLine cases[] = {
      {R"({"config": {"apiKey": "k"}})", ConfigStep{OrderedJson{{"apiKey", "k"}}, false}},
      {R"({"configRaw": "{not json"})", ConfigStep{OrderedJson("{not json"), true}},
      {R"({"configRaw": null})", ConfigStep{OrderedJson(nullptr), true}},
      {R"({"tap": "Next"})", TapStep{byText("Next"), false, 5000}},
      {R"({"tap": {"name": "closeButton"}, "timeoutMs": 200})", TapStep{named("closeButton"), false, 200}},
      {R"({"doubleTap": "Previous"})", TapStep{byText("Previous"), true, 5000}},
      {R"({"waitText": "PRESCRIPTION", "timeoutMs": 9000})", WaitTextStep{"PRESCRIPTION", 9000}},
      {R"({"expectNoText": "Oops"})", ExpectNoTextStep{"Oops", 3000}},
      {R"({"expectRoute": "/prescriptions"})", ExpectRouteStep{"/prescriptions", 2000}},
      {R"({"slide": "Pain level", "to": 0.25})", SlideStep{byText("Pain level"), 0.25, 5000}},
      {R"({"slide": {"name": "slider"}, "to": 1})", SlideStep{named("slider"), 1.0, 5000}},
      {R"({"back": true})", BackStep{}},
      {R"({"wait": 0})", WaitStep{0}},
      {R"({"appState": "hidden"})", AppStateStep{AppState::hidden, "hidden"}},
      {R"({"screenshot": "tour/01.png"})", ScreenshotStep{"tour/01.png"}},
      // The first key of the contract's order names the step, as scripts have always read.
      {R"({"tap": "A", "waitText": "B"})", TapStep{byText("A"), false, 5000}},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.line);
    try {
      // A refusal is caught here so that one bad row is reported and the remaining rows still run.
      EXPECT_EQ(parseStepLine(one.line), one.step);
    } catch (const BadStep& e) {
      ADD_FAILURE() << "refused: " << e.what();
    }
  }
}

struct BadLine {
  const char* line;
  const char* message;
};

TEST(ScriptStepTest, ABadStepIsRefusedWithWhatItTakesAndWithoutEchoingIt) {
  // Two rows carry secret-key-123 inside a config that is refused, once for its timeoutMs and once
  // for being a string, since those are the messages that could quote the key.
  const BadLine cases[] = {
      {R"({"tap": "Next")", "a step is one line of JSON"},
      {R"(["tap", "Next"])", "a step is a JSON object"},
      {R"({"press": "Next"})", "unknown step"},
      {R"({"tap": 7})", R"("tap" takes a text or {"name": objectName})"},
      {R"({"doubleTap": {"text": "x"}})", R"("doubleTap" takes a text or {"name": objectName})"},
      {R"({"tap": "Next", "timeoutMs": "soon"})", R"("timeoutMs" is a whole number of milliseconds, 0 to 3600000)"},
      {R"({"tap": "Next", "timeoutMs": -1})", R"("timeoutMs" is a whole number of milliseconds, 0 to 3600000)"},
      {R"({"config": {"apiKey": "secret-key-123"}, "timeoutMs": "x"})",
       R"("timeoutMs" is a whole number of milliseconds, 0 to 3600000)"},
      {R"({"waitText": 3})", R"("waitText" takes a text)"},
      {R"({"config": "{\"apiKey\": \"secret-key-123\"}"})", R"("config" takes an object (configRaw sends any value))"},
      {R"({"slide": "Pain level"})", R"(slide takes "to": a fraction)"},
      {R"({"slide": "Pain level", "to": 1.5})", R"(slide "to" is a fraction from 0.0 to 1.0)"},
      {R"({"back": "yes"})", R"("back" takes true)"},
      {R"({"wait": 1.5})", R"("wait" takes a whole number of milliseconds, 0 to 3600000)"},
      {R"({"appState": "asleep"})", R"(appState is "active", "inactive", "hidden" or "suspended")"},
      {R"({"screenshot": ""})", R"("screenshot" takes a file name)"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.line);
    try {
      parseStepLine(one.line);
      // Reached only when parseStepLine returned without throwing, which is the failure here.
      ADD_FAILURE() << "read as a step";
    } catch (const BadStep& e) {
      EXPECT_EQ(std::string(e.what()), one.message);
      // Holds even if someone edits an expected message above so that it quotes the key.
      EXPECT_EQ(std::string(e.what()).find("secret-key-123"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace zolt
