/*
 * Runs the call protocol of one connection. Received bytes pass through the splitter and the
 * codec, then go either to answer(), which runs the handler and writes its reply, or to
 * handleReply(), which completes the waiting call with that id. Outgoing calls are entered in
 * pending_ before their bytes are written. A non-null link_ means open, and close() drops it
 * before failing what is pending. Callbacks may re-enter or destroy the endpoint, so the code
 * around them relies on local copies.
 */
#include "platform/channel_endpoint.h"

#include <utility>

#include "platform/pending_reply.h"

namespace zolt {

// Owned by link_, while answers in progress hold only a weak reference; resetting link_ therefore
// both closes the endpoint and cuts off late replies.
struct ChannelEndpoint::Link {
  WriteBytes write;
};

namespace {

PlatformException channelError(std::string_view code, std::string message) {
  return PlatformException(std::string(code), std::move(message));
}

ReplyError replyError(std::string_view code, std::string message) {
  return ReplyError{std::string(code), std::move(message), ChannelValue::null()};
}

// What a call's reply carries when the handler fails.
ReplyError replyErrorFor(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const PlatformException& error) {
    // A PlatformException keeps its own code and details on the way to the peer; other failures
    // get the general error code.
    return ReplyError{error.code(), error.message(), error.details()};
  } catch (const std::exception& error) {
    return replyError(channel_error::kError, error.what());
  } catch (...) {
    return replyError(channel_error::kError, "The call handler failed");
  }
}

// A named awaiter: g++ 12 may destroy a temporary one twice across the suspension.
QCoro::Task<ChannelValue> awaitReply(std::shared_ptr<PendingReply> pending) {
  PendingReply::Awaiter awaiter(std::move(pending));
  co_return co_await awaiter;
}

}  // namespace

ChannelEndpoint::ChannelEndpoint(WriteBytes write, RequestClose requestClose)
    : link_(std::make_shared<Link>(Link{std::move(write)})), requestClose_(std::move(requestClose)) {}

// Fails the pending calls but does not invoke requestClose_.
ChannelEndpoint::~ChannelEndpoint() { close(); }

void ChannelEndpoint::setCallHandler(std::shared_ptr<const HostChannel::CallHandler> handler) {
  // A non-null pointer to an empty function is stored as null, so answer() needs to test only the
  // pointer.
  handler_ = handler && *handler ? std::move(handler) : nullptr;
}

void ChannelEndpoint::receive(std::span<const std::uint8_t> bytes) {
  if (!isOpen()) return;
  splitter_.append(bytes);
  // Expires with the endpoint. It is a local, so it can still be checked after a callback, before
  // any member is touched, even in the loop condition.
  const std::weak_ptr<bool> alive = alive_;
  // One chunk may hold several frames, or only part of one. The open check is repeated because
  // handling a frame can close the endpoint.
  while (isOpen()) {
    std::optional<ChannelBytes> payload = splitter_.next();
    if (!payload) {
      // No payload and no error just means the rest of the frame has yet to arrive.
      if (splitter_.error()) closeForBadStream();
      return;
    }
    handlePayload(*payload);
    // A handler or a callback may have destroyed this endpoint.
    if (alive.expired()) return;
  }
}

void ChannelEndpoint::handlePayload(const ChannelBytes& payload) {
  // A starting value that lets the variable outlive the try block; it is overwritten on success,
  // and the catch returns before it is read.
  MethodCallCodec::Decoded decoded = CodecError("");
  try {
    decoded = MethodCallCodec::tryDecodePayload(payload);
  } catch (const std::exception&) {  // out of memory: give the stream up rather than throw at Qt
    closeForBadStream();
    return;
  }
  if (const auto* error = std::get_if<CodecError>(&decoded)) {
    // With an id known, only this call is refused and the frames after it are still read.
    if (error->callId()) {
      replyBadFrame(*error->callId(), error->what());
    } else {
      closeForBadStream();
    }
    return;
  }
  auto& frame = std::get<ChannelFrame>(decoded);
  if (auto* call = std::get_if<CallFrame>(&frame)) {
    dispatch(std::move(*call));
  } else {
    handleReply(std::get<ReplyFrame>(std::move(frame)));
  }
}

void ChannelEndpoint::handleReply(ReplyFrame reply) {
  const auto found = pending_.find(reply.id);
  // A reply that nobody waits for is well-formed but stale or duplicated; there is no one to tell.
  if (found == pending_.end()) return;
  // The entry leaves the map before the call completes, so code run by succeed() or fail() may
  // start calls or close the endpoint, and close() cannot fail this call a second time.
  const std::shared_ptr<PendingReply> pending = std::move(found->second);
  pending_.erase(found);
  if (auto* value = std::get_if<ChannelValue>(&reply.outcome)) {
    pending->succeed(std::move(*value));
  } else {
    auto& error = std::get<ReplyError>(reply.outcome);
    pending->fail(PlatformException(std::move(error.code), std::move(error.message), std::move(error.details)));
  }
}

void ChannelEndpoint::dispatch(CallFrame call) { answer(link_, handler_, std::move(call)); }

QCoro::Task<void> ChannelEndpoint::answer(std::weak_ptr<Link> link,
                                          std::shared_ptr<const HostChannel::CallHandler> handler, CallFrame call) {
  ReplyFrame reply{call.id, ChannelValue::null()};
  if (!handler) {
    reply.outcome = replyError(channel_error::kUnimplemented, "No handler is registered for method calls");
  } else {
    std::exception_ptr failure;
    // Catches both a throw from calling the handler and one from awaiting its task; either becomes
    // an error reply.
    try {
      reply.outcome = co_await (*handler)(std::move(call.method), std::move(call.argument));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) reply.outcome = replyErrorFor(failure);
  }
  ChannelBytes bytes;
  try {
    bytes = MethodCallCodec::encode(reply);
  } catch (const CodecError& error) {
    // The handler may return a value the codec refuses. A second reply with the same id goes out
    // instead, so the caller is not left waiting.
    bytes = MethodCallCodec::encode(ReplyFrame{
        call.id, replyError(channel_error::kBadValue, std::string("The reply cannot be sent: ") + error.what())});
  }
  // The lock also keeps the Link alive during the write, even if writing closes the endpoint.
  if (const auto open = link.lock()) open->write(std::move(bytes));
}

void ChannelEndpoint::replyBadFrame(std::uint32_t id, const std::string& reason) {
  const auto link = link_;
  const ReplyFrame reply{id, replyError(channel_error::kBadFrame, "Cannot read the call: " + reason)};
  link->write(MethodCallCodec::encode(reply));
}

void ChannelEndpoint::closeForBadStream() {
  // Closing first means the callback finds the endpoint already closed; a further close() from
  // there returns at once.
  close();
  if (requestClose_) requestClose_();
}

// Not a coroutine itself: the id is taken and the bytes are written before it returns. Failures
// are stored in the PendingReply, so they reach the caller through the task, like an error reply.
QCoro::Task<ChannelValue> ChannelEndpoint::call(std::string method, ChannelValue argument) {
  auto pending = std::make_shared<PendingReply>();
  if (!isOpen()) {
    pending->fail(channelError(channel_error::kChannelClosed, "The channel is closed"));
    return awaitReply(std::move(pending));
  }
  const std::uint32_t id = nextCallId();
  ChannelBytes bytes;
  try {
    bytes = MethodCallCodec::encode(CallFrame{id, method, std::move(argument)});
  } catch (const CodecError& error) {
    pending->fail(channelError(channel_error::kBadValue, "Cannot send \"" + method + "\": " + error.what()));
    return awaitReply(std::move(pending));
  }
  // Registered before writing: a transport may deliver the reply before write() returns.
  pending_.emplace(id, pending);
  // Writing may close the endpoint and reset link_; the copy keeps the write function alive, and
  // after it only the local pending is used.
  const auto link = link_;
  link->write(std::move(bytes));
  return awaitReply(std::move(pending));
}

void ChannelEndpoint::close() {
  if (!link_) return;
  link_.reset();
  // Taken out of the member before the loop, because code run by fail() may re-enter the endpoint.
  // As link_ is already null, a call made from there fails at once instead of being registered.
  const auto pending = std::exchange(pending_, {});
  for (const auto& [id, reply] : pending) {
    reply->fail(channelError(channel_error::kChannelClosed, "The channel closed before the reply arrived"));
  }
}

std::uint32_t ChannelEndpoint::nextCallId() {
  // Ids start at 1. After 4294967295 the counter wraps to 0, which is skipped, as are ids still
  // waiting for a reply, so no two pending calls share one.
  do {
    ++lastCallId_;
  } while (lastCallId_ == 0 || pending_.contains(lastCallId_));
  return lastCallId_;
}

}  // namespace zolt
