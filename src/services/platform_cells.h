#pragma once

#include <memory>

#include "platform/host_channel.h"
#include "platform/host_platform.h"
#include "runtime/cells.h"
#include "runtime/exception.h"

namespace zolt {

// Adapters the composition root (or a test) supplies by overriding these cells.
inline const ComputedCell<std::shared_ptr<HostChannel>> hostChannel{
    [](Ref&) -> std::shared_ptr<HostChannel> { throw Exception("No host channel"); }, Lifetime::keepAlive};

inline const ComputedCell<std::shared_ptr<HostPlatform>> hostPlatform{
    [](Ref&) -> std::shared_ptr<HostPlatform> { throw Exception("No host platform"); }, Lifetime::keepAlive};

}  // namespace zolt
