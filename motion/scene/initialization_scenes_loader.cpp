/*
 * Loads the listed scenes additively through a callback that each world registers at most once;
 * the list comes from an asset, without which nothing is loaded.
 */
#include "motion/scene/initialization_scenes_loader.h"

#include "engine/scene.h"

namespace wx {

namespace {
engine::PerWorld<bool> gInstalled;
}  // namespace

void InitializationScenesLoader::LoadInitializationScenes() {
  engine::World& world = engine::World::Current();
  const auto* settings = world.resources().Load<InitializationScenesLoader>(ResourceName);
  if (!settings) return;
  engine::SceneManager& scenes = world.scenes();
  // A copy: a loaded scene may change the asset's list.
  const std::vector<std::string> names = settings->sceneNames;
  for (const std::string& name : names)
    if (!scenes.GetSceneByName(name).isLoaded()) (void)scenes.LoadScene(name, engine::LoadSceneMode::Additive);
}

void InstallInitializationScenesLoader(engine::World& world) {
  // Must come before gInstalled is touched: the flag is kept per world, and this world's own must
  // be read and set.
  engine::WorldScope scope(world);
  if (*gInstalled) return;
  *gInstalled = true;
  world.scenes().AddAfterFirstSceneLoad(&InitializationScenesLoader::LoadInitializationScenes);
}

}  // namespace wx
