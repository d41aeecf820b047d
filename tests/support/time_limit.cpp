/*
 * Prints the name of the running test to stderr shortly before a time limit given on the command
 * line. A gtest listener stores each test's name as it starts, and a background thread sleeps
 * until the deadline and then reads that name. Both go through one shared Watch, whose mutex
 * guards the name. The call has to come before the tests run, or the listener misses their start.
 */
#include "support/time_limit.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace zolt {
namespace {

using Clock = std::chrono::steady_clock;

// How long before CTest's kill the warning goes out, so it reaches the captured output.
constexpr auto kWarningMargin = std::chrono::seconds(2);

struct Watch {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::string runningTest = "(no test started yet)";
  // Declared last so that it is destroyed first: its destructor requests the stop and joins while
  // the mutex and the condition variable still exist.
  std::jthread thread;
};

Watch& watch() {
  static Watch instance;
  return instance;
}

class RunningTestListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    const std::lock_guard lock(watch().mutex);
    watch().runningTest = std::string(info.test_suite_name()) + "." + info.name();
  }
};

// Removes "--name=value" from argv and returns value, or an empty string.
std::string takeOption(int& argc, char** argv, const char* name) {
  const std::string prefix = std::string("--") + name + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
    std::string value = argv[i] + prefix.size();
    // Runs up to argv[argc], so the closing null pointer moves down too.
    for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return value;
  }
  return {};
}

}  // namespace

void watchTimeLimit(int& argc, char** argv) {
  const std::string seconds = takeOption(argc, argv, "time-limit");
  const std::string label = takeOption(argc, argv, "time-limit-label");
  // Checked after both options are taken, so a label without a limit still leaves argv.
  if (seconds.empty()) return;
  const int limit = std::stoi(seconds);
  // A limit of 60 puts the warning 58 s after this call.
  const auto deadline = Clock::now() + std::chrono::seconds(limit) - kWarningMargin;

  ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTestListener);
  watch().thread = std::jthread([deadline, limit, label](std::stop_token stop) {
    Watch& w = watch();
    std::unique_lock lock(w.mutex);
    // Returns early only when the process ends normally.
    if (w.wake.wait_until(lock, stop, deadline, [] { return false; }) || stop.stop_requested()) return;
    std::fprintf(stderr,
                 "\n*** TIME LIMIT: %s is still running and is stopped at %d s, the limit of each %s test.\n"
                 "*** Look for a wait that never returns (a task that threw under QCoro::waitFor, a signal that "
                 "never comes).\n",
                 w.runningTest.c_str(), limit, label.empty() ? "such" : label.c_str());
    std::fflush(stderr);
  });
}

}  // namespace zolt
