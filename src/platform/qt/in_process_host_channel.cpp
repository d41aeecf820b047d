/*
 * Joins two endpoints back to back: bytes one of them sends are queued on the application's event
 * loop and fed to the other's receive(). Each channel owns its own side and reaches the other only
 * weakly, so a queued message or close whose target has gone is dropped. A close takes the same
 * queue as the bytes, which keeps it behind those sent earlier.
 */
#include "platform/qt/in_process_host_channel.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/channel_endpoint.h"

namespace zolt {

struct InProcessHostChannel::Side {
  // Weak, since two sides owning each other would never be freed.
  std::weak_ptr<Side> peer;
  std::unique_ptr<ChannelEndpoint> endpoint;
};

namespace {

template <typename Function>
void postToEventLoop(Function function) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(function), Qt::QueuedConnection);
}

template <typename Side>
void closeLater(std::weak_ptr<Side> side) {
  postToEventLoop([side = std::move(side)] {
    if (const auto open = side.lock()) open->endpoint->close();
  });
}

}  // namespace

InProcessHostChannel::Pair InProcessHostChannel::createPair() {
  auto makeSide = [] {
    auto side = std::make_shared<Side>();
    // The side owns the endpoint that stores these callbacks, so a strong capture would be a
    // cycle.
    const std::weak_ptr<Side> self = side;
    side->endpoint = std::make_unique<ChannelEndpoint>(
        [self](ChannelBytes bytes) {
          // The receiver is looked up now but reached later; the sender may be gone by then.
          const auto sender = self.lock();
          if (!sender) return;
          postToEventLoop([peer = sender->peer, bytes = std::move(bytes)] {
            // The locked pointer keeps the receiver alive through receive(), even if its channel
            // is destroyed meanwhile.
            if (const auto receiver = peer.lock()) receiver->endpoint->receive(bytes);
          });
        },
        [self] {
          if (const auto sender = self.lock()) closeLater(sender->peer);
        });
    return side;
  };
  auto host = makeSide();
  auto module = makeSide();
  host->peer = module;
  module->peer = host;
  return Pair{std::unique_ptr<InProcessHostChannel>(new InProcessHostChannel(std::move(host))),
              std::unique_ptr<InProcessHostChannel>(new InProcessHostChannel(std::move(module)))};
}

InProcessHostChannel::InProcessHostChannel(std::shared_ptr<Side> side) : side_(std::move(side)) {}

InProcessHostChannel::~InProcessHostChannel() { closeLater(side_->peer); }

void InProcessHostChannel::setMethodCallHandler(CallHandler handler) {
  side_->endpoint->setCallHandler(std::make_shared<const CallHandler>(std::move(handler)));
}

QCoro::Task<ChannelValue> InProcessHostChannel::invokeMethod(std::string method, ChannelValue argument) {
  return side_->endpoint->call(std::move(method), std::move(argument));
}

}  // namespace zolt
