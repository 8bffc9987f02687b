#pragma once
// Restart points: after every save of the scene's match, while it is the computer's turn (by
// default), a copy of the snapshot joins a cache kept for the life of the game, pruned to the
// latest rounds. Scenes list the cache, play an entry again, or paste a restart point from the
// clipboard.
#include <memory>
#include <vector>

#include "duel/creature_behaviour.h"
#include "duel/game_context.h"
#include "duel/saves/game_mode_save_data.h"
#include "engine/component.h"
#include "engine/object.h"

namespace wx {

class LocalMatchSaver;
struct MatchSaveData;

class LocalMatchSaverCache : public engine::Behaviour {
 public:
  using CacheList = std::vector<std::shared_ptr<GameModeSaveData>>;

  std::vector<wx::GameMode> enabledGameModes{wx::GameMode::Story, wx::GameMode::Encounter, wx::GameMode::AiVs};
  // Whose turns are cached: the creature in its round when the snapshot was taken.
  std::vector<CreatureBehaviourType> cacheBehaviourTypes{CreatureBehaviourType::Ai};
  // How many rounds back restart points stay; at least 1.
  int cacheRoundsCount = 1;
  bool logInfo = false;

  LocalMatchSaverCache();

  // The restart points in the order they were cached, shared by all caches of the world.
  static CacheList& CachedGameMatchSaveDatas();

  int CacheRoundsCount() const { return cacheRoundsCount; }
  void SetCacheRoundsCount(int value) { cacheRoundsCount = value < 1 ? 1 : value; }

  // Plays the entry again; an index outside the cache does nothing.
  void LoadGameAt(int cacheIndex);
  void LoadGameAt0() { LoadGameAt(0); }
  void LoadGameAt1() { LoadGameAt(1); }
  void LoadGameAt2() { LoadGameAt(2); }
  void LoadGameAt3() { LoadGameAt(3); }
  // Plays the restart point whose JSON text is on the clipboard. Empty text or text that is no
  // restart point does nothing; a restart point that fails its check is refused with a warning.
  // True when the game was restarted.
  static bool LoadGameFromClipboard();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleSaved(LocalMatchSaver* saver, std::shared_ptr<MatchSaveData> snapshot);

  engine::Ref<LocalMatchSaver> listened_;
};

}  // namespace wx
