#pragma once

#include "runtime/build_token.h"
#include "runtime/cell_handle.h"

namespace zolt {

class Container;

// What an async build may still do after a co_await (Ref::late(), taken before it): every call
// first ends an abandoned build (BuildAbandoned, which the runtime drops), so the build never
// reaches a container or cell that is gone, and never acts for a build that was superseded.
class LateRef {
 public:
  LateRef(BuildToken token, Container& container) : token_(std::move(token)), container_(&container) {}

  const BuildToken& token() const { return token_; }
  template <typename V>
  void invalidate(const CellHandle<V>& cell) const;

 private:
  BuildToken token_;
  Container* container_;
};

}  // namespace zolt
