#include "app/game_loop.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <thread>

#include "app/front_end.h"
#include "app/save_on_quit.h"
#include "app/stop_signals.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/debug_start.h"
#include "game/game_content.h"
#include "game/yard_scene.h"
#include "localization/localization.h"
#include "motion/scene/initialization_scenes_loader.h"
#include "persistence/save_system.h"

namespace wx {

int EntropySeed() {
  std::array<std::uint8_t, sizeof(int)> bytes{};
  if (!engine::CryptoRandomBytes(bytes)) {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    std::memcpy(bytes.data(), &now, bytes.size());
  }
  int seed = 0;
  std::memcpy(&seed, bytes.data(), bytes.size());
  return seed;
}

bool StartGame(engine::World& world, std::optional<int> seed, std::optional<std::string> scene) {
  engine::WorldScope scope(world);
  const auto start = std::chrono::steady_clock::now();
  world.time().SetRealtimeSource(
      [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
  world.random().InitState(seed ? *seed : EntropySeed());
  RegisterGameContent(world);
  // The preferences are read now rather than at their first use, so that a damaged file is told
  // with the save's notices as the game starts.
  (void)world.prefs().Load();
  // The save file is loaded before the first scene, through the engine chosen for this platform.
  InstallSaveSystem(world);
  // What changed in the save document since its last save is stored when the game quits.
  InstallSaveOnQuit(world);
  // The language follows the player's saved option, else the device's language.
  InstallLocalization(world);
  // The start-up scenes are added next to the first scene once it has loaded.
  InstallInitializationScenesLoader(world);
  // A development start keeps its debug tools through every scene.
  InstallDebugTools(world);
  if (scene == "yard") return world.scenes().LoadScene(std::string(kYardScene)).ok();
  return world.scenes().LoadScene(kStartScene).ok();
}

void RunFrames(engine::World& world, std::optional<long> frames, FrontEnd* frontEnd) {
  using Clock = std::chrono::steady_clock;
  constexpr float kFrame = 1.f / kFramesPerSecond;
  constexpr auto kFrameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrame));

  // The front end draws each frame while the frames run.
  const engine::HookId drawing = frontEnd ? world.AddDrawHook([frontEnd] { frontEnd->Draw(); }) : engine::HookId{};

  auto last = Clock::now();
  auto next = last;
  for (long frame = 0; !frames || frame < *frames; ++frame) {
    if (TakeSuspendRequest()) {
      // What the player chose is saved before the process stops, and again when it goes on.
      world.SetApplicationPause(true);
      if (frontEnd)
        frontEnd->Suspend();
      else
        std::raise(SIGSTOP);
      world.SetApplicationPause(false);
      // The time stopped is no time of the game's.
      last = next = Clock::now();
    }
    if (frontEnd) frontEnd->BeginFrame();
    float delta = kFrame;
    if (!frames && frame > 0) {
      const auto now = Clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    world.Tick(delta);
    // Asked to stop from outside: the game quits the way its own Quit does.
    if (StopSignal() != 0) world.Quit();
    if (world.isQuitting()) break;
    if (!frames) {
      next += kFrameTime;
      const auto now = Clock::now();
      // A frame that ran late starts the pace anew rather than hurrying the ones after it.
      if (next < now) next = now;
      std::this_thread::sleep_until(next);
    }
  }
  world.RemoveHook(drawing);
}

}  // namespace wx
