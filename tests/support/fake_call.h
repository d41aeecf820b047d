#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "runtime/exception.h"
#include "runtime/scheduler.h"
#include "support/pending_answer.h"

namespace zolt {

// How a fake's journal writes an argument: "u1", "42", "none", "duration=30&modality=Core".
inline std::string journalText(const std::string& text) { return text; }
inline std::string journalText(std::int64_t number) { return std::to_string(number); }
inline std::string journalText(bool flag) { return flag ? "true" : "false"; }
template <typename T>
std::string journalText(const std::optional<T>& value) {
  return value ? journalText(*value) : "none";
}
inline std::string journalText(const std::vector<std::pair<std::string, std::string>>& query) {
  std::string text;
  for (const auto& [key, value] : query) text += (text.empty() ? "" : "&") + key + "=" + value;
  return text;
}

template <typename... Args>
struct CallOf {
  using type = std::tuple<Args...>;
};
template <typename Arg>
struct CallOf<Arg> {
  using type = Arg;
};

// One method of a fake repository. Each call is written to the fake's journal ("score u1") and to
// this method's own list of arguments, then answered as the test set it up, the last setting
// winning: returns() a value (a copy each call), answers() one computed from the arguments (a rule
// that throws fails the call), or fails() with an Exception. A call nothing was set up for fails.
// The answer is decided when the call is made; it arrives at once, after a virtual delay
// (answerAfter), or when the test calls release() (holdAnswers). A call still held when the fake
// goes fails, so no coroutine waits forever.
//
//   fake->score.returns(42);
//   fake->score.answerAfter(f.scheduler, 10ms);
//   ... EXPECT_EQ(fake->score.calls(), std::vector<std::string>{"u1"});
template <typename Result, typename... Args>
class FakeCall {
 public:
  // What one call was given: the argument itself for one-argument methods, a tuple otherwise.
  using Call = typename CallOf<Args...>::type;
  using Rule = std::function<Result(const Args&...)>;

  FakeCall(std::vector<std::string>& journal, std::string name)
      : journal_(journal), name_(std::move(name)), held_("fake " + name_) {}
  FakeCall(const FakeCall&) = delete;
  FakeCall& operator=(const FakeCall&) = delete;

  void returns(Result value) {
    rule_ = [value = std::move(value)](const Args&...) { return value; };
  }
  void answers(Rule rule) { rule_ = std::move(rule); }
  void fails(std::string message) {
    rule_ = [message = std::move(message)](const Args&...) -> Result { throw Exception(message); };
  }

  void answerAfter(Scheduler& scheduler, Scheduler::Duration duration) { delay_ = Delay{&scheduler, duration}; }
  void holdAnswers() { hold_ = true; }
  // Delivers the held answers, oldest first, resuming their callers at once; returns how many.
  std::size_t release() { return held_.release(); }
  std::size_t heldCount() const { return held_.count(); }

  const std::vector<Call>& calls() const { return calls_; }

  QCoro::Task<Result> operator()(Args... args) {
    std::string entry = name_;
    ((entry += " " + journalText(args)), ...);
    journal_.push_back(std::move(entry));
    calls_.push_back(Call(args...));

    auto pending = std::make_shared<PendingAnswer<Result>>();
    try {
      if (!rule_) throw Exception("No fake answer for " + name_);
      pending->value.emplace(rule_(args...));
    } catch (...) {
      pending->error = std::current_exception();
    }
    if (hold_) {
      held_.hold(pending);
    } else {
      pending->delivered = true;
    }
    return settle(delay_, std::move(pending));
  }

 private:
  struct Delay {
    Scheduler* scheduler;
    Scheduler::Duration duration;
  };
  // Owns only the pending answer: the fake may be gone by the time the call resumes.
  static QCoro::Task<Result> settle(std::optional<Delay> delay, std::shared_ptr<PendingAnswer<Result>> pending) {
    if (delay) {
      DelayAwaiter wait(*delay->scheduler, delay->duration);  // named: g++ 12 and temporary awaiters
      co_await wait;
    }
    PendingAnswerAwaiter<Result> awaiter{std::move(pending)};
    co_return co_await awaiter;
  }

  std::vector<std::string>& journal_;
  std::string name_;
  Rule rule_;
  std::optional<Delay> delay_;
  bool hold_ = false;
  std::vector<Call> calls_;
  HeldAnswers<Result> held_;
};

}  // namespace zolt
