#pragma once
// The small components that put the story's levels into scenes, each defaulting to the level
// being played (the story's current level in the story mode, none otherwise): a finder that hands
// a level to the scene, a detector of the player doing what the hint asks, an info sync that
// raises the level's data as events, and numbers of a level and of the story's position.
#include <map>
#include <string>

#include "duel/creature_operation.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "framework/agents/agent_info_sync_base.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "framework/typed_events.h"
#include "localization/localized_text_event.h"
#include "progression/game_level.h"
#include "progression/stamp_components.h"

namespace wx {

class CreatureOperationDetector;

class GameLevelFinder : public engine::Behaviour {
 public:
  enum class FindMethod { Index = 0, IndexOffset = 1, Name = 2 };
  ENGINE_ENUM_NAMES(FindMethod, "GameLevelFinder.FindMethod", Index, IndexOffset, Name)

  FindMethod findMethod = FindMethod::Index;
  int index = 0;
  int indexOffset = -1;
  std::string levelName = "name_of_level";
  GameLevelEvent onGameLevelFound;

  // The level found (none when nothing is); a found one is raised.
  GameLevel* FindGameLevel();

  void OnEnable() override { FindGameLevel(); }
};

// Finishes the hint once every trigger of the playing level has accepted one of the player's
// finished operations, in any order and over any number of operations.
class GameLevelHintFinishDetector : public engine::Behaviour {
 public:
  engine::Ref<BoolBehaviour> hintHasFinished;
  // A trigger's place in the level's list -> the operations it accepted.
  std::map<int, int> requiredOperationCountDict;

  void HandleCreatureOperationFinished(CreatureOperationDetector* source, std::shared_ptr<CreatureOperation> operation);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<CreatureOperationDetector> listened_;
};

class GameLevelInfoSync : public AgentInfoSyncBase<GameLevel> {
 public:
  StringEvent assetName;
  LocalizedTextEvent hint;
  BoolEvent isEndingLevel;
  BoolEvent isLastLevel;
  FloatEvent gameEndingTime;
  BoolEvent hasStampReward;
  StampAssetEvent stampReward;

  ActorType DefaultActor() const override;
  void SyncInfo() override;
};

class GameLevelNumberSync : public AgentNumberSyncBase<GameLevel> {
 public:
  enum class NumberType {
    TutorialInputHintsVisible = 1,
    HintLocation = 2,
    PcBottomRowIsHidden = 11,
    GoalBoardsSameEnabled = 30
  };
  ENGINE_ENUM_NAMES(NumberType, "GameLevelNumberSync.NumberType", TutorialInputHintsVisible, HintLocation,
                    PcBottomRowIsHidden, GoalBoardsSameEnabled)

  NumberType numberType = NumberType::GoalBoardsSameEnabled;

  float MaxValueAsFloat() const override { return 1; }
  ActorType DefaultActor() const override;
  // Polled when enabled, when read and after the actor changes, not every frame.
  void Update() override {}

 protected:
  float SyncValue() override;
  void OnActorChanged(ActorType prevActor) override;
};

class GameLevelStorageNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class NumberType { CurrentLevelIndex = 0, CurrentLevelNumber = 1, FinishGameProgress = 2 };
  ENGINE_ENUM_NAMES(NumberType, "GameLevelStorageNumberSync.NumberType", CurrentLevelIndex, CurrentLevelNumber,
                    FinishGameProgress)

  NumberType numberType = NumberType::CurrentLevelIndex;

  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;

 protected:
  float SyncValue() override;
};

}  // namespace wx
