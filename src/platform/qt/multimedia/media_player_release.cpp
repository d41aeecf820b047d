#include "platform/qt/multimedia/media_player_release.h"

#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace zolt {

namespace {

// Long enough for the pipeline to reach the pause with a frame drawn (decoding one frame).
constexpr std::chrono::milliseconds kPauseSettles{100};

void stopAndDelete(QMediaPlayer* player) {
  player->stop();
  player->setSource(QUrl());
  player->deleteLater();
}

}  // namespace

void releaseMediaPlayer(QMediaPlayer* player) {
  if (!player) return;
  if (player->playbackState() != QMediaPlayer::PlayingState) {
    stopAndDelete(player);
    return;
  }
  // Stopping a playing video waits for its sink to take a frame on this thread, which it cannot
  // while it waits: Qt 6.4 gives up after 300 ms. A pause returns at once and settles on the
  // event loop; the stop that follows finds the pipeline paused and returns at once too.
  player->pause();
  QTimer::singleShot(kPauseSettles, player, [player] { stopAndDelete(player); });
}

}  // namespace zolt
