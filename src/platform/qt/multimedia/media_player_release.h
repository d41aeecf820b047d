#pragma once

class QMediaPlayer;

namespace zolt {

// Stops the player, lets go of its source and deletes it on a later turn (it may be inside one
// of its own calls now); a playing player is paused first and stopped a moment later, so that the
// caller never waits on its pipeline. What the player reads from must live as long as it: make it
// a child of the player. Qt 6.4's GStreamer player crashes when it is deleted with its decoder
// still in the pipeline: tearing the decoder down reports the removed pads to the player being
// destroyed. Letting go of the source first removes the decoder while the player is whole.
void releaseMediaPlayer(QMediaPlayer* player);

}  // namespace zolt
