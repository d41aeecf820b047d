// How the dev backend judges a user's movement health from the assessment values they submitted:
// each value is normalised to 0..1 (a slider's fraction; a choice's position from the weakest to the
// best answer; the weaker side of a bilateral test), a body segment's score is the mean over the
// assessments that inform it, and its flag is GREEN, YELLOW or RED by the fixture thresholds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "json.h"
#include "user_store.h"
#include "wire_writer.h"

namespace devbackend {

struct SegmentFlag {
  const BodySegment* segment = nullptr;
  std::string status;  // "RED", "YELLOW" or "GREEN"
  double score = 0;
  std::vector<int64_t> assessmentIds;  // the submitted assessments that informed it
};

// The error text for a value that `a` cannot take, or nothing when it is acceptable.
std::optional<std::string> checkValue(const Assessment& a, const std::string& value);

// 0..1 for a value of `a`, or nothing when it cannot be scored.
std::optional<double> normalise(const Assessment& a, const std::string& value);

// The latest normalised result per assessment id.
std::map<int64_t, double> latestResults(const Catalogue& c, const UserValues& values);

// 0..100; 0 without any scored value.
int64_t movementHealthScore(const std::map<int64_t, double>& results);

// Flags of the segments that have at least one result: RED first, then YELLOW, then GREEN, each
// group in segment order.
std::vector<SegmentFlag> bodyFlags(const Catalogue& c, const std::map<int64_t, double>& results);

// The BodySegmentExercise list: one entry per flagged segment; RED and YELLOW segments carry their
// prescribed exercises (without those that need equipment when `excludeEquipment`), GREEN ones none.
Json prescriptions(const Catalogue& c, const std::vector<SegmentFlag>& flags, bool excludeEquipment,
                   const WireContext& ctx);

}  // namespace devbackend
