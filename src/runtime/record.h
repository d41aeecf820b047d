/*
 * Gives value types one hash and one text form, choosing at compile time the first branch that
 * fits the type. hashOf() and textOf() use the type's own hash() or toString() where there is one,
 * unwrap optionals and vectors by calling themselves, and fall back to the standard library.
 * hashFields() and recordText() run them over the fields in argument order. Values that are equal
 * must hash alike, or lookups in unordered containers miss them.
 */
#pragma once

// Small pieces shared by the value records: hashing over all fields and the text form
// "Name(field: value, other: value)".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zolt {

// Mixes value into seed. The seed's own shifted bits enter the sum, so order matters, and a value
// of 0 still changes a seed of 0. Unsigned arithmetic wraps on overflow.
inline void hashCombine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T>
std::size_t hashOf(const T& value);

template <typename T>
struct RecordHash {
  std::size_t operator()(const T& value) const { return value.hash(); }
};

namespace detail {
template <typename T>
concept HasMemberHash = requires(const T& t) {
  { t.hash() } -> std::convertible_to<std::size_t>;
};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

namespace detail {
// Agrees with JSON's ==: numbers compare by value across integer and real (1 == 1.0), objects
// compare as a whole (member order as the type keeps it).
template <typename Json>
std::size_t hashJson(const Json& value) {
  // The kind of value starts the seed, with the three number kinds folded into one: 1 stored as
  // integer, unsigned or real starts alike, as == demands.
  std::size_t seed = static_cast<std::size_t>(value.type() == Json::value_t::number_unsigned ||
                                                      value.type() == Json::value_t::number_float
                                                  ? Json::value_t::number_integer
                                                  : value.type());
  switch (value.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      // Numbers hash through double, so 1 and 1.0 agree. Large integers that round to the same
      // double merely collide. 0 and -0.0 are equal but differ in bits, hence the fixed 0.
      const double number = value.template get<double>();
      hashCombine(seed, number == 0 ? 0 : std::hash<double>{}(number));
      break;
    }
    case Json::value_t::string:
      hashCombine(seed, std::hash<std::string>{}(value.template get_ref<const std::string&>()));
      break;
    case Json::value_t::boolean:
      hashCombine(seed, value.template get<bool>() ? 1 : 2);
      break;
    case Json::value_t::array:
      for (const auto& element : value) hashCombine(seed, hashJson(element));
      break;
    case Json::value_t::object:
      // Plain JSON iterates by sorted key, so insertion order has no effect there; ordered JSON
      // iterates as inserted, so it does.
      for (const auto& [key, member] : value.items()) {
        hashCombine(seed, std::hash<std::string>{}(key));
        hashCombine(seed, hashJson(member));
      }
      break;
    default:
      // Null and the other remaining kinds hash their dumped text.
      hashCombine(seed, std::hash<std::string>{}(value.dump()));
      break;
  }
  return seed;
}
}  // namespace detail

template <typename T>
std::size_t hashOf(const T& value) {
  // Tested first, so a record nested in another record, optional or vector hashes by its own
  // hash().
  if constexpr (detail::HasMemberHash<T>) {
    return value.hash();
  } else if constexpr (detail::IsOptional<T>::value) {
    // Adding 1 keeps an optional holding a zero hash apart from an empty one: 0.0 gives 0 * 31 + 1
    // = 1, empty gives 0.
    return value ? hashOf(*value) * 31 + 1 : 0;
  } else if constexpr (detail::IsVector<T>::value) {
    // Starting from the size, an empty vector hashes to 0, and elements then mix in by position.
    std::size_t seed = value.size();
    for (const auto& element : value) hashCombine(seed, hashOf(element));
    return seed;
  } else if constexpr (std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>) {
    return detail::hashJson(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return value == 0 ? 0 : std::hash<T>{}(value);  // 0.0 == -0.0
  } else if constexpr (std::is_enum_v<T>) {
    return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
  } else {
    return std::hash<T>{}(value);
  }
}

template <typename... Fields>
std::size_t hashFields(const Fields&... fields) {
  // Starts from the field count; the fold below runs left to right, so swapping two fields
  // generally changes the hash.
  std::size_t seed = sizeof...(Fields);
  (hashCombine(seed, hashOf(fields)), ...);
  return seed;
}

// Text form of a field value, as a reader of the record's text form expects: texts as they are,
// absent optionals as "null", lists as "[a, b]", JSON as compact JSON.
template <typename T>
std::string textOf(const T& value);

namespace detail {
template <typename T>
concept HasMemberToString = requires(const T& t) {
  { t.toString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFreeToText = requires(const T& t) {
  { toText(t) } -> std::convertible_to<std::string>;
};
}  // namespace detail

template <typename T>
std::string textOf(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    // Must come before the last branch, where std::to_string would turn true into "1".
    return value ? "true" : "false";
  } else if constexpr (detail::HasMemberToString<T>) {
    return value.toString();
  } else if constexpr (detail::HasFreeToText<T>) {
    // Lets a type without toString(), such as an enum, supply its text through a free toText() in
    // its own namespace.
    return toText(value);
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? textOf(*value) : std::string("null");
  } else if constexpr (detail::IsVector<T>::value) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out += ", ";
      out += textOf(value[i]);
    }
    return out + "]";
  } else if constexpr (std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>) {
    return value.dump();
  } else if constexpr (std::is_floating_point_v<T>) {
    std::ostringstream out;
    // Default stream format keeps six significant digits: 72.123456 becomes "72.1235".
    out << value;
    std::string text = out.str();
    // A whole number gets ".0" to show it is real: 2.0 prints as "2" and becomes "2.0", while
    // "1e+06" already has an exponent and stays.
    if (text.find_first_of(".eE") == std::string::npos && text != "inf" && text != "-inf" && text != "nan")
      text += ".0";
    return text;
  } else {
    return std::to_string(value);
  }
}

// recordText("UsageData", "assessmentsStarted", 0, "workoutsCompleted", 1)
//   -> "UsageData(assessmentsStarted: 0, workoutsCompleted: 1)"
inline void appendRecordFields(std::string&, bool) {}

// Each step takes one name and its value, then recurses on the rest until the empty overload above
// ends it. A name without a value does not compile.
template <typename V, typename... Rest>
void appendRecordFields(std::string& out, bool first, std::string_view name, const V& value, const Rest&... rest) {
  if (!first) out += ", ";
  out += name;
  out += ": ";
  out += textOf(value);
  appendRecordFields(out, false, rest...);
}

template <typename... NamesAndValues>
std::string recordText(std::string_view recordName, const NamesAndValues&... namesAndValues) {
  std::string out(recordName);
  out += "(";
  appendRecordFields(out, true, namesAndValues...);
  out += ")";
  return out;
}

}  // namespace zolt

// Lets every record with a hash() member be a key of unordered containers.
template <typename T>
requires zolt::detail::HasMemberHash<T>
struct std::hash<T> {
  std::size_t operator()(const T& value) const { return value.hash(); }
};
