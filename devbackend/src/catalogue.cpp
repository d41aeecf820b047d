/*
 * Loads the fixture files into one Catalogue and resolves the references between them, so that a
 * bad id or slug stops the start instead of surfacing in a request. The order of loading matters:
 * equipment comes before the exercises that use it, exercises before the segments and templates
 * that name them by slug, and assessments before the segments and seed values that point to them.
 * The small readers turn JSON into structs, and inFile puts the file name on their errors. After
 * loading, the lookups return pointers into the catalogue's own containers, or null for an unknown
 * id.
 */
#include "catalogue.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace devbackend {
namespace {

using In = nlohmann::json;

// Parse errors are rethrown with the file path in front; inFile relies on that prefix to avoid
// adding it twice.
In readFile(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) throw std::runtime_error("cannot open " + file.string());
  try {
    return In::parse(stream);
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// A missing key and an explicit null both give the fallback; a value of the wrong type still
// throws.
template <typename T>
T valueOr(const In& j, const char* key, T fallback) {
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? fallback : it->get<T>();
}

std::vector<Equipment> readEquipment(const In& j) {
  std::vector<Equipment> out;
  for (const auto& e : j) out.push_back({e.at("id").get<int64_t>(), e.at("label").get<std::string>()});
  return out;
}

std::vector<Exercise> readExercises(const In& j) {
  std::vector<Exercise> out;
  for (const auto& e : j) {
    Exercise x;
    x.id = e.at("id").get<int64_t>();
    x.slug = e.at("slug").get<std::string>();
    x.name = e.at("name").get<std::string>();
    x.isBilateral = e.at("is_bilateral").get<bool>();
    x.tags = e.at("tags").get<std::vector<std::string>>();
    x.recommendedDuration = e.at("recommended_duration").get<int64_t>();
    x.areas = e.at("areas").get<std::vector<std::string>>();
    x.modalities = e.at("modalities").get<std::vector<std::string>>();
    x.equipment = e.at("equipment").get<std::vector<int64_t>>();
    x.cues = e.at("cues").get<std::vector<std::string>>();
    out.push_back(std::move(x));
  }
  // Sorting here keeps the promise of ascending ids whatever the order in the fixture.
  std::sort(out.begin(), out.end(), [](const Exercise& a, const Exercise& b) { return a.id < b.id; });
  return out;
}

// Adds one assessment and, by recursion, its sub-assessments to the map in c. Each id is appended
// to ids, which is the top-level list for an outer call and the parent's subAssessmentIds for a
// nested one. The nested calls finish first, so the sub-assessments are in the map before their
// parent.
void readAssessment(const In& j, std::optional<int64_t> primary, Catalogue& c, std::vector<int64_t>& ids) {
  Assessment a;
  a.id = j.at("id").get<int64_t>();
  a.slug = j.at("slug").get<std::string>();
  a.label = j.at("label").get<std::string>();
  // The key "type" must be present, but it may be null, which leaves the type unset.
  if (!j.at("type").is_null()) a.type = j.at("type").get<std::string>();
  a.thumbnail = "images/assessment-" + a.slug + ".jpg";
  if (valueOr<bool>(j, "has_video", true)) a.video = "videos/assessment-" + a.slug + ".mp4";
  a.cues = j.at("cues").get<std::vector<std::string>>();
  a.description = j.at("description").get<std::string>();
  a.isBilateral = j.at("is_bilateral").get<bool>();
  a.question = j.at("question").get<std::string>();
  a.directions = j.at("directions").get<std::string>();
  a.subAssessmentOrder = valueOr<int64_t>(j, "sub_assessment_order", 0);
  a.primaryAssessmentId = primary;
  const bool images = valueOr<bool>(j, "value_images", false);
  int64_t index = 0;
  for (const auto& v : j.at("values")) {
    AssessmentChoice choice;
    // Choice ids are derived from the assessment: id 7 gives 71, 72 and so on. They stay distinct
    // between neighbouring ids for up to ten choices, as the tenth of 7 is 80 and the first of 8
    // is 81.
    choice.id = a.id * 10 + index + 1;
    choice.description = v.at("description").get<std::string>();
    choice.value = v.at("value").get<std::string>();
    // Image names count from 0 while the choice ids count from 1.
    if (images) choice.image = "images/assessment-" + a.slug + "-value-" + std::to_string(index) + ".jpg";
    a.choices.push_back(std::move(choice));
    ++index;
  }
  if (auto subs = j.find("sub_assessments"); subs != j.end()) {
    for (const auto& s : *subs) readAssessment(s, a.id, c, a.subAssessmentIds);
  }
  // The id is stored before a is moved into the map, so the error below can read it from ids
  // instead of from a.
  ids.push_back(a.id);
  if (!c.assessments.emplace(a.id, std::move(a)).second) {
    throw std::runtime_error("duplicate assessment id " + std::to_string(ids.back()));
  }
}

Slot readSlot(const In& j, bool first, const std::map<std::string, int64_t>& bySlug) {
  Slot s;
  const auto slug = j.at("exercise").get<std::string>();
  auto it = bySlug.find(slug);
  if (it == bySlug.end()) throw std::runtime_error("unknown exercise '" + slug + "'");
  s.exerciseId = it->second;
  s.duration = j.at("duration").get<int64_t>();
  // A slot is timed exactly when the fixture gives no "reps" key.
  s.isTimed = !j.contains("reps");
  s.reps = valueOr<int64_t>(j, "reps", 0);
  s.sets = valueOr<int64_t>(j, "sets", 1);
  // Without a "rest" key, the first slot of a block gets 0 and each later one 15.
  s.rest = valueOr<int64_t>(j, "rest", first ? 0 : 15);
  s.isAmrap = valueOr<bool>(j, "amrap", false);
  return s;
}

// Reads a file, passes its JSON to f and returns what f returns. JSON exceptions do not derive
// from std::runtime_error, hence the two handlers.
template <typename F>
auto inFile(const std::filesystem::path& file, F&& f) {
  try {
    return f(readFile(file));
  } catch (const In::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    // Errors from readFile already begin with the path and go on unchanged.
    if (what.rfind(file.string(), 0) == 0) throw;
    throw std::runtime_error(file.string() + ": " + what);
  }
}

}  // namespace

Catalogue Catalogue::load(const std::filesystem::path& dir) {
  Catalogue c;
  c.equipment = inFile(dir / "equipment.json", readEquipment);
  c.exercises = inFile(dir / "exercises.json", readExercises);
  std::map<std::string, int64_t> bySlug;
  for (const auto& e : c.exercises) {
    // Later fixtures name exercises by slug, and this map gives the id. If a slug occurs twice,
    // the exercise with the higher id wins, because the list is sorted.
    bySlug[e.slug] = e.id;
    for (auto id : e.equipment) {
      if (!c.equipmentById(id))
        throw std::runtime_error("exercise " + e.slug + ": unknown equipment " + std::to_string(id));
    }
  }

  inFile(dir / "assessments.json", [&](const In& j) {
    for (const auto& a : j.at("assessments")) readAssessment(a, std::nullopt, c, c.topLevelAssessmentIds);
    return 0;
  });

  inFile(dir / "body_segments.json", [&](const In& j) {
    // Both thresholds are required here, so the defaults in the struct never survive a successful
    // load.
    c.thresholds.greenAtLeast = j.at("thresholds").at("green_at_least").get<double>();
    c.thresholds.yellowAtLeast = j.at("thresholds").at("yellow_at_least").get<double>();
    for (const auto& s : j.at("segments")) {
      BodySegment seg;
      seg.id = s.at("id").get<int64_t>();
      seg.label = s.at("label").get<std::string>();
      seg.assessmentIds = s.at("assessments").get<std::vector<int64_t>>();
      for (auto id : seg.assessmentIds) {
        if (!c.assessment(id))
          throw std::runtime_error("segment " + seg.label + ": unknown assessment " + std::to_string(id));
      }
      // Prescriptions are slugs in the fixture but are kept as exercise ids, in the same order.
      for (const auto& slug : s.at("prescriptions").get<std::vector<std::string>>()) {
        auto it = bySlug.find(slug);
        if (it == bySlug.end()) throw std::runtime_error("segment " + seg.label + ": unknown exercise '" + slug + "'");
        seg.prescriptionIds.push_back(it->second);
      }
      c.segments.push_back(std::move(seg));
    }
    return 0;
  });

  inFile(dir / "workout_templates.json", [&](const In& j) {
    for (const auto& t : j.at("templates")) {
      WorkoutTemplate w;
      w.id = t.at("id").get<int64_t>();
      w.slug = t.at("slug").get<std::string>();
      w.name = t.at("name").get<std::string>();
      w.modality = t.at("modality").get<std::string>();
      w.areaOfBody = t.at("area_of_body").get<std::string>();
      w.description = t.at("description").get<std::string>();
      if (valueOr<bool>(t, "has_image", true)) w.image = "images/template-" + w.slug + ".jpg";
      w.equipmentNeeded = t.at("equipment_needed").get<std::vector<int64_t>>();
      w.tags = t.at("tags").get<std::vector<std::string>>();
      for (const auto& b : t.at("blocks")) {
        Block block;
        block.name = b.at("name").get<std::string>();
        block.description = b.at("description").get<std::string>();
        block.repetitions = b.at("repetitions").get<int64_t>();
        // Reset for each block, since readSlot gives the first slot a different default rest.
        bool first = true;
        for (const auto& s : b.at("slots")) {
          block.slots.push_back(readSlot(s, first, bySlug));
          first = false;
        }
        w.blocks.push_back(std::move(block));
      }
      // The equipment a template declares must cover what its exercises need.
      std::set<int64_t> declared(w.equipmentNeeded.begin(), w.equipmentNeeded.end());
      for (const auto& b : w.blocks) {
        for (const auto& s : b.slots) {
          // The lookup cannot return null: readSlot took this id from bySlug, which was built from
          // the same exercises. The check runs one way only, so a template may declare equipment
          // that no slot uses.
          for (auto id : c.exercise(s.exerciseId)->equipment) {
            if (!declared.count(id)) {
              throw std::runtime_error("template " + w.slug + ": equipment " + std::to_string(id) +
                                       " used but not declared");
            }
          }
        }
      }
      c.templates.push_back(std::move(w));
    }
    return 0;
  });

  c.attributes = inFile(dir / "attributes.json", [](const In& j) {
    // The values are matched by position, so their order must follow the fields of
    // TemplateAttributes.
    return TemplateAttributes{j.at("Modality").get<std::vector<std::string>>(),
                              j.at("Duration").get<std::vector<int64_t>>(),
                              j.at("Area_of_body").get<std::vector<std::string>>()};
  });

  inFile(dir / "seed_values.json", [&](const In& j) {
    for (const auto& [user, values] : j.at("users").items()) {
      // Creates the entry even when the user's list is empty, so such a user is still a key in
      // seedValues.
      auto& list = c.seedValues[user];
      for (const auto& v : values) {
        SeedValue s;
        s.assessmentId = v.at("assessment_id").get<int64_t>();
        if (!c.assessment(s.assessmentId))
          throw std::runtime_error("unknown assessment " + std::to_string(s.assessmentId));
        // An absent key leaves the optional unset. Unlike in valueOr, an explicit null is an
        // error, because it cannot be read as a string.
        if (v.contains("value")) s.value = v.at("value").get<std::string>();
        if (v.contains("left_value")) s.leftValue = v.at("left_value").get<std::string>();
        if (v.contains("right_value")) s.rightValue = v.at("right_value").get<std::string>();
        list.push_back(std::move(s));
      }
    }
    return 0;
  });
  return c;
}

// The lookups return null for an unknown id, and the caller has to check. The pointers refer into
// the catalogue, so they hold only while it lives and its containers stay unchanged.
const Exercise* Catalogue::exercise(int64_t id) const {
  for (const auto& e : exercises) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const Assessment* Catalogue::assessment(int64_t id) const {
  auto it = assessments.find(id);
  return it == assessments.end() ? nullptr : &it->second;
}

const WorkoutTemplate* Catalogue::workoutTemplate(int64_t id) const {
  for (const auto& t : templates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// Called during load as well, once the equipment has been read, to check the ids in the exercises.
const Equipment* Catalogue::equipmentById(int64_t id) const {
  for (const auto& e : equipment) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const BodySegment* Catalogue::segment(int64_t id) const {
  for (const auto& s : segments) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

}  // namespace devbackend
