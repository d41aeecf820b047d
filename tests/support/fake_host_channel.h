#pragma once

#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/host_channel.h"
#include "platform/host_platform.h"
#include "support/task_outcome.h"

namespace zolt {

// An in-memory host: calls the module's handler directly and records what the module sends.
class FakeHostChannel : public HostChannel {
 public:
  void setMethodCallHandler(CallHandler handler) override { handler_ = std::move(handler); }

  QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue argument) override {
    sent.emplace_back(method, argument);
    if (failSends) throw PlatformException("unavailable", "no host", ChannelValue::null());
    co_return ChannelValue::null();
  }

  bool hasHandler() const { return static_cast<bool>(handler_); }

  // Delivers a call from the host and waits for the module's answer; an error reply rethrows.
  // (QCoro::waitFor alone never returns for a task that fails.)
  ChannelValue call(const std::string& method, ChannelValue argument) {
    auto outcome = outcomeOf(handler_(method, std::move(argument)));
    if (outcome.error) std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
  }

  std::vector<std::pair<std::string, ChannelValue>> sent;
  bool failSends = false;

 private:
  CallHandler handler_;
};

class RecordingHostPlatform : public HostPlatform {
 public:
  void closeView() override { ++closeRequests; }
  int closeRequests = 0;
};

}  // namespace zolt
