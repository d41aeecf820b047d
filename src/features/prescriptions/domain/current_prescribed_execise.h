#pragma once

#include "features/prescriptions/data/prescribed_exercise.h"
#include "runtime/cells.h"
#include "runtime/exception.h"

namespace zolt {

// The exercise of one card of the prescription list. It has no value of its own: each card reads
// it in a child container that overrides it with the card's exercise.
inline const ComputedCell<PrescribedExercise> currentPrescribedExecise{[](Ref&) -> PrescribedExercise {
  throw Exception("currentPrescribedExecise read outside the scope of a prescription card");
}};

}  // namespace zolt
