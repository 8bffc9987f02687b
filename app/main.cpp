// wuxing: the game. Without a front end it runs headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "game/game_content.h"
#include "localization/localization.h"
#include "motion/scene/initialization_scenes_loader.h"
#include "persistence/save_system.h"

namespace {

constexpr const char* kUsage =
    "Usage: wuxing [options]\n"
    "\n"
    "Wuxing Duel: a duel of mages who fight with the five elements.\n"
    "\n"
    "Options:\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "  --frames N    run the start scene headless for N frames, then exit\n";

bool ParseCount(std::string_view text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  std::string s(text);
  long value = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || value < 0) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("wuxing %s\n", WX_VERSION);
      return 0;
    }
    if (arg == "--frames") {
      if (i + 1 >= argc || !ParseCount(argv[i + 1], frames)) {
        std::fputs("wuxing: --frames needs a whole number of frames\n", stderr);
        return 2;
      }
      ++i;
      continue;
    }
    std::fprintf(stderr, "wuxing: unknown option '%s'\n%s", argv[i], kUsage);
    return 2;
  }

  engine::World world;
  engine::WorldScope scope(world);
  world.log().AddSink(engine::ConsoleSink);
  auto start = std::chrono::steady_clock::now();
  world.time().SetRealtimeSource([start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  wx::RegisterGameContent(world);
  // The save file is loaded before the first scene, through the engine chosen for this platform.
  wx::InstallSaveSystem(world);
  // The language follows the player's saved option, else the device's language.
  wx::InstallLocalization(world);
  // The start-up scenes are added next to the first scene once it has loaded.
  wx::InstallInitializationScenesLoader(world);
  if (!world.scenes().LoadScene(wx::kStartScene).ok()) return 1;

  // Headless: fixed 60 Hz frames. Without --frames the game runs until it quits.
  constexpr float kFrame = 1.f / 60.f;
  auto next = std::chrono::steady_clock::now();
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    world.Tick(kFrame);
    if (world.isQuitting()) break;
    if (frames < 0) {
      // Paced to the frame rate when running for real; as fast as possible for a counted run.
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  world.Quit();
  return 0;
}
