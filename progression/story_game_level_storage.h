#pragma once
// The story's levels, in play order, and the level being played, saved by its asset name. One
// settings asset, loaded from "story_levels" on first use.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "framework/finders/object_resources_loader.h"
#include "persistence/values/savable_string.h"
#include "progression/game_level.h"

namespace wx {

class StoryGameLevelStorage : public engine::Asset {
 public:
  static constexpr const char* kResourcePath = "story_levels";

  using Asset::Asset;

  // The name of the local match save that belongs to the story.
  std::string matchName = "story";
  // Every level of the folder "Levels".
  ObjectsResourcesLoader<GameLevel> levelsLoader{"Levels"};

  // None when the asset is missing.
  static StoryGameLevelStorage* Instance();

  // The levels by asset name, ascending: the play order.
  const std::vector<engine::Ref<GameLevel>>& Levels();
  // Exact name; none without one.
  GameLevel* FindLevelByName(std::string_view levelName);
  // The level of the saved name; the first level when the name names none; none without levels.
  GameLevel* CurrentLevel();
  // Makes the level of that asset name current and saves its name; a change of level deletes the
  // story's local match save, which belongs to the old level. An unknown name only warns.
  void SetCurrentLevelByName(std::string_view levelName);

 private:
  // Key: the asset's name followed by "_current_level".
  SavableString& CurrentLevelNameSaver();

  std::unique_ptr<SavableString> currentLevelNameSaver_;
  bool hasInitializedLevelsQueue_ = false;
  std::vector<engine::Ref<GameLevel>> levels_;
};

}  // namespace wx
