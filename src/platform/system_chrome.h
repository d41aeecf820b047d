#pragma once

namespace zolt {

// Orientation and status bar of the window the module fills.
class SystemChrome {
 public:
  virtual ~SystemChrome() = default;
  virtual void setPortraitUpOnly() = 0;
  virtual void setTransparentStatusBar() = 0;
};

}  // namespace zolt
