/*
 * Checks how creature configures are built from lists of choices. A request by difficulty combines
 * one entry from each list, keeps the combinations close enough to that difficulty and hands a
 * configure to the onGenerated listeners before it returns. The fixture's listener collects these
 * in results, so a test fills the lists, generates, and then reads results, the log or the lists
 * themselves, whose weights the request changes.
 */
#include "duel/creature_configure_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using Generator = CreatureConfigureGenerator;

// A generator with one alternative in each list, whose results are kept.
class CreatureConfigureGeneratorTest : public engine::testing::EngineTest {
 protected:
  // Each list gets an entry because an empty list leaves no combination at all. The 40 hit points
  // differ from the default 30, which shows whether a result came from the lists or from the
  // fallback.
  CreatureConfigureGeneratorTest() {
    generator->elementsPerRowChoices.resize(1);
    generator->hpChoices.resize(1);
    generator->turnsChoices.resize(1);
    generator->weightedElementTypesChoices.resize(1);
    generator->hpChoices[0].hp = 40;
    generator->nameCharacters = "甲";
    // The cast is unchecked, so it holds only while the generator hands out CreatureConfigureBasic
    // objects.
    generator->onGenerated.AddListener([this](const CreatureConfigurePtr& configure) {
      results.push_back(std::static_pointer_cast<CreatureConfigureBasic>(configure));
    });
  }

  Generator* generator = Make("generator")->AddComponent<Generator>();
  std::vector<std::shared_ptr<CreatureConfigureBasic>> results;
};

TEST_F(CreatureConfigureGeneratorTest, CombinationsWithinHalfAPointOfTheDifficultyQualifyAndOthersGiveTheDefaults) {
  // The single combination has difficulty 0, so -0.5 and 0.5 lie exactly on the edge and still
  // count, while 0.6 is out. The listener is called in that case too, with a configure of
  // defaults.
  for (float difficulty : {-0.5f, 0.5f, 0.6f}) generator->GenerateByDifficulty(difficulty);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0]->hpTotal, 40);
  EXPECT_EQ(results[1]->hpTotal, 40);
  EXPECT_EQ(results[2]->hpTotal, 30);
  EXPECT_EQ(results[2]->turnsPerRound, 3);
  EXPECT_EQ(results[2]->elementsPerRow, 7);
  EXPECT_EQ(results[2]->description, "");

  // The requests above have logged too, so the log is emptied to leave one line to compare.
  logs().Clear();
  generator->GenerateByDifficulty(0.f);
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("All groups count = 1, valid groups count = 1 for difficulty 0"));
}

TEST_F(CreatureConfigureGeneratorTest, EveryCombinationIsFormedAndAnEmptyListFormsNone) {
  generator->hpChoices.resize(2);
  generator->turnsChoices.resize(3);
  // The lists form 1 x 1 x 3 x 2 = 6 combinations. The three that use this entry are 2 points away
  // from difficulty 0, which leaves 3 valid.
  generator->hpChoices[1].difficultyMod = 2;
  generator->GenerateByDifficulty(0.f);
  generator->turnsChoices.clear();
  generator->GenerateByDifficulty(0.f);
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("All groups count = 6, valid groups count = 3 for difficulty 0",
                          "All groups count = 0, valid groups count = 0 for difficulty 0"));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1]->hpTotal, 30);
}

TEST_F(CreatureConfigureGeneratorTest, TheWeightsOfEachListAreNormalizedInPlace) {
  generator->hpChoices.resize(2);
  // 1 and 3 add up to 4, which gives 0.25 and 0.75; the lone turns weight becomes 4 / 4 = 1.
  generator->hpChoices[0].weight = 1;
  generator->hpChoices[1].weight = 3;
  generator->turnsChoices[0].weight = 4;
  generator->GenerateByDifficulty(0.f);
  EXPECT_THAT((std::vector<float>{generator->hpChoices[0].weight, generator->hpChoices[1].weight}),
              ElementsAre(FloatEq(0.25f), FloatEq(0.75f)));
  EXPECT_THAT(generator->turnsChoices[0].weight, FloatEq(1));

  // The group is built from the addresses of list entries, so the lists must not be resized while
  // it is in use. Its weight is the product of the normalized weights on a scale of 100: 1 x 1 x 1
  // x 0.75 x 100 = 75.
  const Generator::ChoicesGroup group{{&generator->weightedElementTypesChoices[0], &generator->elementsPerRowChoices[0],
                                       &generator->turnsChoices[0], &generator->hpChoices[1]}};
  EXPECT_THAT(group.Weight(), FloatEq(75));
}

TEST_F(CreatureConfigureGeneratorTest, WeightsThatCannotBeDividedAreKeptWithAWarning) {
  generator->hpChoices.resize(2);
  generator->hpChoices[0].weight = 0;
  generator->hpChoices[1].weight = 0;
  generator->GenerateByDifficulty(0.f);
  EXPECT_EQ(generator->hpChoices[0].weight, 0);
  EXPECT_EQ(generator->hpChoices[1].weight, 0);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("The weights of the ChoiceHp list add up to 0: they cannot be normalized and are kept."));
  ASSERT_EQ(results.size(), 1u);
}

TEST_F(CreatureConfigureGeneratorTest, SpecialElementWeightsOverrideTheFiveElementsAtOne) {
  Generator::ChoiceWeightedElementTypes choice;
  choice.specialWeightedElementTypes = {{ElementType::Fire, 5}};
  CreatureConfigureBasic configure;
  choice.Setup(configure);
  EXPECT_TRUE(configure.overrideElementWeights);
  std::vector<float> weights;
  std::vector<ElementType> elements;
  for (const auto& entry : configure.weightedElementTypes) {
    elements.push_back(entry.element);
    weights.push_back(entry.weight);
  }
  EXPECT_THAT(elements, ElementsAre(ElementType::Metal, ElementType::Wood, ElementType::Water, ElementType::Fire,
                                    ElementType::Earth));
  EXPECT_THAT(weights, ElementsAre(1, 1, 1, 5, 1));

  // When an element is listed twice the later entry wins, 7 over 2. Index 1 is Wood in the order
  // checked above.
  choice.specialWeightedElementTypes = {{ElementType::Wood, 2}, {ElementType::Wood, 7}};
  choice.Setup(configure);
  EXPECT_EQ(configure.weightedElementTypes[1].weight, 7);

  // The same configure is set up again, so the flag has to be cleared, not just left as it was.
  choice.specialWeightedElementTypes.clear();
  choice.Setup(configure);
  EXPECT_FALSE(configure.overrideElementWeights);
}

TEST_F(CreatureConfigureGeneratorTest, TheDescriptionIsTheBoldNameAndTheLinesOfTheChoicesThatHaveOne) {
  generator->weightedElementTypesChoices[0].description = "A";
  generator->turnsChoices[0].description = "C";
  generator->GenerateByDifficulty(0.f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->description, "<b>甲甲</b>\nA\nC\n");
}

TEST_F(CreatureConfigureGeneratorTest, ANameIsTwoWholeCharactersOfTheSetOrNameless) {
  generator->nameCharacters = "法号";
  // The characters drawn can vary, so many names are tried. Each of the two characters takes three
  // bytes in UTF-8, so a name has 2 x 3 = 6 bytes; picking single bytes would cut a character
  // apart.
  for (int i = 0; i < 20; ++i) {
    const std::string name = generator->GenerateCreatureName();
    ASSERT_EQ(name.size(), 6u);
    for (const std::string& character : {name.substr(0, 3), name.substr(3)})
      EXPECT_TRUE(character == "法" || character == "号") << name;
  }
  generator->nameCharacters.clear();
  EXPECT_EQ(generator->GenerateCreatureName(), "Nameless");
}

}  // namespace
}  // namespace wx
