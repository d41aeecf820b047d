/*
 * Feeds a fixed run of playback events to a TracePrinter, captures what it writes to standard
 * output and compares it line by line with the expected JSON. Times differ from run to run, so
 * each t is checked as a number and then replaced by a placeholder before the comparison.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <nlohmann/json.hpp>

#include "trace_printer.h"

namespace zolt {
namespace {

// What zolt-host --trace prints for each kind of event: one JSON line each, keys in this order.
TEST(TracePrinterTest, PrintsOneLinePerEvent) {
  QElapsedTimer started;
  started.start();
  TracePrinter printer(started);
  PlaybackEvent phase = PlaybackEvent::state("workout", "showPhase");
  phase.block = "Warm Up";
  phase.blockNumber = 1;
  PlaybackEvent exercise = PlaybackEvent::state("workout", "comingUp");
  exercise.exercise = "Squat";
  exercise.move = 2;
  exercise.of = 3;

  testing::internal::CaptureStdout();
  for (const auto& event : {PlaybackEvent::wakeLock(true), phase, exercise, PlaybackEvent::cue("prescription", "tips"),
                            PlaybackEvent::wakeLock(false)}) {
    printer.onPlaybackEvent(event);
  }
  std::istringstream out(testing::internal::GetCapturedStdout());

  const std::vector<std::string> expected = {
      R"({"trace":"wakeLock","t":T,"held":true})",
      R"({"trace":"state","t":T,"engine":"workout","state":"showPhase","block":"Warm Up","blockNumber":1})",
      R"({"trace":"state","t":T,"engine":"workout","state":"comingUp","exercise":"Squat","move":2,"of":3})",
      R"({"trace":"cue","t":T,"engine":"prescription","cue":"tips"})",
      R"({"trace":"wakeLock","t":T,"held":false})",
  };
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) {
    // ordered_json keeps the keys as printed; plain nlohmann::json would sort them and hide a
    // change of order.
    auto json = nlohmann::ordered_json::parse(line);
    ASSERT_TRUE(json["t"].is_number_integer()) << line;
    EXPECT_GE(json["t"].get<long long>(), 0) << line;
    json["t"] = "T";
    std::string text = json.dump();
    // Strips the quotes that dump() puts round the placeholder: "t":12 became "t":"T" and now
    // reads "t":T, as in the expected lines.
    text.replace(text.find(R"("T")"), 3, "T");
    lines.push_back(text);
  }
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace zolt
