#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_widgets/playback/cue_player.h"
#include "runtime/ref.h"

namespace zolt {

// The cue player of an engine's audio controller, made from the module's audio ports during the
// controller's build (before its first co_await) and disposed when that build is replaced or the
// cell goes. Start it with `start(ref.read(audioSession))`.
std::shared_ptr<CuePlayer> makeEngineCuePlayer(Ref& ref, std::string engine, std::vector<CueSound> sounds);

}  // namespace zolt
