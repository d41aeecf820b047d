/*
 * Gives the session state its name, hash and text according to the screen it holds. Hash and text
 * visit the variant and choose the fields by type at compile time, and the text starts with the
 * result of name(). All three depend on the list of alternatives in Variant, so a change to that
 * list has to be followed here.
 */
#include "features/workout/domain/workout_session_state.h"

namespace zolt {

std::string WorkoutSessionState::name() const {
  // The order must match the alternatives of Variant: index 2 is ShowExercise and gives
  // "showExercise". An alternative added without a name would read past the end of this array.
  static const char* const names[] = {"showPhase", "comingUp", "showExercise", "sessionComplete"};
  return names[value_.index()];
}

std::size_t WorkoutSessionState::hash() const {
  const std::size_t fields = std::visit(
      [](const auto& v) -> std::size_t {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, ShowPhase>) {
          return hashFields(v.seconds, v.currentBlock, v.totalBlocks, v.block);
        } else if constexpr (std::is_same_v<V, ComingUp>) {
          return hashFields(v.seconds, v.workoutExercise, v.workout, v.currentNumberExercise, v.totalExercises);
        } else if constexpr (std::is_same_v<V, ShowExercise>) {
          return hashFields(v.workoutExercise, v.workout, v.movesToGo, v.currentNumberExercise, v.totalExercises,
                            v.currentBlocName);
        } else {
          // Reached by SessionComplete as the one type left. A new alternative without its own
          // branch would land here too, and would compile if it happened to have these three
          // fields.
          return hashFields(v.seconds, v.workout, v.totalExercises);
        }
      },
      value_);
  // The index is hashed along with the fields because equality also compares which alternative is
  // held; two different screens with similar fields should not collide for that reason.
  return hashFields(value_.index(), fields);
}

std::string WorkoutSessionState::toString() const {
  const std::string prefix = "WorkoutSessionState." + name();
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, ShowPhase>) {
          return recordText(prefix, "seconds", v.seconds, "currentBlock", v.currentBlock, "totalBlocks", v.totalBlocks,
                            "block", v.block);
        } else if constexpr (std::is_same_v<V, ComingUp>) {
          return recordText(prefix, "seconds", v.seconds, "workoutExercise", v.workoutExercise, "workout", v.workout,
                            "currentNumberExercise", v.currentNumberExercise, "totalExercises", v.totalExercises);
        } else if constexpr (std::is_same_v<V, ShowExercise>) {
          return recordText(prefix, "workoutExercise", v.workoutExercise, "workout", v.workout, "movesToGo",
                            v.movesToGo, "currentNumberExercise", v.currentNumberExercise, "totalExercises",
                            v.totalExercises, "currentBlocName", v.currentBlocName);
        } else {
          // The last branch again stands for SessionComplete without naming it, as in hash().
          return recordText(prefix, "seconds", v.seconds, "workout", v.workout, "totalExercises", v.totalExercises);
        }
      },
      value_);
}

}  // namespace zolt
