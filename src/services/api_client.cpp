/*
 * Gives each client copies of the address and key, sharing one transport.
 */
#include "services/api_client.h"

namespace zolt {

HttpClient ApiClient::init() const {
  return HttpClient(apiBaseUrl, {{"authorization", "Apikey " + apiKey}}, transport);
}

}  // namespace zolt
