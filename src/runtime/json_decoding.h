#pragma once

// Strict JSON reading for the wire records. Every failure is a DecodingError whose message names
// the JSON path and the mismatch, e.g. "Expected integer at $.result[2].score, found 5.0".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/exception.h"

namespace zolt {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class DecodingError : public Exception {
 public:
  using Exception::Exception;
};

// Parses text as JSON; a syntax error becomes a DecodingError.
Json parseJson(std::string_view text);

// What a JSON value is, for error messages: "string", "integer", "5.0", "null", ...
std::string describeJson(const Json& value);

class JsonReader;

namespace json_detail {
template <typename T>
struct Decoder;
}

// A position in a JSON document: the value and the path that leads to it.
class JsonReader {
 public:
  JsonReader(const Json& value, std::string path = "$") : value_(&value), path_(std::move(path)) {}

  const Json& value() const { return *value_; }
  const std::string& path() const { return path_; }

  // This value as T (bool, std::int64_t, int, double, std::string, Json, or a record type with a
  // static fromJson(const JsonReader&)).
  template <typename T>
  T as() const {
    return json_detail::Decoder<T>::decode(*this);
  }

  bool isObject() const { return value_->is_object(); }
  bool has(std::string_view key) const;       // present and not null
  JsonReader at(std::string_view key) const;  // must be an object; a missing key reads as null
  JsonReader at(std::size_t index) const;

  // A required member: missing or null is an error.
  template <typename T>
  T required(std::string_view key) const {
    const JsonReader member = at(key);
    if (member.value().is_null()) member.fail("a value", "nothing");
    return member.as<T>();
  }

  // An optional member: missing or null gives the fallback.
  template <typename T>
  T optional(std::string_view key, T fallback) const {
    const JsonReader member = at(key);
    if (member.value().is_null()) return fallback;
    return member.as<T>();
  }

  template <typename T>
  std::optional<T> optional(std::string_view key) const {
    const JsonReader member = at(key);
    if (member.value().is_null()) return std::nullopt;
    return member.as<T>();
  }

  // Each element of this array read as T, in order.
  template <typename T>
  std::vector<T> listOf() const {
    requireType(value_->is_array(), "array");
    std::vector<T> out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) out.push_back(at(i).as<T>());
    return out;
  }

  template <typename T>
  std::vector<T> requiredList(std::string_view key) const {
    const JsonReader member = at(key);
    if (member.value().is_null()) member.fail("array", "nothing");
    return member.listOf<T>();
  }

  template <typename T>
  std::vector<T> optionalList(std::string_view key) const {
    const JsonReader member = at(key);
    if (member.value().is_null()) return {};
    return member.listOf<T>();
  }

  [[noreturn]] void fail(std::string_view expected, std::string_view found) const;
  [[noreturn]] void fail(std::string_view expected) const { fail(expected, describeJson(*value_)); }
  void requireType(bool ok, std::string_view expected) const {
    if (!ok) fail(expected);
  }

 private:
  const Json* value_;
  std::string path_;
};

namespace json_detail {

template <typename T>
struct Decoder {
  static T decode(const JsonReader& reader) { return T::fromJson(reader); }
};

template <>
struct Decoder<bool> {
  static bool decode(const JsonReader& r) {
    r.requireType(r.value().is_boolean(), "boolean");
    return r.value().get<bool>();
  }
};

// Integers reject 5.0 and booleans: the wire tells integers from reals.
template <>
struct Decoder<std::int64_t> {
  static std::int64_t decode(const JsonReader& r) {
    r.requireType(r.value().is_number_integer(), "integer");
    if (r.value().is_number_unsigned() && r.value().get<std::uint64_t>() > INT64_MAX) r.fail("64-bit integer");
    return r.value().get<std::int64_t>();
  }
};

template <>
struct Decoder<int> {
  static int decode(const JsonReader& r) {
    const std::int64_t v = Decoder<std::int64_t>::decode(r);
    if (v < INT32_MIN || v > INT32_MAX) r.fail("32-bit integer");
    return static_cast<int>(v);
  }
};

template <>
struct Decoder<double> {
  static double decode(const JsonReader& r) {
    r.requireType(r.value().is_number(), "number");
    return r.value().get<double>();
  }
};

template <>
struct Decoder<std::string> {
  static std::string decode(const JsonReader& r) {
    r.requireType(r.value().is_string(), "string");
    return r.value().get<std::string>();
  }
};

template <>
struct Decoder<Json> {
  static Json decode(const JsonReader& r) { return r.value(); }
};

}  // namespace json_detail

}  // namespace zolt
