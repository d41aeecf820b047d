#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "platform/channel_value.h"
#include "platform/frame_splitter.h"
#include "platform/host_channel.h"
#include "platform/method_call_codec.h"

namespace zolt {

class PendingReply;

// Error codes that the channel itself puts in error replies and PlatformExceptions.
namespace channel_error {
inline constexpr std::string_view kBadFrame = "bad-frame";            // the peer's call could not be read
inline constexpr std::string_view kBadValue = "bad-value";            // a value cannot be put on the wire
inline constexpr std::string_view kChannelClosed = "channel-closed";  // the connection ended first
inline constexpr std::string_view kNotConnected = "not-connected";    // nobody on the other side
inline constexpr std::string_view kUnimplemented = "unimplemented";   // no handler for calls
inline constexpr std::string_view kError = "error";                   // the handler failed
}  // namespace channel_error

// One connection's worth of the channel protocol, over bytes only, so transports stay thin and the
// protocol can be tested without sockets: received bytes go in; bytes to send and a request to
// close the connection come out through callbacks.
//
// Incoming calls go to the handler and their replies are written when the handler completes.
// Outgoing calls wait for the reply with their id. A call whose bytes cannot be read but whose id
// can is answered with a "bad-frame" error; anything worse (bad length, unknown frame kind, a
// malformed reply) closes the connection, since the stream can no longer be trusted.
//
// Once closed, by the peer's bytes or by close(), it stays closed: pending calls fail, later bytes
// are ignored and new calls fail at once. Destroying it fails pending calls the same way.
class ChannelEndpoint {
 public:
  using WriteBytes = std::function<void(ChannelBytes bytes)>;
  using RequestClose = std::function<void()>;

  ChannelEndpoint(WriteBytes write, RequestClose requestClose);
  ~ChannelEndpoint();
  ChannelEndpoint(const ChannelEndpoint&) = delete;
  ChannelEndpoint& operator=(const ChannelEndpoint&) = delete;

  // Shared so that a call in progress keeps the handler (and a coroutine lambda's captures) alive
  // after the handler is replaced.
  void setCallHandler(std::shared_ptr<const HostChannel::CallHandler> handler);

  void receive(std::span<const std::uint8_t> bytes);

  // Never throws itself; the task throws PlatformException as HostChannel::invokeMethod does.
  QCoro::Task<ChannelValue> call(std::string method, ChannelValue argument);

  // The connection is gone (or must go): fails pending calls with "channel-closed".
  void close();

  bool isOpen() const { return link_ != nullptr; }
  std::size_t pendingCallCount() const { return pending_.size(); }

 private:
  struct Link;

  void handlePayload(const ChannelBytes& payload);
  void handleReply(ReplyFrame reply);
  void dispatch(CallFrame call);
  // Runs detached with its own copies, so the endpoint may go away while the handler works.
  static QCoro::Task<void> answer(std::weak_ptr<Link> link, std::shared_ptr<const HostChannel::CallHandler> handler,
                                  CallFrame call);
  void replyBadFrame(std::uint32_t id, const std::string& reason);
  void closeForBadStream();
  std::uint32_t nextCallId();

  // Writes for this connection; replies of handlers that finish after the connection closed find
  // it gone and are dropped.
  std::shared_ptr<Link> link_;
  RequestClose requestClose_;
  std::shared_ptr<const HostChannel::CallHandler> handler_;
  FrameSplitter splitter_;
  std::map<std::uint32_t, std::shared_ptr<PendingReply>> pending_;
  std::uint32_t lastCallId_ = 0;
  // Lets receive() notice that a callback it ran destroyed this endpoint.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zolt
