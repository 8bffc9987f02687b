// A frame of a few hundred particles: four systems of about a hundred particles each, moved for a
// frame and drawn into the window's list of the frame, as the game's spell visuals are. The frame
// budget at 60 frames a second is 16.7 ms; "budget_share" is the part of it one such frame takes.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/window/draw_list.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/world.h"

namespace {

struct FourHundredParticles {
  FourHundredParticles() : scope(world) {
    world.screen().width = 1920;
    world.screen().height = 1080;
    engine::GameObject* eye = world.CreateGameObject("camera");
    eye->SetTag(std::string(engine::Camera::kMainCameraTag));
    eye->transform()->SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetOrthographic(true);
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* object = world.CreateGameObject("sparks");
      object->SetActive(false);
      object->transform()->SetPosition({static_cast<float>(i) * 2 - 3, 0, 0});
      auto* system = object->AddComponent<engine::ParticleSystem>();
      system->main.startLifetime = 1.0f;
      system->main.simulationSpace =
          i % 2 ? engine::ParticleSystemSimulationSpace::World : engine::ParticleSystemSimulationSpace::Local;
      system->emission.rateOverTime = 100.0f;
      system->colorOverLifetime.enabled = true;
      system->sizeOverLifetime.enabled = true;
      object->SetActive(true);
      systems.push_back(system);
    }
    for (int frame = 0; frame < 120; ++frame) world.Tick(1.0f / 60);
  }
  int Particles() const {
    int count = 0;
    for (const engine::ParticleSystem* system : systems) count += system->particleCount();
    return count;
  }
  engine::World world;
  engine::WorldScope scope;
  std::vector<engine::ParticleSystem*> systems;
};

void BM_FrameWithFourHundredParticles(benchmark::State& state) {
  FourHundredParticles scene;
  size_t items = 0;
  for (auto _ : state) {
    scene.world.Tick(1.0f / 60);
    const wx::DrawList list = wx::BuildDrawList(scene.world);
    items += list.items.size();
  }
  benchmark::DoNotOptimize(items);
  state.counters["particles"] = scene.Particles();
  // Seconds per frame over the 1/60 s of a frame.
  state.counters["budget_share"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithFourHundredParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
