/*
 * Builds a CuePlayer from the shared audio cells and ties its disposal to the given ref, leaving
 * the start to the caller.
 */
#include "common_widgets/playback/engine_cue_player.h"

#include "common_widgets/playback/playback_observer_cell.h"
#include "runtime/cells.h"
#include "services/platform_cells.h"

namespace zolt {

std::shared_ptr<CuePlayer> makeEngineCuePlayer(Ref& ref, std::string engine, std::vector<CueSound> sounds) {
  auto cues = std::make_shared<CuePlayer>(ref.scheduler(), ref.read(audioPlayerFactory), ref.read(playbackObserver),
                                          std::move(engine), std::move(sounds));
  // The callback's copy keeps the player alive until disposal.
  ref.onDispose([cues] { cues->dispose(); });
  return cues;
}

}  // namespace zolt
