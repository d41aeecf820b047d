#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace zolt {

// Blocking loopback requests for tests that set up a dev backend (faults, fixture reads).
nlohmann::json loopbackGet(const std::string& url, const std::string& apiKey = "devkey");
nlohmann::json loopbackPost(const std::string& url, const nlohmann::json& body, const std::string& apiKey = "devkey");

}  // namespace zolt
