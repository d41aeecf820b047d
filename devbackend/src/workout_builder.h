// Builds the workouts that the generation endpoints return: from a pre-made template, or from the
// Session Builder's answers (duration, area of body, modality, available equipment).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "catalogue.h"
#include "wire_writer.h"

namespace devbackend {

struct AttributeRequest {
  std::optional<int64_t> durationMinutes;
  std::optional<std::string> areaOfBody;
  std::optional<std::string> modality;
  std::set<int64_t> equipment;  // what the user has
};

PlannedWorkout workoutFromTemplate(const Catalogue& c, const WorkoutTemplate& t, int64_t id);

// Uses only exercises that need no equipment beyond `r.equipment` and that suit the requested area
// and modality; nothing when no exercise does.
std::optional<PlannedWorkout> workoutFromAttributes(const Catalogue& c, const AttributeRequest& r, int64_t id);

}  // namespace devbackend
