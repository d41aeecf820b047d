#pragma once

#include <functional>
#include <string>

#include <QCoro/QCoroTask>

#include "platform/channel_value.h"
#include "platform/platform_exception.h"

namespace zolt {

// The named two-way method-call channel between the module and the app that hosts it.
class HostChannel {
 public:
  // The handler's result is the success reply. A PlatformException thrown by it becomes an error
  // reply with its code/message/details; any other std::exception an error reply with code "error"
  // and message what(). Calls are delivered on the event loop thread, one at a time.
  using CallHandler = std::function<QCoro::Task<ChannelValue>(std::string method, ChannelValue argument)>;
  virtual ~HostChannel() = default;
  virtual void setMethodCallHandler(CallHandler handler) = 0;
  // Calls a method on the other side. Completes with the success value; throws PlatformException
  // on an error reply or when the call cannot be delivered (no peer, connection closed).
  virtual QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue argument) = 0;
};

}  // namespace zolt
