#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace zolt {

class ChannelValue;

// zolt-host speaks JSON lines on stdout: one per script step, received report or close request.
void printLine(const nlohmann::ordered_json& line);
// One line already written as JSON.
void printText(const std::string& line);

// A channel value as JSON (maps with text keys become objects).
nlohmann::ordered_json toJson(const ChannelValue& value);

}  // namespace zolt
