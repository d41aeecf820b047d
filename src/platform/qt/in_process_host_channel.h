#pragma once

#include <memory>
#include <string>

#include "platform/host_channel.h"

namespace zolt {

// The two ends of a host channel within one process: the desktop host and the module, or a test
// and the module. Each message travels as the bytes the wire would carry, so both ends see
// exactly what a socket peer would see (a value the codec refuses fails as it would there), and
// arrives on a later turn of the event loop, never inside the call that sent it.
//
// Needs a QCoreApplication. Destroying one end fails the other end's pending calls; messages
// already sent still arrive, so a report sent just before leaving is not lost.
class InProcessHostChannel final : public HostChannel {
 public:
  struct Pair {
    std::unique_ptr<InProcessHostChannel> host;
    std::unique_ptr<InProcessHostChannel> module;
  };

  static Pair createPair();

  ~InProcessHostChannel() override;
  InProcessHostChannel(const InProcessHostChannel&) = delete;
  InProcessHostChannel& operator=(const InProcessHostChannel&) = delete;

  void setMethodCallHandler(CallHandler handler) override;
  QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue argument) override;

 private:
  struct Side;

  explicit InProcessHostChannel(std::shared_ptr<Side> side);

  std::shared_ptr<Side> side_;
};

}  // namespace zolt
