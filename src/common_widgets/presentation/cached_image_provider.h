#pragma once

#include <functional>
#include <memory>

#include <QQuickAsyncImageProvider>

#include "platform/media_cache.h"

namespace zolt {

// Network pictures through the media cache, for URLs "image://cached/<percent-encoded URL>"
// (register it as "cached"). The file is fetched on the UI thread, where the cache lives, and
// decoded on a worker thread; any failure becomes the response's error text.
class CachedImageProvider final : public QQuickAsyncImageProvider {
 public:
  // Gives the cache, on the UI thread, when a picture is first asked for (it may throw).
  using CacheSource = std::function<std::shared_ptr<MediaCache>()>;
  explicit CachedImageProvider(CacheSource cache);

  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

 private:
  CacheSource cache_;
};

}  // namespace zolt
