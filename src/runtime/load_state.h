#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "runtime/exception.h"
#include "runtime/record.h"

namespace zolt {

// What a page shows for an asynchronous cell.
enum class LoadFace { loading, value, error };

// The state of an asynchronous load: loading, a value, or an error, with the previous value kept
// while loading again or after a failure. isRefreshing: loading again after an invalidation (pages
// keep showing the previous value); isReloading: loading again because a watched input changed
// (pages show the loading face).
template <typename T>
class LoadState {
 public:
  static LoadState loading() { return LoadState(); }
  static LoadState data(T value) {
    LoadState s;
    s.isLoading_ = false;
    s.value_ = std::move(value);
    return s;
  }
  static LoadState failure(std::exception_ptr error) {
    LoadState s;
    s.isLoading_ = false;
    s.setError(std::move(error));
    return s;
  }

  bool isLoading() const { return isLoading_; }
  bool isRefreshing() const { return isLoading_ && isRefreshing_; }
  bool isReloading() const { return isLoading_ && isReloading_; }
  bool hasValue() const { return value_.has_value(); }
  bool hasError() const { return error_ != nullptr; }

  // The current value, or the previous one while loading again or after a failure.
  const std::optional<T>& value() const { return value_; }
  const T& requireValue() const {
    if (value_) return *value_;
    if (error_) std::rethrow_exception(error_);
    throw Exception("No value yet");
  }
  const std::exception_ptr& error() const { return error_; }
  const std::string& errorText() const { return errorText_; }

  LoadFace face() const {
    if (isLoading_ && (isReloading_ || (!hasValue() && !hasError()))) return LoadFace::loading;
    if (hasError()) return LoadFace::error;
    return LoadFace::value;
  }

  // Loading again, keeping what is known.
  LoadState asLoading(bool refreshing, bool reloading) const {
    LoadState s = *this;
    s.isLoading_ = true;
    s.isRefreshing_ = refreshing;
    s.isReloading_ = reloading;
    return s;
  }
  // A finished load that failed, keeping the previous value.
  LoadState withError(std::exception_ptr error) const {
    LoadState s = *this;
    s.isLoading_ = s.isRefreshing_ = s.isReloading_ = false;
    s.setError(std::move(error));
    return s;
  }

  bool operator==(const LoadState& other) const {
    return isLoading_ == other.isLoading_ && isRefreshing_ == other.isRefreshing_ &&
           isReloading_ == other.isReloading_ && value_ == other.value_ && hasError() == other.hasError() &&
           errorText_ == other.errorText_;
  }

  std::string toString() const {
    return recordText("LoadState", "isLoading", isLoading_, "isRefreshing", isRefreshing_, "isReloading", isReloading_,
                      "value", value_, "error", hasError() ? std::optional<std::string>(errorText_) : std::nullopt);
  }

 private:
  void setError(std::exception_ptr error) {
    error_ = std::move(error);
    errorText_ = zolt::errorText(error_);
  }

  bool isLoading_ = true;
  bool isRefreshing_ = false;
  bool isReloading_ = false;
  std::optional<T> value_;
  std::exception_ptr error_;
  std::string errorText_;
};

}  // namespace zolt
