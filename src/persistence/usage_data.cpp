/*
 * Gives UsageData its hash, text form, copy-with-changes and ordered JSON map. The counters are
 * listed by hand in each, so a new one has to be added throughout.
 */
#include "persistence/usage_data.h"

#include "runtime/record.h"

namespace zolt {

std::size_t UsageData::hash() const {
  return hashFields(assessmentsStarted, assessmentsSubmitted, exercisesViewed, workoutsStarted, workoutsCompleted);
}

std::string UsageData::toString() const {
  return recordText("UsageData", "assessmentsStarted", assessmentsStarted, "assessmentsSubmitted", assessmentsSubmitted,
                    "exercisesViewed", exercisesViewed, "workoutsStarted", workoutsStarted, "workoutsCompleted",
                    workoutsCompleted);
}

UsageData UsageData::copyWith(const UsageDataChanges& c) const {
  // The values are positional and must follow the declaration order in UsageData. All are ints, so
  // swapping two would still compile and mix up the counters.
  return UsageData{c.assessmentsStarted.value_or(assessmentsStarted),
                   c.assessmentsSubmitted.value_or(assessmentsSubmitted), c.exercisesViewed.value_or(exercisesViewed),
                   c.workoutsStarted.value_or(workoutsStarted), c.workoutsCompleted.value_or(workoutsCompleted)};
}

// OrderedJson keeps insertion order, so the order of these assignments is the key order that
// toJson() sends.
OrderedJson UsageData::toMap() const {
  OrderedJson map = OrderedJson::object();
  map["assessmentsStarted"] = assessmentsStarted;
  map["assessmentsSubmitted"] = assessmentsSubmitted;
  map["exercisesViewed"] = exercisesViewed;
  map["workoutsStarted"] = workoutsStarted;
  map["workoutsCompleted"] = workoutsCompleted;
  return map;
}

}  // namespace zolt
