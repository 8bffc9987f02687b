// The engine's physics: 1,000 boxes dropped on the ground and stepped for ten seconds of game
// time (500 steps of 0.02 s), the world's frames with their bodies and colliders against the same
// scene stepped with Bullet alone in the same run. Each reports its time per step (`step`, in
// seconds); the engine's also reports its ratio to Bullet alone (`x_bullet`): the engine layer's
// overhead. Release build: cmake --build --preset release --target physics_bench.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>

#include "engine/game_object.h"
#include "engine/physics/bullet_reference_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kSpacing = 2;
constexpr float kHeight = 3;
constexpr int kSteps = 500;
constexpr float kStep = 0.02f;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The scene of bodies and colliders, in a world of its own.
std::unique_ptr<engine::World> EngineScene() {
  auto world = std::make_unique<engine::World>();
  engine::WorldScope scope(*world);
  engine::GameObject* ground = world->CreateGameObject("ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({120, 1, 120});
  for (int x = 0; x < kColumns; ++x)
    for (int z = 0; z < kRows; ++z) {
      engine::GameObject* box = world->CreateGameObject("box");
      box->transform()->SetPosition({(x - kColumns / 2.f) * kSpacing, kHeight, (z - kRows / 2.f) * kSpacing});
      box->AddComponent<engine::Rigidbody>();
      box->AddComponent<engine::BoxCollider>();
    }
  return world;
}

// Seconds of processor time for the 500 steps of one run; the highest box's height after them.
double EngineRun(float& highest) {
  std::unique_ptr<engine::World> world = EngineScene();
  const double start = ThreadSeconds();
  for (int i = 0; i < kSteps; ++i) world->Tick(kStep);
  const double seconds = ThreadSeconds() - start;
  highest = -1e30f;
  for (engine::GameObject* object : world->gameObjects())
    if (object && object->name() == "box") highest = std::max(highest, object->transform()->position().y);
  return seconds;
}

double BulletRun(float& highest) {
  engine::physics_detail::BulletReferenceScene scene(kColumns, kRows, kSpacing, kHeight);
  const double start = ThreadSeconds();
  for (int i = 0; i < kSteps; ++i) scene.Step(kStep);
  const double seconds = ThreadSeconds() - start;
  highest = scene.HighestBox();
  return seconds;
}

void BM_PhysicsThousandBoxesFalling(benchmark::State& state) {
  double engine = 0, bullet = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::World> world = EngineScene();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Tick(kStep);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  // The two side by side, as many runs each, for the ratio; both scenes end with every box at
  // rest on the ground (its centre at 0.5).
  const int runs = std::max<int>(static_cast<int>(state.iterations()), 3);
  float engineTop = 0, bulletTop = 0;
  for (int i = 0; i < runs; ++i) {
    engine += EngineRun(engineTop);
    bullet += BulletRun(bulletTop);
  }
  state.counters["step"] = benchmark::Counter(engine / runs / kSteps);
  state.counters["bullet_step"] = benchmark::Counter(bullet / runs / kSteps);
  state.counters["x_bullet"] = bullet > 0 ? engine / bullet : 0;
  state.counters["top"] = engineTop;
  state.counters["bullet_top"] = bulletTop;
}
BENCHMARK(BM_PhysicsThousandBoxesFalling)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PhysicsThousandBoxesFallingBulletAlone(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<engine::physics_detail::BulletReferenceScene>(kColumns, kRows, kSpacing, kHeight);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) scene->Step(kStep);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["step"] = benchmark::Counter(
      static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsThousandBoxesFallingBulletAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
