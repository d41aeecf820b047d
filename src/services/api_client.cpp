#include "services/api_client.h"

#include "persistence/module_keys_manager.h"

namespace zolt {

HttpClient ApiClient::init() const {
  const ModuleKeys keys = ref_.read(moduleKeysManager);
  return HttpClient(keys.apiBaseUrl, {{"authorization", "Apikey " + keys.apiKey}}, ref_.read(httpTransport));
}

HttpClient httpClientForRequest(Ref& ref) {
  ref.invalidate(httpClient);
  return ref.read(httpClient);
}

}  // namespace zolt
