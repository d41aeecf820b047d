#include "platform/qt/qt_http_transport.h"

#include <algorithm>
#include <coroutine>
#include <optional>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "runtime/exception.h"

namespace zolt {

namespace qt_http_detail {

// One request in flight, shared by the transport (until the reply finishes or the transport
// goes) and by the coroutine waiting for it.
struct Exchange {
  std::string description;  // method and URL without query or user info, for failure messages
  std::optional<HttpResponse> response;
  std::string failure;
  bool finished = false;
  bool timedOut = false;
  std::coroutine_handle<> waiter;
  QMetaObject::Connection onFinished;
};

}  // namespace qt_http_detail

namespace {

using qt_http_detail::Exchange;

// The waiter resumes on a later turn of the event loop, not inside the reply's signal: code after
// the request may destroy the transport, and with it the reply that would still be emitting.
void complete(const std::shared_ptr<Exchange>& exchange) {
  exchange->finished = true;
  if (!exchange->waiter) return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exchange] { std::exchange(exchange->waiter, nullptr).resume(); },
      Qt::QueuedConnection);
}

struct ExchangeAwaiter {
  std::shared_ptr<Exchange> exchange;

  bool await_ready() const noexcept { return exchange->finished; }
  void await_suspend(std::coroutine_handle<> waiter) { exchange->waiter = waiter; }
  HttpResponse await_resume() {
    if (!exchange->response) throw Exception(exchange->failure);
    return std::move(*exchange->response);
  }
};

// Owns only the exchange, so it never touches the transport after suspending.
QCoro::Task<HttpResponse> awaitExchange(std::shared_ptr<Exchange> exchange) {
  ExchangeAwaiter awaiter{std::move(exchange)};  // named: g++ 12 destroys a temporary awaiter twice
  co_return co_await awaiter;
}

std::string text(const QByteArray& bytes) { return bytes.toStdString(); }
QByteArray bytes(const std::string& text) { return QByteArray::fromStdString(text); }

void readReply(Exchange& exchange, QNetworkReply& reply, std::chrono::milliseconds inactivityTimeout) {
  if (exchange.timedOut) {
    exchange.failure =
        exchange.description + " failed: nothing arrived for " + std::to_string(inactivityTimeout.count()) + " ms";
    return;
  }
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Network and proxy errors (below the content range) leave any response incomplete; the errors
  // above it are HTTP statuses that arrived whole.
  const QNetworkReply::NetworkError error = reply.error();
  const bool transportFailed = error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
  if (!status.isValid() || transportFailed) {
    exchange.failure = exchange.description + " failed: " + reply.errorString().toStdString();
    return;
  }
  HttpResponse response{status.toInt(), {}, text(reply.readAll())};
  for (const auto& [name, value] : reply.rawHeaderPairs()) response.headers.emplace_back(text(name), text(value));
  exchange.response = std::move(response);
}

}  // namespace

QtHttpTransport::QtHttpTransport(std::chrono::milliseconds inactivityTimeout)
    : inactivityTimeout_(inactivityTimeout) {}

QtHttpTransport::~QtHttpTransport() {
  for (const auto& exchange : std::exchange(inFlight_, {})) {
    QObject::disconnect(exchange->onFinished);
    exchange->failure = exchange->description + " failed: the request was cancelled";
    complete(exchange);
  }
  // The manager goes next and takes the unfinished replies, and their connections, with it.
}

QCoro::Task<HttpResponse> QtHttpTransport::send(HttpRequest request) {
  const QUrl url = QUrl::fromEncoded(bytes(request.url), QUrl::StrictMode);
  auto exchange = std::make_shared<Exchange>();
  exchange->description = request.method + " " + url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();

  QNetworkRequest qtRequest(url);
  qtRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  qtRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  qtRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  for (const auto& [name, value] : request.headers) qtRequest.setRawHeader(bytes(name), bytes(value));

  const QByteArray verb = bytes(request.method);
  // Made with the first request: making it costs the module's start almost a millisecond, and
  // the first page may need no network at all.
  if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
  QNetworkReply* reply = request.body ? manager_->sendCustomRequest(qtRequest, verb, bytes(*request.body))
                                      : manager_->sendCustomRequest(qtRequest, verb);
  inFlight_.push_back(exchange);
  auto settle = [this, exchange, reply] {
    if (exchange->finished) return;
    QObject::disconnect(exchange->onFinished);
    std::erase(inFlight_, exchange);
    readReply(*exchange, *reply, inactivityTimeout_);
    reply->deleteLater();
    complete(exchange);
  };
  // The reply belongs to the manager, which the transport owns: the slot cannot outlive `this`.
  exchange->onFinished = QObject::connect(reply, &QNetworkReply::finished, reply, settle);
  if (reply->isFinished()) {
    settle();
    return awaitExchange(std::move(exchange));
  }
  // Restarted by every byte that moves either way; aborting finishes the reply at once, through settle.
  auto* idle = new QTimer(reply);
  idle->setSingleShot(true);
  idle->setInterval(inactivityTimeout_);
  QObject::connect(idle, &QTimer::timeout, reply, [exchange, reply] {
    if (exchange->finished) return;
    exchange->timedOut = true;
    reply->abort();
  });
  const auto restart = [idle] { idle->start(); };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, idle, restart);
  QObject::connect(reply, &QNetworkReply::downloadProgress, idle, restart);
  QObject::connect(reply, &QNetworkReply::uploadProgress, idle, restart);
  QObject::connect(reply, &QNetworkReply::finished, idle, &QTimer::stop);
  idle->start();
  return awaitExchange(std::move(exchange));
}

}  // namespace zolt
