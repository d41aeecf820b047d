/*
 * Implements the checked reads of ChannelValue and its readable text form. The as...() methods go
 * through get(), which throws when the stored type differs. The output operator switches on the
 * type before using them, so its reads match, and it calls itself for list items and for map keys
 * and values.
 */
#include "platform/channel_value.h"

#include <charconv>
#include <iomanip>
#include <ostream>
#include <stdexcept>

namespace zolt {

std::string_view typeName(ChannelValue::Type type) {
  switch (type) {
    case ChannelValue::Type::Null: return "null";
    case ChannelValue::Type::Bool: return "bool";
    case ChannelValue::Type::Int: return "int";
    case ChannelValue::Type::Double: return "double";
    case ChannelValue::Type::String: return "string";
    case ChannelValue::Type::List: return "list";
    case ChannelValue::Type::Map: return "map";
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // when a new type lacks a case.
  return "unknown";
}

// T decides what is read, while expected only names it in the error, so callers must pass a
// matching pair. asInt() on a string throws "Expected a int value, found string".
template <typename T>
const T& ChannelValue::get(Type expected) const {
  if (const T* value = std::get_if<T>(&value_)) return *value;
  throw std::invalid_argument("Expected a " + std::string(typeName(expected)) + " value, found " +
                              std::string(typeName(type())));
}

bool ChannelValue::asBool() const { return get<bool>(Type::Bool); }
std::int64_t ChannelValue::asInt() const { return get<std::int64_t>(Type::Int); }
double ChannelValue::asDouble() const { return get<double>(Type::Double); }
const std::string& ChannelValue::asString() const { return get<std::string>(Type::String); }
const ChannelValue::List& ChannelValue::asList() const { return get<List>(Type::List); }
const ChannelValue::Map& ChannelValue::asMap() const { return get<Map>(Type::Map); }

namespace {

void writeQuoted(std::ostream& out, const std::string& text) {
  out << '"';
  // Unsigned, so that bytes from 0x80 up are not negative and mistaken for control characters;
  // UTF-8 text passes through unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c < 0x20) {
      out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << int(c) << std::dec;
    } else {
      out << c;
    }
  }
  out << '"';
}

// Shortest exact form, always with a point or exponent so that 2.0 does not read as the int 2.
void writeDouble(std::ostream& out, double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
  out << digits;
  // The letters cover exponents, "nan" and "inf", which must not get a suffix: 2.0 is first
  // written as "2" and becomes "2.0", while 1e+30 stays as it is.
  if (digits.find_first_of(".eni") == std::string_view::npos) out << ".0";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ChannelValue& value) {
  switch (value.type()) {
    case ChannelValue::Type::Null: return out << "null";
    case ChannelValue::Type::Bool: return out << (value.asBool() ? "true" : "false");
    case ChannelValue::Type::Int: return out << value.asInt();
    case ChannelValue::Type::Double: writeDouble(out, value.asDouble()); return out;
    case ChannelValue::Type::String: writeQuoted(out, value.asString()); return out;
    case ChannelValue::Type::List: {
      out << '[';
      const char* separator = "";
      // exchange() yields the empty string for the first item and ", " from then on, so 1 and 2.0
      // print as [1, 2.0].
      for (const ChannelValue& item : value.asList()) out << std::exchange(separator, ", ") << item;
      return out << ']';
    }
    case ChannelValue::Type::Map: {
      out << '{';
      const char* separator = "";
      for (const auto& [key, item] : value.asMap()) {
        out << std::exchange(separator, ", ") << key << ": " << item;
      }
      return out << '}';
    }
  }
  return out;
}

}  // namespace zolt
