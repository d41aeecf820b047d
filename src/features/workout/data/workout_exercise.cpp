/*
 * Maps one exercise slot to and from JSON and supplies its hash, text and changed copies. Two
 * fields leave the common pattern: exerciseId passes through JsonStringToInt both ways, and
 * blockName stays optional instead of falling back to a default text.
 */
#include "features/workout/data/workout_exercise.h"

#include "features/workout/data/json_string_to_int.h"
#include "runtime/record.h"

namespace zolt {

std::size_t WorkoutExercise::hash() const {
  return hashFields(reps, rest, sets, duration, isAmrap, isTimed, exerciseId, exerciseType, exerciseData, blockName);
}

std::string WorkoutExercise::toString() const {
  return recordText("WorkoutExercise", "reps", reps, "rest", rest, "sets", sets, "duration", duration, "isAmrap",
                    isAmrap, "isTimed", isTimed, "exerciseId", exerciseId, "exerciseType", exerciseType, "exerciseData",
                    exerciseData, "blockName", blockName);
}

WorkoutExercise WorkoutExercise::copyWith(const WorkoutExerciseChanges& c) const {
  // The last field is chosen with a conditional because value_or would need a plain string to fall
  // back on, and blockName may itself be empty. With both the change and the current name absent,
  // the copy has none either.
  return WorkoutExercise{c.reps.value_or(reps),
                         c.rest.value_or(rest),
                         c.sets.value_or(sets),
                         c.duration.value_or(duration),
                         c.isAmrap.value_or(isAmrap),
                         c.isTimed.value_or(isTimed),
                         c.exerciseId.value_or(exerciseId),
                         c.exerciseType.value_or(exerciseType),
                         c.exerciseData.value_or(exerciseData),
                         c.blockName ? c.blockName : blockName};
}

WorkoutExercise WorkoutExercise::fromJson(const JsonReader& json) {
  // The exercise id may be a number or a text: 42, 42.9 and " 42 " all give 42, and "abc" gives 0,
  // while null is an error. The other integers are read directly, without that leniency.
  return WorkoutExercise{json.required<std::int64_t>("reps"),
                         json.required<std::int64_t>("rest"),
                         json.required<std::int64_t>("sets"),
                         json.required<std::int64_t>("duration"),
                         json.required<bool>("is_amrap"),
                         json.required<bool>("is_timed"),
                         JsonStringToInt::fromJson(json.at("exercise_id")),
                         json.required<std::string>("exercise_type"),
                         json.required<ExerciseData>("exercise_data"),
                         json.optional<std::string>("block_name")};
}

OrderedJson WorkoutExercise::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["reps"] = reps;
  json["rest"] = rest;
  json["sets"] = sets;
  json["duration"] = duration;
  json["is_amrap"] = isAmrap;
  json["is_timed"] = isTimed;
  // The id leaves as text even if it arrived as a number: 42 is written as "42", which fromJson
  // reads back as 42.
  json["exercise_id"] = JsonStringToInt::toJson(exerciseId);
  json["exercise_type"] = exerciseType;
  json["exercise_data"] = exerciseData.toJson();
  // The key is present in either case, with null for no name; a name that is set but empty stays
  // "". Both branches are wrapped so that the conditional has one type.
  json["block_name"] = blockName ? OrderedJson(*blockName) : OrderedJson(nullptr);
  return json;
}

}  // namespace zolt
