#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zolt {

// One value carried by the host channel: what the method-call codec can put on the wire.
class ChannelValue {
 public:
  enum class Type { Null, Bool, Int, Double, String, List, Map };

  using List = std::vector<ChannelValue>;
  // Ordered key/value pairs; keys may be any value and the order is kept as sent.
  using Map = std::vector<std::pair<ChannelValue, ChannelValue>>;

  ChannelValue() = default;  // null

  static ChannelValue null() { return {}; }
  static ChannelValue boolean(bool value) { return ChannelValue(Storage(value)); }
  static ChannelValue integer(std::int64_t value) { return ChannelValue(Storage(value)); }
  static ChannelValue real(double value) { return ChannelValue(Storage(value)); }
  static ChannelValue string(std::string value) { return ChannelValue(Storage(std::move(value))); }
  static ChannelValue list(List items) { return ChannelValue(Storage(std::move(items))); }
  static ChannelValue map(Map entries) { return ChannelValue(Storage(std::move(entries))); }

  Type type() const { return static_cast<Type>(value_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isDouble() const { return type() == Type::Double; }
  bool isString() const { return type() == Type::String; }
  bool isList() const { return type() == Type::List; }
  bool isMap() const { return type() == Type::Map; }

  // Typed reads; each throws std::invalid_argument naming both types when the value has another
  // type (deliberately not a PlatformException: reading a wrong argument is the reader's fault).
  bool asBool() const;
  std::int64_t asInt() const;
  double asDouble() const;
  const std::string& asString() const;
  const List& asList() const;
  const Map& asMap() const;

  // Structural: same type and equal contents; lists and map entries compare in order, doubles by
  // their own == (so NaN differs from itself and 0.0 equals -0.0).
  bool operator==(const ChannelValue& other) const = default;

 private:
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map>;

  explicit ChannelValue(Storage value) : value_(std::move(value)) {}

  template <typename T>
  const T& get(Type expected) const;

  Storage value_;
};

std::string_view typeName(ChannelValue::Type type);

// A readable JSON-like form, for test failures and error texts.
std::ostream& operator<<(std::ostream& out, const ChannelValue& value);

}  // namespace zolt
