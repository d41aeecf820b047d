#pragma once

#include <memory>

#include "platform/audio_player.h"
#include "platform/audio_session.h"
#include "platform/host_channel.h"
#include "platform/host_platform.h"
#include "platform/http_transport.h"
#include "platform/media_cache.h"
#include "platform/screen_wake_lock.h"
#include "runtime/cells.h"
#include "runtime/exception.h"

namespace zolt {

// Every port of the module as a cell: the composition root (or a test) supplies the adapters by
// overriding these cells (app/module_overrides.h does it in one place).
inline const ComputedCell<std::shared_ptr<HostChannel>> hostChannel{
    [](Ref&) -> std::shared_ptr<HostChannel> { throw Exception("No host channel"); }, Lifetime::keepAlive};

inline const ComputedCell<std::shared_ptr<HostPlatform>> hostPlatform{
    [](Ref&) -> std::shared_ptr<HostPlatform> { throw Exception("No host platform"); }, Lifetime::keepAlive};

// Where videos and pictures are kept between showings.
inline const ComputedCell<std::shared_ptr<MediaCache>> mediaCache{
    [](Ref&) -> std::shared_ptr<MediaCache> { throw Exception("No media cache"); }, Lifetime::keepAlive};

// The transport every backend client uses.
inline const ComputedCell<std::shared_ptr<HttpTransport>> httpTransport{
    [](Ref&) -> std::shared_ptr<HttpTransport> { throw Exception("No HTTP transport"); }, Lifetime::keepAlive};

// Cue sounds and the spoken-audio session of the playback engines.
inline const ComputedCell<std::shared_ptr<AudioPlayerFactory>> audioPlayerFactory{
    [](Ref&) -> std::shared_ptr<AudioPlayerFactory> { throw Exception("No audio players"); }, Lifetime::keepAlive};

inline const ComputedCell<std::shared_ptr<AudioSession>> audioSession{
    [](Ref&) -> std::shared_ptr<AudioSession> { throw Exception("No audio session"); }, Lifetime::keepAlive};

// Keeps the screen on; the module's holders reach it through services/screen_awake.h.
inline const ComputedCell<std::shared_ptr<ScreenWakeLock>> screenWakeLock{
    [](Ref&) -> std::shared_ptr<ScreenWakeLock> { throw Exception("No screen wake lock"); }, Lifetime::keepAlive};

}  // namespace zolt
