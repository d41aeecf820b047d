/*
 * Turns the request's JSON array into one UserSubmission per element, in the order received. read
 * checks the shape of the body and of each element, then readValue checks each entry against the
 * catalogue and makes a StoredValue of it. The first problem throws HttpError and drops what was
 * accepted so far.
 */
#include "user_submission.h"

#include "health.h"
#include "http_error.h"
#include "ids.h"
#include "json.h"

namespace devbackend {
namespace {

// Leaves the record's id and times unset; UserStore::add fills them in. The checks run from key to
// assessment to value, so an unknown assessment gives 404 whatever its value looks like.
StoredValue readValue(const Catalogue& catalogue, const std::string& key, const Json& value) {
  const auto id = parseId(key);
  if (!id) throw HttpError(400, "the key '" + key + "' of \"assessment_values\" is not an assessment id");
  const Assessment* a = catalogue.assessment(*id);
  if (!a) throw HttpError(404, "assessment " + key + " not found");
  if (!a->subAssessmentIds.empty()) {
    throw HttpError(422, "assessment " + key + " is a primary assessment: submit its sub-assessments instead");
  }
  StoredValue v;
  v.assessmentId = a->id;
  v.isBilateral = a->isBilateral;
  auto check = [&](const std::string& text) {
    if (auto problem = checkValue(*a, text)) throw HttpError(422, *problem);
  };
  if (a->isBilateral) {
    // The size test refuses extra keys. An absent right value has to be sent as null:
    // {"left_value": "3"} alone gives 400.
    if (!value.is_object() || !value.contains("left_value") || !value.contains("right_value") || value.size() != 2) {
      throw HttpError(400,
                      "assessment " + key +
                          " is bilateral: its value must be {\"left_value\": text, \"right_value\": text or null}");
    }
    if (!value["left_value"].is_string()) throw HttpError(400, "\"left_value\" of assessment " + key + " must be text");
    if (!value["right_value"].is_string() && !value["right_value"].is_null()) {
      throw HttpError(400, "\"right_value\" of assessment " + key + " must be text or null");
    }
    v.leftValue = value["left_value"].get<std::string>();
    check(*v.leftValue);
    // A null leaves rightValue empty and skips the catalogue check.
    if (value["right_value"].is_string()) {
      v.rightValue = value["right_value"].get<std::string>();
      check(*v.rightValue);
    }
  } else {
    if (!value.is_string()) throw HttpError(400, "assessment " + key + " is one-sided: its value must be text");
    v.value = value.get<std::string>();
    check(*v.value);
  }
  return v;
}

}  // namespace

std::vector<UserSubmission> UserSubmission::read(const std::string& body, const Catalogue& catalogue) {
  // With exceptions turned off, bad JSON comes back as a discarded value and can be answered with
  // 400.
  const Json request = Json::parse(body, nullptr, false);
  if (request.is_discarded()) throw HttpError(400, "the body is not JSON");
  if (!request.is_array() || request.empty()) {
    throw HttpError(400, "the body must be a JSON array of {\"user_id\", \"assessment_values\"} objects");
  }
  std::vector<UserSubmission> accepted;
  for (const auto& item : request) {
    if (!item.is_object()) throw HttpError(400, "each element of the body must be an object");
    // The type is tested before get, which would throw a JSON exception instead of HttpError on a
    // number.
    if (!item.contains("user_id") || !item["user_id"].is_string() || item["user_id"].get<std::string>().empty()) {
      throw HttpError(400, "\"user_id\" must be a non-empty string");
    }
    if (!item.contains("assessment_values") || !item["assessment_values"].is_object() ||
        item["assessment_values"].empty()) {
      throw HttpError(400, "\"assessment_values\" must be a non-empty object keyed by assessment id");
    }
    // A user named in two elements gets two submissions; they are not merged.
    UserSubmission one{item["user_id"].get<std::string>(), {}};
    for (const auto& [key, value] : item["assessment_values"].items()) {
      one.values.push_back(readValue(catalogue, key, value));
    }
    accepted.push_back(std::move(one));
  }
  return accepted;
}

}  // namespace devbackend
