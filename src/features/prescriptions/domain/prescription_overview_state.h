#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "features/prescriptions/data/prescribed_exercise.h"

namespace zolt {

// What the walkthrough shows: the five-second preview of the next exercise, or the exercise
// running. A closed union; callers take it apart with when().
class PrescriptionOverviewState {
 public:
  struct PrescribedExercisePreview {
    int seconds = 5;
    PrescribedExercise prescribedExercise;
    bool operator==(const PrescribedExercisePreview&) const = default;
  };
  struct PrescribedExerciseInfo {
    PrescribedExercise prescribedExercise;
    bool operator==(const PrescribedExerciseInfo&) const = default;
  };

  static PrescriptionOverviewState prescribedExercisePreview(int seconds, PrescribedExercise exercise) {
    return PrescriptionOverviewState(PrescribedExercisePreview{seconds, std::move(exercise)});
  }
  static PrescriptionOverviewState prescribedExerciseInfo(PrescribedExercise exercise) {
    return PrescriptionOverviewState(PrescribedExerciseInfo{std::move(exercise)});
  }

  // Calls the handler of the present variant with its fields.
  template <typename OnPreview, typename OnInfo>
  decltype(auto) when(OnPreview&& prescribedExercisePreview, OnInfo&& prescribedExerciseInfo) const {
    if (const auto* preview = std::get_if<PrescribedExercisePreview>(&value_))
      return prescribedExercisePreview(preview->seconds, preview->prescribedExercise);
    const auto& info = std::get<PrescribedExerciseInfo>(value_);
    return prescribedExerciseInfo(info.prescribedExercise);
  }

  bool isPreview() const { return std::holds_alternative<PrescribedExercisePreview>(value_); }
  // The exercise either variant is about.
  const PrescribedExercise& prescribedExercise() const;
  // "prescribedExercisePreview" or "prescribedExerciseInfo".
  const char* variantName() const;

  bool operator==(const PrescriptionOverviewState&) const = default;
  std::size_t hash() const;
  std::string toString() const;

 private:
  explicit PrescriptionOverviewState(std::variant<PrescribedExercisePreview, PrescribedExerciseInfo> value)
      : value_(std::move(value)) {}
  std::variant<PrescribedExercisePreview, PrescribedExerciseInfo> value_;
};

}  // namespace zolt
