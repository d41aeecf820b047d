/*
 * Sends a request through Qt's network classes and runs a local event loop until the reply
 * finishes, so that tests get a plain blocking call. Both public functions go through send(),
 * which adds the key and content type and parses the answer. A QCoreApplication must exist.
 */
#include "support/loopback_http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zolt {

namespace {
nlohmann::json send(const std::string& method, const std::string& url, const std::string& apiKey,
                    const std::string& body) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setRawHeader("authorization", QByteArray::fromStdString("Apikey " + apiKey));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  QNetworkReply* reply =
      method == "POST" ? network.post(request, QByteArray::fromStdString(body)) : network.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Ends the wait after 10 seconds; what has arrived by then is parsed. With the loop as context,
  // the timer cannot fire after the loop is gone.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  const auto text = reply->readAll().toStdString();
  reply->deleteLater();
  // An empty or non-JSON answer gives a discarded value, not an exception; test it with
  // is_discarded().
  return nlohmann::json::parse(text, nullptr, false);
}
}  // namespace

nlohmann::json loopbackGet(const std::string& url, const std::string& apiKey) { return send("GET", url, apiKey, {}); }

nlohmann::json loopbackPost(const std::string& url, const nlohmann::json& body, const std::string& apiKey) {
  return send("POST", url, apiKey, body.dump());
}

}  // namespace zolt
