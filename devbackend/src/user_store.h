// The assessment values that users submitted, kept in memory per user and, with --state FILE,
// written to FILE after every change (a temp file in the same folder, then a rename).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"

namespace devbackend {

struct StoredValue {
  int64_t id = 0;
  int64_t assessmentId = 0;
  bool isBilateral = false;
  std::optional<std::string> value;       // one-sided assessments
  std::optional<std::string> leftValue;   // bilateral assessments
  std::optional<std::string> rightValue;  // bilateral assessments; may stay empty
  std::string createdAt;
  std::string updatedAt;

  // The text sent as "value" of a UserAssessmentValue: the value, or "LEFT/RIGHT" for a bilateral
  // one (just "LEFT" when no right value was given).
  std::optional<std::string> wireValue() const;
};

struct UserValues {
  int64_t zoltUserId = 0;
  std::vector<StoredValue> values;  // in submission order
};

class UserStore {
 public:
  explicit UserStore(std::optional<std::filesystem::path> stateFile) : stateFile_(std::move(stateFile)) {}

  // Reads the state file when it exists; otherwise starts from the catalogue's seed values.
  // Throws std::runtime_error on a state file that cannot be read.
  void loadOrSeed(const Catalogue& catalogue);

  // A copy of what `user` submitted (empty for an unknown user).
  UserValues valuesOf(const std::string& user) const;

  // Adds values for `user` in one step and persists them; on a failed write nothing is kept and
  // std::runtime_error is thrown. Returns the stored records.
  std::vector<StoredValue> add(const std::string& user, std::vector<StoredValue> values);

 private:
  void saveLocked() const;

  std::optional<std::filesystem::path> stateFile_;
  mutable std::mutex mutex_;
  std::map<std::string, UserValues> users_;
  int64_t nextValueId_ = 1;
  int64_t nextZoltUserId_ = 1001;
};

}  // namespace devbackend
