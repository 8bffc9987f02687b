/*
 * Checks weighted random choice with and without a memory of past choices. A randomizer keeps
 * elements, weights and identifiers in step. When it has a memory key, chosen identifiers go into
 * a storage shared by the randomizers of that key, and each remembered occurrence scales a weight
 * down to 1 %. Once the memory holds as many choices as there are elements, the next draw first
 * trims it to the last one. Some tests fill the memory before they build the randomizer, because
 * entries take their scaled weight when they are added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/random/save_location.h"
#include "framework/random/weighted_element.h"
#include "framework/random/weighted_randomizer.h"
#include "framework/random/weighted_randomizer_memory.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class Stage { Forest = 0, Lake = 1, Volcano = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(Stage, "Stage", Forest, Lake, Volcano)

class RandomizerTest : public engine::testing::EngineTest {
 protected:
  // A fixed seed makes the draws repeatable. The tests that expect a certain order of stages or a
  // certain fourth choice depend on it, so another seed, or an extra draw before theirs, can break
  // them.
  RandomizerTest() { world().random().InitState(2024); }

  // Runtime is chosen explicitly because the default location, SaveData, would log a warning and
  // disturb the tests that compare log texts.
  static WeightedRandomizerMemorySettings Memory(const char* key, bool logInfo = false) {
    WeightedRandomizerMemorySettings settings(key);
    settings.saveMethod = SaveLocation::Runtime;
    settings.logInfo = logInfo;
    return settings;
  }
  // Takes the key of the storage, which is the memory key with "wrnd-" in front: "stage" is found
  // under "wrnd-stage".
  static std::string StoredJson(const std::string& saveKey) {
    const auto& savers = WeightedRandomizerMemoryStorage::memorySaverDict();
    auto it = savers.find(saveKey);
    return it == savers.end() ? "<none>" : engine::ToJson(*it->second.value);
  }
  static WeightedRandomizer<Stage> ThreeStages(const WeightedRandomizerMemorySettings& settings) {
    return WeightedRandomizer<Stage>({Stage::Forest, Stage::Lake, Stage::Volcano}, {1, 1, 1}, settings);
  }
};

TEST_F(RandomizerTest, AddingAnElementAgainMergesIntoItsEntry) {
  WeightedRandomizer<std::string> randomizer;
  randomizer.Add("fire", 1, "first");
  randomizer.Add("water", 4);
  randomizer.Add("fire", 2, "second");
  EXPECT_THAT(randomizer.elements(), ElementsAre("fire", "water"));
  // The weights of both "fire" entries add up, 1 + 2 = 3, while the later identifier replaces the
  // earlier one. The entry keeps its first position.
  EXPECT_THAT(randomizer.elementWeights(), ElementsAre(3, 4));
  EXPECT_THAT(randomizer.elementIdentifiers(), ElementsAre("second", ""));
  EXPECT_FLOAT_EQ(randomizer.TotalWeight(), 7);
  EXPECT_EQ(randomizer.MaxWeightElement(), "water");
  EXPECT_FLOAT_EQ(randomizer.GetPossibilityOf("fire"), 3.f / 7.f);
  EXPECT_FLOAT_EQ(randomizer.GetWeightOf("earth"), 0);
  EXPECT_FLOAT_EQ(randomizer.GetPossibilityOf("earth"), 0);
  // Nothing is remembered without a memory key.
  EXPECT_EQ(randomizer.Memory(), nullptr);
  EXPECT_THAT(WeightedRandomizerMemoryStorage::memorySaverDict(), IsEmpty());
}

TEST_F(RandomizerTest, QueriesOutsideTheListGiveDefaults) {
  WeightedRandomizer<int> randomizer({{7, 2}, {8, 2}, {9, 1}});
  EXPECT_EQ(randomizer.MaxWeightElement(), 7);  // the first of equal weights
  // Index 2 is the last valid one. Below 0 and from Count() on, a default element with weight 0
  // comes back.
  EXPECT_EQ(randomizer.GetKeyValuePairAt(2), std::make_pair(9, 1.f));
  EXPECT_EQ(randomizer.GetKeyValuePairAt(-1), std::make_pair(0, 0.f));
  EXPECT_EQ(randomizer.GetKeyValuePairAt(randomizer.Count()), std::make_pair(0, 0.f));
  EXPECT_EQ(WeightedRandomizer<int>().MaxWeightElement(), 0);
  EXPECT_EQ(WeightedRandomizer<int>().GetRandomElement(), 0);
}

TEST_F(RandomizerTest, SetWeightAndRemoveWarnAboutAbsentElements) {
  WeightedRandomizer<std::string> randomizer({"a", "b", "c"}, {1, 2, 3});
  randomizer.SetWeightOf("b", 5);
  // An absent element is only warned about; setting its weight does not add it.
  randomizer.SetWeightOf("z", 5);
  randomizer.Remove("a");
  randomizer.Remove("z");
  EXPECT_THAT(randomizer.elements(), ElementsAre("b", "c"));
  EXPECT_THAT(randomizer.elementWeights(), ElementsAre(5, 3));
  // Removing "a" has to drop the same index from all the parallel lists, or later weights would
  // belong to the wrong element. Without memory these weights equal the plain ones.
  EXPECT_THAT(randomizer.elementWeightsByMemory(), ElementsAre(5, 3));
  EXPECT_THAT(randomizer.elementIdentifiers(), ElementsAre("", ""));
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("Element z is not added yet!", "Cannot find element to remove: z"));
}

TEST_F(RandomizerTest, ElementsAndWeightsOfDifferentCountsAreCutToThePairs) {
  WeightedRandomizer<int> randomizer({1, 2, 3}, {5, 6});
  EXPECT_THAT(randomizer.elements(), ElementsAre(1, 2));
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("3 elements but 2 weights: only the elements that have a weight are added."));
}

TEST_F(RandomizerTest, WithoutMemoryEachElementComesWithItsShareOfTheWeight) {
  WeightedRandomizer<std::string> randomizer({"rare", "common"}, {1, 3});
  std::map<std::string, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[randomizer.GetRandomElement()];
  // The expected count is 4000 * 1/4 = 1000. The standard deviation is about 27, so a margin of
  // 100 leaves room for normal scatter.
  EXPECT_NEAR(counts["rare"], 1000, 100);
  EXPECT_NEAR(counts["common"], 3000, 100);
  EXPECT_THAT(WeightedRandomizerMemoryStorage::memorySaverDict(), IsEmpty());
}

TEST_F(RandomizerTest, AnElementOfWeightZeroOrLessIsNeverChosen) {
  // The negative weight must count as nothing. Summed as it is, the total would be 0 - 5 + 1 = -4,
  // although "one" can still be chosen.
  WeightedRandomizer<std::string> mixed({"zero", "negative", "one"}, {0, -5, 1});
  for (int i = 0; i < 200; ++i) ASSERT_EQ(mixed.GetRandomElement(), "one");
  // While some weight is above 0, nothing of weight 0 is chosen; with none, the first element is.
  WeightedRandomizer<std::string> none({"a", "b"}, {0, -1});
  EXPECT_EQ(none.GetRandomElement(), "a");
}

TEST_F(RandomizerTest, WithAllWeightsZeroTheFirstElementIsRememberedAndTheMemoryStillTrimmed) {
  // Three remembered choices match the three elements added below, so the first draw already has
  // to trim.
  WeightedRandomizerMemoryStorage::GetMemory(Memory("stage"))->pastChoiceIdentifiers = {"Lake", "Volcano", "Lake"};
  WeightedRandomizer<Stage> randomizer({Stage::Lake, Stage::Forest, Stage::Volcano}, {0, 0, 0}, Memory("stage"));
  EXPECT_EQ(randomizer.GetRandomElement(), Stage::Lake);
  // Trimming leaves the last "Lake", then the draw appends its own.
  EXPECT_EQ(StoredJson("wrnd-stage"), R"({"pastChoiceIdentifiers":["Lake","Lake"]})");
  EXPECT_EQ(randomizer.GetRandomElement(), Stage::Lake);
  // Two remembered choices are fewer than three elements, so this time nothing is trimmed and the
  // list grows to three.
  EXPECT_EQ(StoredJson("wrnd-stage"), R"({"pastChoiceIdentifiers":["Lake","Lake","Lake"]})");
}

TEST_F(RandomizerTest, ARememberedIdentifierScalesTheWeightOfNewEntries) {
  WeightedRandomizerMemoryStorage::GetMemory(Memory("stage"))->pastChoiceIdentifiers = {"Lake", "Lake", "Forest"};
  WeightedRandomizer<Stage> randomizer(Memory("stage"));
  randomizer.Add(Stage::Forest, 1);
  randomizer.Add(Stage::Lake, 1);
  randomizer.Add(Stage::Volcano, 1);
  // Merges into the existing Volcano entry, but under an identifier that the memory already holds
  // once.
  randomizer.Add(Stage::Volcano, 2, "Forest");
  EXPECT_THAT(randomizer.elementIdentifiers(), ElementsAre("Forest", "Lake", "Forest"));
  EXPECT_FLOAT_EQ(randomizer.elementWeightsByMemory()[0], 0.01f);
  // Lake was remembered twice, so the factor 0.01 applies twice.
  EXPECT_FLOAT_EQ(randomizer.elementWeightsByMemory()[1], 0.01f * 0.01f);
  // The first Volcano weight came in under its own, unremembered name and counts in full. Only the
  // added 2 is scaled, which gives 1.02.
  EXPECT_FLOAT_EQ(randomizer.elementWeightsByMemory()[2], 1 + 2 * 0.01f);
  // Possibilities and the text form read the plain weights.
  EXPECT_FLOAT_EQ(randomizer.GetPossibilityOf(Stage::Volcano), 0.6f);
  EXPECT_EQ(randomizer.ToString(), "[Randomizer]\n20.0 %\t1.00\tForest\n20.0 %\t1.00\tLake\n60.0 %\t3.00\tVolcano\n");
}

TEST_F(RandomizerTest, EqualWeightsWithMemoryRunThroughTheElementsAndKeepTheMemoryAsJson) {
  auto randomizer = ThreeStages(Memory("stage"));
  const Stage first = randomizer.GetRandomElement();
  // The chosen element keeps 1 % of its weight; the others keep theirs.
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(randomizer.elementWeightsByMemory()[static_cast<size_t>(i)],
                    static_cast<Stage>(i) == first ? 0.01f : 1.f);
  EXPECT_THAT(randomizer.Memory()->pastChoiceIdentifiers, ElementsAre(engine::EnumName(first)));

  randomizer.GetRandomElement();
  randomizer.GetRandomElement();
  // A repeat is unlikely but possible: the second draw would repeat with 0.01 / 2.01, about 0.5 %,
  // the third with 0.02 / 1.02, about 2 %. The exact order comes from the seed.
  EXPECT_EQ(StoredJson("wrnd-stage"), R"({"pastChoiceIdentifiers":["Forest","Lake","Volcano"]})");
  // Another randomizer of the same key shares the memory.
  auto again = ThreeStages(Memory("stage"));
  EXPECT_EQ(again.Memory(), randomizer.Memory());
  // Each stage is remembered once, so the new randomizer starts with 1 * 0.01 for all three
  // without having drawn itself.
  EXPECT_THAT(again.elementWeightsByMemory(), ElementsAre(0.01f, 0.01f, 0.01f));
}

TEST_F(RandomizerTest, TheDrawAfterAFullCycleKeepsOnlyTheLastChoiceAndLogsWhatItDoes) {
  auto randomizer = ThreeStages(Memory("stage"));
  for (int i = 0; i < 3; ++i) randomizer.GetRandomElement();
  ASSERT_THAT(randomizer.Memory()->pastChoiceIdentifiers, ElementsAre("Forest", "Lake", "Volcano"));

  // Only this randomizer logs. It shares the memory through the key, so it meets the three choices
  // made by the silent one.
  auto logged = ThreeStages(Memory("stage", true));
  const Stage fourth = logged.GetRandomElement();
  // After trimming, Forest and Lake weigh 1 each and Volcano 0.01, so the seed decides between the
  // first two.
  EXPECT_EQ(fourth, Stage::Forest);
  EXPECT_THAT(logs().Texts(LogType::Log),
              ElementsAre("WRND Memory (stage) past choice count = 3, Identifiers = Forest, Lake, Volcano",
                          "WRND Memory (stage) past choices count (3) >= elements count (3). Keep the last choice "
                          "[Volcano] and remove the others. Reset weights.",
                          "WRND Memory (stage) modified element-weights: [Forest] 1, [Lake] 1, [Volcano] 0.01, ",
                          "Choose Forest with memory-mod-weight 1. Add identifier Forest to memory."));
  EXPECT_EQ(StoredJson("wrnd-stage"), R"({"pastChoiceIdentifiers":["Volcano","Forest"]})");
  // Volcano stays reduced as the kept choice, Forest is reduced as the new one, and Lake has its
  // full weight back.
  EXPECT_THAT(logged.elementWeightsByMemory(), ElementsAre(0.01f, 1.f, 0.01f));
}

TEST_F(RandomizerTest, LocationsThatAreNotThereYetKeepTheMemoryForTheRun) {
  WeightedRandomizerMemorySettings saved("env");
  ASSERT_EQ(saved.saveMethod, SaveLocation::SaveData);
  WeightedRandomizer<int> randomizer({1, 2}, {1, 1}, saved);
  randomizer.GetRandomElement();
  // The first settings of a key decide its location; later ones are not warned about again.
  WeightedRandomizer<int> again({1, 2}, {1, 1}, saved);
  // A Runtime memory adds no warning, so the single one expected below belongs to "env".
  ThreeStages(Memory("runtime")).GetRandomElement();
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("The save location SaveData is not available yet: the randomizer memory wrnd-env is kept for "
                          "this run only."));
  // The entry still records the requested location, even though the memory lasts only for this
  // run.
  EXPECT_EQ(WeightedRandomizerMemoryStorage::memorySaverDict().at("wrnd-env").location, SaveLocation::SaveData);
  EXPECT_EQ(again.Memory(), randomizer.Memory());
}

TEST_F(RandomizerTest, EntriesTextAndIdentifiers) {
  WeightedElement<Stage> plain{Stage::Lake, 2};
  WeightedElement<Stage> named{Stage::Lake, 0.5f, "wet"};
  EXPECT_EQ(plain.ToString(), "[Lake] 2");
  EXPECT_EQ(named.ToString(), "[Lake] 0.5, identifier = wet");
  // Without an explicit identifier the element's own name serves as one.
  EXPECT_EQ(plain.Identifier(), "Lake");
  EXPECT_EQ(named.Identifier(), "wet");
  EXPECT_EQ(WeightedRandomizerMemory::AutoMemoryIdentifier(42), "42");
  EXPECT_EQ(WeightedRandomizerMemory::AutoMemoryIdentifier(engine::Ref<engine::Object>()), "null");
  EXPECT_EQ(WeightedRandomizerMemory::AutoMemoryIdentifier(engine::Ref<engine::Object>(Make("Goblin"))),
            "Goblin (GameObject)");

  // A null reference is a valid element: it is added, weighted and printed like others.
  WeightedRandomizer<engine::Ref<engine::Object>> objects;
  objects.Add(nullptr, 1);
  EXPECT_EQ(objects.ToString(), "[Randomizer]\n100.0 %\t1.00\tnull\n");
}

}  // namespace
}  // namespace wx
