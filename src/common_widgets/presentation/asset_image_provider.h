#pragma once

#include <QQuickImageProvider>

namespace zolt {

// The module's own raster pictures, for URLs "image://asset/NAME.png" (register it as "asset"):
// :/assets/NAME.png, decoded at the image's sourceSize when that is smaller.
//
// Qt's own loading of a "qrc:" PNG first loads and asks every image format plugin whether it
// reads PNG (no plugin claims the suffix), which cost the first page several milliseconds; this
// reader names the format and skips the search. SVG pictures keep their "qrc:" URLs: the SVG
// plugin claims its suffix, so Qt loads only that one.
class AssetImageProvider final : public QQuickImageProvider {
 public:
  AssetImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace zolt
