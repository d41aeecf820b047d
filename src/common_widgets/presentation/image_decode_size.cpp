#include "common_widgets/presentation/image_decode_size.h"

#include <limits>

namespace zolt {

QSize decodeSize(const QSize& original, const QSize& requested) {
  constexpr int open = std::numeric_limits<int>::max();
  if (!original.isValid() || (requested.width() <= 0 && requested.height() <= 0)) return {};
  const QSize target = requested.width() > 0 && requested.height() > 0
                           ? original.scaled(requested, Qt::KeepAspectRatioByExpanding)
                           : original.scaled(requested.width() > 0 ? requested.width() : open,
                                             requested.height() > 0 ? requested.height() : open, Qt::KeepAspectRatio);
  return target.width() < original.width() ? target : QSize();
}

}  // namespace zolt
