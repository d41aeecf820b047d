/*
 * Turns a method and an already split path into a reply, by testing the path against one route
 * after another until one returns. Handlers read from the catalogue and the user store, and the
 * JSON is built by write functions that share one wire context. Scores, body flags and
 * prescriptions are worked out from the user's latest results on each request, so they follow what
 * was submitted before. Refusals are thrown as HttpError and leave answer uncaught, except for an
 * unmatched workout search, which is an ordinary reply.
 */
#include "api_routes.h"

#include <sstream>

#include "health.h"
#include "http_error.h"
#include "ids.h"
#include "user_submission.h"
#include "workout_builder.h"

namespace devbackend {
namespace {

std::string joinPath(const std::vector<std::string>& parts) {
  std::string p;
  // The separator goes before each part but the first, so {"a", "b"} gives "/a/b" and an empty
  // list gives "/".
  for (size_t i = 0; i < parts.size(); ++i) p += (i ? "/" : "") + parts[i];
  return "/" + p;
}

}  // namespace

ApiRoutes::ApiRoutes(const Catalogue& catalogue, UserStore& store, const WireContext& ctx)
    : catalogue_(catalogue), store_(store), ctx_(ctx) {}

Reply ApiRoutes::answer(const std::string& method, const std::vector<std::string>& parts, const Query& query,
                        const std::string& body) {
  // HEAD takes the same routes as GET; the original method is kept for the error texts.
  const std::string m = method == "HEAD" ? "GET" : method;
  // Called inside a route once its path has matched, so a known path with the wrong method gives
  // 405, while an unknown path falls through to the 404 at the end.
  auto only = [&](const char* allowed) {
    if (m != allowed) throw HttpError(405, method + " is not allowed here; use " + allowed);
  };
  const size_t n = parts.size();
  const std::string area = n > 2 ? parts[2] : "";
  // Filled only for paths of exactly four parts, so a longer path cannot match a route that tests
  // leaf. With {"x", "y", "exercises", "equipment"} area is "exercises" and leaf is "equipment";
  // the first two parts are not looked at here.
  const std::string leaf = n == 4 ? parts[3] : "";

  if (area == "assessments" && n == 3) {
    only("GET");
    Json list = Json::array();
    for (auto id : catalogue_.topLevelAssessmentIds)
      list.push_back(writeAssessment(catalogue_, *catalogue_.assessment(id), ctx_));
    return Reply::ok(std::move(list));
  }
  if (area == "assessments" && n == 4) {
    only("GET");
    const int64_t id = requireId(parts[3], "the assessment id");
    const Assessment* a = catalogue_.assessment(id);
    if (!a) throw HttpError(404, "assessment " + std::to_string(id) + " not found");
    return Reply::ok(writeAssessment(catalogue_, *a, ctx_));
  }
  if (area == "assessment_values" && n == 3) {
    // GET is handled before the check, since this is the one path here that serves two methods.
    if (m == "GET") return Reply::ok(assessmentValues(query));
    only("POST");
    return Reply::ok(submitAssessmentValues(body));
  }
  if (area == "movement_health" && leaf == "score") {
    only("GET");
    Json score = Json::object();
    score["movement_health_score"] = movementHealthScore(latestResultsOf(query.required("user_id")));
    return Reply::ok(std::move(score));
  }
  if (area == "body_segments" && leaf == "user_body_flags") {
    only("GET");
    Json list = Json::array();
    for (const auto& f : bodyFlags(catalogue_, latestResultsOf(query.required("user_id")))) {
      Json j = Json::object();
      j["body_segment_id"] = f.segment->id;
      j["status"] = f.status;
      j["label"] = f.segment->label;
      list.push_back(std::move(j));
    }
    return Reply::ok(std::move(list));
  }
  if (area == "body_segments" && leaf == "body_segment_exercises") {
    only("GET");
    const auto user = query.required("user_id");
    // A missing parameter counts as "false". Only the two exact words pass, so "1" or "TRUE" is
    // answered with 400 instead of being read as a choice.
    const auto exclude = query.value("exclude_all_equipment").value_or("false");
    if (exclude != "true" && exclude != "false") {
      throw HttpError(400, "exclude_all_equipment must be true or false, not '" + exclude + "'");
    }
    const auto flags = bodyFlags(catalogue_, latestResultsOf(user));
    return Reply::ok(prescriptions(catalogue_, flags, exclude == "true", ctx_));
  }
  if (area == "workout_templates" && leaf == "list") {
    only("GET");
    return Reply::ok(templates(query));
  }
  if (area == "workout_templates" && leaf == "attributes") {
    only("GET");
    return Reply::ok(writeAttributes(catalogue_.attributes));
  }
  if (area == "workout_templates" && leaf == "generate_workout_from_attributes") {
    only("GET");
    return generateFromAttributes(query);
  }
  // The id sits in the middle of this path, so the route needs five parts and tests the last one
  // itself, leaf being empty here.
  if (area == "workout_templates" && n == 5 && parts[4] == "generate_workout") {
    only("GET");
    const int64_t id = requireId(parts[3], "the workout template id");
    query.required("user_id");
    const WorkoutTemplate* t = catalogue_.workoutTemplate(id);
    if (!t) throw HttpError(404, "workout template " + std::to_string(id) + " not found");
    // The counter moves on with each workout built, so the same template asked for twice yields
    // two different workout ids.
    return Reply::ok(writeWorkout(catalogue_, workoutFromTemplate(catalogue_, *t, nextWorkoutId_++), ctx_));
  }
  if (area == "exercises" && leaf == "equipment") {
    only("GET");
    Json list = Json::array();
    for (const auto& e : catalogue_.equipment) list.push_back(writeEquipment(e));
    return Reply::ok(std::move(list));
  }
  throw HttpError(404, "no such endpoint: " + method + " " + joinPath(parts));
}

std::map<int64_t, double> ApiRoutes::latestResultsOf(const std::string& user) {
  return latestResults(catalogue_, store_.valuesOf(user));
}

Json ApiRoutes::assessmentValues(const Query& query) {
  const auto user = query.required("user_id");
  const auto values = store_.valuesOf(user);
  Json list = Json::array();
  for (const auto& v : values.values) list.push_back(writeUserValue(v, user, values.zoltUserId, ctx_));
  return list;
}

Json ApiRoutes::submitAssessmentValues(const std::string& body) {
  Json created = Json::array();
  // The body is read against the catalogue before the first add, and one submission may carry
  // values for several users.
  for (auto& [user, values] : UserSubmission::read(body, catalogue_)) {
    std::vector<StoredValue> stored;
    try {
      // The values are moved into the store, so the reply is written from what add returns and not
      // from the submission.
      stored = store_.add(user, std::move(values));
    } catch (const std::runtime_error& e) {
      // A runtime_error from the store is reported as the server's failure (500), with its own
      // text as the message.
      throw HttpError(500, e.what());
    }
    const auto zoltUserId = store_.valuesOf(user).zoltUserId;
    for (const auto& v : stored) created.push_back(writeUserValue(v, user, zoltUserId, ctx_));
  }
  return created;
}

Json ApiRoutes::templates(const Query& query) {
  std::vector<std::string> wanted;
  if (auto tags = query.value("tags")) {
    std::stringstream ss(*tags);
    for (std::string tag; std::getline(ss, tag, ',');) {
      // Empty pieces are dropped, so "a,,b" asks for a and b, and an empty tags value asks for
      // nothing in particular.
      if (!tag.empty()) wanted.push_back(tag);
    }
  }
  Json list = Json::array();
  for (const auto& t : catalogue_.templates) {
    // With no tags wanted every template matches; otherwise one shared tag is enough, and tags
    // must be equal to the letter.
    bool match = wanted.empty();
    for (const auto& tag : t.tags) {
      for (const auto& w : wanted) match = match || tag == w;
    }
    if (match) list.push_back(writeTemplate(catalogue_, t, ctx_));
  }
  return list;
}

Reply ApiRoutes::generateFromAttributes(const Query& query) {
  AttributeRequest r;
  // The result is dropped: the user has no influence on which workout is chosen.
  query.required("user_id");
  static const std::string kEquipment = "available_equipment";
  // Keys that fit none of the branches, user_id among them, are passed over without an error.
  for (const auto& [key, value] : query) {
    if (key == "duration") {
      const auto minutes = parseId(value);
      if (!minutes || *minutes < 1 || *minutes > 600) {
        throw HttpError(400, "duration must be a whole number of minutes from 1 to 600, not '" + value + "'");
      }
      r.durationMinutes = *minutes;
    } else if (key == "area_of_body" || key == "modality") {
      if (value.empty()) throw HttpError(400, "'" + key + "' is sent empty; leave it out instead");
      (key == "modality" ? r.modality : r.areaOfBody) = value;
    } else if (key.rfind(kEquipment, 0) == 0) {
      // "available_equipment[ID]" = "ID"
      const bool shaped = key.size() > kEquipment.size() + 2 && key[kEquipment.size()] == '[' && key.back() == ']';
      // Takes the text between the brackets: for "available_equipment[12]" the name is 19
      // characters and the key 23, so substr(20, 2) gives "12". A key of any other shape yields no
      // id and is refused below.
      const auto id =
          shaped ? parseId(key.substr(kEquipment.size() + 1, key.size() - kEquipment.size() - 2)) : std::nullopt;
      if (!id) throw HttpError(400, "'" + key + "' is not of the form available_equipment[ID]");
      // id is known to be set here, so a value that does not parse compares unequal and is refused
      // as well.
      if (parseId(value) != id) {
        throw HttpError(400, "'" + key + "' must carry the same id as its value, not '" + value + "'");
      }
      r.equipment.insert(*id);
    }
  }
  // The id is drawn before it is known whether a workout fits, so an unsuccessful search uses one
  // up too.
  auto workout = workoutFromAttributes(catalogue_, r, nextWorkoutId_++);
  if (!workout) {
    // Not a malformed request: the backend answers 200 with an unsuccessful envelope.
    std::string what;
    if (r.durationMinutes) what += " duration " + std::to_string(*r.durationMinutes) + " min,";
    if (r.areaOfBody) what += " area of body '" + *r.areaOfBody + "',";
    if (r.modality) what += " modality '" + *r.modality + "',";
    what += r.equipment.empty() ? " no equipment" : " the equipment given";
    // For 30 minutes, modality yoga and no equipment the message ends in "selected: duration 30
    // min, modality 'yoga', no equipment".
    return Reply{200, dump(errorEnvelope("Workout not found with attributes selected:" + what))};
  }
  return Reply::ok(writeWorkout(catalogue_, *workout, ctx_));
}

}  // namespace devbackend
