#pragma once

#include "runtime/cells.h"

namespace zolt {

// Whether the host app is in front of the person. On a phone the app leaves the foreground when
// the screen locks, a call comes in or the person switches apps; the playback engines then hold
// their clocks, so nothing counts down and no cue sounds while nobody watches.
enum class ApplicationState { active, inactive, hidden, suspended };

inline bool isInForeground(ApplicationState state) { return state == ApplicationState::active; }

// Set by the composition root from the platform (or by a host or a test); the module starts in
// the foreground.
inline const ValueCell<ApplicationState> applicationState{[](Ref&) { return ApplicationState::active; },
                                                           Lifetime::keepAlive};

}  // namespace zolt
