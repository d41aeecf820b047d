#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/http_client.h"
#include "support/fake_http_transport.h"
#include "support/module_fixture.h"

namespace zolt {

// The backend's answer of success around a result (a JSON text).
inline std::string envelope(const std::string& result) { return R"({"success":true,"result":)" + result + "}"; }

// Made before the container, so the container can be given the fake.
struct FakeBackend {
  std::shared_ptr<FakeHttpTransport> http = std::make_shared<FakeHttpTransport>();
};

// A module container whose backend is a FakeHttpTransport at "http://backend", configured with
// the key "k" and the user "u" (or the given configuration), as repository and controller tests
// need it.
struct BackendFixture : FakeBackend, ModuleFixture {
  explicit BackendFixture(const std::string& config = R"({"apiKey":"k","userId":"u","apiBaseUrl":"http://backend"})",
                          std::vector<Override> extra = {})
      : ModuleFixture(withFakeBackend(std::move(extra))) {
    configure(config);
  }

  // Answers requests of this method and URL with a JSON body.
  void reply(const std::string& method, const std::string& url, int status, const std::string& body,
             FakeHttpTransport::Delivery delivery = FakeHttpTransport::Delivery::now) {
    http->respond(FakeHttpTransport::exactly(method, url), FakeHttpTransport::json(status, body), delivery);
  }
  // Answers every request with a JSON body.
  void replyToAny(int status, const std::string& body) {
    http->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(status, body));
  }
  const HttpRequest& lastRequest() const { return http->requests().back(); }

 private:
  std::vector<Override> withFakeBackend(std::vector<Override> extra) {
    extra.push_back(httpTransport.overrideWithValue(std::shared_ptr<HttpTransport>(http)));
    return extra;
  }
};

}  // namespace zolt
