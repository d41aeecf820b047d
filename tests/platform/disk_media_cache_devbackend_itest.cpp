// The disk media cache against zolt-devbackend: a download the server cuts half-way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/qt/disk_media_cache.h"
#include "support/dev_backend_process.h"
#include "support/loopback_http.h"
#include "support/task_outcome.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

// A file that cannot be opened gives the same empty array as an empty one, so callers must check
// the size before comparing contents.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts from the server's own request log. Filtering on method and path keeps the fault setup and
// the reads of the log itself out of the number.
int getsOf(const std::string& baseUrl, const std::string& path) {
  int count = 0;
  for (const auto& request : loopbackGet(baseUrl + "/__requests")) {
    if (request["method"] == "GET" && request["path"] == path) ++count;
  }
  return count;
}

TEST(DiskMediaCacheAgainstTheDevBackend, ADownloadCutHalfWayIsNeverServedAndTheNextRequestFetchesItWhole) {
  DevBackendProcess backend{devBackendExe()};
  ASSERT_TRUE(backend.started());
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  DiskMediaCache cache(directory.path());
  const std::string path = "/media/videos/exercise-cat-cow.mp4";
  const std::string url = backend.baseUrl() + path;
  const QByteArray original = contents(QString(testSourceDir()) + "/devbackend" + QString::fromStdString(path));
  // Also catches a missing source file, which would read as 0 bytes and leave nothing to cut in
  // half.
  ASSERT_GT(original.size(), 2000);

  // The fault is meant for one request only: a 3000-byte file would break off after 1500 bytes,
  // and the second fetch must then get all 3000.
  loopbackPost(backend.baseUrl() + "/__faults",
               {{"path", path}, {"drop_after_bytes", original.size() / 2}, {"times", 1}});
  const TaskOutcome<std::string> cut = outcomeOf(cache.fetch(url));
  EXPECT_FALSE(cut.value.has_value());
  EXPECT_EQ(cache.lookup(url), std::nullopt) << "the half that arrived is not served";
  EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nor left on the disk";

  const TaskOutcome<std::string> whole = outcomeOf(cache.fetch(url));
  ASSERT_TRUE(whole.value.has_value()) << whole.text();
  EXPECT_EQ(contents(QString::fromStdString(*whole.value)), original);
  // The lookup must give the very path that the fetch returned.
  EXPECT_EQ(cache.lookup(url), *whole.value);
  EXPECT_EQ(getsOf(backend.baseUrl(), path), 2) << "one cut request, one whole one";
}

}  // namespace
}  // namespace zolt
