#pragma once

namespace zolt {

// The hosting platform's side of the module's view.
class HostPlatform {
 public:
  virtual ~HostPlatform() = default;
  // Asks the host to close the module's view (the platform's request to pop its navigator).
  virtual void closeView() = 0;
};

}  // namespace zolt
