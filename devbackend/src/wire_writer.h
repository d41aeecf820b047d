// Writers of the wire records: every key the module's API defines, in its order, with JSON
// integers for integers. Independent of the module's readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "json.h"
#include "user_store.h"

namespace devbackend {

struct WireContext {
  std::string baseUrl;                     // "http://127.0.0.1:PORT"
  std::optional<int64_t> exerciseSeconds;  // --exercise-seconds
  int64_t partnerId = 7;

  std::string mediaUrl(const std::string& relative) const { return baseUrl + "/media/" + relative; }
  int64_t seconds(int64_t planned) const { return exerciseSeconds ? *exerciseSeconds : planned; }
};

// A generated workout before it is written (see workout_builder.h).
struct PlannedWorkout {
  int64_t id = 0;
  std::string name;
  std::string modality;
  std::string description;
  std::string areaOfBody;
  std::vector<Block> blocks;
  std::vector<std::string> requiredEquipmentLabels;
  bool exerciseIdAsText = false;     // "exercise_id": "12" instead of 12 (both are valid)
  bool blockNameOnExercise = false;  // also write "block_name" on each exercise
};

inline constexpr const char* kFixtureCreatedAt = "2024-01-15T09:00:00.000Z";
inline constexpr const char* kFixtureUpdatedAt = "2024-03-02T14:30:00.000Z";

Json envelope(Json result);
Json errorEnvelope(const std::string& message);

Json writeAssessment(const Catalogue& c, const Assessment& a, const WireContext& ctx);
Json writeUserValue(const StoredValue& v, const std::string& userId, int64_t zoltUserId, const WireContext& ctx);
Json writeEquipment(const Equipment& e);
Json writeAttributes(const TemplateAttributes& a);
Json writeTemplate(const Catalogue& c, const WorkoutTemplate& t, const WireContext& ctx);
Json writeExerciseCues(const Exercise& e);
Json writePrescribedExercise(const Exercise& e, int64_t bodySegmentId, const std::vector<std::string>& reason,
                             const WireContext& ctx);
Json writeWorkout(const Catalogue& c, const PlannedWorkout& w, const WireContext& ctx);

// Length of a workout in seconds: every exercise's duration, each block counted as many times as
// it repeats.
int64_t workoutSeconds(const std::vector<Block>& blocks, const WireContext& ctx);
// Minutes shown for a template: its planned length rounded up.
int64_t templateMinutes(const WorkoutTemplate& t);
int64_t slotCount(const std::vector<Block>& blocks);

}  // namespace devbackend
