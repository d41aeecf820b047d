#pragma once

#include <functional>
#include <utility>

#include "runtime/cells.h"

namespace zolt {

// Whether the host app is in front of the person. On a phone the app leaves the foreground when
// the screen locks, a call comes in or the person switches apps; the playback engines then hold
// their clocks, so nothing counts down and no cue sounds while nobody watches.
enum class ApplicationState { active, inactive, hidden, suspended };

inline bool isInForeground(ApplicationState state) { return state == ApplicationState::active; }

// A listener of applicationState that calls onLeave when the app leaves the foreground and
// onReturn when it comes back; going from one away state to another calls neither.
//
//   ref().listen(applicationState, onForegroundChange([this] { hold(); }, [this] { goOn(); }));
inline std::function<void(const ApplicationState*, const ApplicationState&)> onForegroundChange(
    std::function<void()> onLeave, std::function<void()> onReturn) {
  return [onLeave = std::move(onLeave), onReturn = std::move(onReturn)](const ApplicationState* previous,
                                                                        const ApplicationState& next) {
    const bool wasInFront = !previous || isInForeground(*previous);
    if (wasInFront && !isInForeground(next)) onLeave();
    if (!wasInFront && isInForeground(next)) onReturn();
  };
}

// Set by the composition root from the platform (or by a host or a test); the module starts in
// the foreground.
inline const ValueCell<ApplicationState> applicationState{[](Ref&) { return ApplicationState::active; },
                                                           Lifetime::keepAlive};

}  // namespace zolt
