/*
 * Sets a reduced decode size on the reader; with an unknown picture size or no requested side it
 * leaves the reader as it is.
 */
#include "common_widgets/presentation/image_decode_size.h"

#include <limits>

namespace zolt {

void decodeAtRequestedSize(QImageReader& reader, const QSize& requested) {
  constexpr int open = std::numeric_limits<int>::max();
  const QSize original = reader.size();
  if (!original.isValid() || (requested.width() <= 0 && requested.height() <= 0)) return;
  // A 400x200 picture in a 100x100 box becomes 200x100, covering it; with just a width of 100 it
  // becomes 100x50.
  const QSize target = requested.width() > 0 && requested.height() > 0
                           ? original.scaled(requested, Qt::KeepAspectRatioByExpanding)
                           : original.scaled(requested.width() > 0 ? requested.width() : open,
                                             requested.height() > 0 ? requested.height() : open, Qt::KeepAspectRatio);
  if (target.width() < original.width()) reader.setScaledSize(target);
}

}  // namespace zolt
