// The window's frame: a duel between two computer opponents in a window on SDL's offscreen video
// driver, drawn by SDL's software renderer (what the window picks where the only OpenGL is a
// software one), with a spell always in flight: the two mages cast in turn, one spell as soon as
// none flies, besides the moves the computer opponents make. Each iteration is one frame of the
// game (its tick and the window's drawing of it) at the window size the benchmark's arguments
// give. The processor time is the whole process's; "core_at_60" is the share of one core that
// sixty such frames a second take, "particles" the particles alive in a frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/headless_match.h"
#include "app/sdl/window_front_end.h"
#include "app/window/draw_list.h"
#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "engine/particles/particle_system.h"
#include "engine/world.h"
#include "presentation/spell_projectile.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_setting.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Spells that fly and burst, and leave nothing lasting behind them.
constexpr std::array<const char*, 4> kFlyingSpells = {"Spells/fire_out_flame", "Spells/earth_out_sandstorm",
                                                      "Spells/water_out_wave", "Spells/metal_out_sword"};
// Each mage winds a thorn vine up the other, and then sets it on fire: the heaviest frames of a
// duel, with a thousand flames along each burning vine.
constexpr std::array<const char*, 4> kBurningVines = {"Spells/wood_out_thorn", "Spells/wood_out_thorn",
                                                      "Spells/fire_out_flame", "Spells/fire_out_flame"};

class WindowDuel {
 public:
  WindowDuel(int width, int height, std::span<const char* const> spells) : scope_(world_), spells_(spells) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    if (!wx::SetUpComputerMatch(world_, 1, error_)) return;
    frontEnd_ = wx::WindowFrontEnd::Open(world_, error_);
    if (!frontEnd_) return;
    SDL_SetWindowSize(SDL_GetWindowFromID(frontEnd_->windowId()), width, height);
    for (wx::Creature* creature : world_.FindObjectsOfType<wx::Creature>()) {
      // Nobody falls: the spells fly on for as long as the benchmark runs.
      creature->Stats()->hpTotal = 1'000'000;
      creature->Stats()->SetHpCurrent(1'000'000);
      creatures_.push_back(creature);
    }
    // The scene's first frames; the first spell on its way.
    for (int frame = 0; frame < 120; ++frame) Frame();
  }
  ~WindowDuel() {
    frontEnd_.reset();
    world_.Quit();
  }
  const std::string& error() const { return error_; }
  bool ok() const { return frontEnd_ != nullptr && creatures_.size() == 2; }

  void Frame() {
    if (world_.FindObjectOfType<wx::SpellProjectile>() == nullptr && !creatures_.empty()) {
      wx::Creature* caster = creatures_[static_cast<size_t>(casts_ % 2)];
      if (auto* spell =
              world_.resources().Load<wx::SpellSetting>(spells_[static_cast<size_t>(casts_) % spells_.size()]))
        caster->CastSpell(spell, 2);
      ++casts_;
    }
    frontEnd_->BeginFrame();
    world_.Tick(kFrame);
    frontEnd_->Draw();
  }
  int casts() const { return casts_; }
  // The particles alive now.
  int Particles() {
    int count = 0;
    for (const engine::ParticleSystem* system : world_.FindObjectsOfType<engine::ParticleSystem>())
      if (system->gameObject()->activeInHierarchy()) count += system->particleCount();
    return count;
  }

 private:
  engine::World world_;
  engine::WorldScope scope_;
  std::string error_;
  std::unique_ptr<wx::WindowFrontEnd> frontEnd_;
  std::span<const char* const> spells_;
  std::vector<wx::Creature*> creatures_;
  int casts_ = 0;
};

void WindowFrames(benchmark::State& state, std::span<const char* const> spells) {
  WindowDuel duel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), spells);
  if (!duel.ok()) {
    state.SkipWithError(duel.error().c_str());
    return;
  }
  const int castsBefore = duel.casts();
  long particles = 0;
  for (auto _ : state) {
    duel.Frame();
    state.PauseTiming();
    particles += duel.Particles();
    state.ResumeTiming();
  }
  state.counters["particles"] = benchmark::Counter(static_cast<double>(particles), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["core_at_60"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["casts"] = duel.casts() - castsBefore;
}

void BM_WindowFrameWithSpellsFlying(benchmark::State& state) { WindowFrames(state, kFlyingSpells); }
void BM_WindowFrameWithVinesBurning(benchmark::State& state) { WindowFrames(state, kBurningVines); }
BENCHMARK(BM_WindowFrameWithSpellsFlying)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameWithVinesBurning)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Every spell's visuals at once: each spell's projectile and hit, each lasting effect's visual,
// the mages blinking from a hit, all playing in one duel scene, and each iteration one frame of
// the game built into the window's draw list (no drawing by SDL). "frame_share_at_60" is the
// share of a frame of sixty a second that one such frame takes.
class EverySpellsVisuals {
 public:
  EverySpellsVisuals() : scope_(world_) {
    if (!wx::SetUpComputerMatch(world_, 1, error_)) return;
    engine::Resources& resources = world_.resources();
    engine::GameObject* stage = world_.CreateGameObject("every visual");
    int placed = 0;
    auto place = [&](const engine::Prefab* visual) {
      if (!visual) return;
      engine::GameObject* shown = engine::Instantiate(visual, stage->transform());
      if (!shown) return;
      // Kept where they are: the projectiles' flight is the duel's, not this frame's.
      for (auto* flight : shown->GetComponentsInChildren<wx::SpellProjectile>(true)) flight->SetEnabled(false);
      shown->transform()->SetPosition(
          {static_cast<float>(placed % 6) * 250 - 625, static_cast<float>(placed / 6) * 200 - 300, 0});
      ++placed;
    };
    for (wx::SpellSetting* spell : resources.LoadAll<wx::SpellSetting>("Spells")) {
      place(dynamic_cast<const engine::Prefab*>(spell->projectileTemplate.get()));
      place(dynamic_cast<const engine::Prefab*>(spell->impactVFX.get()));
    }
    for (wx::EffectSetting* effect : resources.LoadAll<wx::EffectSetting>(wx::EffectSetting::kResourcesFolder))
      place(effect->fxTemplate.get());
    for (wx::Creature* creature : world_.FindObjectsOfType<wx::Creature>()) creatures_.push_back(creature);
    for (int frame = 0; frame < 30; ++frame) world_.Tick(kFrame);
    visuals_ = placed;
  }
  ~EverySpellsVisuals() { world_.Quit(); }
  bool ok() const { return visuals_ > 0; }
  const std::string& error() const { return error_; }
  int visuals() const { return visuals_; }

  std::size_t Frame() {
    // A hit every half second keeps both mages blinking.
    if (frames_++ % 30 == 0)
      for (wx::Creature* creature : creatures_)
        creature->Stats()->Damaged.Invoke(creature->Stats(), 1, nullptr, nullptr);
    world_.Tick(kFrame);
    return wx::BuildDrawList(world_).items.size();
  }

 private:
  engine::World world_;
  engine::WorldScope scope_;
  std::string error_;
  std::vector<wx::Creature*> creatures_;
  int visuals_ = 0;
  long frames_ = 0;
};

void BM_DrawListWithEverySpellsVisuals(benchmark::State& state) {
  EverySpellsVisuals scene;
  if (!scene.ok()) {
    state.SkipWithError(scene.error().empty() ? "no visuals" : scene.error().c_str());
    return;
  }
  std::size_t items = 0;
  for (auto _ : state) items += scene.Frame();
  state.counters["visuals"] = scene.visuals();
  state.counters["draw_items"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kAvgIterations);
  state.counters["frame_share_at_60"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawListWithEverySpellsVisuals)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
