/*
 * Applies a level's settings to the running duel, matches finished operations against the hint's
 * triggers and counts wins and losses in the save. Setup pushes the configuration in a fixed order
 * to creatures, environment, camera and goals, and passes over a controller or goal that the scene
 * lacks. The counters share one savables root, made on first use, and look their child up by key
 * on each call.
 */
#include "progression/game_level.h"

#include <cstdlib>

#include "duel/env_settings.h"
#include "duel/env_settings_controller.h"
#include "duel/game_controller.h"
#include "duel/game_goal_boards_same.h"
#include "duel/game_goal_finish_rounds.h"
#include "duel/game_goals.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "progression/story_game_level_storage.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
constexpr const char* kWinTimesKey = "win_times";
constexpr const char* kLoseTimesKey = "lose_times";

// A count that has reached INT32_MAX stays there instead of overflowing.
void Increment(SavableInt& count) {
  const int value = count.Value();
  if (value < INT32_MAX) count.SetValue(value + 1);
}
}  // namespace

// The operation type has to match before anything else is looked at. Swaps, generations and casts
// then have a condition of their own; other types are accepted on the type alone.
bool GameLevel::OperationTrigger::CheckOperation(const CreatureOperation* operation) const {
  if (!operation || operation->operationType != operationType) return false;
  switch (operationType) {
    case CreatureOperation::OperationType::Swap:
    case CreatureOperation::OperationType::Generate: {
      if (!requireCrossRow) return true;
      // Positions 2 and 3 differ by 1 and are refused, 1 and 4 differ by 3 and pass. The size test
      // comes first so that a list with fewer than two indexes is refused without being read.
      const auto& indexes = operation->elementIndexes;
      // Indexes are board positions; a difference computed in 64 bits cannot overflow.
      return indexes.size() >= 2 &&
             std::llabs(static_cast<long long>(indexes[0]) - static_cast<long long>(indexes[1])) > 1;
    }
    case CreatureOperation::OperationType::SpellCast: {
      // A cast without cast info or without a spell is refused before its spell type is read.
      const SpellSetting* spell = operation->spellCastInfo ? operation->spellCastInfo->Spell() : nullptr;
      return spell && spell->SpellType() == spellType;
    }
    default:
      return true;
  }
}

SavablesRoot& GameLevel::Saver() {
  if (!saver_) saver_ = std::make_unique<SavablesRoot>(name(), SaveLocation::SaveData);
  return *saver_;
}

int GameLevel::WinTimes() { return Saver().GetChildInt(kWinTimesKey, 0)->Value(); }
int GameLevel::LoseTimes() { return Saver().GetChildInt(kLoseTimesKey, 0)->Value(); }
void GameLevel::Win() { Increment(*Saver().GetChildInt(kWinTimesKey, 0)); }
void GameLevel::Lose() { Increment(*Saver().GetChildInt(kLoseTimesKey, 0)); }
// Losses are left alone, so with 3 wins and 2 losses PlayTimes goes from 5 to 2.
void GameLevel::DeleteWinTimes() { Saver().GetChildInt(kWinTimesKey, 0)->Delete(); }

void GameLevel::Setup() {
  engine::Log::Info("Setup " + name(), this);
  pcConfigBasic.SetupCreatureByIndex(0);
  npcConfigBasic.SetupCreatureByIndex(1);
  if (envSettings) {
    if (EnvSettingsController* controller = EnvSettingsController::Instance())
      controller->SetActiveEnvType(envSettings->envType);
  }
  GameConfigureUtilities::RandomizeElementsBoardForAllCreatures();
  // After the random boards, so that a level's own elements and hidden rows replace them.
  pcConfigGame.SetupCreatureByIndex(0);
  pcConfigAdvanced.SetupCreatureByIndex(0);
  npcConfigGame.SetupCreatureByIndex(1);
  npcConfigAdvanced.SetupCreatureByIndex(1);
  if (engine::Camera* camera = engine::Camera::main()) {
    if (auto* controller = camera->gameObject()->GetComponent<GameCameraTypeController>())
      controller->SetCurrentType(cameraType);
  }
  GameGoals* goals = GameController::Goals();
  if (!goals) return;
  // The flags are assigned either way rather than only switched on, so a goal enabled by an
  // earlier setup is turned off when this level does not use it.
  if (goals->boardsSame) goals->boardsSame->SetGoalEnabled(goalBoardsSame);
  if (GameGoalFinishRounds* finishRounds = goals->finishRounds.get()) {
    finishRounds->SetGoalEnabled(goalFinishRounds);
    finishRounds->targetRoundNumber = targetRoundNumber;
    if (finishRounds->targetKills) finishRounds->targetKills->SetMaxValue(targetKills);
  }
  if (goals->killInRounds) goals->killInRounds->settings = goalKillInRoundsSettings;
}

void GameLevel::SetAsCurrent() {
  if (StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance()) storage->SetCurrentLevel(this);
}

std::vector<LocalizedText*> GameLevel::GetAllLocalizedTexts() {
  // The pointer refers to this level's own field: an edit through it changes the level, and it
  // must not be used after the level is gone.
  std::vector<LocalizedText*> texts{&hint};
  for (LocalizedText* text : pcConfigAdvanced.GetAllLocalizedTexts()) texts.push_back(text);
  return texts;
}

// Only the two game-level configurations go back to their defaults; the basic and advanced ones,
// the goals and the saved counts stay as they are.
void GameLevel::Reset() {
  pcConfigGame = CreatureConfigureGameLevel();
  npcConfigGame = CreatureConfigureGameLevel();
}

void GameLevel::LogInfo() { engine::Log::InfoFormat(this, "Wins = {0} / {1}", WinTimes(), PlayTimes()); }

}  // namespace wx
