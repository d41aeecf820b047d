// zolt-devbackend over loopback: the listening line, the API key, every endpoint's envelope and
// shape, submissions that change what the user sees, faults, media safety and malformed requests.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_paths.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the server
// inherits the test's environment.
extern char** environ;

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using zolt::devBackendExe;
using zolt::testSourceDir;
using Clock = std::chrono::steady_clock;

// The key a server accepts when started without --api-key. ChecksTheApiKey sends it as a wrong
// key, because its server is given another one.
const httplib::Headers kAuth{{"authorization", "Apikey devkey"}};

// One zolt-devbackend process on a free loopback port, stopped with SIGTERM.
class Server {
 public:
  // Starts the process and blocks until it prints its address, so a constructed Server can be
  // queried at once. The extra arguments follow the fixed ones. Throws when the process cannot be
  // started or prints no usable line within 10 s.
  explicit Server(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{devBackendExe(), "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change before the spawn. The
    // array has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the write end becomes stdout and the read end is closed; the parent keeps only
    // the read end.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without this the pipe would keep a writer in the parent, and a server that died early would
    // not show up as end of file; readLine would then wait out its whole limit.
    close(out[1]);
    if (rc != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start " + args[0]);
    }
    line_ = readLine(out[0], std::chrono::seconds(10));
    close(out[0]);
    // Parsing with exceptions off turns an empty or cut line into a discarded value, which fails
    // the object check, so the error thrown can quote what was read.
    const Json j = Json::parse(line_, nullptr, false);
    if (!j.is_object() || !j.contains("listening")) throw std::runtime_error("no listening line: " + line_);
    base_ = j["listening"].get<std::string>();
    port_ = std::stoi(base_.substr(base_.rfind(':') + 1));
  }
  ~Server() { stop(); }

  // SIGTERM, then the exit status (-1 when it did not exit normally). A server still running
  // 10 s later fails the test and is killed.
  int stop() {
    // Makes a second call harmless: the destructor runs stop() again after a test has called it,
    // and then just gets the stored status. The guard also keeps kill from receiving -1, which
    // would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      pid_t ended = 0;
      // With WNOHANG, waitpid returns 0 while the child runs, its pid once it has ended and -1 on
      // error, so the loop leaves on the last two or at the deadline.
      while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (ended == 0) {
        ADD_FAILURE() << "zolt-devbackend did not exit within 10 s of SIGTERM";
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);  // a killed process always ends
      }
      // After a forced kill, ended is still 0, so that case yields -1, as do a waitpid error and
      // death by a signal.
      exit_ = ended == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return exit_;
  }

  // Each call makes a separate client, so settings such as turned-off URL encoding stay with the
  // test that chose them. The timeout keeps a hung server from blocking the run.
  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(10, 0);
    return c;
  }
  const std::string& base() const { return base_; }
  const std::string& line() const { return line_; }

 private:
  // Returns the first line without its newline. At end of file or at the limit it returns whatever
  // arrived so far, possibly nothing, and leaves the judgement to the caller.
  static std::string readLine(int fd, Clock::duration limit) {
    std::string line;
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      // Waits at most 100 ms so that the deadline is looked at again even when nothing arrives. A
      // timeout and an interrupted poll are treated alike: try again.
      if (poll(&p, 1, 100) <= 0) continue;
      char ch;
      if (read(fd, &ch, 1) != 1) break;
      if (ch == '\n') return line;
      line += ch;
    }
    return line;
  }

  pid_t pid_ = -1;
  int port_ = 0;
  int exit_ = -1;
  std::string line_;
  std::string base_;
};

// A status of 0 means that no HTTP answer arrived at all.
struct Answer {
  int status = 0;
  Json body;  // discarded when the body is not JSON
  std::string text;
};

Answer answer(const httplib::Result& r) {
  // A failed connection becomes status 0 with a null body, so the caller's expectations fail
  // normally instead of dereferencing an empty result.
  if (!r) return {};
  // The text is for failure messages: long bodies are cut.
  return {r->status, Json::parse(r->body, nullptr, false), r->body.substr(0, 400)};
}

// Passing {} as the headers sends the request without any key.
Answer get(const Server& s, const std::string& path, const httplib::Headers& headers = kAuth) {
  auto c = s.client();
  return answer(c.Get(path.c_str(), headers));
}

Answer post(const Server& s, const std::string& path, const std::string& body) {
  auto c = s.client();
  return answer(c.Post(path.c_str(), kAuth, body, "application/json"));
}

// The result of a successful envelope; fails the test otherwise.
Json result(const Answer& a) {
  // These are EXPECTs because gtest's ASSERT macros can only be used in functions returning void.
  // The caller therefore continues after a failure, with whatever value is returned.
  EXPECT_EQ(a.status, 200) << a.text;
  EXPECT_TRUE(a.body.is_object()) << a.text;
  // value() throws on anything that is not an object, so the function leaves here with a null
  // result.
  if (!a.body.is_object()) return nullptr;
  EXPECT_EQ(a.body.value("success", false), true) << a.text;
  // The key has to be present and null; leaving it out fails. The contains test must come first,
  // because reading a missing key of a const Json is undefined.
  EXPECT_TRUE(a.body.contains("error_message") && a.body["error_message"].is_null()) << a.text;
  return a.body.value("result", Json());
}

// An envelope with "success" false and an "error_message" text, with a status in [lo, hi].
void expectFailure(const Answer& a, int lo, int hi, const std::string& what) {
  // Equal bounds pin one exact status; a wider range is for cases where any refusal of that class
  // will do.
  EXPECT_GE(a.status, lo) << what << ": " << a.text;
  EXPECT_LE(a.status, hi) << what << ": " << a.text;
  ASSERT_TRUE(a.body.is_object()) << what << ": " << a.text;
  EXPECT_EQ(a.body["success"], false) << what;
  EXPECT_TRUE(a.body["error_message"].is_string()) << what << ": " << a.text;
}

// Required keys and their JSON types; integers must be JSON integers.
enum class T { Int, Str, Bool, Arr, Obj, StrOrNull, IntOrNull, ArrOrNull };
// Keys that are not listed are ignored, so an answer may carry more fields than a shape names.
void expectShape(const Json& j, const std::vector<std::pair<std::string, T>>& keys, const std::string& what) {
  ASSERT_TRUE(j.is_object()) << what << ": " << j.dump();
  for (const auto& [k, t] : keys) {
    // Must stop here when the key is missing, since the const lookup below requires it to exist.
    ASSERT_TRUE(j.contains(k)) << what << " lacks " << k << ": " << j.dump();
    const Json& v = j[k];
    bool ok = false;
    switch (t) {
      case T::Int: ok = v.is_number_integer(); break;
      case T::Str: ok = v.is_string(); break;
      case T::Bool: ok = v.is_boolean(); break;
      case T::Arr: ok = v.is_array(); break;
      case T::Obj: ok = v.is_object(); break;
      case T::StrOrNull: ok = v.is_string() || v.is_null(); break;
      case T::IntOrNull: ok = v.is_number_integer() || v.is_null(); break;
      case T::ArrOrNull: ok = v.is_array() || v.is_null(); break;
    }
    EXPECT_TRUE(ok) << what << "." << k << " has the wrong type: " << v.dump();
  }
}

// Checks one level only: sub_assessments just has to be an array or null, and a caller interested
// in the entries passes each one through this function again.
void expectAssessment(const Json& a) {
  expectShape(a,
              {{"id", T::Int},
               {"partner_id", T::Int},
               {"label", T::Str},
               {"assessment_thumbnail", T::StrOrNull},
               {"assessment_video", T::StrOrNull},
               {"assessment_type", T::StrOrNull},
               {"cues", T::Arr},
               {"description", T::Str},
               {"created_at", T::Str},
               {"updated_at", T::Str},
               {"available_assessment_values", T::Arr},
               {"is_bilateral", T::Bool},
               {"sub_assessment_order", T::Int},
               {"primary_assessment_id", T::IntOrNull},
               {"sub_assessments", T::ArrOrNull}},
              "assessment");
  for (const auto& v : a["available_assessment_values"]) {
    expectShape(v,
                {{"id", T::Int},
                 {"description", T::Str},
                 {"assessment_id", T::Int},
                 {"value", T::Str},
                 {"assessment_value_image", T::StrOrNull},
                 {"created_at", T::Str},
                 {"updated_at", T::Str}},
                "available value");
  }
}

// Besides the shapes, recomputes the total duration from the exercises and requires each video URL
// to point at the given server.
void expectWorkout(const Json& w, const Server& s) {
  expectShape(w,
              {{"id", T::Int},
               {"workout_template_body", T::Obj},
               {"partner_id", T::Int},
               {"created_at", T::Str},
               {"updated_at", T::Str}},
              "workout");
  const Json& body = w["workout_template_body"];
  expectShape(body,
              {{"workout_name", T::Str},
               {"workout_blocks", T::Arr},
               {"workout_duration", T::Int},
               {"workout_modality", T::Str},
               {"workout_description", T::Str},
               {"workout_area_of_body", T::Str},
               {"required_equipment_labels", T::Arr}},
              "workout body");
  int64_t seconds = 0;
  for (const auto& b : body["workout_blocks"]) {
    expectShape(b, {{"exercises", T::Arr}, {"block_name", T::Str}, {"number_of_repetitions", T::Int}}, "block");
    int64_t block = 0;
    for (const auto& x : b["exercises"]) {
      expectShape(x,
                  {{"reps", T::Int},
                   {"rest", T::Int},
                   {"sets", T::Int},
                   {"duration", T::Int},
                   {"is_amrap", T::Bool},
                   {"is_timed", T::Bool},
                   {"exercise_type", T::Str},
                   {"exercise_data", T::Obj}},
                  "workout exercise");
      // Either a number or a text is accepted here, a combination that T has no kind for, so it is
      // checked by hand.
      EXPECT_TRUE(x["exercise_id"].is_number_integer() || x["exercise_id"].is_string()) << x["exercise_id"];
      const Json& d = x["exercise_data"];
      // rfind with position 0 can only match at the start, so this is a prefix test. The base
      // includes the port, so a URL naming another server fails.
      EXPECT_EQ(d["exercise_video_url"].get<std::string>().rfind(s.base() + "/media/videos/", 0), 0u);
      block += x["duration"].get<int64_t>();
    }
    // Two exercises of 2 s in a block repeated 3 times add (2 + 2) * 3 = 12 seconds. Sets, reps
    // and rest do not enter the sum.
    seconds += block * b["number_of_repetitions"].get<int64_t>();
  }
  EXPECT_EQ(body["workout_duration"], seconds) << "workout_duration is the seconds of all exercises";
}

// Builds a one-entry array: user "kept" with {{"5", "2"}} gives
// [{"assessment_values":{"5":"2"},"user_id":"kept"}]. The inner keys are assessment ids written as
// text; a bilateral value is an object with left_value and right_value.
std::string submission(const std::string& user, const Json& values) {
  return Json::array({{{"user_id", user}, {"assessment_values", values}}}).dump();
}

// How fast it starts is measured by bench/devbackend_startup.
TEST(DevBackend, PrintsItsAddressAndStopsCleanly) {
  Server s;
  // Compares the raw text, so even an added space or a second key in the line fails.
  EXPECT_EQ(s.line(), "{\"listening\":\"" + s.base() + "\"}");
  EXPECT_EQ(s.base().rfind("http://127.0.0.1:", 0), 0u);
  result(get(s, "/api/v1/exercises/equipment"));
  // Zero needs a normal exit, so the process has to handle SIGTERM itself; dying from the signal
  // would give -1.
  EXPECT_EQ(s.stop(), 0);
}

TEST(DevBackend, ChecksTheApiKey) {
  Server s({"--api-key", "s3cret"});
  expectFailure(get(s, "/api/v1/assessments", {}), 401, 401, "no header");
  expectFailure(get(s, "/api/v1/assessments", kAuth), 401, 401, "wrong key");
  expectFailure(get(s, "/api/v1/assessments", {{"authorization", "Bearer s3cret"}}), 401, 401, "wrong scheme");
  // Starts with the right key, so a comparison that looked only at the leading characters would
  // let it through.
  expectFailure(get(s, "/api/v1/assessments", {{"authorization", "Apikey s3cret2"}}), 401, 401, "longer key");
  // The header name is capitalised differently here, since HTTP header names ignore case.
  EXPECT_TRUE(result(get(s, "/api/v1/assessments", {{"Authorization", "Apikey s3cret"}})).is_array());

  const Json log = get(s, "/__requests", {}).body;
  ASSERT_TRUE(log.is_array());
  // One entry for each of the five calls above, refused ones included. Reading the log needs no
  // key and adds no entry of its own.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0]["authorized"], false);
  EXPECT_EQ(log[4]["authorized"], true);
  EXPECT_EQ(log[4]["path"], "/api/v1/assessments");
  // The search text is also part of "s3cret2", so this covers the refused keys as well as the
  // accepted one.
  EXPECT_EQ(log.dump().find("s3cret"), std::string::npos) << "the log never holds the key";
}

TEST(DevBackend, AssessmentsCoverTheCasesTheModuleMustRead) {
  Server s;
  const Json list = result(get(s, "/api/v1/assessments"));
  ASSERT_TRUE(list.is_array());
  ASSERT_GE(list.size(), 8u);
  std::set<std::string> types;
  int bilateral = 0, withoutVideo = 0, withoutQuestion = 0;
  std::optional<int64_t> primary;
  for (const auto& a : list) {
    expectAssessment(a);
    if (a["assessment_type"].is_string()) types.insert(a["assessment_type"].get<std::string>());
    // The bool adds 0 or 1, which makes this a count; the two lines below work the same way.
    bilateral += a["is_bilateral"].get<bool>();
    withoutVideo += a["assessment_video"].is_null();
    withoutQuestion += a["assessment_question"] == "" && a["answering_directions"] == "";
    // When several assessments have sub-assessments, the last one listed is kept for the detail
    // request below.
    if (a["sub_assessments"].is_array() && !a["sub_assessments"].empty()) primary = a["id"].get<int64_t>();
  }
  for (const char* t : {"Video-Slider", "Discrete slider", "Drop-down", "Multiple Choice"})
    EXPECT_TRUE(types.count(t)) << t;
  // The four types looked up above are in the set, so a fifth member has to be a different one.
  // Null types are not collected and do not count.
  EXPECT_GE(types.size(), 5u) << "one assessment has a type the module does not know";
  EXPECT_GE(bilateral, 2);
  EXPECT_GE(withoutVideo, 1);
  EXPECT_GE(withoutQuestion, 1);
  ASSERT_TRUE(primary);

  const Json one = result(get(s, "/api/v1/assessments/" + std::to_string(*primary)));
  expectAssessment(one);
  std::vector<int64_t> order;
  for (const auto& sub : one["sub_assessments"]) {
    expectAssessment(sub);
    EXPECT_EQ(sub["primary_assessment_id"], *primary);
    order.push_back(sub["sub_assessment_order"].get<int64_t>());
  }
  // The list is deliberately not sorted by sub_assessment_order, so a client has to order the
  // entries itself rather than rely on their place in the array.
  EXPECT_EQ(order, (std::vector<int64_t>{2, 1, 3}));
}

TEST(DevBackend, SubmissionChangesTheUsersValuesScoreFlagsAndPrescriptions) {
  Server s;
  const std::string user = "itest-user";
  const std::string q = "?user_id=" + user;
  // The baseline for a user nobody has mentioned before: empty lists and a score of 0, not an
  // error.
  EXPECT_EQ(result(get(s, "/api/v1/assessment_values" + q)), Json::array());
  EXPECT_EQ(result(get(s, "/api/v1/movement_health/score" + q)), (Json{{"movement_health_score", 0}}));
  EXPECT_EQ(result(get(s, "/api/v1/body_segments/user_body_flags" + q)), Json::array());
  EXPECT_EQ(result(get(s, "/api/v1/body_segments/body_segment_exercises" + q + "&exclude_all_equipment=true")),
            Json::array());

  // Weak results: the deep squat (a one-sided slider) and the shoulder flexion (bilateral).
  const Json created =
      result(post(s, "/api/v1/assessment_values",
                  submission(user, {{"1", "0.2"}, {"2", {{"left_value", "1"}, {"right_value", "0"}}}})));
  // One row per assessment: the left and right values of the bilateral one share a single row.
  ASSERT_EQ(created.size(), 2u);
  const Json values = result(get(s, "/api/v1/assessment_values" + q));
  ASSERT_EQ(values.size(), 2u);
  for (const auto& v : values) {
    expectShape(v,
                {{"id", T::Int},
                 {"user_id", T::Str},
                 {"zolt_user_id", T::Int},
                 {"partner_id", T::Int},
                 {"assessment_id", T::Int},
                 {"value", T::StrOrNull},
                 {"created_at", T::Str},
                 {"updated_at", T::Str}},
                "user value");
    EXPECT_EQ(v["user_id"], user);
  }
  EXPECT_EQ(values[0]["assessment_id"], 1);
  EXPECT_EQ(values[1]["assessment_id"], 2);

  const Json score = result(get(s, "/api/v1/movement_health/score" + q));
  ASSERT_TRUE(score["movement_health_score"].is_number_integer());
  const int64_t weak = score["movement_health_score"].get<int64_t>();
  // Both bounds matter: above 0 shows that the submission counted at all, and below 50 leaves room
  // for the stronger results to raise the score.
  EXPECT_GT(weak, 0);
  EXPECT_LT(weak, 50);

  const Json flags = result(get(s, "/api/v1/body_segments/user_body_flags" + q));
  ASSERT_FALSE(flags.empty());
  // Collects the flagged ids so that the exercise list can be checked against them.
  std::set<int64_t> flagged;
  for (const auto& f : flags) {
    expectShape(f, {{"body_segment_id", T::Int}, {"status", T::Str}, {"label", T::Str}}, "flag");
    EXPECT_TRUE(f["status"] == "RED" || f["status"] == "YELLOW" || f["status"] == "GREEN");
    flagged.insert(f["body_segment_id"].get<int64_t>());
  }
  EXPECT_EQ(flags[0]["status"], "RED") << "weak results flag red, listed first";

  const Json segments =
      result(get(s, "/api/v1/body_segments/body_segment_exercises" + q + "&exclude_all_equipment=true"));
  // Equal sizes together with the membership check below tie the exercise list to the flags of the
  // same user.
  ASSERT_EQ(segments.size(), flags.size());
  size_t prescribed = 0;
  for (const auto& seg : segments) {
    // The spelling of prescribed_execises is part of the interface: shapes are looked up by exact
    // key, so changing it here alone would fail.
    expectShape(seg,
                {{"body_segment_id", T::Int}, {"status", T::Str}, {"label", T::Str}, {"prescribed_execises", T::Arr}},
                "body segment");
    EXPECT_TRUE(flagged.count(seg["body_segment_id"].get<int64_t>()));
    for (const auto& e : seg["prescribed_execises"]) {
      expectShape(e,
                  {{"id", T::Int},
                   {"name", T::Str},
                   {"is_bilateral", T::Bool},
                   {"recommended_duration", T::Int},
                   {"exercise_video", T::Str},
                   {"exercise_image", T::Str},
                   {"exercise_audio_cue", T::Str},
                   {"exercise_audio_name", T::Str},
                   {"reason", T::Arr},
                   {"exercise_cues", T::Arr},
                   {"body_segment_id", T::Int}},
                  "prescribed exercise");
      EXPECT_EQ(e["body_segment_id"], seg["body_segment_id"]);
      for (const auto& c : e["exercise_cues"]) {
        expectShape(c,
                    {{"id", T::Int},
                     {"exercise_id", T::Int},
                     {"label", T::Str},
                     {"created_at", T::Str},
                     {"updated_at", T::Str}},
                    "cue");
      }
      // Counted over all segments, because a single segment may have an empty list as long as some
      // exercise is prescribed somewhere.
      ++prescribed;
    }
  }
  EXPECT_GT(prescribed, 0u);

  // Strong results raise the score; a later value replaces an earlier one.
  result(post(s, "/api/v1/assessment_values",
              submission(user, {{"1", "1.0"}, {"2", {{"left_value", "3"}, {"right_value", "3"}}}})));
  // Requires a score strictly above the weak one, so the new values must outweigh the stored
  // earlier ones.
  EXPECT_GT(result(get(s, "/api/v1/movement_health/score" + q))["movement_health_score"].get<int64_t>(), weak);
  // Two rows from each submission: earlier values stay listed even though the score follows the
  // later ones.
  EXPECT_EQ(result(get(s, "/api/v1/assessment_values" + q)).size(), 4u);
}

TEST(DevBackend, KeepsValuesInTheStateFileAcrossRuns) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("zolt-devbackend-state-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "state.json").string();
  {
    Server s({"--state", file});
    result(post(s, "/api/v1/assessment_values", submission("kept", {{"5", "2"}})));
    // The first server must be gone before the folder is listed and before the second one opens
    // the same file.
    EXPECT_EQ(s.stop(), 0);
  }
  std::vector<std::string> leftovers;
  for (const auto& e : fs::directory_iterator(dir)) leftovers.push_back(e.path().filename().string());
  EXPECT_EQ(leftovers, (std::vector<std::string>{"state.json"})) << "written through a temp file and a rename";
  {
    Server s({"--state", file});
    // This is a new process, so the value can only have come from the state file.
    const Json values = result(get(s, "/api/v1/assessment_values?user_id=kept"));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]["assessment_id"], 5);
    EXPECT_EQ(values[0]["value"], "2");
  }
  fs::remove_all(dir);
}

TEST(DevBackend, WorkoutCatalogueAndGeneration) {
  // Fixes every exercise at 2 seconds, which the template check below relies on.
  Server s({"--exercise-seconds", "2"});
  const Json templates = result(get(s, "/api/v1/workout_templates/list"));
  ASSERT_GE(templates.size(), 12u);
  for (const auto& t : templates) {
    expectShape(t,
                {{"id", T::Int},
                 {"name", T::Str},
                 {"num_exercises", T::Int},
                 {"modality", T::Str},
                 {"duration", T::Int},
                 {"equipment_needed", T::Arr},
                 {"tags", T::Arr}},
                "template");
  }
  const Json recommended = result(get(s, "/api/v1/workout_templates/list?tags=recommended"));
  ASSERT_FALSE(recommended.empty());
  // Strictly fewer, so a server that ignored the tags parameter would fail even if every template
  // it returned were tagged.
  EXPECT_LT(recommended.size(), templates.size());
  for (const auto& t : recommended)
    EXPECT_NE(std::find(t["tags"].begin(), t["tags"].end(), "recommended"), t["tags"].end());

  const Json attributes = result(get(s, "/api/v1/workout_templates/attributes"));
  expectShape(attributes, {{"Modality", T::Arr}, {"Duration", T::Arr}, {"Area_of_body", T::Arr}}, "attributes");
  for (const auto& d : attributes["Duration"]) EXPECT_TRUE(d.is_number_integer());
  const Json equipment = result(get(s, "/api/v1/exercises/equipment"));
  ASSERT_GE(equipment.size(), 8u);
  for (const auto& e : equipment) expectShape(e, {{"id", T::Int}, {"label", T::Str}}, "equipment");

  // From a template: its name, its blocks, every exercise 2 seconds long.
  const Json first = templates[0];
  const Json w = result(get(
      s, "/api/v1/workout_templates/" + std::to_string(first["id"].get<int64_t>()) + "/generate_workout?user_id=u-1"));
  // Also proves that the total was computed from the 2-second exercises and not copied from the
  // template's own duration.
  expectWorkout(w, s);
  EXPECT_EQ(w["workout_template_body"]["workout_name"], first["name"]);
  for (const auto& b : w["workout_template_body"]["workout_blocks"]) {
    for (const auto& x : b["exercises"]) EXPECT_EQ(x["duration"], 2);
  }

  // From attributes: the session builder's query; only exercises the user has the equipment for.
  const Json g = result(get(s,
                            "/api/v1/workout_templates/generate_workout_from_attributes?duration=20&area_of_body="
                            "Lower%20Body&modality=Strength&user_id=u-1&available_equipment%5B1%5D=1"));
  expectWorkout(g, s);
  EXPECT_EQ(g["workout_template_body"]["workout_area_of_body"], "Lower Body");
  EXPECT_EQ(g["workout_template_body"]["workout_modality"], "Strength");
  for (const auto& b : g["workout_template_body"]["workout_blocks"]) {
    for (const auto& x : b["exercises"]) {
      // The query's available_equipment%5B1%5D=1 decodes to available_equipment[1]=1 and grants
      // equipment 1 alone. An exercise without equipment passes too, as its list is empty.
      for (const auto& e : x["exercise_data"]["exercise_equipment"]) EXPECT_EQ(e["id"], 1) << x.dump();
    }
  }
  // Naming no equipment means having none, so just the exercises that need nothing may appear.
  const Json bodyweight = result(
      get(s, "/api/v1/workout_templates/generate_workout_from_attributes?duration=10&modality=Strength&user_id=u-1"));
  for (const auto& b : bodyweight["workout_template_body"]["workout_blocks"]) {
    for (const auto& x : b["exercises"]) EXPECT_TRUE(x["exercise_data"]["exercise_equipment"].empty()) << x.dump();
  }
  // A well-formed query that matches nothing is answered with status 200 and success false, unlike
  // the malformed ones, which get a 4xx. result() would reject this, so the fields are checked
  // directly.
  const Answer none = get(s,
                          "/api/v1/workout_templates/generate_workout_from_attributes?area_of_body=Upper%20Body&"
                          "modality=Cardio&user_id=u-1");
  EXPECT_EQ(none.status, 200);
  EXPECT_EQ(none.body["success"], false);
  EXPECT_TRUE(none.body["error_message"].is_string());

  // The query reaches /__requests in the order sent.
  const Json log = get(s, "/__requests", {}).body;
  // The three attribute queries are the latest entries, so the first of them is third from the
  // end. Adding a request between it and the log read means changing this offset.
  const Json& entry = log[log.size() - 3];
  EXPECT_EQ(entry["query_string"],
            "duration=20&area_of_body=Lower%20Body&modality=Strength&user_id=u-1&"
            "available_equipment%5B1%5D=1");
  // The same request seen decoded: the brackets are part of the name, whereas query_string above
  // keeps them escaped.
  EXPECT_EQ(entry["query"]["available_equipment[1]"], "1");
}

TEST(DevBackend, FaultsAreInjectedAndCleared) {
  Server s;
  // Going through result() makes a refused fault fail the test here, rather than at some later
  // expectation that the fault was meant to influence.
  auto fault = [&](const Json& spec) { return result(post(s, "/__faults", spec.dump())); };
  const std::string path = "/api/v1/exercises/equipment";

  fault({{"path", path}, {"status", 503}});
  expectFailure(get(s, path), 503, 503, "status fault");
  // Posted without clearing the 503 first. The checks in this test expect the newest fault for a
  // path to decide the answer.
  fault({{"path", path}, {"raw_body", "<html>bad gateway</html>"}});
  EXPECT_TRUE(get(s, path).body.is_discarded());
  fault({{"path", path}, {"success", false}});
  Answer a = get(s, path);
  EXPECT_EQ(a.body, (Json{{"success", false}, {"result", nullptr}})) << "no error_message key";
  fault({{"path", path}, {"success", false}, {"error_message", "maintenance"}});
  EXPECT_EQ(get(s, path).body["error_message"], "maintenance");
  // The keys of "set" are JSON pointers: "/result/0/id" names the id of the first entry. The
  // second entry keeps its integer id 2, which shows that the rest is left alone.
  fault({{"path", path}, {"set", {{"/result/0/id", "1"}}}});
  a = get(s, path);
  EXPECT_EQ(a.body["result"][0]["id"], "1") << "a wrong-typed field";
  EXPECT_EQ(a.body["result"][1]["id"], 2);
  fault({{"path", path}, {"delay_ms", 300}, {"times", 1}});
  auto t0 = Clock::now();
  EXPECT_TRUE(result(get(s, path)).is_array());
  // Only a lower bound, since an upper one would depend on how busy the machine is.
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(300));
  EXPECT_EQ(get(s, path).body["result"][0]["id"], "1") << "the delay applied once; the edit stays";

  // The answer to a fault request is the list of faults still in force, empty after a clear.
  EXPECT_EQ(fault({{"clear", true}}), Json::array());
  EXPECT_EQ(result(get(s, path))[0]["id"], 1);

  // The trailing * makes the path a prefix, so it also covers the generate_workout address below.
  fault({{"path", "/api/v1/workout_templates/*"}, {"status", 500}, {"method", "GET"}});
  expectFailure(get(s, "/api/v1/workout_templates/101/generate_workout?user_id=u"), 500, 500, "prefix fault");
  auto c = s.client();
  // Deleting is the other way to clear the faults, and it works here without a key. The same
  // address answers normally afterwards.
  EXPECT_EQ(c.Delete("/__faults")->status, 200);
  result(get(s, "/api/v1/workout_templates/101/generate_workout?user_id=u"));

  // A misspelt key is refused rather than ignored, so a typing error in a test cannot leave it
  // running without its fault.
  expectFailure(post(s, "/__faults", R"({"path": "/x", "sttus": 500})"), 400, 400, "unknown fault key");
}

// Targets sent exactly as written (no client-side encoding): httplib decodes the path before it is
// routed, faulted and logged ('+' stays a plus there); the query is decoded name by name, '+' as a
// blank, in the order sent, and its raw text is logged as it came.
TEST(DevBackend, PathsAndQueriesAreDecodedAsSent) {
  Server s;
  struct Case {
    std::string target;
    int status;
    std::string path;
    std::string query;  // the logged "query" object, as JSON text
    std::string queryString;
  };
  const std::string equipment = "/api/v1/exercises/equipment";
  // In "?&&flag&=v&a=1&a=2" the empty pieces vanish, flag gets an empty value, "=v" gets an empty
  // name, and the second a wins. Broken escapes such as %zz stay as they are, and a fragment is
  // dropped. An escaped question mark belongs to the path, so that target finds no endpoint.
  const std::vector<Case> cases = {
      {equipment + "?a=x+y%20z&b=%2B&c=%C3%A9", 200, equipment, R"({"a": "x y z", "b": "+", "c": "\u00e9"})",
       "a=x+y%20z&b=%2B&c=%C3%A9"},
      {equipment + "?k%5B1%5D=%5b2%5d", 200, equipment, R"({"k[1]": "[2]"})", "k%5B1%5D=%5b2%5d"},
      {equipment + "?bad=%zz&cut=%4&end=%", 200, equipment, R"({"bad": "%zz", "cut": "%4", "end": "%"})",
       "bad=%zz&cut=%4&end=%"},
      {equipment + "?&&flag&=v&a=1&a=2", 200, equipment, R"({"flag": "", "": "v", "a": "2"})", "&&flag&=v&a=1&a=2"},
      {equipment + "?a=1#part", 200, equipment, R"({"a": "1"})", "a=1"},
      {equipment + "?u=%u00e9", 200, equipment, R"({"u": "\u00e9"})", "u=%u00e9"},
      {"/api/v1/exercises%2Fequipment", 200, equipment, "{}", ""},
      {"/api/v1/assessments/%33", 200, "/api/v1/assessments/3", "{}", ""},
      {"/api/v1/a+b/c%20d", 404, "/api/v1/a+b/c d", "{}", ""},
      {equipment + "%3Fa=1", 404, equipment + "?a=1", "{}", ""},
  };
  auto c = s.client();
  // Otherwise the client could escape the targets itself, and the server would not see the
  // spellings listed above.
  c.set_url_encode(false);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.target);
    auto r = c.Get(k.target.c_str(), kAuth);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.status) << r->body;
    // Read through another client and not logged itself, so the last entry is the request just
    // made.
    const Json log = get(s, "/__requests", {}).body;
    ASSERT_TRUE(log.is_array() && !log.empty());
    EXPECT_EQ(log.back()["path"], k.path);
    // Objects are compared by content, so the order of names is not tested here; the raw text
    // below covers it.
    EXPECT_EQ(log.back()["query"], Json::parse(k.query));
    EXPECT_EQ(log.back()["query_string"], k.queryString);
  }

  // A fault names the decoded path, so it also meets the escaped spelling of it.
  result(post(s, "/__faults", R"({"path": "/api/v1/assessments/3", "status": 503})"));
  // Sent by the client with encoding off, so %33 reaches the server in that form and has to be
  // decoded to 3 before the fault can match.
  auto faulted = c.Get("/api/v1/assessments/%33", kAuth);
  ASSERT_TRUE(faulted);
  EXPECT_EQ(faulted->status, 503);
}

TEST(DevBackend, MediaIsServedWithRangesAndNeverOutsideItsFolder) {
  const fs::path dir = fs::temp_directory_path() / ("zolt-devbackend-media-" + std::to_string(getpid()));
  fs::create_directories(dir / "videos");
  fs::copy_file(fs::path(testSourceDir()) / "devbackend/media/videos/exercise-cat-cow.mp4", dir / "videos/clip.mp4",
                fs::copy_options::overwrite_existing);
  // Lies beside the media folder, and its path begins with the folder's full path:
  // ".../media-123-secret.txt" next to ".../media-123". Comparing bare text prefixes would take it
  // for a file inside.
  const fs::path secret = dir.string() + "-secret.txt";
  // The temporary stream is destroyed at the end of the statement, so the text is on disk before
  // the server starts.
  std::ofstream(secret) << "TOP-SECRET";
  // A link with an ordinary name inside the folder whose target is outside; the name alone gives
  // nothing away, so the target has to be checked.
  fs::create_symlink(secret, dir / "videos/escape.mp4");

  {
    Server s({"--media-dir", dir.string()});
    auto c = s.client();
    auto whole = c.Get("/media/videos/clip.mp4");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->get_header_value("Content-Type"), "video/mp4");
    EXPECT_EQ(whole->body.size(), fs::file_size(dir / "videos/clip.mp4"));
    // Both ends of a byte range are included, so 0-99 is 100 bytes, answered with 206 rather than
    // 200.
    auto part = c.Get("/media/videos/clip.mp4", {{"Range", "bytes=0-99"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, whole->body.substr(0, 100));

    // A download that dies half-way: the whole length announced, 1000 bytes, then no connection.
    result(post(s, "/__faults", R"({"path": "/media/videos/clip.mp4", "drop_after_bytes": 1000, "times": 1})"));
    std::size_t received = 0;
    auto broken = c.Get("/media/videos/clip.mp4", [&](const char*, std::size_t length) {
      // Counts the bytes as they arrive, and returning true asks for more, so it is the server and
      // not this callback that ends the transfer.
      received += length;
      return true;
    });
    EXPECT_FALSE(broken) << "a cut answer is not a complete one";
    EXPECT_EQ(received, 1000u);
    auto again = c.Get("/media/videos/clip.mp4");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, whole->body) << "the fault applied once";
    expectFailure(post(s, "/__faults", R"({"path": "/media/*", "drop_after_bytes": -1})"), 400, 400,
                  "negative byte count");

    // Climbs out with plain and with escaped dots, an absolute path after a double slash, the link
    // from above and a file that does not exist. All must be refused alike, with an envelope and a
    // status from 400 to 404.
    for (const char* path : {"/media/../fixtures/equipment.json", "/media/videos/../../x-secret.txt",
                             "/media/%2e%2e/%2e%2e/etc/passwd", "/media//etc/passwd", "/media/videos/escape.mp4",
                             "/media/videos/missing.mp4", "/media/videos/%2e%2e%2f%2e%2e%2fetc%2fpasswd"}) {
      auto r = c.Get(path);
      ASSERT_TRUE(r) << path;
      expectFailure(answer(r), 400, 404, path);
      EXPECT_EQ(r->body.find("TOP-SECRET"), std::string::npos) << path;
      // An account file starts its entries with user names such as "root:", so this text would
      // betray that /etc/passwd was served.
      EXPECT_EQ(r->body.find("root:"), std::string::npos) << path;
    }
  }
  fs::remove_all(dir);
  fs::remove(secret);

  // The data points at this server's own media, and the default media folder has every file.
  Server s;
  // Nothing is submitted to this new server, so demo-user must have flagged segments from the
  // start.
  const Json segments = result(get(s,
                                   "/api/v1/body_segments/body_segment_exercises?user_id=demo-user&"
                                   "exclude_all_equipment=true"));
  ASSERT_FALSE(segments.empty());
  std::vector<std::string> urls;
  for (const auto& seg : segments) {
    for (const auto& e : seg["prescribed_execises"]) {
      for (const char* k : {"exercise_video", "exercise_image", "exercise_audio_cue", "exercise_audio_name"}) {
        urls.push_back(e[k].get<std::string>());
      }
    }
  }
  ASSERT_FALSE(urls.empty());
  auto c = s.client();
  for (const auto& url : urls) {
    ASSERT_EQ(url.rfind(s.base() + "/media/", 0), 0u) << url;
    auto r = c.Get(url.substr(s.base().size()).c_str());
    ASSERT_TRUE(r) << url;
    EXPECT_EQ(r->status, 200) << url;
  }
}

TEST(DevBackend, MalformedRequestsGetAnEnvelopeAnd4xx) {
  Server s;
  // Each request is wrapped in a function and sent only in the loop below, in this order and
  // against the same server.
  const std::vector<std::pair<std::function<Answer()>, std::string>> cases = {
      {[&] { return get(s, "/api/v1/assessments/abc"); }, "non-numeric id"},
      {[&] { return get(s, "/api/v1/assessments/999999"); }, "unknown id"},
      {[&] { return get(s, "/api/v1/workout_templates/x/generate_workout?user_id=u"); }, "non-numeric template"},
      {[&] { return get(s, "/api/v1/workout_templates/101/generate_workout"); }, "no user_id"},
      {[&] { return get(s, "/api/v1/movement_health/score"); }, "score without user"},
      {[&] { return get(s, "/api/v1/workout_templates/generate_workout_from_attributes?duration=abc&user_id=u"); },
       "bad duration"},
      {[&] {
         return get(s,
                    "/api/v1/workout_templates/generate_workout_from_attributes?available_equipment%5Bx%5D=1"
                    "&user_id=u");
       },
       "bad equipment key"},
      {[&] { return get(s, "/api/v1/body_segments/body_segment_exercises?user_id=u&exclude_all_equipment=yes"); },
       "bad flag"},
      {[&] { return get(s, "/api/v1/nothing-here"); }, "unknown endpoint"},
      {[&] { return get(s, "/nothing-here"); }, "unknown path"},
      {[&] { return post(s, "/api/v1/assessments", "{}"); }, "wrong method"},
      {[&] { return post(s, "/api/v1/assessment_values", "not json"); }, "body not JSON"},
      {[&] { return post(s, "/api/v1/assessment_values", "{\"user_id\":\"u\"}"); }, "body not an array"},
      {[&] {
         return post(s, "/api/v1/assessment_values", submission("u", {{"x", "1"}}));
       },
       "key not an id"},
      {[&] {
         // Assessment 2 is bilateral and takes an object with two sides, so a single text is
         // refused.
         return post(s, "/api/v1/assessment_values", submission("u", {{"2", "1"}}));
       },
       "bilateral as text"},
      {[&] {
         // The number 3 in place of the text "3"; values travel as text even when they look
         // numeric.
         return post(s, "/api/v1/assessment_values", submission("u", {{"5", 3}}));
       },
       "value not text"},
      {[&] {
         // Assessment 5 accepts "2" in the state file test, so it is the value that is refused
         // here, not the assessment.
         return post(s, "/api/v1/assessment_values", submission("u", {{"5", "9"}}));
       },
       "value not offered"},
      {[&] {
         // The top of the slider is 1: "1.0" is accepted in the submission test, "1.5" is not.
         return post(s, "/api/v1/assessment_values", submission("u", {{"1", "1.5"}}));
       },
       "slider above 1"},
      {[&] {
         return post(s, "/api/v1/assessment_values", submission("u", {{"3", "1"}}));
       },
       "primary assessment"},
  };
  // The upper bound of 499 means that a server error does not pass as a refusal.
  for (const auto& [call, what] : cases) expectFailure(call(), 400, 499, what);
  // Several cases above submit for user u, so an empty list shows that none of them left a value
  // behind.
  EXPECT_EQ(result(get(s, "/api/v1/assessment_values?user_id=u")), Json::array()) << "nothing half-stored";
  expectFailure(post(s, "/__faults", "[1]"), 400, 400, "fault not an object");
  EXPECT_TRUE(result(get(s, "/api/v1/assessments")).is_array()) << "still serving";
}

}  // namespace
