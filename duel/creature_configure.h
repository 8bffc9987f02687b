#pragma once
// Creature configures: small records that a match set-up applies to one creature of the match,
// found by its index. The basic configure gives hit points, turns, board length, element weights
// and material; the battle configure the offsets and skin chosen for a versus match.
#include <memory>
#include <string>
#include <vector>

#include "duel/saves/creature_save_data.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "framework/typed_events.h"
#include "rules/board/elements_source.h"

namespace wx {

class Creature;

class CreatureConfigure {
 public:
  static constexpr int DefaultHpTotal = 30;
  static constexpr int DefaultActionPointsCount = 3;
  static constexpr int DefaultBoardLength = 7;

  virtual ~CreatureConfigure() = default;

  // Applies the configure to the creature whose index it is; nothing when there is none.
  void SetupCreatureByIndex(int creatureIndex);
  void SetupCreature0() { SetupCreatureByIndex(0); }
  void SetupCreature1() { SetupCreatureByIndex(1); }
  // Nothing for a missing creature.
  virtual void Setup(Creature* creature) = 0;
  // The configure as JSON where it has a JSON form; else its type name.
  virtual std::string ToString() const;

 protected:
  CreatureConfigure() = default;
  CreatureConfigure(const CreatureConfigure&) = default;
  CreatureConfigure& operator=(const CreatureConfigure&) = default;

  // Every turn behaviour on the creature's object or below it, inactive ones too.
  static void SetTurnsPerRound(Creature& creature, int turnsPerRound);
  // Total and current hit points, through the stats' clamping setter.
  static void SetHpTotal(Creature& creature, int hpTotal);
  static void SetBoardLength(Creature& creature, int elementsPerRow);
};

class CreatureConfigureBasic : public CreatureConfigure {
 public:
  int turnsPerRound = DefaultActionPointsCount;
  int hpTotal = DefaultHpTotal;
  int elementsPerRow = DefaultBoardLength;
  // Replace the element source's weights by weightedElementTypes.
  bool overrideElementWeights = false;
  ElementsSource::WeightedElementTypes weightedElementTypes;
  engine::Ref<engine::Material> overrideCharacterMaterial;
  // Shown for the creature; the generator writes its name and traits here.
  std::string description;

  void Setup(Creature* creature) override;
  // {"turnsPerRound":3,"hpTotal":30,...}
  std::string ToString() const override;
  // Weights are kept only while they are used: overriding with none gives the five elements at 1
  // each, and a list that is not used is emptied.
  void OnBeforeSerialize();
};
ENGINE_JSON_FIELDS(CreatureConfigureBasic, turnsPerRound, hpTotal, elementsPerRow, overrideElementWeights,
                   weightedElementTypes, description);

// The per-game-mode set-up of versus matches: the saved skin and offsets of one creature.
class CreatureConfigureBattle : public CreatureConfigure {
 public:
  static constexpr int kNoSkinId = 255;

  int skinId = kNoSkinId;
  int hpOffset = 0;
  int actionPointsOffset = 0;
  int boardLengthOffset = 0;

  // The defaults plus the offsets, at least 1 each.
  int HpTotal() const;
  int ActionPointsCount() const;
  int BoardLength() const;

  void Setup(Creature* creature) override;
  // A record of the creature for a new match: the defaults with this id, skin, hit points, turns
  // and board length.
  CreatureSaveData CreateNewCreatureSaveData(int creatureId) const;
  std::string ToString() const override;
};

using CreatureConfigurePtr = std::shared_ptr<CreatureConfigure>;
// Carries a configure to the scene (the generator's result).
WX_TYPED_EVENT(CreatureConfigureEvent, CreatureConfigurePtr)

}  // namespace wx
