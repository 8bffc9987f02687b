/*
 * Orders the story's levels by name and tracks the current one by its saved name. The sorted list
 * is the base of everything here: indexes, offsets, progress and the fallback to the first level
 * all rest on its order. Changes of level by index, name, offset or start level end in
 * SetCurrentLevel, which also discards the local match of the level being left.
 */
#include "progression/story_game_level_storage.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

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

// The next code point of UTF-8 text from `at`; a byte that starts no valid sequence stands for
// itself above the code points.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return 0x110000 + lead;
  }
  // The mask keeps the lead byte's payload bits. For the bytes C3 A9 the length is 2, the mask
  // 0x1F and the payload 3; shifting by 6 and adding 0x29 gives 0xE9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + static_cast<std::size_t>(i)) & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh on
      // the next call.
      ++at;
      return 0x110000 + lead;
    }
    code = (code << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

// The order of the level names, the same on every machine whatever its language: the root
// collation's order for the characters of plain text (spaces, punctuation in the order
// "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$", digits, then letters whatever their case), other
// characters after them by code point; names alike but for case put the lower case first, and
// names alike in both are ordered by their bytes.
struct CollationKey {
  std::vector<std::uint32_t> primary;
  std::vector<std::uint8_t> upperCase;
};

// Builds one weight and one case flag per character. Digits are weighed singly and not as numbers,
// so "Level 10" comes before "Level 2"; numbers in level names need leading zeros to sort by
// value.
CollationKey CollationKeyOf(std::string_view name) {
  static constexpr std::string_view kPlainOrder =
      "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";
  CollationKey key;
  for (std::size_t at = 0; at < name.size();) {
    char32_t code = NextCodePoint(name, at);
    const bool upper = code >= 'A' && code <= 'Z';
    // Folded before the lookup, since the order string holds lower case letters only; the flag
    // kept beside it settles ties later.
    if (upper) code += 'a' - 'A';
    const std::size_t plain = code < 0x80 ? kPlainOrder.find(static_cast<char>(code)) : std::string_view::npos;
    // Control characters weigh least, characters past plain text most.
    const std::uint32_t weight = plain != std::string_view::npos ? static_cast<std::uint32_t>(plain) + 1
                                 : code < 0x80                   ? 0
                                                                 : static_cast<std::uint32_t>(code) + 0x100;
    key.primary.push_back(weight);
    key.upperCase.push_back(upper ? 1 : 0);
  }
  return key;
}

bool CollatesBefore(const std::string& a, const std::string& b) {
  const CollationKey ka = CollationKeyOf(a);
  const CollationKey kb = CollationKeyOf(b);
  // Case counts only when the whole names match otherwise: "Act a" precedes "act b", but "act"
  // precedes "Act". A name that is the beginning of another comes first, as "Act" before "Act 1".
  if (ka.primary != kb.primary) return ka.primary < kb.primary;
  if (ka.upperCase != kb.upperCase) return ka.upperCase < kb.upperCase;
  // Needed for a full order, because different control characters share weight 0 and only their
  // bytes tell such names apart.
  return a < b;
}
}  // namespace

StoryGameLevelStorage* StoryGameLevelStorage::Instance() { return storage->loader.Object(); }

// Loads and sorts once, then returns the same list, so indexes stay valid between calls.
const std::vector<engine::Ref<GameLevel>>& StoryGameLevelStorage::Levels() {
  if (!hasInitializedLevelsQueue_) {
    levels_ = levelsLoader.Objects();
    std::stable_sort(levels_.begin(), levels_.end(),
                     [](const engine::Ref<GameLevel>& a, const engine::Ref<GameLevel>& b) {
                       // A null entry sorts as an empty name and so lands at the front, which is
                       // why users of the list test its entries.
                       return CollatesBefore(a ? a->name() : std::string(), b ? b->name() : std::string());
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
  // The match must be exact, case included, so renaming a level asset makes a saved name miss and
  // the first level take its place.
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
  // No current level counts as index 0, so callers cannot tell that case from standing on the
  // first level.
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
  // Read before the new name is stored, as the comparison needs the level being left. With nothing
  // saved this is the first level, so choosing a later one also deletes the match, while choosing
  // the same level again keeps it.
  GameLevel* old = CurrentLevel();
  if (old && old != level) {
    engine::Log::InfoFormat(this, "Current level changed from {0} to {1}. Delete local match save data named [{2}].",
                            NameOf(old), NameOf(level), matchName);
    LocalMatchSaver::DeleteMatchSaveData(matchName);
  }
  // A null level stores an empty name.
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
  // The target is -1 only for an empty list, where there is no level to go to.
  if (target >= 0) SetCurrentLevelByIndex(target);
}

void StoryGameLevelStorage::BackToStartLevel() {
  GameLevel* current = CurrentLevel();
  if (current && current->startLevel) SetCurrentLevel(current->startLevel.get());
}

void StoryGameLevelStorage::SetupCurrentLevel() {
  // With an empty list this only logs the index as out of bounds, and nothing is set up below.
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

// Makes the wins agree with the current level: with index 3, levels 0 to 2 are won if they were
// not yet, and level 3 and later ones lose their wins. Earlier levels already won are left alone,
// so their win counts stay.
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

// The key contains the storage's name, so storages with different names each keep their own
// current level.
SavableString& StoryGameLevelStorage::CurrentLevelNameSaver() {
  if (!currentLevelNameSaver_)
    currentLevelNameSaver_ =
        std::make_unique<SavableString>(name() + "_current_level", std::string(), SaveLocation::SaveData);
  return *currentLevelNameSaver_;
}

}  // namespace wx
