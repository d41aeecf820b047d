/*
 * Finishes without suspending, so whoever awaits it carries straight on.
 */
#include "platform/qt/desktop_audio_session.h"

namespace zolt {

QCoro::Task<void> DesktopAudioSession::configureForSpokenAudio() { co_return; }

}  // namespace zolt
