#include "progression/story_game_level_storage.h"

#include <algorithm>

#include "duel/saves/local_match_saver.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {
struct StorageLoader {
  ObjectResourcesLoader<StoryGameLevelStorage> loader{StoryGameLevelStorage::kResourcePath};
};
const engine::PerWorld<StorageLoader> storage;

std::string NameOf(const GameLevel* level) { return level ? level->name() : std::string("null"); }
}  // namespace

StoryGameLevelStorage* StoryGameLevelStorage::Instance() { return storage->loader.Object(); }

const std::vector<engine::Ref<GameLevel>>& StoryGameLevelStorage::Levels() {
  if (!hasInitializedLevelsQueue_) {
    levels_ = levelsLoader.Objects();
    std::stable_sort(levels_.begin(), levels_.end(),
                     [](const engine::Ref<GameLevel>& a, const engine::Ref<GameLevel>& b) {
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
  const std::string savedName = CurrentLevelNameSaver().Value().value_or(std::string());
  if (GameLevel* saved = FindLevelByName(savedName)) return saved;
  const auto& levels = Levels();
  GameLevel* first = levels.empty() ? nullptr : levels.front().get();
  // Content that dropped the level: the story goes on from the start, the other levels' wins kept.
  if (!savedName.empty() && savedName != warnedMissingName_) {
    warnedMissingName_ = savedName;
    engine::Log::WarningFormat(this, "Saved current level {0} no longer exists. Current level is {1}.", savedName,
                               NameOf(first));
  }
  return first;
}

int StoryGameLevelStorage::IndexOf(const GameLevel* level) {
  const auto& levels = Levels();
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].get() == level) return static_cast<int>(i);
  return -1;
}

int StoryGameLevelStorage::CurrentLevelIndex() {
  GameLevel* current = CurrentLevel();
  return current ? IndexOf(current) : 0;
}

GameLevel* StoryGameLevelStorage::LastLevel() {
  const auto& levels = Levels();
  return levels.empty() ? nullptr : levels.back().get();
}

float StoryGameLevelStorage::FinishGameProgress() {
  const auto& levels = Levels();
  if (levels.empty()) return 1;
  int highestWon = -1;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] && levels[i]->WinTimes() > 0) highestWon = static_cast<int>(i);
  return static_cast<float>(highestWon + 1) / static_cast<float>(levels.size());
}

void StoryGameLevelStorage::SetCurrentLevel(GameLevel* level) {
  GameLevel* old = CurrentLevel();
  if (old && old != level) {
    engine::Log::InfoFormat(this, "Current level changed from {0} to {1}. Delete local match save data named [{2}].",
                            NameOf(old), NameOf(level), matchName);
    LocalMatchSaver::DeleteMatchSaveData(matchName);
  }
  CurrentLevelNameSaver().SetValue(level ? level->name() : std::string());
}

void StoryGameLevelStorage::SetCurrentLevelByIndex(int levelIndex) {
  const auto& levels = Levels();
  const int count = static_cast<int>(levels.size());
  if (levelIndex < 0 || levelIndex >= count) {
    engine::Log::WarningFormat(this, "Level index {0} out of bounds. Levels count = {1}", levelIndex, count);
    return;
  }
  SetCurrentLevel(levels[static_cast<std::size_t>(levelIndex)].get());
}

void StoryGameLevelStorage::SetCurrentLevelByName(std::string_view levelName) {
  GameLevel* level = FindLevelByName(levelName);
  if (!level) {
    engine::Log::Warning("Cannot find level with name: " + std::string(levelName), this);
    return;
  }
  SetCurrentLevel(level);
}

int StoryGameLevelStorage::IndexByOffsetToCurrentLevel(int offsetToCurrentLevel) {
  const int count = static_cast<int>(Levels().size());
  if (count == 0) return -1;
  // The remainder keeps any offset, however large, inside the list.
  const int target = (CurrentLevelIndex() + offsetToCurrentLevel % count) % count;
  return target < 0 ? target + count : target;
}

void StoryGameLevelStorage::GotoLevelByOffsetToCurrentLevel(int offsetToCurrentLevel) {
  const int target = IndexByOffsetToCurrentLevel(offsetToCurrentLevel);
  if (target >= 0) SetCurrentLevelByIndex(target);
}

void StoryGameLevelStorage::BackToStartLevel() {
  GameLevel* current = CurrentLevel();
  if (current && current->startLevel) SetCurrentLevel(current->startLevel.get());
}

void StoryGameLevelStorage::SetupCurrentLevel() {
  if (!CurrentLevel()) SetCurrentLevelByIndex(0);
  if (GameLevel* current = CurrentLevel()) current->Setup();
}

void StoryGameLevelStorage::WinCurrentLevel() {
  if (GameLevel* current = CurrentLevel()) current->Win();
}

void StoryGameLevelStorage::LoseCurrentLevel() {
  if (GameLevel* current = CurrentLevel()) current->Lose();
}

void StoryGameLevelStorage::WinAllLevels() {
  for (const engine::Ref<GameLevel>& level : Levels())
    if (level) level->Win();
}

void StoryGameLevelStorage::ValidateAllLevelsWinLoseByCurrentLevel() {
  const int current = CurrentLevelIndex();
  if (current < 0) {
    engine::Log::Warning("ValidateAllLevelsWinLoseByCurrentLevel failed: CurrentLevelIndex is invalid.", this);
    return;
  }
  const auto& levels = Levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    GameLevel* level = levels[i].get();
    if (!level) continue;
    if (static_cast<int>(i) < current) {
      if (level->WinTimes() <= 0) level->Win();
    } else if (level->WinTimes() > 0) {
      level->DeleteWinTimes();
    }
  }
}

SavableString& StoryGameLevelStorage::CurrentLevelNameSaver() {
  if (!currentLevelNameSaver_)
    currentLevelNameSaver_ =
        std::make_unique<SavableString>(name() + "_current_level", std::string(), SaveLocation::SaveData);
  return *currentLevelNameSaver_;
}

}  // namespace wx
