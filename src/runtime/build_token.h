#pragma once

#include <cstdint>
#include <exception>
#include <memory>

namespace zolt {

class ElementBase;

// Thrown by BuildToken::throwIfAbandoned. The runtime drops it silently: an abandoned build stores
// nothing and nothing reaches the event loop.
class BuildAbandoned : public std::exception {
 public:
  const char* what() const noexcept override { return "Build abandoned"; }
};

// Taken in the synchronous part of a build (Ref::buildToken), asked after any co_await: whether
// this is still the current build of a live cell. It holds nothing alive, so a coroutine that
// checks it before touching its cell never touches freed memory.
class BuildToken {
 public:
  BuildToken() = default;
  BuildToken(std::weak_ptr<const ElementBase> element, std::uint64_t generation)
      : element_(std::move(element)), generation_(generation) {}

  // The cell is alive and has not started another build since the token was taken.
  bool current() const;
  // The cell is alive (a newer build may be running).
  bool alive() const;
  // Ends an abandoned build: the runtime drops its result.
  void throwIfAbandoned() const {
    if (!current()) throw BuildAbandoned();
  }

 private:
  std::weak_ptr<const ElementBase> element_;
  std::uint64_t generation_ = 0;
};

}  // namespace zolt
