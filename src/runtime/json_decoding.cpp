/*
 * Parses JSON text and walks the result for the typed decoders, turning syntax errors and type
 * mismatches into DecodingError. Each at() returns a new reader that points into the same document
 * and carries a longer path, so the document must outlive its readers and fail() can say where the
 * mismatch lies.
 */
#include "runtime/json_decoding.h"

namespace zolt {

Json parseJson(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // Only the position: the parser's own message quotes the input, which may hold a secret.
    throw DecodingError("Invalid JSON at byte " + std::to_string(e.byte));
  }
}

std::string describeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::string: return "string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    // The number is included so that 5.0 where an integer is expected reads "found real 5.0".
    case Json::value_t::number_float: return "real " + value.dump();
    case Json::value_t::array: return "array";
    case Json::value_t::object: return "object";
    default: return "unsupported value";
  }
}

bool JsonReader::has(std::string_view key) const {
  if (!value_->is_object()) return false;
  const auto it = value_->find(key);
  return it != value_->end() && !it->is_null();
}

JsonReader JsonReader::at(std::string_view key) const {
  requireType(value_->is_object(), "object");
  // Static because the returned reader keeps only a pointer to its value.
  static const Json kNull;
  const auto it = value_->find(key);
  std::string path = path_ + "." + std::string(key);
  if (it == value_->end()) return JsonReader(kNull, std::move(path));
  return JsonReader(*it, std::move(path));
}

JsonReader JsonReader::at(std::size_t index) const {
  requireType(value_->is_array(), "array");
  // The caller keeps index below the array's size, as listOf does.
  return JsonReader((*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

void JsonReader::fail(std::string_view expected, std::string_view found) const {
  throw DecodingError("Expected " + std::string(expected) + " at " + path_ + ", found " + std::string(found));
}

}  // namespace zolt
