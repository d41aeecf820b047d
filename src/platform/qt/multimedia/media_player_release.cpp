#include "platform/qt/multimedia/media_player_release.h"

#include <QMediaPlayer>
#include <QUrl>

namespace zolt {

void releaseMediaPlayer(QMediaPlayer* player) {
  if (!player) return;
  player->stop();
  player->setSource(QUrl());
  player->deleteLater();
}

}  // namespace zolt
