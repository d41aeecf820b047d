#include "common_widgets/presentation/cached_image_provider.h"

#include <mutex>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <QUrl>

#include "common_widgets/presentation/image_decode_size.h"
#include "runtime/exception.h"

namespace zolt {

namespace {

class CachedImageResponse;

// One request, shared by the response (which the engine owns and deletes on its own thread) and
// the work on the UI thread and the worker. The response is only touched under the lock, and
// only while it exists.
struct ImageJob {
  std::recursive_mutex lock;
  CachedImageResponse* response = nullptr;
  std::string url;
  QSize requestedSize;
};

class CachedImageResponse final : public QQuickImageResponse {
 public:
  explicit CachedImageResponse(std::shared_ptr<ImageJob> job) : job_(std::move(job)) {
    std::lock_guard guard(job_->lock);
    job_->response = this;
  }
  ~CachedImageResponse() override {
    std::lock_guard guard(job_->lock);
    job_->response = nullptr;
  }

  QQuickTextureFactory* textureFactory() const override { return QQuickTextureFactory::textureFactoryForImage(image_); }
  QString errorString() const override { return error_; }

  // Called with the job's lock held; the engine reads the result after finished().
  void complete(QImage image, QString error) {
    image_ = std::move(image);
    error_ = std::move(error);
    emit finished();
  }

 private:
  std::shared_ptr<ImageJob> job_;
  QImage image_;
  QString error_;
};

void deliver(const std::shared_ptr<ImageJob>& job, QImage image, QString error) {
  std::lock_guard guard(job->lock);
  if (job->response) job->response->complete(std::move(image), std::move(error));
}

void decode(const std::shared_ptr<ImageJob>& job, const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  decodeAtRequestedSize(reader, job->requestedSize);
  QImage image = reader.read();
  if (image.isNull()) return deliver(job, {}, "The image could not be read: " + reader.errorString());
  deliver(job, std::move(image), {});
}

// Runs on the UI thread, where the cache lives.
QCoro::Task<void> load(CachedImageProvider::CacheSource source, std::shared_ptr<ImageJob> job) {
  QString path;
  try {
    const std::shared_ptr<MediaCache> cache = source();
    auto fetching = cache->fetch(job->url);
    path = QString::fromStdString(co_await fetching);
  } catch (...) {
    deliver(job, {}, QString::fromStdString(errorText(std::current_exception())));
    co_return;
  }
  QThreadPool::globalInstance()->start([job, path] { decode(job, path); });
}

}  // namespace

CachedImageProvider::CachedImageProvider(CacheSource cache) : cache_(std::move(cache)) {}

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
  auto job = std::make_shared<ImageJob>();
  job->url = QUrl::fromPercentEncoding(id.toUtf8()).toStdString();
  job->requestedSize = requestedSize;
  auto* response = new CachedImageResponse(job);
  // The engine asks from its loader thread; the cache is used on the UI thread only.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [cache = cache_, job] { [[maybe_unused]] auto task = load(cache, job); },
      Qt::QueuedConnection);
  return response;
}

}  // namespace zolt
