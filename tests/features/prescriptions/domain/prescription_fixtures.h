/*
 * Builds exercises and body segments for the prescription tests from little more than an id. The
 * same arguments give equal records, so a test can build its expected value with the same calls as
 * its input.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/prescriptions/data/body_segment_exercise.h"

namespace zolt::testing_prescriptions {

// An exercise as the backend sends it: without a segment id, with media addresses named after it.
inline PrescribedExercise exercise(std::int64_t id, std::int64_t seconds = 30, const std::string& name = "") {
  PrescribedExercise e;
  e.id = id;
  // An empty name means "make one up": id 10 becomes "Exercise 10", and the addresses below become
  // video-10, name-10 and tips-10.
  e.name = name.empty() ? "Exercise " + std::to_string(id) : name;
  e.recommendedDuration = seconds;
  e.exerciseVideo = "http://media/video-" + std::to_string(id) + ".mp4";
  e.exerciseAudioName = "http://media/name-" + std::to_string(id) + ".mp3";
  e.exerciseAudioCue = "http://media/tips-" + std::to_string(id) + ".mp3";
  return e;
}

// The status is RED for each segment built here, so tests that depend on the status need another
// way to set it. Without a label, id 2 gives "Segment 2".
inline BodySegmentExercise segment(std::int64_t id, std::vector<PrescribedExercise> exercises,
                                   const std::string& label = "") {
  return BodySegmentExercise{id, "RED", label.empty() ? "Segment " + std::to_string(id) : label,
                             std::move(exercises)};
}

}  // namespace zolt::testing_prescriptions
