#include "reply.h"

#include <algorithm>
#include <memory>

#include <httplib.h>

#include "wire_writer.h"

namespace devbackend {

Reply Reply::ok(Json result) { return Reply{200, dump(envelope(std::move(result)))}; }

Reply Reply::error(int status, const std::string& message) { return Reply{status, dump(errorEnvelope(message))}; }

void Reply::writeTo(httplib::Response& res) && {
  // A media file answered 200 leaves the status to httplib, which then serves a Range as 206.
  if (!(isMedia && status == 200)) res.status = status;
  if (isMedia) {
    res.set_header("Accept-Ranges", "bytes");
    res.set_header("Cache-Control", "public, max-age=3600");
  } else {
    res.set_header("Cache-Control", "no-store");
  }
  if (dropAfterBytes) {
    // The whole length is announced; the provider gives up at the limit and httplib then closes
    // the connection, as a network that dies mid-download does.
    res.status = status;
    auto whole = std::make_shared<const std::string>(std::move(body));
    const std::size_t limit = std::min(static_cast<std::size_t>(*dropAfterBytes), whole->size());
    res.set_content_provider(whole->size(), contentType,
                             [whole, limit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               if (offset >= limit) return false;
                               return sink.write(whole->data() + offset, std::min(length, limit - offset));
                             });
    return;
  }
  res.set_content(std::move(body), contentType);
}

}  // namespace devbackend
