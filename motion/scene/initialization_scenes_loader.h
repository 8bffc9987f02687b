#pragma once
// The scenes that are loaded next to whatever scene the application starts with: once, right
// after the first scene has loaded, each listed scene that is not loaded yet is added to it.
#include <string>
#include <utility>
#include <vector>

#include "engine/resources.h"
#include "engine/world.h"

namespace wx {

class InitializationScenesLoader : public engine::Asset {
 public:
  // Where the one asset of this kind is found.
  static constexpr const char* ResourceName = "initialization_scenes";

  explicit InitializationScenesLoader(std::string name = "initialization_scenes") : Asset(std::move(name)) {}

  std::vector<std::string> sceneNames{"Initialization"};

  // Adds every listed scene that is not loaded yet, additively, in list order. Without the asset
  // it does nothing.
  static void LoadInitializationScenes();
};

// Makes the world run LoadInitializationScenes once, after its first scene has loaded; once per
// world (later calls do nothing).
void InstallInitializationScenesLoader(engine::World& world);

}  // namespace wx
