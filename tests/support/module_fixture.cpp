/*
 * Passes a configuration to the module over the fake host channel and returns the answer.
 */
#include "support/module_fixture.h"

#include "services/method_channel_service.h"

namespace zolt {

ChannelValue ModuleFixture::configure(const std::string& json) {
  // Read for its effect, before the call; the result is dropped.
  container.read(invokeMethodChannel);
  return channel->call("getResult", ChannelValue::string(json));
}

}  // namespace zolt
