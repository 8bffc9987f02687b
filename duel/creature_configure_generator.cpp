/*
 * GenerateByDifficulty drives the whole process: it normalizes the lists, tries out their
 * combinations, draws one and lets its alternatives write their fields into a new configure. The
 * groups hold plain pointers into the choice lists, so the lists must not change between building
 * the groups and applying the drawn one. Name and description are put together last, just before
 * the event is sent.
 */
#include "duel/creature_configure_generator.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/text/utf8.h"
#include "engine/world.h"
#include "framework/random/weighted_randomizer.h"

namespace wx {

void CreatureConfigureGenerator::ChoiceWeightedElementTypes::Setup(CreatureConfigureBasic& configure) const {
  // Set before the early return, so the material also counts for an alternative that has no
  // weights of its own.
  configure.overrideCharacterMaterial = characterMaterial;
  if (specialWeightedElementTypes.empty()) {
    configure.overrideElementWeights = false;
    return;
  }
  ElementsSource::WeightedElementTypes weights{{ElementType::Metal, 1},
                                               {ElementType::Wood, 1},
                                               {ElementType::Water, 1},
                                               {ElementType::Fire, 1},
                                               {ElementType::Earth, 1}};
  // With Fire at 3 the weights become 1, 1, 1, 3, 1. A special entry for an element not among the
  // five has no effect.
  for (const ElementsSource::WeightedElementType& special : specialWeightedElementTypes)
    for (ElementsSource::WeightedElementType& entry : weights)
      if (entry.element == special.element) entry.weight = special.weight;
  configure.weightedElementTypes = std::move(weights);
  configure.overrideElementWeights = true;
}

float CreatureConfigureGenerator::ChoicesGroup::Difficulty() const {
  float difficulty = 0;
  // Modifiers add up, so a negative one can offset a harder choice: 1, 0.5, 0 and -1 give 0.5.
  for (const Choice* choice : choices) difficulty += choice->difficultyMod;
  return difficulty;
}

float CreatureConfigureGenerator::ChoicesGroup::Weight() const {
  // Weights of 0.5, 0.5, 1 and 0.2 give 5. The factor 100 is the same for each group and leaves
  // their proportions as they are.
  float weight = 100;
  for (const Choice* choice : choices) weight *= choice->weight;
  return weight;
}

template <class C>
void CreatureConfigureGenerator::ValidateChoiceList(std::vector<C>& list) const {
  float sum = 0;
  for (const C& choice : list) sum += choice.weight;
  // The comparison is exact; a list that rounding leaves slightly off 1 is simply divided again on
  // the next call.
  if (sum == 1) return;
  // An empty list has nothing to divide; its sum of 0 is no fault.
  if (list.empty()) return;
  if (sum == 0 || !std::isfinite(sum)) {
    engine::Log::WarningFormat(this,
                               "The weights of the {0} list add up to {1}: they cannot be normalized and are kept.",
                               engine::detail::ShortTypeName(typeid(C)), sum);
    return;
  }
  // Weights 2, 1, 1 become 0.5, 0.25, 0.25.
  for (C& choice : list) choice.weight /= sum;
}

// The template's body is in this source file, so other files can link only against the kinds
// instantiated here; a new kind of choice needs its own line.
template void CreatureConfigureGenerator::ValidateChoiceList(std::vector<ChoiceElementsPerRow>&) const;
template void CreatureConfigureGenerator::ValidateChoiceList(std::vector<ChoiceHp>&) const;
template void CreatureConfigureGenerator::ValidateChoiceList(std::vector<ChoiceTurns>&) const;
template void CreatureConfigureGenerator::ValidateChoiceList(std::vector<ChoiceWeightedElementTypes>&) const;

void CreatureConfigureGenerator::GenerateByDifficulty(float difficulty) {
  ValidateChoiceList(elementsPerRowChoices);
  ValidateChoiceList(hpChoices);
  ValidateChoiceList(turnsChoices);
  ValidateChoiceList(weightedElementTypesChoices);

  std::size_t allCount = 0;
  std::vector<ChoicesGroup> validGroups;
  // Lists of 3, 4, 2 and 5 alternatives make 120 groups. A single empty list makes none, and the
  // configure then keeps its defaults.
  for (const ChoiceElementsPerRow& elementsPerRow : elementsPerRowChoices)
    for (const ChoiceHp& hp : hpChoices)
      for (const ChoiceTurns& turns : turnsChoices)
        for (const ChoiceWeightedElementTypes& weights : weightedElementTypesChoices) {
          ++allCount;
          // The group stores addresses, so the loop variables must be references to the list
          // entries; copies would be gone once the loops end.
          ChoicesGroup group{{&weights, &elementsPerRow, &turns, &hp}};
          const float groupDifficulty = group.Difficulty();
          // Both ends count: a request of 2 accepts sums from 1.5 to 2.5.
          if (difficulty - kDifficultyTolerance <= groupDifficulty &&
              groupDifficulty <= difficulty + kDifficultyTolerance)
            validGroups.push_back(std::move(group));
        }
  engine::Log::InfoFormat(this, "All groups count = {0}, valid groups count = {1} for difficulty {2}", allCount,
                          validGroups.size(), difficulty);

  auto configure = std::make_shared<CreatureConfigureBasic>();
  if (!validGroups.empty()) {
    // Drawn by position in the list of fitting groups.
    WeightedRandomizer<int> randomizer;
    for (std::size_t i = 0; i < validGroups.size(); ++i) randomizer.Add(static_cast<int>(i), validGroups[i].Weight());
    const ChoicesGroup& drawn = validGroups[static_cast<std::size_t>(randomizer.GetRandomElement())];
    std::string lines;
    for (const Choice* choice : drawn.choices) {
      choice->Setup(*configure);
      if (!choice->description.empty()) lines += choice->description + "\n";
    }
    // The format text is editable data and may be malformed. The error is then logged and the
    // description falls back to the lines without a name.
    engine::Result<std::string> text =
        engine::TryFormat(textFormatForNameAndDescription, GenerateCreatureName(), lines);
    if (text.ok()) {
      configure->description = std::move(*text);
    } else {
      engine::Log::WarningFormat(this, "Cannot format the creature's name and description with \"{0}\": {1}",
                                 textFormatForNameAndDescription, text.error());
      configure->description = lines;
    }
  }
  // Outside the condition on purpose of the contract: listeners get a configure for each request,
  // even when no group fits.
  onGenerated.Invoke(configure);
}

void CreatureConfigureGenerator::GenerateByDifficulty(NumberBehaviour* difficulty) {
  if (difficulty) GenerateByDifficulty(difficulty->ValueAsFloat());
}

void CreatureConfigureGenerator::TestGenerations() {
  // Sends onGenerated 16 times, once per difficulty.
  for (int difficulty = -5; difficulty <= 10; ++difficulty) GenerateByDifficulty(static_cast<float>(difficulty));
}

std::string CreatureConfigureGenerator::GenerateCreatureName() const {
  if (nameCharacters.empty()) return "Nameless";
  // Characters, not bytes: a name is made of whole letters of any script.
  std::vector<std::string_view> characters;
  const std::string_view text = nameCharacters;
  for (std::size_t at = 0; at < text.size();) {
    // At least one byte per step, so the loop ends even if a length of 0 is reported.
    const std::size_t length = std::max<std::size_t>(engine::Utf8CharLength(text, at), 1);
    characters.push_back(text.substr(at, length));
    at += length;
  }
  engine::Random& random = engine::World::Current().random();
  std::string name;
  // Both draws use the full list, so a character may repeat: two characters allow four names.
  for (int i = 0; i < 2; ++i)
    name += characters[static_cast<std::size_t>(random.Range(0, static_cast<int>(characters.size())))];
  return name;
}

}  // namespace wx
