// How the state container scales: a change fanned out to many watchers, and the per-tick cost of
// a countdown shown on screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "common_widgets/timer/timer_controller.h"
#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"

namespace zolt {
namespace {

inline const ValueCell<int> sourceCell{[](Ref&) { return 0; }, Lifetime::keepAlive};
inline const ComputedFamily<int, int> watcherFamily{[](Ref& ref, const int& n) { return ref.watch(sourceCell) + n; }};

void BM_ChangeFanOut(benchmark::State& state) {
  ManualScheduler scheduler;
  Container container(scheduler);
  std::vector<Subscription> screens;
  for (int i = 0; i < state.range(0); ++i) {
    screens.push_back(container.listen<int>(watcherFamily(i), [](const int*, const int&) {}));
  }
  int value = 0;
  for (auto _ : state) container.notifier(sourceCell).set(++value);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChangeFanOut)->Arg(1)->Arg(100)->Arg(1000);

void BM_CountdownTick(benchmark::State& state) {
  using namespace std::chrono_literals;
  ManualScheduler scheduler;
  Container container(scheduler);
  auto screen = container.listen<TimerModel>(timerController(3600), [](const TimerModel*, const TimerModel&) {});
  for (auto _ : state) scheduler.advance(1s);
}
BENCHMARK(BM_CountdownTick);

}  // namespace
}  // namespace zolt

BENCHMARK_MAIN();
