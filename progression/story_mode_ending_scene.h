#pragma once
// The duel scene's choice of the scene after a story match, made on the level that was played
// (kept when the scene starts, even if the current level moves on meanwhile): the same duel again
// when the player did not win; after a win the map for the level's ending cut-scene, home after
// the story's ending or last level, else the preloader, which goes on to the next level.
#include "engine/component.h"
#include "engine/object.h"
#include "framework/numbers/bool_behaviour.h"
#include "progression/game_level.h"

namespace wx {

class LoadSceneCommand;

class SetStoryModeEndingSceneToLoad : public engine::Behaviour {
 public:
  engine::Ref<BoolBehaviour> playerWin;
  engine::Ref<LoadSceneCommand> loadSceneCommand;
  engine::Ref<GameLevel> playingLevel;

  bool PlayerWin() const { return BoolBehaviour::Get(playerWin, false); }
  // Writes the chosen scene to the command; nothing without one.
  void SetupEndingScene();

  void Start() override;
};

}  // namespace wx
