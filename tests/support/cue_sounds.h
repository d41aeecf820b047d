#pragma once

#include <string>

namespace zolt {

// The module's own cue sounds, as the guided session asks for them.
inline const std::string kWelcomeSound = "asset:///audio/audio-welcome.mp3";
inline const std::string kHalfWaySound = "asset:///audio/audio-half-way.mp3";
inline const std::string kCountdownSound = "asset:///audio/audio-countdown.mp3";

}  // namespace zolt
