#pragma once

#include <functional>
#include <string>

#include "runtime/date_time.h"
#include "runtime/json_decoding.h"

namespace zolt {

// The message of the DecodingError that running read raises, or "no error" when it reads.
std::string decodingFailureOf(const std::function<void()>& read);

// The message of the DecodingError that reading json as the record T raises, or "no error".
template <typename T>
std::string decodingFailure(const Json& json) {
  return decodingFailureOf([&json] { (void)T::fromJson(JsonReader(json)); });
}

// The same for a JSON text (which must itself be valid JSON).
template <typename T>
std::string decodingFailure(const std::string& text) {
  return decodingFailure<T>(parseJson(text));
}
template <typename T>
std::string decodingFailure(const char* text) {
  return decodingFailure<T>(parseJson(text));
}

// The record T read from json, a JSON text or an ISO date, as the repositories read them.
template <typename T>
T read(const Json& json) {
  return T::fromJson(JsonReader(json));
}
template <typename T>
T read(const std::string& text) {
  return read<T>(parseJson(text));
}
template <typename T>
T read(const char* text) {
  return read<T>(parseJson(text));
}
inline DateTime at(const char* iso) { return *DateTime::parse(iso); }

}  // namespace zolt
