#pragma once

#include <cstdint>
#include <optional>

#include "runtime/cells.h"

namespace zolt {

// The pre-made workout template to generate a session from, or none to generate from the
// Session Builder's answers. Set by the minis page, cleared by "BUILD SESSION"; lives as long as
// the module.
inline const ValueCell<std::optional<std::int64_t>> selectedWorkoutId{
    [](Ref&) { return std::optional<std::int64_t>{}; }, Lifetime::keepAlive};

}  // namespace zolt
