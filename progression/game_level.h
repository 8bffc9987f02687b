#pragma once
// One story level: a settings asset in the resource folder "Levels" that sets its duel up (both
// creatures, the arena, the camera, the goals), says what the hint asks of the player, how long the
// ending lasts and which cut-scene the map plays for it, and keeps its wins and losses in the save.
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_configure.h"
#include "duel/creature_configure_game_level.h"
#include "duel/creature_operation.h"
#include "duel/game_camera_type_controller.h"
#include "duel/game_configure.h"
#include "duel/game_goal_kill_in_rounds.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "framework/typed_events.h"
#include "localization/i_localized_texts_source.h"
#include "localization/localized_text.h"
#include "persistence/values/savables_root.h"
#include "progression/cutscene_info.h"
#include "progression/stamp.h"
#include "rules/spells/spell_type.h"

namespace wx {

class EnvSettings;

class GameLevel : public engine::Asset, public IGameConfigure, public ILocalizedTextsSource {
 public:
  static constexpr float DefaultEndingTime = 6;

  enum class HintLocation { Pc = 0, Opponent = 1 };
  ENGINE_ENUM_NAMES(HintLocation, "GameLevel.HintLocation", Pc, Opponent)

  // An operation of the player that the hint asks for.
  struct OperationTrigger {
    CreatureOperation::OperationType operationType = CreatureOperation::OperationType::Invalid;
    // For swaps and generations: only between the two rows (indexes more than one apart).
    bool requireCrossRow = false;
    // For casts: the spell cast.
    wx::SpellType spellType{};

    bool CheckOperation(const CreatureOperation* operation) const;
  };

  using Asset::Asset;

  // Authoring note.
  std::string editorComment;
  LocalizedText hint;
  HintLocation hintLocation = HintLocation::Pc;
  bool tutorialInputHintsVisible = false;
  std::vector<OperationTrigger> hintFinishOperationTriggers;
  // The player's creature (index 0).
  CreatureConfigureBasic pcConfigBasic;
  CreatureConfigureGameLevel pcConfigGame;
  CreatureConfigureGameLevelPc pcConfigAdvanced;
  // The opponent (index 1).
  CreatureConfigureBasic npcConfigBasic;
  CreatureConfigureGameLevel npcConfigGame;
  CreatureConfigureGameLevelNpc npcConfigAdvanced;
  bool goalBoardsSame = false;
  bool goalFinishRounds = false;
  int targetRoundNumber = 3;
  int targetKills = 0;
  // Handed to the kill-in-rounds goal itself, not copied.
  std::shared_ptr<GameGoalKillInRounds::Settings> goalKillInRoundsSettings =
      std::make_shared<GameGoalKillInRounds::Settings>();
  // None keeps the scene's arena.
  engine::Ref<wx::EnvSettings> envSettings;
  GameCameraTypeController::CameraTypes cameraType = GameCameraTypeController::CameraTypes::Vs;
  bool overrideEndingTime = true;
  float endingTime = DefaultEndingTime;
  // The level BackToStartLevel goes to.
  engine::Ref<GameLevel> startLevel;
  bool isEndingLevel = false;
  CutsceneInfo cutsceneInfo;
  // The stamp that winning the level gives; none gives none.
  engine::Ref<StampAsset> stampReward;

  // Saved under the asset's name.
  int WinTimes();
  int LoseTimes();
  int PlayTimes() { return WinTimes() + LoseTimes(); }
  void Win();
  void Lose();
  // Back to 0 wins: the saved count is removed.
  void DeleteWinTimes();
  float EndingTime() const { return overrideEndingTime ? endingTime : DefaultEndingTime; }

  // Sets the duel of the current scene up as this level: the creatures' basics, the arena, random
  // boards, then the level's own boards and tuning over them, the camera and the goals.
  void Setup() override;
  void SetAsCurrent();
  // The hint, then the player's result texts.
  std::vector<LocalizedText*> GetAllLocalizedTexts() override;

  // Authoring helpers.
  void Reset();
  void Migrate() { overrideEndingTime = endingTime != DefaultEndingTime; }
  void LogInfo();

 private:
  SavablesRoot& Saver();

  std::unique_ptr<SavablesRoot> saver_;
};

WX_TYPED_EVENT(GameLevelEvent, engine::Ref<GameLevel>)

}  // namespace wx
