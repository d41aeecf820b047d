#include "platform/pending_reply.h"

#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

namespace zolt {

void PendingReply::succeed(ChannelValue value) { complete(std::move(value)); }

void PendingReply::fail(PlatformException error) { complete(std::move(error)); }

namespace {

// Resumes the caller when the event loop runs it, or when it is dropped without running: an event
// loop that has ended (the app tearing down after a channel closed) drops what was posted to it,
// and a caller never resumed would never be freed, nor anything its coroutine holds.
class PostedResume {
 public:
  explicit PostedResume(std::coroutine_handle<> waiter) : waiter_(waiter) {}
  PostedResume(const PostedResume&) = delete;
  PostedResume& operator=(const PostedResume&) = delete;
  ~PostedResume() { run(); }

  void run() {
    if (const auto waiter = std::exchange(waiter_, {})) waiter.resume();
  }

 private:
  std::coroutine_handle<> waiter_;
};

}  // namespace

void PendingReply::complete(std::variant<ChannelValue, PlatformException> outcome) {
  if (outcome_) return;
  outcome_ = std::move(outcome);
  if (!waiter_) return;
  const auto waiter = std::exchange(waiter_, {});
  // A suspended QCoro coroutine is only freed once it has run to its end, so the handle stays
  // valid until the posted resume runs.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [resume = std::make_shared<PostedResume>(waiter)] { resume->run(); }, Qt::QueuedConnection);
  } else {
    waiter.resume();  // no event loop to defer to (tear-down)
  }
}

ChannelValue PendingReply::take() {
  if (auto* error = std::get_if<PlatformException>(&*outcome_)) throw *error;
  return std::get<ChannelValue>(std::move(*outcome_));
}

}  // namespace zolt
