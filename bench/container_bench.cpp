// How the state container scales: a change fanned out to many watchers (the cost per watcher must
// stay flat as their number grows), a change running down a long chain of computed cells, and the
// cost of one tick of a countdown shown on screen.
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
inline const ComputedFamily<int, int> chainFamily{
    [](Ref& ref, const int& n) { return n == 0 ? ref.watch(sourceCell) : ref.watch(chainFamily(n - 1)) + 1; }};

// Time per watcher reached, next to the time per change.
void reportPerWatcher(benchmark::State& state, std::int64_t watchers) {
  state.SetItemsProcessed(state.iterations() * watchers);
  state.counters["per_watcher"] = benchmark::Counter(static_cast<double>(state.iterations() * watchers),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One change reaching N watchers, each shown on a screen (listened to).
void BM_ChangeFanOut(benchmark::State& state) {
  ManualScheduler scheduler;
  Container container(scheduler);
  std::vector<Subscription> screens;
  for (int i = 0; i < state.range(0); ++i) {
    screens.push_back(container.listen<int>(watcherFamily(i), [](const int*, const int&) {}));
  }
  int value = 0;
  for (auto _ : state) container.notifier(sourceCell).set(++value);
  reportPerWatcher(state, state.range(0));
}
BENCHMARK(BM_ChangeFanOut)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000);

// One change running down a chain of computed cells, the last one shown on a screen.
void BM_ComputedChain(benchmark::State& state) {
  ManualScheduler scheduler;
  Container container(scheduler);
  const int length = static_cast<int>(state.range(0));
  auto screen = container.listen<int>(chainFamily(length - 1), [](const int*, const int&) {});
  int value = 0;
  for (auto _ : state) container.notifier(sourceCell).set(++value);
  if (container.read(chainFamily(length - 1)) != value + length - 1) state.SkipWithError("chain out of date");
  reportPerWatcher(state, length);
}
BENCHMARK(BM_ComputedChain)->Arg(1000);

// One tick of a running countdown shown on a screen: the timer fires, the state changes, the
// screen hears of it. The countdown is long enough never to finish while measured.
void BM_CountdownTick(benchmark::State& state) {
  using namespace std::chrono_literals;
  ManualScheduler scheduler;
  Container container(scheduler);
  std::int64_t ticks = 0;
  auto screen = container.listen<TimerModel>(timerController(1 << 30),
                                             [&](const TimerModel*, const TimerModel&) { ++ticks; });
  for (auto _ : state) scheduler.advance(1s);
  if (ticks != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("a tick was not shown");
  state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_CountdownTick);

}  // namespace
}  // namespace zolt

BENCHMARK_MAIN();
