// The module's JSON endpoints under /api/v1/ (see devbackend/README.md): every answer is the
// envelope; a malformed request ends in an HttpError.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "catalogue.h"
#include "json.h"
#include "query.h"
#include "reply.h"
#include "user_store.h"
#include "wire_writer.h"

namespace devbackend {

class ApiRoutes {
 public:
  // ctx is read on every request: its base URL is known only once the server is bound.
  ApiRoutes(const Catalogue& catalogue, UserStore& store, const WireContext& ctx);

  // parts: the path split at '/', starting "api", "v1".
  Reply answer(const std::string& method, const std::vector<std::string>& parts, const Query& query,
               const std::string& body);

 private:
  Json assessmentValues(const Query& query);
  Json submitAssessmentValues(const std::string& body);
  Json templates(const Query& query);
  Reply generateFromAttributes(const Query& query);
  std::map<int64_t, double> latestResultsOf(const std::string& user);

  const Catalogue& catalogue_;
  UserStore& store_;
  const WireContext& ctx_;
  std::atomic<int64_t> nextWorkoutId_{5001};
};

}  // namespace devbackend
