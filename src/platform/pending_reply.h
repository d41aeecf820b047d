#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <variant>

#include "platform/channel_value.h"
#include "platform/platform_exception.h"

namespace zolt {

// The outcome of one outgoing call, awaited by the caller's coroutine. Completing it resumes the
// caller on a later turn of the event loop, never inside the code that completed it: the reply
// arrives in the middle of reading a socket, and the caller may do anything next, including
// destroying the channel.
//
// Shared (std::shared_ptr) between the channel, which completes it, and the awaiting coroutine,
// so either may go first.
class PendingReply {
 public:
  // What co_await works with. QCoro copies awaitables before suspending, so the awaiter is only
  // a handle on the shared reply.
  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<PendingReply> reply) : reply_(std::move(reply)) {}
    bool await_ready() const noexcept { return reply_->isDone(); }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { reply_->waiter_ = waiter; }
    ChannelValue await_resume() { return reply_->take(); }  // the value, or throws the PlatformException

   private:
    std::shared_ptr<PendingReply> reply_;
  };

  bool isDone() const { return outcome_.has_value(); }

  // The first completion wins; later ones are ignored.
  void succeed(ChannelValue value);
  void fail(PlatformException error);

 private:
  void complete(std::variant<ChannelValue, PlatformException> outcome);
  ChannelValue take();

  std::optional<std::variant<ChannelValue, PlatformException>> outcome_;
  std::coroutine_handle<> waiter_;
};

}  // namespace zolt
