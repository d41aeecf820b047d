#pragma once

// The audio adapters, supplied by the composition root (or a test) by overriding these cells:
//
//   Container c(scheduler, {audioPlayerFactory.overrideWithValue(players),
//                           audioSession.overrideWithValue(session)});

#include <memory>

#include "platform/audio_player.h"
#include "platform/audio_session.h"
#include "runtime/cells.h"
#include "runtime/exception.h"

namespace zolt {

inline const ComputedCell<std::shared_ptr<AudioPlayerFactory>> audioPlayerFactory{
    [](Ref&) -> std::shared_ptr<AudioPlayerFactory> { throw Exception("No audio players"); }, Lifetime::keepAlive};

inline const ComputedCell<std::shared_ptr<AudioSession>> audioSession{
    [](Ref&) -> std::shared_ptr<AudioSession> { throw Exception("No audio session"); }, Lifetime::keepAlive};

}  // namespace zolt
