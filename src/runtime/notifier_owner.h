#pragma once

namespace zolt {

// An element that keeps a notifier object (the cell's operations).
template <typename N>
class NotifierOwner {
 public:
  virtual ~NotifierOwner() = default;
  virtual N& notifier() = 0;
};

}  // namespace zolt
