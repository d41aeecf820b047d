/*
 * Maps a block and its nested exercises to and from JSON, with the hash, text and copy helpers
 * beside it. Reading hands the list elements to WorkoutExercise, and writing calls toJson on each
 * of them in order, so the sequence of exercises survives a round trip.
 */
#include "features/workout/data/workout_block.h"

#include "runtime/record.h"

namespace zolt {

std::size_t WorkoutBlock::hash() const {
  return hashFields(workoutExercises, blockName, numberOfRepetitions, blockDescription);
}

std::string WorkoutBlock::toString() const {
  return recordText("WorkoutBlock", "workoutExercises", workoutExercises, "blockName", blockName, "numberOfRepetitions",
                    numberOfRepetitions, "blockDescription", blockDescription);
}

WorkoutBlock WorkoutBlock::copyWith(const WorkoutBlockChanges& c) const {
  // A given exercise list replaces the whole old list; nothing is merged.
  return WorkoutBlock{c.workoutExercises.value_or(workoutExercises), c.blockName.value_or(blockName),
                      c.numberOfRepetitions.value_or(numberOfRepetitions),
                      c.blockDescription.value_or(blockDescription)};
}

WorkoutBlock WorkoutBlock::fromJson(const JsonReader& json) {
  // The block name and the repetition count are required, while the description falls back to an
  // empty text.
  return WorkoutBlock{json.optionalList<WorkoutExercise>("exercises"), json.required<std::string>("block_name"),
                      json.required<std::int64_t>("number_of_repetitions"),
                      json.optional<std::string>("block_description", "")};
}

OrderedJson WorkoutBlock::toJson() const {
  OrderedJson json = OrderedJson::object();
  OrderedJson exercises = OrderedJson::array();
  for (const WorkoutExercise& exercise : workoutExercises) exercises.push_back(exercise.toJson());
  json["exercises"] = std::move(exercises);
  json["block_name"] = blockName;
  json["number_of_repetitions"] = numberOfRepetitions;
  // Written even when empty, so a description absent on reading comes back as "" rather than as a
  // missing key.
  json["block_description"] = blockDescription;
  return json;
}

}  // namespace zolt
