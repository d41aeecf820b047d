/*
 * Lists a guided session's media addresses in playing order, either for the whole plan or just for
 * the current and next exercise. Both lists are built from guidedItemMedia, and an address used by
 * several exercises is repeated.
 */
#include "common_widgets/playback/guided_media.h"

#include "common_widgets/playback/audio_player_controller.h"

namespace zolt {

namespace {

void append(std::vector<std::string>& files, const GuidedItem& item) {
  for (auto& url : guidedItemMedia(item)) files.push_back(std::move(url));
}

}  // namespace

std::vector<std::string> guidedItemMedia(const GuidedItem& item) {
  std::vector<std::string> files;
  for (const std::string* url : {&item.video, &item.nameAudio, &item.tipsAudio}) {
    if (!url->empty()) files.push_back(*url);
  }
  return files;
}

MediaPlan guidedMediaPlan(const GuidedSession& session) {
  MediaPlan plan;
  const int total = session.total();
  const int count = session.rules.wrapsAround ? total : total - session.index;
  // With five items and index 3, a wrapping session takes 3, 4, 0, 1, 2 and any other takes 3, 4.
  for (int k = 0; k < count; ++k) append(plan.files, session.items[static_cast<std::size_t>((session.index + k) % total)]);
  plan.sounds = cueSoundAddresses(session.rules.engine);
  return plan;
}

std::vector<std::string> guidedMediaAhead(const GuidedSession& session) {
  std::vector<std::string> files;
  if (session.empty()) return files;
  append(files, session.current());
  const int next = session.index + 1;
  // A wrapping session with a single item has no separate next one, so its files are not listed
  // twice.
  if (next < session.total()) append(files, session.items[static_cast<std::size_t>(next)]);
  else if (session.rules.wrapsAround && session.total() > 1) append(files, session.items.front());
  return files;
}

}  // namespace zolt
