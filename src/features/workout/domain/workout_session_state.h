/*
 * Wraps a variant of four plain structs, one for each screen of a session, together with the data
 * that screen needs. The static factories build a state, and when() or as() take it apart again.
 * There are no setters, so a step of the session is published as a new state. Workouts and
 * exercises are held by value, which keeps a state readable after the controller that made it has
 * moved on.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "features/workout/data/workout.h"
#include "features/workout/data/workout_block.h"
#include "features/workout/data/workout_exercise.h"
#include "runtime/record.h"

namespace zolt {

// What the session engine publishes: one of four screens.
class WorkoutSessionState {
 public:
  // The controller fills currentBlock with a number counted from 1, and leaves block empty when
  // that number matches no block of the workout.
  struct ShowPhase {
    int seconds = 5;
    int currentBlock = 1;
    int totalBlocks = 0;
    std::optional<WorkoutBlock> block;  // none for a workout without blocks
    bool operator==(const ShowPhase&) const = default;
  };
  // The exercise is the one about to start, and currentNumberExercise is its position counted from
  // 1. The controller sets seconds to the engine's fixed delay, so it tells the length of the wait
  // and not the time left.
  struct ComingUp {
    int seconds = 5;
    WorkoutExercise workoutExercise;
    Workout workout;
    int currentNumberExercise = 1;
    int totalExercises = 0;
    bool operator==(const ComingUp&) const = default;
  };
  // Has no seconds field, unlike the other three: the length of this screen is the duration of the
  // exercise itself.
  struct ShowExercise {
    WorkoutExercise workoutExercise;
    Workout workout;
    int movesToGo = 0;
    int currentNumberExercise = 1;
    int totalExercises = 0;
    // Empty when the session's block number matches no block.
    std::string currentBlocName;
    bool operator==(const ShowExercise&) const = default;
  };
  struct SessionComplete {
    int seconds = 5;
    Workout workout;
    // Counts repetitions as well: 2 exercises in a block played 3 times make 6.
    int totalExercises = 0;
    bool operator==(const SessionComplete&) const = default;
  };
  using Variant = std::variant<ShowPhase, ComingUp, ShowExercise, SessionComplete>;

  // Left implicit because the factories below return a Variant and rely on its conversion to a
  // state.
  WorkoutSessionState(Variant value) : value_(std::move(value)) {}  // NOLINT: a state is any variant

  // The factories take large values by value and move them in, so a caller that passes a temporary
  // avoids a copy.
  static WorkoutSessionState showPhase(int seconds, int currentBlock, int totalBlocks, std::optional<WorkoutBlock> block) {
    return Variant(ShowPhase{seconds, currentBlock, totalBlocks, std::move(block)});
  }
  static WorkoutSessionState comingUp(int seconds, WorkoutExercise workoutExercise, Workout workout,
                                      int currentNumberExercise, int totalExercises) {
    return Variant(ComingUp{seconds, std::move(workoutExercise), std::move(workout), currentNumberExercise, totalExercises});
  }
  static WorkoutSessionState showExercise(WorkoutExercise workoutExercise, Workout workout, int movesToGo,
                                          int currentNumberExercise, int totalExercises, std::string currentBlocName) {
    return Variant(ShowExercise{std::move(workoutExercise), std::move(workout), movesToGo, currentNumberExercise,
                                totalExercises, std::move(currentBlocName)});
  }
  static WorkoutSessionState sessionComplete(int seconds, Workout workout, int totalExercises) {
    return Variant(SessionComplete{seconds, std::move(workout), totalExercises});
  }

  // Calls the handler of the present variant with its fields.
  template <typename R, typename Phase, typename Coming, typename Exercise, typename Complete>
  R when(Phase&& showPhase, Coming&& comingUp, Exercise&& showExercise, Complete&& sessionComplete) const {
    // R cannot be deduced and has to be named by the caller; what each handler returns must
    // convert to it. Only the handler of the present screen runs, and it gets the fields in the
    // order the matching factory takes them.
    return std::visit(
        [&](const auto& v) -> R {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, ShowPhase>) {
            return showPhase(v.seconds, v.currentBlock, v.totalBlocks, v.block);
          } else if constexpr (std::is_same_v<V, ComingUp>) {
            return comingUp(v.seconds, v.workoutExercise, v.workout, v.currentNumberExercise, v.totalExercises);
          } else if constexpr (std::is_same_v<V, ShowExercise>) {
            return showExercise(v.workoutExercise, v.workout, v.movesToGo, v.currentNumberExercise, v.totalExercises,
                                v.currentBlocName);
          } else {
            return sessionComplete(v.seconds, v.workout, v.totalExercises);
          }
        },
        value_);
  }

  const Variant& value() const { return value_; }
  // Null when another screen is present. The pointer leads into this state, so it must not outlive
  // the state or be kept across an assignment to it.
  template <typename V>
  const V* as() const {
    return std::get_if<V>(&value_);
  }
  // The variant's name: "showPhase", "comingUp", "showExercise" or "sessionComplete".
  std::string name() const;

  // Equal means the same screen with equal fields, the whole workout included.
  bool operator==(const WorkoutSessionState&) const = default;
  std::size_t hash() const;
  std::string toString() const;

 private:
  // Its index picks the text in name() and enters hash(), so reordering the alternatives means
  // reordering the names as well.
  Variant value_;
};

}  // namespace zolt
