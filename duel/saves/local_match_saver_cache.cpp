/*
 * Collects restart points while a match runs and plays them again on request. While enabled, the
 * component listens to the scene's match saver; each save passes a filter by game mode and by the
 * current creature's behaviour, is copied into a list shared within the world, and then causes
 * entries of older rounds to be dropped. Loading takes a record from that list or from the
 * clipboard and hands it to its LoadGame.
 */
#include "duel/saves/local_match_saver_cache.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "duel/creature.h"
#include "duel/creature_finder.h"
#include "duel/saves/local_match_saver.h"
#include "duel/saves/match_save_data.h"
#include "engine/clipboard.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/world.h"
#include "progression/game_level.h"

namespace wx {

namespace {
const engine::PerWorld<LocalMatchSaverCache::CacheList> gCache;
}  // namespace

LocalMatchSaverCache::LocalMatchSaverCache() {
  RegisterMessage("LoadGameAt0", &LocalMatchSaverCache::LoadGameAt0);
  RegisterMessage("LoadGameAt1", &LocalMatchSaverCache::LoadGameAt1);
  RegisterMessage("LoadGameAt2", &LocalMatchSaverCache::LoadGameAt2);
  RegisterMessage("LoadGameAt3", &LocalMatchSaverCache::LoadGameAt3);
}

LocalMatchSaverCache::CacheList& LocalMatchSaverCache::CachedGameMatchSaveDatas() { return *gCache; }

void LocalMatchSaverCache::LoadGameAt(int cacheIndex) {
  const CacheList& cache = CachedGameMatchSaveDatas();
  if (cacheIndex < 0 || static_cast<std::size_t>(cacheIndex) >= cache.size()) return;
  // Held: loading the game may change the cache.
  const std::shared_ptr<GameModeSaveData> entry = cache[static_cast<std::size_t>(cacheIndex)];
  if (entry) entry->LoadGame();
}

bool LocalMatchSaverCache::LoadGameFromClipboard() {
  const std::string text = engine::Clipboard::GetText();
  if (text.empty()) return false;
  auto read = engine::FromJson<GameModeSaveData>(text);
  if (!read) return false;
  // Text that parses can still hold values the game cannot take, and LoadGame does not check, so
  // this has to come first.
  if (auto checked = read->Check(); !checked) {
    engine::Log::Warning("The restart point on the clipboard is refused: " + checked.error());
    return false;
  }
  read->LoadGame();
  return true;
}

void LocalMatchSaverCache::OnEnable() {
  // The saver is remembered because OnDisable must unsubscribe from this same one, whatever
  // Instance returns by then.
  listened_ = LocalMatchSaver::Instance();
  if (listened_) listened_->Saved.Add(this, &LocalMatchSaverCache::HandleSaved);
}

void LocalMatchSaverCache::OnDisable() {
  if (listened_) listened_->Saved.Remove(this, &LocalMatchSaverCache::HandleSaved);
  listened_ = nullptr;
}

void LocalMatchSaverCache::HandleSaved(LocalMatchSaver* saver, std::shared_ptr<MatchSaveData> snapshot) {
  const wx::GameMode mode = GameContext::GameMode();
  if (std::find(enabledGameModes.begin(), enabledGameModes.end(), mode) == enabledGameModes.end()) return;
  if (!saver || !snapshot) return;
  const CreatureSaveData* current = snapshot->CurrentCreatureSaveData();
  const int index = current ? current->id : 0;
  const Creature* creature = CreatureFinder::FindCreatureByIndex(index);
  const CreatureBehaviour* behaviour = creature ? creature->Behaviour() : nullptr;
  if (logInfo) {
    engine::Log::InfoFormat(this, "Current creature from save data: index = {0}, turnsLeft = {1}, behaviour = {2}",
                            index, current ? current->TurnsLeft() : -1,
                            behaviour ? engine::EnumToString(behaviour->Type()) : std::string("Unkown"));
  }
  // No creature or no behaviour means nobody's turn can be matched, so nothing is cached.
  if (!behaviour ||
      std::find(cacheBehaviourTypes.begin(), cacheBehaviourTypes.end(), behaviour->Type()) == cacheBehaviourTypes.end())
    return;

  auto entry = std::make_shared<GameModeSaveData>();
  entry->gameMode = mode;
  if (const GameLevel* level = GameContext::PlayingGameLevel()) entry->storyLevelName = level->name();
  // A copy: later captures refill the saver's own snapshot.
  entry->matchSaveData = *snapshot->Copy();
  CacheList& cache = CachedGameMatchSaveDatas();
  cache.push_back(entry);
  if (logInfo)
    engine::Log::InfoFormat(this, "Cached match save data: mode = {0}, round = {1}, creature index = {2}", mode,
                            snapshot->roundNumber, index);

  // Held in 64 bits so that the subtraction below cannot overflow. With cacheRoundsCount 1 and
  // round 5 just saved, an entry of round 5 differs by 0 and stays, while one of round 4 differs
  // by 1 and goes; with 2, round 4 stays and round 3 goes.
  const std::int64_t round = snapshot->roundNumber;
  for (std::size_t i = 0; i < cache.size();) {
    // An empty entry or one without a snapshot counts as round 0.
    const int entryRound = cache[i] && cache[i]->matchSaveData ? cache[i]->matchSaveData->roundNumber : 0;
    // The field is public and may hold less than 1; without the lower bound, a 0 would remove even
    // the entry just added.
    if (round - entryRound >= std::max(cacheRoundsCount, 1)) {
      if (logInfo)
        engine::Log::InfoFormat(this, "Remove game save data at {0}: roundNumber = {1}, currentRound = {2}", i,
                                entryRound, round);
      // The index stays put after an erase, because the next entry has moved into this place.
      cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace wx
