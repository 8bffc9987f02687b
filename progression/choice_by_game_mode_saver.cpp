/*
 * Stores a clamped integer choice per game mode and index under a root that is made on first use.
 * Reads, writes and deletes go through GetChoiceSavableInt, which turns the pair into a child key,
 * so they reach the same saved value. The methods for the current game mode only fill in the mode
 * and index 0 or 1.
 */
#include "progression/choice_by_game_mode_saver.h"

#include <algorithm>

#include "engine/enum_names.h"

namespace wx {

namespace {

std::string ChildKey(GameMode gameMode, int choiceIndex) {
  std::string key(engine::EnumName(gameMode));
  // Index 0 adds no suffix: Story gives "Story" for index 0 and "Story_1" for index 1.
  if (choiceIndex != 0) key += "_" + std::to_string(choiceIndex);
  return key;
}

}  // namespace

SavablesRoot& ChoiceByGameModeSaver::Saver() {
  if (!saver_) saver_ = std::make_unique<SavablesRoot>(name(), SaveLocation::SaveData);
  return *saver_;
}

// std::clamp is undefined when its lower bound exceeds the upper one, so the upper bound is raised
// to min if needed: min 5 and max 3 give 5.
int ChoiceByGameModeSaver::DefaultChoice() const { return std::clamp(0, min, std::max(min, max)); }

SavableInt& ChoiceByGameModeSaver::GetChoiceSavableInt(GameMode gameMode, int choiceIndex) {
  return *Saver().GetChildInt(ChildKey(gameMode, choiceIndex), DefaultChoice());
}

int ChoiceByGameModeSaver::GetChoiceForGameMode(GameMode gameMode, int choiceIndex) {
  return GetChoiceSavableInt(gameMode, choiceIndex).Value();
}

void ChoiceByGameModeSaver::SetChoiceForGameMode(int choice, GameMode gameMode, int choiceIndex) {
  GetChoiceSavableInt(gameMode, choiceIndex).SetValue(std::clamp(choice, min, std::max(min, max)));
}

void ChoiceByGameModeSaver::DeleteChoiceForGameMode(GameMode gameMode, int choiceIndex) {
  GetChoiceSavableInt(gameMode, choiceIndex).Delete();
}

void ChoiceByGameModeSaver::SetChoice0ForCurrentGameMode(int choice) {
  SetChoiceForGameMode(choice, GameContext::GameMode(), 0);
}
void ChoiceByGameModeSaver::SetChoice1ForCurrentGameMode(int choice) {
  SetChoiceForGameMode(choice, GameContext::GameMode(), 1);
}
void ChoiceByGameModeSaver::DeleteChoice0ForCurrentGameMode() { DeleteChoiceForGameMode(GameContext::GameMode(), 0); }
void ChoiceByGameModeSaver::DeleteChoice1ForCurrentGameMode() { DeleteChoiceForGameMode(GameContext::GameMode(), 1); }

// The modes are listed by hand, so a new GameMode value must be added here to be cleared too.
void ChoiceByGameModeSaver::DeleteAll() {
  for (GameMode gameMode :
       {GameMode::Story, GameMode::Encounter, GameMode::AiVs, GameMode::LocalVs, GameMode::RemoteVs})
    for (int choiceIndex : {0, 1}) DeleteChoiceForGameMode(gameMode, choiceIndex);
}

}  // namespace wx
