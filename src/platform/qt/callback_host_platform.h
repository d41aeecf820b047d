#pragma once

#include <functional>

#include "platform/host_platform.h"

namespace zolt {

// Closing the view is the host's business: the embedding layer forwards the request to it.
class CallbackHostPlatform final : public HostPlatform {
 public:
  explicit CallbackHostPlatform(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
  void closeView() override {
    if (onClose_) onClose_();
  }

 private:
  std::function<void()> onClose_;
};

}  // namespace zolt
