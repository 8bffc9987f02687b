#pragma once
// The story's levels, in play order, and the level being played, saved by its asset name. One
// settings asset, loaded from "story_levels" on first use. The operations that scenes bind to the
// end of a match (record a result, move on, set the level up) act on it.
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
  // The level of the saved name; the first level when the name names none (a saved name that is no
  // longer among the levels is warned about once); none without levels. Reading writes nothing.
  GameLevel* CurrentLevel();
  // The current level's place; 0 without one.
  int CurrentLevelIndex();
  // None without levels.
  GameLevel* LastLevel();
  // The share of the story finished: every level up to the last one won counts, 1 without levels.
  float FinishGameProgress();

  // Makes the level current (none clears the saved name). Leaving another level deletes the
  // story's local match save, which belongs to that level.
  void SetCurrentLevel(GameLevel* level);
  void ClearCurrentLevel() { SetCurrentLevel(nullptr); }
  // Out of range only warns.
  void SetCurrentLevelByIndex(int levelIndex);
  // An unknown name only warns.
  void SetCurrentLevelByName(std::string_view levelName);
  // The place at that offset from the current level, wrapping around the ends; -1 without levels.
  int IndexByOffsetToCurrentLevel(int offsetToCurrentLevel);
  // Moves by the offset, wrapping around the ends; nothing without levels.
  void GotoLevelByOffsetToCurrentLevel(int offsetToCurrentLevel);
  void GotoNextLevel() { GotoLevelByOffsetToCurrentLevel(1); }
  void GotoPrevLevel() { GotoLevelByOffsetToCurrentLevel(-1); }
  // To the current level's start level, when it has one.
  void BackToStartLevel();
  // The first level when none is current, then the current level's set-up.
  void SetupCurrentLevel();
  void WinCurrentLevel();
  void LoseCurrentLevel();
  void WinAllLevels();
  // Every level before the current one won at least once, the others not won.
  void ValidateAllLevelsWinLoseByCurrentLevel();

 private:
  // Key: the asset's name followed by "_current_level".
  SavableString& CurrentLevelNameSaver();
  int IndexOf(const GameLevel* level);

  std::unique_ptr<SavableString> currentLevelNameSaver_;
  bool hasInitializedLevelsQueue_ = false;
  std::vector<engine::Ref<GameLevel>> levels_;
  // The unknown saved name last warned about.
  std::string warnedMissingName_;
};

}  // namespace wx
