#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "features/workout/data/workout.h"
#include "runtime/cells.h"
#include "services/http_client.h"

namespace zolt {

class Container;

// Generates the workout a session plays: from the pre-made template in selectedWorkoutId, or else
// from the Session Builder's answers. The loading face shows for at least kMinimumWait; then the
// builder's questions are reset (on both paths) and the backend is asked. The guided session
// reads the workout from this cell.
class BuildrSessionLoadingController : public AsyncNotifier<Workout> {
 public:
  static constexpr std::chrono::seconds kMinimumWait{2};

  QCoro::Task<Workout> build() override;

  // The query of a generation from the builder: its answers, "user_id" unless present, then the
  // equipment, each in its own order.
  static HttpClient::Query generationQuery(HttpClient::Query selected, const HttpClient::Query& selectedEquipment,
                                           const std::string& userId);
};

inline const AsyncNotifierCell<BuildrSessionLoadingController> buildrSessionLoadingController{Lifetime::autoDispose};

// "BUILD SESSION": forget any pre-made workout chosen before, then start a fresh generation.
void requestBuildrSession(Container& container);
// A pre-made workout was tapped: generate from its template.
void requestPregeneratedSession(Container& container, std::int64_t workoutTemplateId);

}  // namespace zolt
