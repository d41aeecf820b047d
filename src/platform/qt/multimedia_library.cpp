#include "platform/qt/multimedia_library.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>

namespace zolt {

MultimediaLibraryLoad openMultimediaLibrary(const std::vector<std::string>& candidates) {
  MultimediaLibraryLoad load;
  for (const std::string& candidate : candidates) {
    // dlopen is called from here, inside the executable (or the host's library) that links the
    // module, so the loader searches that object's run path for a bare file name.
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      load.failure += (error ? std::string(error) : candidate + ": cannot be opened") + "\n";
      continue;
    }
    using Entry = const MultimediaLibrary* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kMultimediaLibraryEntry));
    const MultimediaLibrary* library = entry ? entry() : nullptr;
    if (!library || library->abi != kMultimediaLibraryAbi || !library->createVideoPlayer ||
        !library->createAudioPlayer) {
      load.failure += candidate + ": not a multimedia library of this build\n";
      dlclose(handle);
      continue;
    }
    // Never closed: the players it made, and Qt's own types, outlive any owner we could name.
    load.library = library;
    load.failure.clear();
    return load;
  }
  if (candidates.empty()) load.failure = "no place to look for the multimedia library\n";
  return load;
}

const MultimediaLibraryLoad& multimediaLibrary() {
  static const MultimediaLibraryLoad load = [] {
    std::vector<std::string> candidates{kMultimediaLibraryFile};
    if (QCoreApplication::instance()) {
      const QDir app(QCoreApplication::applicationDirPath());
      for (const QString& folder : {QStringLiteral("."), QStringLiteral("../lib/zolt"), QStringLiteral("../lib")})
        candidates.push_back(QDir::cleanPath(app.filePath(folder + "/" + kMultimediaLibraryFile)).toStdString());
    }
    return openMultimediaLibrary(candidates);
  }();
  return load;
}

}  // namespace zolt
