/*
 * Converts channel values to JSON recursively and writes JSON to stdout one line at a time, with
 * printLine handing its text to printText.
 */
#include "host_output.h"

#include <cstdio>

#include "platform/channel_value.h"

namespace zolt {

void printLine(const nlohmann::ordered_json& line) {
  // Indent -1 keeps the value on one line; replace turns invalid UTF-8 into U+FFFD, where the
  // default handler would throw.
  printText(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void printText(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  // A piped stdout is normally block-buffered, so without this a reader would get lines late.
  std::fflush(stdout);
}

nlohmann::ordered_json toJson(const ChannelValue& value) {
  switch (value.type()) {
    case ChannelValue::Type::Null: return nullptr;
    case ChannelValue::Type::Bool: return value.asBool();
    case ChannelValue::Type::Int: return value.asInt();
    case ChannelValue::Type::Double: return value.asDouble();
    case ChannelValue::Type::String: return value.asString();
    case ChannelValue::Type::List: {
      auto list = nlohmann::ordered_json::array();
      for (const auto& item : value.asList()) list.push_back(toJson(item));
      return list;
    }
    case ChannelValue::Type::Map: {
      auto map = nlohmann::ordered_json::object();
      for (const auto& [key, item] : value.asMap()) {
        // Integer key 7 becomes "7"; a text key "7" would share that member, the later entry
        // winning.
        map[key.isString() ? key.asString() : toJson(key).dump()] = toJson(item);
      }
      return map;
    }
  }
  return nullptr;
}

}  // namespace zolt
