#pragma once

#include <QImageReader>
#include <QSize>

namespace zolt {

// Makes `reader` decode its picture at the size an image's `requested` box asks for (its
// sourceSize; either side may be open, then the other sets the scale): the box scaled to fill,
// never larger than the picture itself, which is otherwise decoded as it is.
void decodeAtRequestedSize(QImageReader& reader, const QSize& requested);

}  // namespace zolt
