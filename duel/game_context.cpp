/*
 * The game mode is not saved as such: it is derived from two saved values, the opponent type and
 * the match name. SetGameMode writes the pair from which GameMode reads the same mode back, so the
 * two must change together. Without the context asset, reads give defaults and writes do nothing.
 */
#include "duel/game_context.h"

#include <utility>

#include "framework/finders/object_resources_loader.h"
#include "progression/story_game_level_storage.h"

namespace wx {

namespace {
struct ContextLoader {
  ObjectResourcesLoader<GameContext> loader{GameContext::kResourcePath};
};
const engine::PerWorld<ContextLoader> context;
}  // namespace

GameContext* GameContext::Instance() { return context->loader.Object(); }

std::string GameContext::LocalMatchName() {
  GameContext* instance = Instance();
  return instance ? SavableStringAsset::ToText(instance->localMatchName).value_or(std::string()) : std::string();
}

void GameContext::SetLocalMatchName(std::string value) {
  GameContext* instance = Instance();
  if (instance && instance->localMatchName) instance->localMatchName->SetValue(std::move(value));
}

CreatureBehaviourType GameContext::OpponentType() {
  GameContext* instance = Instance();
  // Without a context this is whichever type has the value 0.
  return static_cast<CreatureBehaviourType>(instance ? SavableIntAsset::ToInt(instance->opponentType) : 0);
}

void GameContext::SetOpponentType(CreatureBehaviourType value) {
  GameContext* instance = Instance();
  if (instance) SavableIntAsset::Set(instance->opponentType, static_cast<int>(value));
}

wx::GameMode GameContext::GameMode() {
  // The opponent type outranks the name: with a LocalPlayer opponent and kStoryMatchName the mode
  // is LocalVs.
  switch (OpponentType()) {
    case CreatureBehaviourType::RemotePlayer:
      return wx::GameMode::RemoteVs;
    case CreatureBehaviourType::LocalPlayer:
      return wx::GameMode::LocalVs;
    default:
      break;
  }
  const std::string name = LocalMatchName();
  if (name == kStoryMatchName) return wx::GameMode::Story;
  if (name == kEncounterMatchName) return wx::GameMode::Encounter;
  // Any name other than the two above counts as AiVs, so kAiVsMatchName needs no test.
  return wx::GameMode::AiVs;
}

void GameContext::SetGameMode(wx::GameMode mode) {
  const char* name = nullptr;
  CreatureBehaviourType opponent = CreatureBehaviourType::Ai;
  switch (mode) {
    case wx::GameMode::Story:
      name = kStoryMatchName;
      break;
    case wx::GameMode::Encounter:
      name = kEncounterMatchName;
      break;
    case wx::GameMode::AiVs:
      name = kAiVsMatchName;
      break;
    case wx::GameMode::LocalVs:
      name = kLocalVsMatchName;
      opponent = CreatureBehaviourType::LocalPlayer;
      break;
    case wx::GameMode::RemoteVs:
      name = "";
      opponent = CreatureBehaviourType::RemotePlayer;
      break;
    default:
      // An unknown mode leaves before either value is written, so the saved pair stays consistent.
      return;
  }
  SetLocalMatchName(name);
  // Needed even when only the name seems to matter: after RemoteVs, a switch to Story that left
  // the opponent type alone would still read as RemoteVs.
  SetOpponentType(opponent);
}

GameLevel* GameContext::PlayingGameLevel() {
  // Asked first, so that a current level the storage still holds does not count in another mode.
  if (GameMode() != wx::GameMode::Story) return nullptr;
  StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
  return storage ? storage->CurrentLevel() : nullptr;
}

}  // namespace wx
