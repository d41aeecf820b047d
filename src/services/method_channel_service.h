#pragma once

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "platform/host_channel.h"
#include "runtime/cells.h"
#include "services/platform_cells.h"

namespace zolt {

// Receives the host's configuration ("getResult") and sends the usage report ("receiveResult").
class MethodChannelService : public std::enable_shared_from_this<MethodChannelService> {
 public:
  MethodChannelService(Ref& ref, std::shared_ptr<HostChannel> channel) : ref_(ref), channel_(std::move(channel)) {}
  ~MethodChannelService();

  // Registers _receiveFromHost as the handler of the host's calls; a failure is ignored.
  void initChannel();
  // Handles one call from the host. A malformed "getResult" fails the call (an error reply) and
  // leaves the configuration as it was; any other method changes nothing.
  QCoro::Task<ChannelValue> _receiveFromHost(std::string method, ChannelValue argument);
  // Calls "receiveResult" with data; the reply and any failure are ignored.
  QCoro::Task<void> sendData(std::string data);

 private:
  Ref& ref_;
  std::shared_ptr<HostChannel> channel_;
};

// Lives as long as the module: the channel keeps calling the handler it registered, and leaving
// the module sends through the same service.
inline const ComputedCell<std::shared_ptr<MethodChannelService>> invokeMethodChannel{
    [](Ref& ref) {
      auto service = std::make_shared<MethodChannelService>(ref, ref.read(hostChannel));
      service->initChannel();
      return service;
    },
    Lifetime::keepAlive};

}  // namespace zolt
