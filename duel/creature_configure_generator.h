#pragma once
// Makes a random opponent of a requested difficulty. Each of four lists holds alternatives (tiles
// per row, hit points, turns per round, element weights), each with a difficulty modifier, a weight
// and a line of description. Every combination of one alternative per list whose summed difficulty
// lies within 0.5 of the request may be drawn, by the product of its weights; the drawn one becomes
// a basic configure with a random two-character name, handed to the scene through onGenerated.
#include <string>
#include <vector>

#include "duel/creature_configure.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "framework/numbers/number_behaviour.h"
#include "rules/board/elements_source.h"

namespace wx {

class CreatureConfigureGenerator : public engine::Behaviour {
 public:
  // Combinations within this of the requested difficulty may be drawn.
  static constexpr float kDifficultyTolerance = 0.5f;

  class Choice {
   public:
    virtual ~Choice() = default;
    // A line of the creature's description; empty adds none.
    std::string description;
    float difficultyMod = 0;
    float weight = 1;
    virtual void Setup(CreatureConfigureBasic& configure) const = 0;

   protected:
    Choice() = default;
    Choice(const Choice&) = default;
    Choice& operator=(const Choice&) = default;
  };
  class ChoiceElementsPerRow : public Choice {
   public:
    int elementsPerRow = CreatureConfigure::DefaultBoardLength;
    void Setup(CreatureConfigureBasic& configure) const override { configure.elementsPerRow = elementsPerRow; }
  };
  class ChoiceHp : public Choice {
   public:
    int hp = CreatureConfigure::DefaultHpTotal;
    void Setup(CreatureConfigureBasic& configure) const override { configure.hpTotal = hp; }
  };
  class ChoiceTurns : public Choice {
   public:
    int turns = CreatureConfigure::DefaultActionPointsCount;
    void Setup(CreatureConfigureBasic& configure) const override { configure.turnsPerRound = turns; }
  };
  class ChoiceWeightedElementTypes : public Choice {
   public:
    // Weights that differ from 1; empty keeps the creature's own weights.
    ElementsSource::WeightedElementTypes specialWeightedElementTypes{{ElementType::Metal, 1},
                                                                     {ElementType::Wood, 1},
                                                                     {ElementType::Water, 1},
                                                                     {ElementType::Fire, 1},
                                                                     {ElementType::Earth, 1}};
    engine::Ref<engine::Material> characterMaterial;
    // The five elements at 1, each special entry overriding its element (a later one wins).
    void Setup(CreatureConfigureBasic& configure) const override;
  };
  // One alternative of each list, in the order element weights, tiles per row, turns, hit points.
  struct ChoicesGroup {
    std::vector<const Choice*> choices;
    float Difficulty() const;
    // 100 times the product of the weights.
    float Weight() const;
  };

  std::vector<ChoiceElementsPerRow> elementsPerRowChoices;
  std::vector<ChoiceHp> hpChoices;
  std::vector<ChoiceTurns> turnsChoices;
  std::vector<ChoiceWeightedElementTypes> weightedElementTypesChoices;
  // What names are made of.
  std::string nameCharacters = "法号";
  // {0} the name, {1} the description lines.
  std::string textFormatForNameAndDescription = "<b>{0}</b>\n{1}";
  // With the generated configure; the defaults when no combination fits the difficulty.
  CreatureConfigureEvent onGenerated;

  void GenerateByDifficulty(float difficulty);
  // The number's value; nothing without a number.
  void GenerateByDifficulty(NumberBehaviour* difficulty);
  // Every whole difficulty from -5 to 10, for trying the lists out.
  void TestGenerations();
  // Two characters of nameCharacters, each drawn on its own; "Nameless" without characters.
  std::string GenerateCreatureName() const;

  // Makes the weights of the list add up to 1, in place. Weights that add up to 0 or to no
  // number cannot be divided: they are kept, with a warning.
  template <class C>
  void ValidateChoiceList(std::vector<C>& list) const;
};

}  // namespace wx
