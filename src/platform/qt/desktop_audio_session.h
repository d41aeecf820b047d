#pragma once

#include "platform/audio_session.h"

namespace zolt {

// The desktop has no audio session to configure: Qt's players share the device with other apps.
class DesktopAudioSession final : public AudioSession {
 public:
  QCoro::Task<void> configureForSpokenAudio() override;
};

}  // namespace zolt
