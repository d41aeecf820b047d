#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zolt {

// What any usage report the host receives must satisfy, whatever the user did: the five counts,
// none negative; no assessment counted as started (no operation of the module counts one, so the
// report says 0 even after submissions); no more workouts completed than started.
// Returns what is wrong, or nullopt.
std::optional<std::string> usageReportProblem(const nlohmann::ordered_json& report);

}  // namespace zolt
