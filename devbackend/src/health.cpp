/*
 * Turns submitted assessment values into scores, flags and exercise lists. latestResults runs
 * normalise over the stored values and keeps one number per assessment; movementHealthScore
 * averages those numbers, while bodyFlags groups them by body segment. prescriptions then takes
 * the flags and writes the JSON. The functions keep no state, but a flag points into the
 * catalogue, which must outlive it.
 */
#include "health.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace devbackend {
namespace {

// The whole text must be a number: "0.5x" fails on the end pointer. from_chars also accepts "inf"
// and "nan", which the isfinite test refuses.
std::optional<double> parseNumber(const std::string& text) {
  double d = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, d);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(d)) return std::nullopt;
  return d;
}

bool isSlider(const Assessment& a) { return a.type && *a.type == "Video-Slider"; }

bool isChoice(const Assessment& a) {
  return a.type && (*a.type == "Discrete slider" || *a.type == "Drop-down" || *a.type == "Multiple Choice");
}

// Both limits are inclusive, and GREEN is tested first, so YELLOW covers scores from its own limit
// up to just below the green one.
std::string statusFor(double score, const Thresholds& t) {
  if (score >= t.greenAtLeast) return "GREEN";
  if (score >= t.yellowAtLeast) return "YELLOW";
  return "RED";
}

int rank(const std::string& status) { return status == "RED" ? 0 : status == "YELLOW" ? 1 : 2; }

}  // namespace

std::optional<std::string> checkValue(const Assessment& a, const std::string& value) {
  if (isSlider(a)) {
    auto d = parseNumber(value);
    if (!d || *d < 0 || *d > 1) return "a value of " + a.label + " must be a number from 0 to 1, not '" + value + "'";
    return std::nullopt;
  }
  if (isChoice(a)) {
    for (const auto& c : a.choices) {
      if (c.value == value) return std::nullopt;
    }
    return "'" + value + "' is not one of the values of " + a.label;
  }
  return std::nullopt;  // an assessment type the module does not know: any text is kept
}

std::optional<double> normalise(const Assessment& a, const std::string& value) {
  if (isSlider(a)) {
    auto d = parseNumber(value);
    if (!d) return std::nullopt;
    // checkValue refuses values outside the range; clamping keeps the result within 0 to 1 for a
    // value that did not go through it.
    return std::clamp(*d, 0.0, 1.0);
  }
  for (size_t i = 0; i < a.choices.size(); ++i) {
    if (a.choices[i].value == value) {
      // With five choices the third scores 2/4 = 0.5. A single choice scores 1, which avoids
      // dividing 0 by 0.
      return a.choices.size() == 1 ? 1.0 : static_cast<double>(i) / static_cast<double>(a.choices.size() - 1);
    }
  }
  return std::nullopt;
}

std::map<int64_t, double> latestResults(const Catalogue& c, const UserValues& values) {
  std::map<int64_t, double> results;
  for (const auto& v : values.values) {  // submission order: a later value replaces an earlier one
    const Assessment* a = c.assessment(v.assessmentId);
    // Values for an assessment that the catalogue does not have are left out of the results.
    if (!a) continue;
    std::optional<double> result;
    if (v.isBilateral) {
      for (const auto& side : {v.leftValue, v.rightValue}) {
        if (!side) continue;
        // Left 0.75 and right 0.5 give 0.5. A side that is absent or cannot be scored is skipped,
        // so the other one counts alone.
        if (auto n = normalise(*a, *side)) result = result ? std::min(*result, *n) : *n;
      }
    } else if (v.value) {
      result = normalise(*a, *v.value);
    }
    if (result) {
      results[a->id] = *result;
    } else {
      // A later submission that cannot be scored removes the earlier result, so an outdated number
      // does not stay in the scores.
      results.erase(a->id);
    }
  }
  return results;
}

int64_t movementHealthScore(const std::map<int64_t, double>& results) {
  if (results.empty()) return 0;
  double sum = 0;
  for (const auto& [id, r] : results) sum += r;
  // Results of 0.5 and 0.75 give 62.5, which lround takes to 63. The early return above avoids
  // dividing by zero.
  return static_cast<int64_t>(std::lround(100.0 * sum / static_cast<double>(results.size())));
}

std::vector<SegmentFlag> bodyFlags(const Catalogue& c, const std::map<int64_t, double>& results) {
  std::vector<SegmentFlag> flags;
  for (const auto& seg : c.segments) {
    SegmentFlag f;
    f.segment = &seg;
    double sum = 0;
    for (auto id : seg.assessmentIds) {
      auto it = results.find(id);
      if (it == results.end()) continue;
      sum += it->second;
      f.assessmentIds.push_back(id);
    }
    if (f.assessmentIds.empty()) continue;
    f.score = sum / static_cast<double>(f.assessmentIds.size());
    f.status = statusFor(f.score, c.thresholds);
    flags.push_back(std::move(f));
  }
  // The stable sort is what keeps segments of the same status in catalogue order.
  std::stable_sort(flags.begin(), flags.end(),
                   [](const SegmentFlag& a, const SegmentFlag& b) { return rank(a.status) < rank(b.status); });
  return flags;
}

Json prescriptions(const Catalogue& c, const std::vector<SegmentFlag>& flags, bool excludeEquipment,
                   const WireContext& ctx) {
  Json out = Json::array();
  for (const auto& f : flags) {
    std::string from;
    for (size_t i = 0; i < f.assessmentIds.size(); ++i) {
      // Three labels A, B and C are joined as "A, B and C".
      if (i) from += i + 1 == f.assessmentIds.size() ? " and " : ", ";
      // Relies on flags made from this same catalogue: latestResults keeps only ids that it found
      // there.
      from += c.assessment(f.assessmentIds[i])->label;
    }
    const std::vector<std::string> reason{
        f.segment->label + " flagged " + f.status + " from your " + from + " result" +
            (f.assessmentIds.size() > 1 ? "s" : "") + ".",
        "Score " + std::to_string(static_cast<int>(std::lround(f.score * 100))) + " out of 100 for this area."};
    Json exercises = Json::array();
    // A GREEN segment still gets its entry, with an empty exercise array.
    if (f.status != "GREEN") {
      for (auto id : f.segment->prescriptionIds) {
        const Exercise& e = *c.exercise(id);
        if (excludeEquipment && !e.equipment.empty()) continue;
        exercises.push_back(writePrescribedExercise(e, f.segment->id, reason, ctx));
      }
    }
    Json j = Json::object();
    j["body_segment_id"] = f.segment->id;
    j["status"] = f.status;
    j["label"] = f.segment->label;
    j["prescribed_execises"] = std::move(exercises);
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace devbackend
