#pragma once

#include <nlohmann/json.hpp>

namespace zolt {

class ChannelValue;

// zolt-host speaks JSON lines on stdout: one per script step, received report or close request.
void printLine(const nlohmann::ordered_json& line);

// A channel value as JSON (maps with text keys become objects).
nlohmann::ordered_json toJson(const ChannelValue& value);

}  // namespace zolt
