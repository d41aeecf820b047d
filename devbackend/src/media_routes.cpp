/*
 * Answers a media request by resolving the path, turning each failed outcome into its own HTTP
 * error, and reading the file whole into the reply. The content type follows from the file's
 * extension.
 */
#include "media_routes.h"

#include <fstream>
#include <iterator>

#include "http_error.h"

namespace devbackend {

MediaRoutes::MediaRoutes(const std::filesystem::path& dir) : files_(dir) {}

Reply MediaRoutes::answer(const std::string& method, const std::string& relative) const {
  if (method != "GET" && method != "HEAD") throw HttpError(405, method + " is not allowed on media");
  const auto found = files_.resolve(relative);
  switch (found.outcome) {
    case MediaFiles::Outcome::Invalid: throw HttpError(400, "invalid media path");
    case MediaFiles::Outcome::Outside: throw HttpError(403, "the media path leads outside the media folder");
    case MediaFiles::Outcome::Missing: throw HttpError(404, "no such media file: " + relative);
    case MediaFiles::Outcome::Found: break;
  }
  // Binary mode keeps the bytes unchanged. A file that resolved but cannot be opened is answered
  // with 404 as well.
  std::ifstream in(found.file, std::ios::binary);
  if (!in) throw HttpError(404, "cannot read media file: " + relative);
  Reply r;
  r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.contentType = MediaFiles::mimeType(found.file);
  r.isMedia = true;
  return r;
}

}  // namespace devbackend
