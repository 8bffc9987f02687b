// The engine's hot paths: run with scripts/bench.
#include <benchmark/benchmark.h>

#include "engine/event.h"
#include "engine/world.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  void Update() override { value += 1; }
  int value = 0;
};

class Marker : public engine::Behaviour {};

void BM_FrameWith10000Behaviours(benchmark::State& state) {
  engine::World world;
  engine::WorldScope scope(world);
  for (int i = 0; i < 10000; ++i) world.CreateGameObject("spinner")->AddComponent<Spinner>();
  world.Tick(0.016f);  // starts
  for (auto _ : state) world.Tick(0.016f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Behaviours);

engine::Routine Forever(int* counter) {
  while (true) {
    ++*counter;
    co_await engine::NextFrame();
  }
}

void BM_FrameWith10000Routines(benchmark::State& state) {
  engine::World world;
  engine::WorldScope scope(world);
  auto* host = world.CreateGameObject("host")->AddComponent<Marker>();
  int counter = 0;
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Forever(&counter));
  for (auto _ : state) world.Tick(0.016f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Routines);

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

void BM_EventWith1000Handlers(benchmark::State& state) {
  engine::World world;
  engine::WorldScope scope(world);
  engine::Event<int> event;
  for (int i = 0; i < 1000; ++i) {
    auto* l = world.CreateGameObject("listener")->AddComponent<Listener>();
    event.Add(l, &Listener::OnValue);
  }
  for (auto _ : state) event.Invoke(1);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EventWith1000Handlers);

}  // namespace

BENCHMARK_MAIN();
