#include "platform/qt/disk_media_cache.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/event_loop_wait.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace std::chrono_literals;

// Waits until the condition holds, or the limit passes; false if it never held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
  const QDeadlineTimer deadline(limit);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A loopback media server on its own thread: files by path, each answered whole or broken.
class MediaServer {
 public:
  enum class Reply {
    whole,
    truncated,    // Content-Length of the whole file, half of it sent, then the connection closes
    stalled,      // half of it sent, then nothing until the server stops
    silent,       // the request is read, then nothing until the server stops
    trickle,      // the whole file in ten pieces, 60 ms apart
    partial,      // 206 with the first half
    serverError,  // 500
  };

  MediaServer() {
    server_.Get(".*",
                [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() that comes before the loop runs is lost, and join() would wait forever.
    if (!waitUntil([this] { return server_.is_running(); })) {
      std::fprintf(stderr, "The loopback media server did not start listening within 10 s\n");
      std::abort();
    }
  }
  ~MediaServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void put(const std::string& path, std::string body, Reply reply = Reply::whole) {
    std::lock_guard lock(mutex_);
    files_[path] = File{std::move(body), reply};
  }
  // Answers every path that has no file of its own with this body.
  void putEverywhere(std::string body) {
    std::lock_guard lock(mutex_);
    fallback_ = File{std::move(body), Reply::whole};
  }
  int requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }
  // Responses that sent half of their file and wait.
  int stalledResponses() const {
    std::lock_guard lock(mutex_);
    return stalled_;
  }
  int totalRequests() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : requests_) total += count;
    return total;
  }

 private:
  struct File {
    std::string body;
    Reply reply = Reply::whole;
  };

  void serve(const httplib::Request& request, httplib::Response& response) {
    std::optional<File> file;
    {
      std::lock_guard lock(mutex_);
      ++requests_[request.path];
      const auto it = files_.find(request.path);
      file = it != files_.end() ? std::optional(it->second) : fallback_;
    }
    if (!file) {
      response.status = 404;
      return;
    }
    const std::string body = file->body;
    switch (file->reply) {
      case Reply::whole: response.set_content(body, "video/mp4"); break;
      case Reply::truncated:
        response.set_content_provider(body.size(), "video/mp4",
                                      [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                        sink.write(body.data(), body.size() / 2);
                                        return false;
                                      });
        break;
      case Reply::stalled:
        response.set_content_provider(body.size(), "video/mp4",
                                      [this, body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                        sink.write(body.data(), body.size() / 2);
                                        std::unique_lock lock(mutex_);
                                        ++stalled_;
                                        stopped_.wait(lock, [this] { return stopping_; });
                                        return false;
                                      });
        break;
      case Reply::silent: {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [this] { return stopping_; });
        response.status = 500;
        break;
      }
      case Reply::trickle:
        response.set_content_provider(body.size(), "video/mp4",
                                      [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                        const std::size_t piece = std::min(body.size() - offset, body.size() / 10);
                                        std::this_thread::sleep_for(60ms);
                                        return sink.write(body.data() + offset, piece);
                                      });
        break;
      case Reply::partial:
        response.status = 206;
        response.set_header("Content-Range",
                            "bytes 0-" + std::to_string(body.size() / 2 - 1) + "/" + std::to_string(body.size()));
        response.set_content(body.substr(0, body.size() / 2), "video/mp4");
        break;
      case Reply::serverError:
        response.status = 500;
        response.set_content("broken", "text/plain");
        break;
    }
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  int stalled_ = 0;
  std::map<std::string, File> files_;
  std::optional<File> fallback_;
  std::map<std::string, int> requests_;
};

std::string contentsOf(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}

// What a caller finds in the file at the moment the path reaches it.
QCoro::Task<std::string> contentsWhenHandedOver(QCoro::Task<std::string> fetch) {
  const std::string path = co_await fetch;
  co_return contentsOf(path);
}

const std::string kVideo(1000, 'v');
// The names of stored files: a hash and perhaps a short extension, nothing the URL could steer.
const QRegularExpression kStoredName("^[0-9a-f]{64}(\\.[a-z0-9]{1,5})?$");

class DiskMediaCacheTest : public ::testing::Test {
 protected:
  std::unique_ptr<DiskMediaCache> makeCache(DiskMediaCache::Limits limits = {}) {
    return std::make_unique<DiskMediaCache>(directory(), limits, [this] { return now; });
  }
  QString directory() const { return root.path() + "/media"; }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const QString& name : QDir(directory()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
      names.push_back(name.toStdString());
    }
    return names;
  }
  TaskOutcome<std::string> fetch(const std::string& url) { return outcomeWithin(cache->fetch(url)); }
  // A file in the cache's folder, as a run of the app (or a killed download) left it.
  void plant(const QString& name, const QDateTime& modified) const {
    QDir().mkpath(directory());
    QFile file(directory() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half a video");
    file.flush();
    file.setFileTime(modified, QFileDevice::FileModificationTime);
  }
  // Bytes in the cache's partial files: the files of its folder open in this process that have no
  // stored name (unnamed ones show as "#<inode> (deleted)").
  std::size_t partBytes() const {
    const std::string folder = QFileInfo(directory()).canonicalFilePath().toStdString() + "/";
    std::size_t total = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
      if (error || !target.starts_with(folder)) continue;
      if (kStoredName.match(QString::fromStdString(target.substr(folder.size()))).hasMatch()) continue;
      struct stat status {};
      if (::stat(fd.path().c_str(), &status) == 0) total += static_cast<std::size_t>(status.st_size);
    }
    return total;
  }

  MediaServer server;
  QTemporaryDir root;
  QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
  std::unique_ptr<DiskMediaCache> cache = makeCache();
};

TEST_F(DiskMediaCacheTest, AStoredFileIsServedWithoutAnotherRequest) {
  server.put("/videos/squat.mp4", kVideo);
  const std::string url = server.url("/videos/squat.mp4");
  EXPECT_EQ(cache->lookup(url), std::nullopt);

  const auto first = fetch(url);

  ASSERT_TRUE(first.value) << first.text();
  EXPECT_EQ(contentsOf(*first.value), kVideo);
  EXPECT_EQ(cache->lookup(url), first.value);
  EXPECT_EQ(fetch(url).value, first.value);
  EXPECT_EQ(makeCache()->lookup(url), first.value) << "the next run of the app finds it too";
  EXPECT_EQ(server.requests("/videos/squat.mp4"), 1);
}

TEST_F(DiskMediaCacheTest, ABrokenDownloadIsNotServedAndIsFetchedAgain) {
  for (const auto reply :
       {MediaServer::Reply::truncated, MediaServer::Reply::partial, MediaServer::Reply::serverError}) {
    const std::string path = "/videos/" + std::to_string(static_cast<int>(reply)) + ".mp4";
    const std::string url = server.url(path);
    server.put(path, kVideo, reply);

    const auto broken = fetch(url);

    EXPECT_FALSE(broken.value) << path;
    EXPECT_THAT(broken.text(), HasSubstr("Download of " + url)) << path;
    EXPECT_EQ(cache->lookup(url), std::nullopt) << path;
    EXPECT_THAT(files(), IsEmpty()) << path;

    server.put(path, kVideo);
    const auto repaired = fetch(url);
    ASSERT_TRUE(repaired.value) << path << ": " << repaired.text();
    EXPECT_EQ(contentsOf(*repaired.value), kVideo) << path;
    EXPECT_EQ(server.requests(path), 2) << path;
    QDir(directory()).removeRecursively();
  }
}

TEST_F(DiskMediaCacheTest, AnUnfinishedDownloadIsNeverServed) {
  server.put("/videos/long.mp4", kVideo, MediaServer::Reply::stalled);
  const std::string url = server.url("/videos/long.mp4");

  cache->download(url);
  ASSERT_TRUE(runUntil([this] { return server.stalledResponses() > 0; })) << "the server never sent the first half";
  ASSERT_TRUE(runUntil([this] { return partBytes() == kVideo.size() / 2; }))
      << "the first half never reached the partial file: it holds " << partBytes() << " bytes";

  EXPECT_EQ(cache->lookup(url), std::nullopt);
  EXPECT_EQ(makeCache()->lookup(url), std::nullopt) << "another run must not see it either";
  cache.reset();  // the app goes away mid-download
  EXPECT_THAT(files(), IsEmpty());
}

TEST_F(DiskMediaCacheTest, PartsLeftByAKilledDownloadAreRemovedOnceStale) {
  plant("killed.abc123.part", now.addSecs(-2 * 3600));
  plant("running.def456.part", now.addSecs(-60));  // perhaps another process, still writing

  cache = makeCache();
  cache->lookup(server.url("/videos/squat.mp4"));  // the first use cleans up

  EXPECT_EQ(files(), std::vector<std::string>{"running.def456.part"});
}

TEST_F(DiskMediaCacheTest, ConcurrentRequestsForOneUrlMakeOneDownload) {
  server.put("/videos/squat.mp4", kVideo);
  const std::string url = server.url("/videos/squat.mp4");

  cache->download(url);
  cache->download(url);
  auto first = cache->fetch(url);
  auto second = cache->fetch(url);

  const auto a = outcomeWithin(std::move(first));
  const auto b = outcomeWithin(std::move(second));
  ASSERT_TRUE(a.value) << a.text();
  EXPECT_EQ(b.value, a.value);
  EXPECT_EQ(server.requests("/videos/squat.mp4"), 1);
}

TEST_F(DiskMediaCacheTest, TheOldestFilesGoBeyondTheSizeLimit) {
  cache = makeCache({.maxBytes = 2500});
  for (const std::string name : {"a", "b", "c", "d"}) server.put("/" + name + ".mp4", kVideo);
  const auto stored = [this](const std::string& name) {
    return cache->lookup(server.url("/" + name + ".mp4")).has_value();
  };
  for (const std::string name : {"a", "b", "c"}) {
    ASSERT_TRUE(fetch(server.url("/" + name + ".mp4")).value);
    now = now.addSecs(60);
  }
  EXPECT_FALSE(stored("a"));
  EXPECT_TRUE(stored("b"));
  EXPECT_TRUE(stored("c"));

  ASSERT_TRUE(fetch(server.url("/d.mp4")).value);
  EXPECT_FALSE(stored("b"));
  EXPECT_TRUE(stored("c"));
  EXPECT_TRUE(stored("d"));

  server.put("/huge.mp4", std::string(4000, 'h'));
  const auto huge = fetch(server.url("/huge.mp4"));
  ASSERT_TRUE(huge.value) << huge.text();
  EXPECT_EQ(contentsOf(*huge.value).size(), 4000u) << "the file just stored stays, however large";
  EXPECT_EQ(files().size(), 1u);
}

// After its first look, the cache keeps count of what its downloads store and reads the folder
// again only when that count calls for evictions: a folder of thousands of files, read after every
// download, held the UI thread up for seconds. The limit still holds once it is passed.
TEST_F(DiskMediaCacheTest, ADownloadReadsTheFolderOnlyWhenTheLimitsMayCallForIt) {
  cache = makeCache({.maxBytes = 2005});
  for (const std::string name : {"a", "b", "c"}) server.put("/" + name + ".mp4", kVideo);
  ASSERT_TRUE(fetch(server.url("/a.mp4")).value);
  // Left by someone else after the first look: the oldest, and the folder is over the limit with it.
  const QString planted = QString(64, 'e') + ".mp4";
  plant(planted, now.addSecs(-3600));
  now = now.addSecs(60);
  ASSERT_TRUE(fetch(server.url("/b.mp4")).value);
  EXPECT_EQ(files().size(), 3u) << "two downloads of 1000 bytes are within 2005: the folder was not read";

  now = now.addSecs(60);
  ASSERT_TRUE(fetch(server.url("/c.mp4")).value);
  EXPECT_EQ(files().size(), 2u) << "the oldest went, the planted file first";
  EXPECT_FALSE(QFile::exists(directory() + "/" + planted));
  EXPECT_FALSE(cache->lookup(server.url("/a.mp4")));
  EXPECT_TRUE(cache->lookup(server.url("/c.mp4")));
}

TEST_F(DiskMediaCacheTest, AFileOlderThanTheAgeLimitIsFetchedAgain) {
  cache = makeCache({.maxAge = std::chrono::hours(24)});
  server.put("/videos/squat.mp4", kVideo);
  const std::string url = server.url("/videos/squat.mp4");
  ASSERT_TRUE(fetch(url).value);

  now = now.addSecs(23 * 3600);
  EXPECT_TRUE(cache->lookup(url));

  now = now.addSecs(2 * 3600);
  EXPECT_EQ(cache->lookup(url), std::nullopt);
  EXPECT_THAT(files(), IsEmpty());
  ASSERT_TRUE(fetch(url).value);
  EXPECT_EQ(server.requests("/videos/squat.mp4"), 2);
}

TEST_F(DiskMediaCacheTest, FileNamesNeverComeFromTheUrl) {
  server.putEverywhere(kVideo);
  for (const std::string path : {"/videos/squat.mp4", "/videos/../../escape.mp4", "/videos/..%2F..%2Fescape.mp4",
                                 "/videos/clip.mp4?name=../../escape", "/videos/clip.sh%00.mp4",
                                 "/videos/x.MP4%2F..%2F..", "/videos/clip.verylongextension"}) {
    const auto outcome = fetch(server.url(path));
    ASSERT_TRUE(outcome.value) << path << ": " << outcome.text();
    const QFileInfo file(QString::fromStdString(*outcome.value));
    EXPECT_EQ(file.absolutePath(), QFileInfo(directory()).absoluteFilePath()) << path;
    EXPECT_TRUE(kStoredName.match(file.fileName()).hasMatch()) << path << " -> " << file.fileName().toStdString();
    EXPECT_THAT(file.fileName().toStdString(), Not(HasSubstr("squat"))) << path;
    EXPECT_THAT(file.fileName().toStdString(), Not(HasSubstr("escape"))) << path;
  }
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"media"});
}

TEST_F(DiskMediaCacheTest, OnlyHttpUrlsAreDownloaded) {
  server.putEverywhere(kVideo);
  for (const std::string& url : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x.mp4"),
                                 std::string("data:video/mp4;base64,AAAA"), std::string("http:///no-host.mp4"),
                                 std::string("not a url"), std::string()}) {
    cache->download(url);
    const auto outcome = fetch(url);
    EXPECT_FALSE(outcome.value) << url;
    EXPECT_EQ(cache->lookup(url), std::nullopt) << url;
  }
  EXPECT_THAT(files(), IsEmpty());
  EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(DiskMediaCacheTest, ADownloadWhereNothingArrivesFailsAndTheNextRequestStartsAfresh) {
  cache = makeCache({.inactivityTimeout = 400ms});
  for (const auto reply : {MediaServer::Reply::silent, MediaServer::Reply::stalled}) {
    const std::string path = "/videos/" + std::to_string(static_cast<int>(reply)) + ".mp4";
    const std::string url = server.url(path);
    server.put(path, kVideo, reply);

    cache->download(url);
    const auto stuck = fetch(url);  // joins the download

    EXPECT_FALSE(stuck.value) << path;
    EXPECT_EQ(stuck.message(), "Download of " + url + " failed: nothing arrived for 400 ms") << path;
    EXPECT_EQ(cache->lookup(url), std::nullopt) << path;
    EXPECT_THAT(files(), IsEmpty()) << path;

    server.put(path, kVideo);
    const auto fresh = fetch(url);
    ASSERT_TRUE(fresh.value) << path << ": " << fresh.text();
    EXPECT_EQ(contentsOf(*fresh.value), kVideo) << path;
    EXPECT_EQ(server.requests(path), 2) << path;
    QDir(directory()).removeRecursively();
  }
}

TEST_F(DiskMediaCacheTest, ADownloadThatKeepsArrivingIsNotCutShort) {
  cache = makeCache({.inactivityTimeout = 400ms});  // the whole takes longer: 10 pieces, 60 ms apart
  server.put("/videos/slow.mp4", kVideo, MediaServer::Reply::trickle);

  const auto slow = fetch(server.url("/videos/slow.mp4"));

  ASSERT_TRUE(slow.value) << slow.text();
  EXPECT_EQ(contentsOf(*slow.value), kVideo);
}

TEST_F(DiskMediaCacheTest, FilesHandedOutOrHeldAreNotEvicted) {
  cache = makeCache({.maxBytes = 1500});
  server.putEverywhere(kVideo);
  const auto url = [this](const std::string& name) { return server.url("/" + name + ".mp4"); };
  const auto later = [this] { now = now.addSecs(60); };

  // Two downloads that end in one pass of the event loop: the second one's limit must not take
  // the first one's file before its fetch has handed the path over.
  auto first = contentsWhenHandedOver(cache->fetch(url("a")));
  auto second = contentsWhenHandedOver(cache->fetch(url("b")));
  ASSERT_TRUE(runUntil([&] { return server.totalRequests() == 2; })) << "both requests never arrived";
  std::this_thread::sleep_for(300ms);  // both answers arrive while the event loop waits
  for (auto* task : {&first, &second}) {
    const auto fetched = outcomeWithin(std::move(*task));
    EXPECT_EQ(fetched.value, kVideo) << "the path handed out was evicted";
  }

  // A stored file whose fetch has not reached its caller when another download ends.
  later();
  ASSERT_TRUE(fetch(url("c")).value);
  auto handing = cache->fetch(url("c"));  // not awaited yet
  later();
  ASSERT_TRUE(fetch(url("d")).value);
  EXPECT_EQ(outcomeWithin(contentsWhenHandedOver(std::move(handing))).value, kVideo)
      << "the path handed out was evicted";

  // A held file (a video playing from it) stays until it is let go.
  {
    const MediaHold playing = cache->hold(url("d"));
    later();
    ASSERT_TRUE(fetch(url("e")).value);
    EXPECT_TRUE(cache->lookup(url("d"))) << "the held file was evicted";
    EXPECT_FALSE(cache->lookup(url("c")));
  }
  later();
  ASSERT_TRUE(fetch(url("f")).value);
  EXPECT_FALSE(cache->lookup(url("d")));
  EXPECT_FALSE(cache->lookup(url("e")));
  EXPECT_TRUE(cache->lookup(url("f")));
}

// A session being prepared reserves its files: older files of other pages go first, and the
// cache still keeps to its limit.
TEST_F(DiskMediaCacheTest, ReservedFilesGoAfterEveryOtherAndTheLimitHolds) {
  cache = makeCache({.maxBytes = 2500});  // two files
  server.putEverywhere(kVideo);
  const auto url = [this](const std::string& name) { return server.url("/" + name + ".mp4"); };
  const auto storeNow = [&](const std::string& name) {
    ASSERT_TRUE(outcomeWithin(cache->prefetch(url(name))).value);
    now = now.addSecs(60);
  };
  {
    const MediaHold first = cache->reserve(url("a"));
    const MediaHold second = cache->reserve(url("b"));
    storeNow("a");
    storeNow("x");
    storeNow("b");
    EXPECT_TRUE(cache->lookup(url("a"))) << "the oldest file, but reserved";
    EXPECT_FALSE(cache->lookup(url("x")));
    EXPECT_TRUE(cache->lookup(url("b")));
    storeNow("c");
    EXPECT_FALSE(cache->lookup(url("a"))) << "with nothing else to let go, the oldest reserved one goes";
    EXPECT_TRUE(cache->lookup(url("b")));
    EXPECT_EQ(files().size(), 2u);
  }
  storeNow("d");
  EXPECT_FALSE(cache->lookup(url("b"))) << "a reservation let go is an ordinary file again";
  EXPECT_EQ(files().size(), 2u);
}

TEST_F(DiskMediaCacheTest, AStoredFileNeverPassesForAPartLeftBehind) {
  server.putEverywhere(kVideo);
  const std::string url = server.url("/videos/clip.part");
  const auto stored = fetch(url);
  ASSERT_TRUE(stored.value) << stored.text();

  now = now.addSecs(2 * 3600);  // long past the age of a stale part, well within the age limit
  cache = makeCache();

  EXPECT_EQ(cache->lookup(url), stored.value);
  EXPECT_EQ(server.requests("/videos/clip.part"), 1);
}

TEST_F(DiskMediaCacheTest, MakingACacheTouchesNoDiskUntilItIsFirstUsed) {
  server.put("/videos/new.mp4", kVideo);
  plant(QString(64, 'a') + ".mp4", now.addDays(-40));  // beyond the age limit
  plant("killed.abc123.part", now.addSecs(-2 * 3600));
  const auto before = files();

  cache = makeCache();
  const DiskMediaCache elsewhere(root.path() + "/elsewhere");

  EXPECT_EQ(files(), before) << "making the cache cleaned up";
  EXPECT_FALSE(QFileInfo::exists(root.path() + "/elsewhere")) << "making the cache made its folder";
  EXPECT_EQ(cache->lookup(server.url("/videos/new.mp4")), std::nullopt);
  EXPECT_THAT(files(), IsEmpty()) << "the first use cleans up";
}

}  // namespace
}  // namespace zolt
