#pragma once

#include "features/workout/domain/buildr_session_input_controller.h"
#include "runtime/cells.h"

namespace zolt {

// Whether "BUILD SESSION" is enabled: follows every change of the builder's questions. Without a
// loaded list (first load, failure) there is nothing to build from.
inline const ComputedCell<bool> validWorkoutBuildr{[](Ref& ref) {
  const auto questions = ref.watch(buildrSessionInputController);
  return questions.value() && BuildrSessionInputController::isValid(*questions.value());
}};

}  // namespace zolt
