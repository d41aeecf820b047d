#pragma once

#include <memory>
#include <string>

#include "persistence/module_keys_manager.h"
#include "runtime/cells.h"
#include "services/http_client.h"
#include "services/platform_cells.h"

namespace zolt {

// Makes the backend client from the host's base URL and key.
struct ApiClient {
  std::string apiBaseUrl;
  std::string apiKey;
  std::shared_ptr<HttpTransport> transport;

  // "authorization: Apikey <key>" on every request.
  HttpClient init() const;
};

// The configured client. It watches the two configuration fields it is made from, so a new base
// URL or key from the host applies to the next request; repositories get it when they are made.
inline const ComputedCell<HttpClient> httpClient{[](Ref& ref) {
  return ApiClient{ref.watch(moduleKeysManager.select(&ModuleKeys::apiBaseUrl)),
                   ref.watch(moduleKeysManager.select(&ModuleKeys::apiKey)), ref.watch(httpTransport)}
      .init();
}};

}  // namespace zolt
