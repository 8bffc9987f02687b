#include "progression/story_game_level_storage.h"

#include <algorithm>

#include "duel/saves/local_match_saver.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {
struct StorageLoader {
  ObjectResourcesLoader<StoryGameLevelStorage> loader{StoryGameLevelStorage::kResourcePath};
};
const engine::PerWorld<StorageLoader> storage;
}  // namespace

StoryGameLevelStorage* StoryGameLevelStorage::Instance() { return storage->loader.Object(); }

const std::vector<engine::Ref<GameLevel>>& StoryGameLevelStorage::Levels() {
  if (!hasInitializedLevelsQueue_) {
    levels_ = levelsLoader.Objects();
    std::stable_sort(levels_.begin(), levels_.end(), [](const engine::Ref<GameLevel>& a, const engine::Ref<GameLevel>& b) {
      return (a ? a->name() : std::string()) < (b ? b->name() : std::string());
    });
    hasInitializedLevelsQueue_ = true;
  }
  return levels_;
}

GameLevel* StoryGameLevelStorage::FindLevelByName(std::string_view levelName) {
  for (const engine::Ref<GameLevel>& level : Levels())
    if (level && level->name() == levelName) return level.get();
  return nullptr;
}

GameLevel* StoryGameLevelStorage::CurrentLevel() {
  if (GameLevel* saved = FindLevelByName(static_cast<std::string>(CurrentLevelNameSaver()))) return saved;
  const auto& levels = Levels();
  return levels.empty() ? nullptr : levels.front().get();
}

void StoryGameLevelStorage::SetCurrentLevelByName(std::string_view levelName) {
  GameLevel* level = FindLevelByName(levelName);
  if (!level) {
    engine::Log::Warning("Cannot find level with name: " + std::string(levelName), this);
    return;
  }
  GameLevel* previous = CurrentLevel();
  CurrentLevelNameSaver().SetValue(level->name());
  if (level != previous) LocalMatchSaver::DeleteMatchSaveData(matchName);
}

SavableString& StoryGameLevelStorage::CurrentLevelNameSaver() {
  if (!currentLevelNameSaver_)
    currentLevelNameSaver_ =
        std::make_unique<SavableString>(name() + "_current_level", std::string(), SaveLocation::SaveData);
  return *currentLevelNameSaver_;
}

}  // namespace wx
