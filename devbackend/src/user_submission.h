// The body of POST /api/v1/assessment_values read and checked against the catalogue. Every item is
// checked before anything is stored, so that a request is kept whole or not at all.
#pragma once

#include <string>
#include <vector>

#include "catalogue.h"
#include "user_store.h"

namespace devbackend {

struct UserSubmission {
  std::string userId;
  std::vector<StoredValue> values;

  // Throws HttpError: 400 for a malformed body, 404 for an unknown assessment, 422 for a value
  // the assessment does not offer or a primary assessment submitted itself.
  static std::vector<UserSubmission> read(const std::string& body, const Catalogue& catalogue);
};

}  // namespace devbackend
