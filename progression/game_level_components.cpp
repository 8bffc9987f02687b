/*
 * Connects scene objects to level data: levels are looked up, their values go out as events or
 * floats, and finished player operations are counted against the hint. The finder and the storage
 * numbers ask the story storage directly, while the hint detector uses the playing level and the
 * two level syncs default to it. A missing storage or level gives null, default values or no
 * action. The hint detector alone keeps state here between calls: its count per trigger, and the
 * source it listens to from OnEnable until OnDisable.
 */
#include "progression/game_level_components.h"

#include <vector>

#include "duel/creature.h"
#include "duel/creature_finder.h"
#include "duel/creature_operation_detector.h"
#include "duel/game_context.h"
#include "progression/story_game_level_storage.h"

namespace wx {

namespace {
// Converted to int so that it compares directly with signed indexes, which may be negative.
int LevelCount(StoryGameLevelStorage& storage) { return static_cast<int>(storage.Levels().size()); }
}  // namespace

// --- finder ---------------------------------------------------------------------------------

GameLevel* GameLevelFinder::FindGameLevel() {
  StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
  GameLevel* found = nullptr;
  if (storage) {
    const auto& levels = storage->Levels();
    const int count = LevelCount(*storage);
    switch (findMethod) {
      case FindMethod::Index:
        // The index is a freely set field, so it is checked here: with 5 levels, 0 to 4 are
        // accepted, while -1 and 5 find nothing.
        if (index >= 0 && index < count) found = levels[static_cast<std::size_t>(index)].get();
        break;
      case FindMethod::IndexOffset:
        // A negative position counts as no level. It has to be refused before the cast to size_t,
        // which would turn it into a huge index.
        if (const int position = storage->IndexByOffsetToCurrentLevel(indexOffset); position >= 0)
          found = levels[static_cast<std::size_t>(position)].get();
        break;
      case FindMethod::Name:
        found = storage->FindLevelByName(levelName);
        break;
    }
  }
  if (found) onGameLevelFound.Invoke(found);
  return found;
}

// --- hint finish ------------------------------------------------------------------------------

void GameLevelHintFinishDetector::Awake() { BoolBehaviour::Set(hintHasFinished, false); }

void GameLevelHintFinishDetector::OnEnable() {
  Creature* player = CreatureFinder::FindCreatureByIndex(0);
  CreatureOperationDetector* detector = player ? player->OperationDetector() : nullptr;
  if (!detector) return;
  // Remembered so that OnDisable removes the handler from the very detector it was added to,
  // without looking the player's creature up again.
  listened_ = detector;
  detector->OperationFinished.Add(this, &GameLevelHintFinishDetector::HandleCreatureOperationFinished);
}

void GameLevelHintFinishDetector::OnDisable() {
  if (listened_)
    listened_->OperationFinished.Remove(this, &GameLevelHintFinishDetector::HandleCreatureOperationFinished);
  listened_ = nullptr;
}

void GameLevelHintFinishDetector::HandleCreatureOperationFinished(CreatureOperationDetector*,
                                                                  std::shared_ptr<CreatureOperation> operation) {
  GameLevel* level = GameContext::PlayingGameLevel();
  // A level without triggers must leave here: the second loop below would have nothing to check,
  // and any finished operation would finish the hint.
  if (!level || level->hintFinishOperationTriggers.empty()) return;
  const auto& triggers = level->hintFinishOperationTriggers;
  for (std::size_t k = 0; k < triggers.size(); ++k) {
    // The loop goes on after a match, so one operation can count for several triggers; two
    // identical triggers are both met by a single operation.
    if (!triggers[k].CheckOperation(operation.get())) continue;
    // The lookup inserts a count of 0 the first time a trigger matches, so the map holds entries
    // only for triggers that have accepted something.
    int& count = requiredOperationCountDict[static_cast<int>(k)];
    if (count < INT32_MAX) ++count;
  }
  for (std::size_t k = 0; k < triggers.size(); ++k) {
    // A missing entry means that the trigger has accepted nothing yet. With three triggers and
    // counts of 2 for place 0 and 1 for place 2, place 1 is missing and the hint stays open.
    auto at = requiredOperationCountDict.find(static_cast<int>(k));
    if (at == requiredOperationCountDict.end() || at->second <= 0) return;
  }
  BoolBehaviour::Set(hintHasFinished, true);
  SetEnabled(false);
}

// --- info sync --------------------------------------------------------------------------------

GameLevelInfoSync::ActorType GameLevelInfoSync::DefaultActor() const { return GameContext::PlayingGameLevel(); }

// Each event is raised even without a level, so listeners receive an empty, false or default value
// instead of keeping what an earlier level gave them.
void GameLevelInfoSync::SyncInfo() {
  GameLevel* level = Actor().get();
  StoryGameLevelStorage* storage = level ? StoryGameLevelStorage::Instance() : nullptr;
  assetName.Invoke(level ? level->name() : std::string());
  hint.Invoke(level ? &level->hint : nullptr);
  isEndingLevel.Invoke(level && level->isEndingLevel);
  isLastLevel.Invoke(level && storage && storage->LastLevel() == level);
  gameEndingTime.Invoke(level ? level->EndingTime() : GameLevel::DefaultEndingTime);
  hasStampReward.Invoke(level && level->stampReward);
  stampReward.Invoke(level ? level->stampReward : nullptr);
}

// --- numbers ----------------------------------------------------------------------------------

GameLevelNumberSync::ActorType GameLevelNumberSync::DefaultActor() const { return GameContext::PlayingGameLevel(); }

float GameLevelNumberSync::SyncValue() {
  GameLevel* level = Actor().get();
  if (!level) return 0;
  switch (numberType) {
    case NumberType::TutorialInputHintsVisible:
      return level->tutorialInputHintsVisible ? 1.f : 0.f;
    case NumberType::HintLocation:
      return static_cast<float>(level->hintLocation);
    case NumberType::PcBottomRowIsHidden:
      return level->pcConfigGame.bottomRowSetup.isHidden ? 1.f : 0.f;
    case NumberType::GoalBoardsSameEnabled:
      return level->goalBoardsSame ? 1.f : 0.f;
  }
  return 0;
}

void GameLevelNumberSync::OnActorChanged(ActorType prevActor) {
  AgentNumberSyncBase<GameLevel>::OnActorChanged(std::move(prevActor));
  // Update does nothing in this class, so without this check the number could go on showing the
  // previous actor's value after the change.
  CheckValueChange(false);
}

// The range follows what SyncValue returns for each type: with 8 levels the index runs from 0 to 7
// and the number from 1 to 8, while progress has a maximum of 1.
float GameLevelStorageNumberSync::MaxValueAsFloat() const {
  StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
  const int count = storage ? LevelCount(*storage) : 0;
  switch (numberType) {
    case NumberType::CurrentLevelIndex:
      return static_cast<float>(count - 1);
    case NumberType::CurrentLevelNumber:
      return static_cast<float>(count);
    case NumberType::FinishGameProgress:
      return 1;
  }
  return 1;
}

float GameLevelStorageNumberSync::MinValueAsFloat() const {
  return numberType == NumberType::CurrentLevelNumber ? 1.f : 0.f;
}

float GameLevelStorageNumberSync::SyncValue() {
  StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
  if (!storage) return 0;
  switch (numberType) {
    case NumberType::CurrentLevelIndex:
      return static_cast<float>(storage->CurrentLevelIndex());
    case NumberType::CurrentLevelNumber:
      // The number is the index counted from one, so the first level, at index 0, shows as 1.
      return static_cast<float>(storage->CurrentLevelIndex()) + 1;
    case NumberType::FinishGameProgress:
      return storage->FinishGameProgress();
  }
  return 0;
}

}  // namespace wx
