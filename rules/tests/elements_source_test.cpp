/*
 * Checks a source that deals elements from a queue, filling it by weighted random draws. Looking
 * ahead extends the queue as far as asked, a pop takes the front and raises an event, and a peek
 * foretells both without changing anything. Draws use the world's random sequence unless the
 * source has a generator of its own. Entries already queued are never redrawn, so tests that
 * change weights or generators look further ahead or clear the queue first.
 */
#include "rules/board/elements_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using enum ElementType;
using Weights = ElementsSource::WeightedElementTypes;

class ElementsSourceTest : public engine::testing::EngineTest {
 protected:
  ElementsSourceTest() {
    source->ElementPopped.Add([this](ElementsSource*, ElementType element) { popped.push_back(element); });
  }
  // The initializer runs before the constructor's body, so the source exists when the listener is
  // added there.
  ElementsSource* source = Make("Source")->AddComponent<ElementsSource>();
  std::vector<ElementType> popped;
};

TEST_F(ElementsSourceTest, LookingAheadDrawsIntoTheQueueAndPoppingTakesItsFront) {
  // Counts start at 1: asking an empty queue for the third element draws three, and the answer is
  // the entry at index 2.
  const ElementType third = source->GetFutureElement(3);
  ASSERT_EQ(source->futureElementals.size(), 3u);
  const std::vector<ElementType> drawn = source->futureElementals;
  EXPECT_EQ(drawn[2], third);
  EXPECT_EQ(source->GetFutureElement(1), drawn[0]);
  EXPECT_EQ(source->futureElementals.size(), 3u);  // nothing redrawn

  EXPECT_EQ(source->PopNextElementalType(), drawn[0]);
  EXPECT_THAT(popped, ElementsAre(drawn[0]));
  EXPECT_EQ(source->GetFutureElement(1), drawn[1]);
  EXPECT_THAT(source->futureElementals, ElementsAre(drawn[1], drawn[2]));
}

TEST_F(ElementsSourceTest, APopFromAnEmptyQueueDrawsFirst) {
  const ElementType element = source->PopNextElementalType();
  EXPECT_THAT(popped, ElementsAre(element));
  // The one element drawn for the pop is also the one taken, so nothing stays queued.
  EXPECT_TRUE(source->futureElementals.empty());
}

TEST_F(ElementsSourceTest, ASetFutureElementIsWhatThatPopReturns) {
  // The queue is empty, so three elements are drawn ahead of the set one. Water is then the fourth
  // pop's result.
  source->SetFutureElement(4, Water);
  ASSERT_EQ(source->futureElementals.size(), 4u);
  for (int i = 0; i < 4; ++i) source->PopNextElementalType();
  EXPECT_EQ(popped.back(), Water);
}

TEST_F(ElementsSourceTest, ACountBelowOneIsRefusedAndLeavesTheQueue) {
  source->GetFutureElement(2);
  const std::vector<ElementType> queue = source->futureElementals;
  // Fire is the fallback for a refused look ahead, which logs an error. A refused set only logs a
  // warning.
  EXPECT_EQ(source->GetFutureElement(0), Fire);
  EXPECT_EQ(source->GetFutureElement(-2), Fire);
  source->SetFutureElement(0, Water);
  EXPECT_THAT(source->futureElementals, ElementsAreArray(queue));
  EXPECT_THAT(logs().Texts(engine::LogType::Error),
              ElementsAre("You cannot get future elemental type with turnCount:0, fire will returned",
                          "You cannot get future elemental type with turnCount:-2, fire will returned"));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("You cannot set future elemental type with turnCount:0, nothing is set"));
  EXPECT_EQ(logs().entries().front().context, "Source (GameObject)");
}

TEST_F(ElementsSourceTest, WithoutAnyWeightTheFirstListedElementIsDrawn) {
  // With a total weight of zero there is nothing to choose by, so the first entry wins each of the
  // five draws. With no entries at all the result is Metal.
  source->weightedElementTypes = {{Water, 0}, {Metal, 0}, {Wood, 0}};
  source->GetFutureElement(5);
  EXPECT_THAT(source->futureElementals, ElementsAre(Water, Water, Water, Water, Water));
  source->weightedElementTypes.clear();
  // Without this the look ahead would return a queued Water instead of drawing from the empty
  // list.
  source->ClearFutureElement();
  EXPECT_EQ(source->GetFutureElement(1), Metal);
}

TEST_F(ElementsSourceTest, BonusWeightsAddToTheDrawAndAreReadAtEachDraw) {
  source->weightedElementTypes = {{Metal, 0}, {Wood, 0}};
  // The source's own weights are zero, so only the bonus list can decide. Its two Earth entries
  // show that an element may be listed twice.
  auto environment = std::make_shared<Weights>(Weights{{Earth, 1}, {Earth, 1}});
  source->bonusElementWeights = environment;
  EXPECT_EQ(source->GetFutureElement(1), Earth);
  (*environment)[0] = {Wood, 5};
  (*environment)[1] = {Wood, 5};
  // The list was changed through the shared pointer and not assigned again. Only the second entry
  // is drawn now, and the Earth already queued stays.
  EXPECT_EQ(source->GetFutureElement(2), Wood);
  EXPECT_THAT(source->futureElementals, ElementsAre(Earth, Wood));
  source->bonusElementWeights = nullptr;
  // With the bonus gone the weights are all zero again, so the first listed element, Metal, is
  // drawn.
  EXPECT_EQ(source->GetFutureElement(3), Metal);
}

TEST_F(ElementsSourceTest, APeekSaysWhatTheQueueWillGetAndChangesNothing) {
  source->SetFutureElement(1, Water);
  const engine::Random::State before = world().random().state();
  // The queued entry, then the draws that would make the others.
  std::vector<ElementType> peeked;
  // The first peek reads the queued Water, and peeks 2 to 6 must work out draws that have not
  // happened yet.
  for (int k = 1; k <= 6; ++k) peeked.push_back(source->PeekFutureElement(k));
  EXPECT_EQ(source->PeekFutureElement(0), Fire);
  EXPECT_THAT(source->futureElementals, ElementsAre(Water));
  EXPECT_TRUE(world().random().state() == before);
  // The real draws come after the state check, because they do advance the generator.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(source->GetFutureElement(k), peeked[static_cast<std::size_t>(k - 1)]) << k;
}

TEST_F(ElementsSourceTest, AnOwnGeneratorLeavesTheWorldsSequenceAlone) {
  const engine::Random::State before = world().random().state();
  source->ownRandom = engine::Random(5);
  source->GetFutureElement(20);
  EXPECT_TRUE(world().random().state() == before);
  // The same generator deals the same elements.
  const std::vector<ElementType> first = source->futureElementals;
  source->ClearFutureElement();
  // Twenty draws have advanced the generator, so it is seeded anew. The queue is cleared as well,
  // or the second look ahead would find its twenty entries and draw nothing.
  source->ownRandom = engine::Random(5);
  source->GetFutureElement(20);
  EXPECT_EQ(source->futureElementals, first);
  // Without it the draws come from the world's sequence again.
  source->ownRandom.reset();
  // An empty queue forces the pop to draw. Taking a queued entry would leave the world's state as
  // it was.
  source->ClearFutureElement();
  source->PopNextElementalType();
  EXPECT_FALSE(world().random().state() == before);
}

TEST_F(ElementsSourceTest, TheDefaultWeightsGiveEveryElement) {
  // Seeded: the same draw every run; over 200 draws each of the five equal chances comes up.
  source->GetFutureElement(200);
  for (ElementType element : {Metal, Wood, Water, Fire, Earth})
    EXPECT_NE(std::count(source->futureElementals.begin(), source->futureElementals.end(), element), 0)
        << engine::EnumName(element);
}

}  // namespace
}  // namespace wx
