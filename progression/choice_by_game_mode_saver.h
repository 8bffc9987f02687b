#pragma once
// The player's pick of one kind (an arena, a skin, an offset) kept per game mode and choice index
// (the creature's index, or 0 for the whole match): one saved int per pair, under the asset's name
// + "_i_" + the mode's name, followed by "_" and the index when the index is not 0.
#include <memory>
#include <string>

#include "duel/game_context.h"
#include "engine/resources.h"
#include "persistence/values/savable_int.h"
#include "persistence/values/savables_root.h"

namespace wx {

class ChoiceByGameModeSaver : public engine::Asset {
 public:
  using Asset::Asset;

  int min = 0;
  int max = 1000;

  int Min() const { return min; }
  int Max() const { return max; }

  // One saved value per pair, made on first use; its default is 0 clamped into [min, max].
  SavableInt& GetChoiceSavableInt(GameMode gameMode, int choiceIndex);
  int GetChoiceForGameMode(GameMode gameMode, int choiceIndex);
  // Stored clamped into [min, max].
  void SetChoiceForGameMode(int choice, GameMode gameMode, int choiceIndex);
  // The default applies again.
  void DeleteChoiceForGameMode(GameMode gameMode, int choiceIndex);
  // For the game mode being played (bound in scenes).
  void SetChoice0ForCurrentGameMode(int choice);
  void SetChoice1ForCurrentGameMode(int choice);
  void DeleteChoice0ForCurrentGameMode();
  void DeleteChoice1ForCurrentGameMode();
  // Choice indexes 0 and 1 of every game mode; other indexes stay.
  void DeleteAll();

 private:
  int DefaultChoice() const;
  SavablesRoot& Saver();

  std::unique_ptr<SavablesRoot> saver_;
};

}  // namespace wx
