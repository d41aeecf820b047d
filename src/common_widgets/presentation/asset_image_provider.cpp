#include "common_widgets/presentation/asset_image_provider.h"

#include <QImageReader>
#include <QRegularExpression>

#include "common_widgets/presentation/image_decode_size.h"

namespace zolt {

QImage AssetImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  // A bare file name: nothing outside the module's pictures can be named.
  static const QRegularExpression name("^[A-Za-z0-9_-]+\\.png$");
  QImage image;
  if (name.match(id).hasMatch()) {
    QImageReader reader(":/assets/" + id, "png");
    reader.setAutoDetectImageFormat(false);
    decodeAtRequestedSize(reader, requestedSize);
    image = reader.read();
  }
  if (size) *size = image.size();
  return image;
}

}  // namespace zolt
