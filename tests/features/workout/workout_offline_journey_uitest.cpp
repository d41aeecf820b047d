// A workout prepared while its overview shows plays whole without the network: every video from
// the disk, every spoken cue from the cache; and each clip is fetched once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/dev_backend_process.h"
#include "support/host_script.h"
#include "support/journey_steps.h"
#include "support/loopback_http.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Template 101 "Quick Desk Reset": one block of three exercises; with 8 s exercises the session
// lasts about a minute.
const std::string kTemplate = "/api/v1/workout_templates/101/generate_workout?user_id=demo-user";

// The media paths of the workout's exercises: video, spoken name, tips, picture.
std::set<std::string> mediaPathsOf(const json& workout, const std::string& baseUrl) {
  std::set<std::string> paths;
  for (const auto& block : workout["workout_template_body"]["workout_blocks"]) {
    for (const auto& exercise : block["exercises"]) {
      const json& data = exercise["exercise_data"];
      for (const char* key : {"exercise_video_url", "exercise_audio_name_url", "exercise_audio_cue_url",
                              "exercise_image_url"}) {
        const std::string url = data[key].get<std::string>();
        if (url.rfind(baseUrl, 0) == 0) paths.insert(url.substr(baseUrl.size()));
      }
    }
  }
  return paths;
}

struct MediaAnswer {
  std::string path;
  int status = 0;
};

// The media requests the backend answered, in order.
std::vector<MediaAnswer> mediaAnswers(const std::string& baseUrl) {
  std::vector<MediaAnswer> answers;
  for (const auto& request : loopbackGet(baseUrl + "/__requests")) {
    const std::string path = request["path"].get<std::string>();
    if (path.rfind("/media/", 0) == 0) answers.push_back({path, request["status"].get<int>()});
  }
  return answers;
}

std::map<std::string, int> mediaRequests(const std::string& baseUrl) {
  std::map<std::string, int> counts;
  for (const auto& answer : mediaAnswers(baseUrl)) ++counts[answer.path];
  return counts;
}

// What a failure message needs: each media request with its status.
std::string mediaLog(const std::string& baseUrl) {
  std::string log;
  for (const auto& answer : mediaAnswers(baseUrl)) log += std::to_string(answer.status) + " " + answer.path + "\n";
  return log;
}

class WorkoutOfflineJourneyTest : public ::testing::Test {
 protected:
  // Overview, a pause for the preparation (checked: its progress line is gone), GET STARTED,
  // and the whole unattended session, each exercise checked for its video.
  std::vector<json> steps() const {
    const json categories = json::parse(R"([{"name":"Mobility","tags":["mobility"]}])");
    JourneySteps steps{devConfigStep(backend.baseUrl(), "minis", {{"workout_categories", categories}}),
                       {{"waitText", "Quick Desk Reset"}, {"timeoutMs", 8000}},
                       {{"tap", "Quick Desk Reset"}},
                       {{"waitText", "GET STARTED"}, {"timeoutMs", 8000}},
                       {{"wait", 8000}},
                       {{"expectNoText", "Preparing the session"}},
                       {{"tap", "GET STARTED"}}};
    for (const std::string move : {"Move 1 of 3", "Move 2 of 3", "Last move"}) {
      steps.push_back({{"waitText", move}, {"timeoutMs", 20000}});
      steps.push_back({{"expectNoText", "No video found for this exercise"}});
    }
    steps.push_back({{"waitText", "Complete"}, {"timeoutMs", 20000}});
    return steps;
  }

  // Long enough for the longest spoken name and its tips before the half-way cue cuts them.
  DevBackendProcess backend{devBackendExe(), {"--exercise-seconds", "8"}};
};

TEST_F(WorkoutOfflineJourneyTest, APreparedSessionPlaysWholeWithEveryMediaRequestFailing) {
  ASSERT_TRUE(backend.started());
  const json workout = loopbackGet(backend.baseUrl() + kTemplate)["result"];
  const std::set<std::string> media = mediaPathsOf(workout, backend.baseUrl());
  ASSERT_EQ(media.size(), 12u);
  std::atomic<bool> faulted{false};
  // Once every file of the session was served whole (the pre-made workouts page's pictures are
  // not of it) and has had time to arrive, the network goes: on a loaded machine that may be after
  // the session started, which then streams what is not there yet.
  const auto allServed = [&] {
    std::set<std::string> served;
    for (const auto& answer : mediaAnswers(backend.baseUrl()))
      if (answer.status == 200) served.insert(answer.path);
    return std::includes(served.begin(), served.end(), media.begin(), media.end());
  };
  std::thread network([&] {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!allServed() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
    // Time for the last downloads to end, also in the sanitizer build.
    std::this_thread::sleep_for(4000ms);
    loopbackPost(backend.baseUrl() + "/__faults", {{"path", "/media/*"}, {"status", 503}});
    faulted = true;
  });
  const HostScriptRun run = runHostScript(hostExe(), steps(), {}, 120000, {"--trace"});
  const bool faultedDuringTheSession = faulted;
  network.join();
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  EXPECT_TRUE(faultedDuringTheSession) << "the session's media were not all served before it ended\n"
                                       << mediaLog(backend.baseUrl());

  std::vector<std::string> cues;
  for (const auto& line : run.linesWith("trace"))
    if (line["trace"] == "cue") cues.push_back(line["cue"].get<std::string>());
  std::vector<std::string> spoken;
  for (const auto& cue : cues)
    if (cue == "name" || cue == "tips") spoken.push_back(cue);
  EXPECT_EQ(spoken, (std::vector<std::string>{"name", "tips", "name", "tips", "name", "tips"}))
      << run.transcript() << mediaLog(backend.baseUrl());
  // How soon the welcome follows the first state is a figure of bench_session_cost: on a loaded
  // machine the preload may still run when the session starts.
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "welcome"), 1) << run.transcript();
}

TEST_F(WorkoutOfflineJourneyTest, EachClipIsFetchedOnceAndNothingAfterThePreparation) {
  ASSERT_TRUE(backend.started());
  const json workout = loopbackGet(backend.baseUrl() + kTemplate)["result"];
  const std::set<std::string> media = mediaPathsOf(workout, backend.baseUrl());
  const HostScriptRun run = runHostScript(hostExe(), steps(), {}, 120000, {"--trace"});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();

  const std::map<std::string, int> requests = mediaRequests(backend.baseUrl());
  std::set<std::string> exercises;
  for (const auto& [path, count] : requests) {
    // The pre-made workouts page showed the template pictures; the rest is the session's.
    if (path.find("/exercise-") != std::string::npos) exercises.insert(path);
    EXPECT_EQ(count, 1) << path << " fetched " << count << " times";
  }
  // Everything the session used was prepared: no file beyond the plan, none twice.
  EXPECT_EQ(exercises, media);
}

}  // namespace
}  // namespace zolt
