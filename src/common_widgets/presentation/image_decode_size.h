#pragma once

#include <QSize>

namespace zolt {

// The size to decode a picture of `original` size at for an image's `requested` box (its
// sourceSize; either side may be open, then the other sets the scale): the box scaled to fill,
// never larger than the picture itself. Invalid when the picture is to be decoded as it is.
QSize decodeSize(const QSize& original, const QSize& requested);

}  // namespace zolt
