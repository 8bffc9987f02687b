// The engine's hot paths: run with scripts/bench. The frame, routine and event benchmarks each
// time a bare baseline over the same work as well and report their ratio to it
// ("x_baseline"); the baselines also run as benchmarks of their own.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <coroutine>
#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/world.h"

namespace {

// This thread's processor time in seconds: what other work on the machine does not change.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor seconds per run of `work`, over `runs` runs.
template <class F>
double SecondsPerRun(long runs, F&& work) {
  const double start = ThreadSeconds();
  for (long i = 0; i < runs; ++i) work();
  return (ThreadSeconds() - start) / static_cast<double>(runs);
}

// Runs the measured work in the benchmark's loop, then times it and the baseline again side by
// side (same number of runs) and reports the ratio.
template <class Measured, class Baseline>
void RunAgainstBaseline(benchmark::State& state, Measured&& measured, Baseline&& baseline) {
  for (auto _ : state) measured();
  const long runs = std::max<long>(static_cast<long>(state.iterations()), 100);
  const double own = SecondsPerRun(runs, measured);
  const double bare = SecondsPerRun(runs, baseline);
  state.counters["x_baseline"] = bare > 0 ? own / bare : 0;
}

class Spinner : public engine::Behaviour {
 public:
  void Update() override { value += 1; }
  int value = 0;
};

class Marker : public engine::Behaviour {};

// The bare baseline of a frame: one pass over the same behaviours, each checked for being enabled
// and called through its virtual Update.
void UpdateAll(const std::vector<engine::Behaviour*>& behaviours) {
  for (engine::Behaviour* b : behaviours)
    if (b->enabled()) b->Update();
}

struct TenThousandSpinners {
  TenThousandSpinners() : scope(world) {
    for (int i = 0; i < 10000; ++i) spinners.push_back(world.CreateGameObject("spinner")->AddComponent<Spinner>());
    world.Tick(0.016f);  // starts
  }
  engine::World world;
  engine::WorldScope scope;
  std::vector<engine::Behaviour*> spinners;
};

void BM_FrameWith10000Behaviours(benchmark::State& state) {
  TenThousandSpinners frame;
  RunAgainstBaseline(
      state, [&] { frame.world.Tick(0.016f); }, [&] { UpdateAll(frame.spinners); });
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Behaviours);

void BM_Baseline10000VirtualUpdates(benchmark::State& state) {
  TenThousandSpinners frame;
  for (auto _ : state) UpdateAll(frame.spinners);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Baseline10000VirtualUpdates);

engine::Routine Forever(int* counter) {
  while (true) {
    ++*counter;
    co_await engine::NextFrame();
  }
}

// The bare baseline of routines: a plain C++ coroutine that counts and suspends, resumed by hand.
struct PlainCoroutine {
  struct promise_type {
    PlainCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

PlainCoroutine PlainForever(int* counter) {
  while (true) {
    ++*counter;
    co_await std::suspend_always{};
  }
}

struct TenThousandPlainCoroutines {
  TenThousandPlainCoroutines() {
    for (int i = 0; i < 10000; ++i) handles.push_back(PlainForever(&counter).handle);
  }
  ~TenThousandPlainCoroutines() {
    for (auto handle : handles) handle.destroy();
  }
  void ResumeAll() {
    for (auto handle : handles) handle.resume();
  }
  int counter = 0;
  std::vector<std::coroutine_handle<PlainCoroutine::promise_type>> handles;
};

void BM_FrameWith10000Routines(benchmark::State& state) {
  engine::World world;
  engine::WorldScope scope(world);
  auto* host = world.CreateGameObject("host")->AddComponent<Marker>();
  int counter = 0;
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Forever(&counter));
  TenThousandPlainCoroutines plain;
  RunAgainstBaseline(
      state, [&] { world.Tick(0.016f); }, [&] { plain.ResumeAll(); });
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Routines);

void BM_Baseline10000PlainCoroutines(benchmark::State& state) {
  TenThousandPlainCoroutines plain;
  for (auto _ : state) plain.ResumeAll();
  benchmark::DoNotOptimize(plain.counter);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Baseline10000PlainCoroutines);

// An interface that only the last component implements, as the event system asks for handlers.
class Tapped {
 public:
  virtual ~Tapped() = default;
  virtual void OnTap() = 0;
};
class TappedMarker : public Marker, public Tapped {
 public:
  void OnTap() override {}
};
class Absent : public engine::Behaviour {};

// Ten components (the transform, eight spinners and the one asked for last); the target is 30 ns.
engine::GameObject* TenComponents(engine::World& world) {
  auto* go = world.CreateGameObject("many");
  for (int i = 0; i < 8; ++i) go->AddComponent<Spinner>();
  go->AddComponent<TappedMarker>();
  return go;
}

void BM_GetComponent(benchmark::State& state) {
  engine::World world;
  engine::WorldScope scope(world);
  auto* go = TenComponents(world);
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Marker>());
}
BENCHMARK(BM_GetComponent);

void BM_GetComponentByInterface(benchmark::State& state) {
  engine::World world;
  engine::WorldScope scope(world);
  auto* go = TenComponents(world);
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Tapped>());
}
BENCHMARK(BM_GetComponentByInterface);

void BM_GetComponentAbsent(benchmark::State& state) {
  engine::World world;
  engine::WorldScope scope(world);
  auto* go = TenComponents(world);
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Absent>());
}
BENCHMARK(BM_GetComponentAbsent);

class Listener : public engine::Behaviour {
 public:
  void OnValue(int v) { total += v; }
  int total = 0;
};

// The same listeners, each handler a method, and the bare baseline: a loop over std::function
// objects that call the same methods.
struct ThousandListeners {
  ThousandListeners() : scope(world) {
    for (int i = 0; i < 1000; ++i) {
      auto* l = world.CreateGameObject("listener")->AddComponent<Listener>();
      event.Add(l, &Listener::OnValue);
      functions.emplace_back([l](int v) { l->OnValue(v); });
    }
  }
  void CallAll() {
    for (const std::function<void(int)>& f : functions) f(1);
  }
  engine::World world;
  engine::WorldScope scope;
  engine::Event<int> event;
  std::vector<std::function<void(int)>> functions;
};

void BM_EventWith1000Handlers(benchmark::State& state) {
  ThousandListeners listeners;
  RunAgainstBaseline(
      state, [&] { listeners.event.Invoke(1); }, [&] { listeners.CallAll(); });
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EventWith1000Handlers);

void BM_Baseline1000StdFunctions(benchmark::State& state) {
  ThousandListeners listeners;
  for (auto _ : state) listeners.CallAll();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Baseline1000StdFunctions);

}  // namespace

BENCHMARK_MAIN();
