/*
 * Plans workouts as PlannedWorkout values, which writeWorkout later turns into JSON. A template is
 * copied nearly as it stands. A request by attributes goes through steps that build on each other:
 * filter the exercises, set one aside as warm-up, fill a circuit from the rest, then fit rounds
 * and durations to the time left. Labels and description come last because they depend on the
 * exercises chosen.
 */
#include "workout_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace devbackend {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

std::string lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

Slot slotFor(const Exercise& e, bool first) {
  Slot s;
  s.exerciseId = e.id;
  s.duration = e.recommendedDuration;
  // The first move of a block starts without a rest; the others get 15.
  s.rest = first ? 0 : 15;
  return s;
}

}  // namespace

PlannedWorkout workoutFromTemplate(const Catalogue& c, const WorkoutTemplate& t, int64_t id) {
  PlannedWorkout w;
  w.id = id;
  w.name = t.name;
  w.modality = t.modality;
  w.description = t.description;
  w.areaOfBody = t.areaOfBody;
  w.blocks = t.blocks;
  for (auto e : t.equipmentNeeded) w.requiredEquipmentLabels.push_back(c.equipmentById(e)->label);
  w.exerciseIdAsText = true;
  return w;
}

std::optional<PlannedWorkout> workoutFromAttributes(const Catalogue& c, const AttributeRequest& r, int64_t id) {
  std::vector<const Exercise*> candidates;
  for (const auto& e : c.exercises) {
    const bool equipped =
        std::all_of(e.equipment.begin(), e.equipment.end(), [&](int64_t need) { return r.equipment.count(need) > 0; });
    if (!equipped) continue;
    // "Full Body" draws on every area; any other area must be one the exercise works.
    if (r.areaOfBody && *r.areaOfBody != "Full Body" && !contains(e.areas, *r.areaOfBody)) continue;
    if (r.modality && !contains(e.modalities, *r.modality)) continue;
    candidates.push_back(&e);
  }
  if (candidates.empty()) return std::nullopt;

  // A warm-up of one gentle or light move when there are enough exercises, then a circuit of up to
  // four, repeated to fill the requested time.
  const Exercise* warmUp = nullptr;
  // With one or two candidates there is no warm-up, so the circuit keeps them all.
  if (candidates.size() >= 3) {
    auto gentle = std::find_if(candidates.begin(), candidates.end(), [](const Exercise* e) {
      return contains(e->modalities, "Mobility") || contains(e->modalities, "Cardio");
    });
    warmUp = gentle != candidates.end() ? *gentle : candidates.front();
  }
  std::vector<const Exercise*> circuit;
  for (const Exercise* e : candidates) {
    // Comparing pointers keeps the warm-up out of the circuit. The rest join in catalogue order
    // until there are four.
    if (e != warmUp && circuit.size() < 4) circuit.push_back(e);
  }

  const int64_t minutes = r.durationMinutes.value_or(20);
  const std::string area = r.areaOfBody.value_or("Full Body");
  const std::string modality = r.modality.value_or("Mixed");

  PlannedWorkout w;
  w.id = id;
  // With no answers at all this gives "20-Minute Full Body Workout", while the modality field says
  // "Mixed".
  w.name = std::to_string(minutes) + "-Minute " + area + " " + (r.modality ? *r.modality : "Workout");
  w.modality = modality;
  w.areaOfBody = area;
  w.blockNameOnExercise = true;

  int64_t warmSeconds = 0;
  if (warmUp) {
    Block b;
    b.name = "Warm Up";
    b.description = "Ease into the session and raise your temperature.";
    b.repetitions = 1;
    b.slots.push_back(slotFor(*warmUp, true));
    warmSeconds = warmUp->recommendedDuration;
    w.blocks.push_back(std::move(b));
  }
  Block main;
  main.name = "Main Set";
  int64_t circuitSeconds = 0;
  for (size_t i = 0; i < circuit.size(); ++i) {
    main.slots.push_back(slotFor(*circuit[i], i == 0));
    circuitSeconds += circuit[i]->recommendedDuration;
  }
  // Up to 8 rounds; when that is still short of the time asked for (few exercises fit), each
  // exercise lasts longer, up to two minutes.
  const int64_t available = std::max<int64_t>(minutes * 60 - warmSeconds, 60);
  // For 20 minutes, a 60-second warm-up and a circuit of 180 seconds, 1140 seconds are available:
  // 6.33 rounds, rounded to 6. That fills 1080 seconds, above the 80% mark of 912, so nothing is
  // stretched.
  const double rounds = static_cast<double>(available) / static_cast<double>(std::max<int64_t>(circuitSeconds, 1));
  main.repetitions = std::clamp<int64_t>(std::lround(rounds), 1, 8);
  if (main.repetitions * circuitSeconds < available * 8 / 10) {
    const double stretch = static_cast<double>(available) / static_cast<double>(main.repetitions * circuitSeconds);
    for (auto& slot : main.slots) {
      // Rounded to a multiple of 5 seconds. Two 45-second moves in 20 minutes without a warm-up
      // stop at 8 rounds, or 720 of 1200 seconds; the stretch of 1.67 makes each move 75 seconds.
      const auto longer = static_cast<int64_t>(std::lround(static_cast<double>(slot.duration) * stretch / 5.0)) * 5;
      slot.duration = std::clamp<int64_t>(longer, slot.duration, 120);
    }
  }
  main.description = std::to_string(main.repetitions) + (main.repetitions == 1 ? " round" : " rounds") +
                     "; rest briefly between moves and keep your form.";
  w.blocks.push_back(std::move(main));

  // A set, so equipment shared by several exercises is listed once, in order of id.
  std::set<int64_t> used;
  for (const auto& b : w.blocks) {
    for (const auto& s : b.slots) {
      for (auto e : c.exercise(s.exerciseId)->equipment) used.insert(e);
    }
  }
  for (auto e : used) w.requiredEquipmentLabels.push_back(c.equipmentById(e)->label);

  w.description = "A " + std::to_string(minutes) + "-minute " + (r.modality ? lower(*r.modality) : "mixed") +
                  " session for the " + lower(area) + ", built from " +
                  std::to_string((warmUp ? 1 : 0) + circuit.size()) + " exercises that suit the equipment you have.";
  return w;
}

}  // namespace devbackend
