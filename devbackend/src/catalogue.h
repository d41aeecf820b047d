// The fixture data of the dev backend, read once at start from the JSON files in devbackend/fixtures.
// Plain structs; the wire forms are written by wire_writer.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devbackend {

struct Equipment {
  int64_t id = 0;
  std::string label;
};

struct Exercise {
  int64_t id = 0;
  std::string slug;
  std::string name;
  bool isBilateral = false;
  std::vector<std::string> tags;
  int64_t recommendedDuration = 0;  // seconds
  std::vector<std::string> areas;
  std::vector<std::string> modalities;
  std::vector<int64_t> equipment;  // Equipment ids
  std::vector<std::string> cues;
};

struct AssessmentChoice {
  int64_t id = 0;
  std::string description;
  std::string value;
  std::optional<std::string> image;  // media path, relative to the media dir
};

struct Assessment {
  int64_t id = 0;
  std::string slug;
  std::string label;
  std::optional<std::string> type;
  std::string thumbnail;             // media path
  std::optional<std::string> video;  // media path
  std::vector<std::string> cues;
  std::string description;
  bool isBilateral = false;
  std::string question;
  std::string directions;
  int64_t subAssessmentOrder = 0;
  std::optional<int64_t> primaryAssessmentId;
  std::vector<AssessmentChoice> choices;  // weakest result first
  std::vector<int64_t> subAssessmentIds;  // in fixture order
};

struct BodySegment {
  int64_t id = 0;
  std::string label;
  std::vector<int64_t> assessmentIds;
  std::vector<int64_t> prescriptionIds;  // Exercise ids
};

struct Slot {
  int64_t exerciseId = 0;
  int64_t duration = 0;  // seconds
  int64_t reps = 0;
  int64_t sets = 1;
  int64_t rest = 0;
  bool isAmrap = false;
  bool isTimed = true;
};

struct Block {
  std::string name;
  std::string description;
  int64_t repetitions = 1;
  std::vector<Slot> slots;
};

struct WorkoutTemplate {
  int64_t id = 0;
  std::string slug;
  std::string name;
  std::string modality;
  std::string areaOfBody;
  std::string description;
  std::string image;  // media path, "" when none
  std::vector<int64_t> equipmentNeeded;
  std::vector<std::string> tags;
  std::vector<Block> blocks;
};

struct TemplateAttributes {
  std::vector<std::string> modality;
  std::vector<int64_t> duration;  // minutes
  std::vector<std::string> areaOfBody;
};

struct Thresholds {
  double greenAtLeast = 0.75;
  double yellowAtLeast = 0.4;
};

struct SeedValue {
  int64_t assessmentId = 0;
  std::optional<std::string> value;
  std::optional<std::string> leftValue;
  std::optional<std::string> rightValue;
};

class Catalogue {
 public:
  // Reads every fixture file of `dir`; throws std::runtime_error naming the file and the fault.
  static Catalogue load(const std::filesystem::path& dir);

  std::vector<Equipment> equipment;
  std::vector<Exercise> exercises;             // by ascending id
  std::vector<int64_t> topLevelAssessmentIds;  // list order
  std::map<int64_t, Assessment> assessments;   // every assessment, sub-assessments included
  std::vector<BodySegment> segments;
  Thresholds thresholds;
  std::vector<WorkoutTemplate> templates;
  TemplateAttributes attributes;
  std::map<std::string, std::vector<SeedValue>> seedValues;  // by user id

  const Exercise* exercise(int64_t id) const;
  const Assessment* assessment(int64_t id) const;
  const WorkoutTemplate* workoutTemplate(int64_t id) const;
  const Equipment* equipmentById(int64_t id) const;
  const BodySegment* segment(int64_t id) const;

  // Media paths (relative to the media dir) of an exercise.
  static std::string exerciseVideo(const Exercise& e) { return "videos/exercise-" + e.slug + ".mp4"; }
  static std::string exerciseImage(const Exercise& e) { return "images/exercise-" + e.slug + ".jpg"; }
  static std::string exerciseAudioName(const Exercise& e) { return "audio/exercise-" + e.slug + "-name.mp3"; }
  static std::string exerciseAudioCue(const Exercise& e) { return "audio/exercise-" + e.slug + "-tips.mp3"; }
};

}  // namespace devbackend
