// What the media cache costs the module's start-up: making the cache over a folder of stored
// files (it should not depend on how many there are), and its first use, which cleans the folder
// up once (every file's date read once).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/qt/disk_media_cache.h"

namespace zolt {
namespace {

// A folder holding `count` stored videos of 1 KB, one minute apart, all well within the limits.
class Folder {
 public:
  explicit Folder(int count) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QByteArray video(1024, 'v');
    for (int i = 0; i < count; ++i) {
      const QByteArray name = QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex();
      QFile file(root_.path() + "/" + QString::fromLatin1(name) + ".mp4");
      if (!file.open(QIODevice::WriteOnly)) std::abort();
      file.write(video);
      file.setFileTime(now.addSecs(-60LL * i), QFileDevice::FileModificationTime);
    }
  }
  QString path() const { return root_.path(); }

 private:
  QTemporaryDir root_;
};

const Folder& folderOf(int count) {
  static std::map<int, std::unique_ptr<Folder>> folders;
  auto& folder = folders[count];
  if (!folder) folder = std::make_unique<Folder>(count);
  return *folder;
}

void BM_MakeCache(benchmark::State& state) {
  const QString path = folderOf(static_cast<int>(state.range(0))).path();
  for (auto _ : state) {
    DiskMediaCache cache(path);
    benchmark::DoNotOptimize(&cache);
  }
}
BENCHMARK(BM_MakeCache)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_MakeCacheAndFirstLookup(benchmark::State& state) {
  const QString path = folderOf(static_cast<int>(state.range(0))).path();
  for (auto _ : state) {
    DiskMediaCache cache(path);
    benchmark::DoNotOptimize(cache.lookup("https://media.example.com/videos/squat.mp4"));
  }
}
BENCHMARK(BM_MakeCacheAndFirstLookup)->Arg(0)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zolt

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the cache lives on a thread with Qt's event machinery
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
