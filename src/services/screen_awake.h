#pragma once

#include "runtime/cells.h"

namespace zolt {

// The screen kept on. The playback engines listen to this cell for as long as their page shows
// them; however many listen, the lock is taken once, when the first comes, and let go when the
// cell goes after the last has left (at the end of that loop turn) or when the module closes.
// Its value says whether the lock was taken: a platform that refuses it, or a module made without
// the port, costs the person the lock and never the session.
//
//   ref().listen(screenAwake, ...)   // in an engine's build: held while the engine lives
bool holdScreenAwake(Ref& ref);

inline const ComputedCell<bool> screenAwake{holdScreenAwake, Lifetime::autoDispose};

}  // namespace zolt
