// GET/HEAD /media/<path>: a file of the media folder, whole. The reply is marked as media, so that
// httplib answers a Range request from it with 206 (see Reply::writeTo).
#pragma once

#include <filesystem>
#include <string>

#include "media_files.h"
#include "reply.h"

namespace devbackend {

class MediaRoutes {
 public:
  explicit MediaRoutes(const std::filesystem::path& dir);

  // relative: the path after "/media/". Throws HttpError for a wrong method, a path that is
  // refused (400, 403) or a file that is missing (404).
  Reply answer(const std::string& method, const std::string& relative) const;

 private:
  MediaFiles files_;
};

}  // namespace devbackend
