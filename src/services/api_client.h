#pragma once

#include "runtime/cells.h"
#include "services/http_client.h"

namespace zolt {

// Makes the backend client from the host's configuration as it is at that moment.
class ApiClient {
 public:
  explicit ApiClient(Ref& ref) : ref_(ref) {}

  // Base URL and "authorization: Apikey <key>" are read, not watched: a client keeps the
  // configuration it was made with.
  HttpClient init() const;

 private:
  Ref& ref_;
};

// The configured client; gone at the end of the turn in which nothing watches it.
inline const ComputedCell<HttpClient> httpClient{[](Ref& ref) { return ApiClient(ref).init(); }};

// The client for a request starting now. The cell reads rather than watches the configuration,
// so one still alive from earlier in this turn could hold an old key or base URL; dropping it
// first makes every request use the configuration current at its start.
HttpClient httpClientForRequest(Ref& ref);

}  // namespace zolt
