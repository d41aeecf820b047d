#include "platform/pending_reply.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zolt {

void PendingReply::succeed(ChannelValue value) { complete(std::move(value)); }

void PendingReply::fail(PlatformException error) { complete(std::move(error)); }

void PendingReply::complete(std::variant<ChannelValue, PlatformException> outcome) {
  if (outcome_) return;
  outcome_ = std::move(outcome);
  if (!waiter_) return;
  const auto waiter = std::exchange(waiter_, {});
  // A suspended QCoro coroutine is only freed once it has run to its end, so the handle stays
  // valid until the posted resume runs.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
  } else {
    waiter.resume();  // no event loop to defer to (tear-down)
  }
}

ChannelValue PendingReply::take() {
  if (auto* error = std::get_if<PlatformException>(&*outcome_)) throw *error;
  return std::get<ChannelValue>(std::move(*outcome_));
}

}  // namespace zolt
