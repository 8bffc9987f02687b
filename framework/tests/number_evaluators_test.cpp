/*
 * Checks components that turn one source number into another value: by interpolating between key
 * points, along a curve, or by a formula whose result goes out through events. Setting a source or
 * enabling with one triggers an evaluation, and later changes of the source trigger more while the
 * component is enabled. The key point evaluator stores its result and announces differences, which
 * the fixture collects in amounts. The event evaluator raises its results on each evaluation,
 * changed or not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "framework/numbers/number_behaviour_curve_evaluator.h"
#include "framework/numbers/number_behaviour_evaluator.h"
#include "framework/numbers/number_behaviour_key_points_evaluator.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using KeyPoint = NumberBehaviourKeyPointsEvaluator::KeyPoint;

class NumberEvaluatorsTest : public engine::testing::EngineTest {
 protected:
  std::vector<float> amounts;

  // The range is wider than the values used here, so the source's own limits do not interfere with
  // the results.
  FloatBehaviour* MakeSource(float value, const char* name = "source") {
    auto* number = Make(name)->AddComponent<FloatBehaviour>();
    number->minValue = -100;
    number->maxValue = 100;
    number->currentValue = value;
    return number;
  }
  // The object stays inactive until source and points are set. The handler is attached before
  // enabling, so an announcement by the first evaluation would be noticed.
  NumberBehaviourKeyPointsEvaluator* MakeKeyPoints(NumberBehaviour* source, std::vector<KeyPoint> points) {
    auto* go = Make("mapped");
    go->SetActive(false);
    auto* evaluator = go->AddComponent<NumberBehaviourKeyPointsEvaluator>();
    evaluator->source = source;
    evaluator->keyPoints = std::move(points);
    evaluator->ValueAsFloatChanged.Add([this](NumberBehaviour*, float amount) { amounts.push_back(amount); });
    go->SetActive(true);
    return evaluator;
  }
  std::vector<float> TakeAmounts() { return std::exchange(amounts, {}); }
};

TEST_F(NumberEvaluatorsTest, KeyPointsInterpolateBetweenTheFirstEnclosingPair) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<KeyPoint> points;
    float x;
    float y;
  };
  // Outside the points the nearest end holds: -5 gives 0 and 9 gives 30. An input that is not a
  // number gives 0 instead of spreading into the result.
  const std::vector<KeyPoint> line = {{0, 0, "a"}, {1, 10, "b"}, {3, 30, "c"}};
  // Two points share x = 1, which makes a jump. At 1 the earlier pair already encloses the input
  // and gives 10; at 1.5 the pair from 50 to 60 gives 55.
  const std::vector<KeyPoint> repeated = {{0, 0, "a"}, {1, 10, "b"}, {1, 50, "c"}, {2, 60, "d"}};
  // The ends are the first and last in list order, not the smallest and largest x. 0.5 lies below
  // the first x of 2 and gives 20; 2.5 lies above the last x of 1 and gives 10.
  const std::vector<KeyPoint> unsorted = {{2, 20, "a"}, {0, 0, "b"}, {1, 10, "c"}};
  const Case cases[] = {
      {line, -5, 0},
      {line, 0.5f, 5},
      {line, 2, 20},
      {line, 9, 30},
      {line, nan, 0},
      {repeated, 1, 10},
      {repeated, 1.5f, 55},
      {unsorted, 0.5f, 20},
      {unsorted, 2.5f, 10},
      {{{4, 7, "only"}}, -1, 7},
      {{{4, 7, "only"}}, 40, 7},
      {{}, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberBehaviourKeyPointsEvaluator::MapThrough(c.points, c.x), c.y)
        << c.x << " over " << c.points.size() << " points";
}

TEST_F(NumberEvaluatorsTest, AnEvaluatingNumberAnnouncesOnlyRealChangesAfterItsFirstEvaluation) {
  FloatBehaviour* source = MakeSource(0.5f);
  NumberBehaviourKeyPointsEvaluator* mapped = MakeKeyPoints(source, {{0, 0, "Start"}, {1, 10, "Mid"}, {2, 10, "End"}});
  EXPECT_EQ(mapped->ValueAsFloat(), 5);
  // The first evaluation sets the value to 5 without announcing it.
  EXPECT_THAT(TakeAmounts(), IsEmpty());
  // Moves the result from 5 to 10. The step to 1.8 stays on the flat stretch and is not announced,
  // and the return to 0 gives -10.
  source->SetValue(1.5f);
  source->SetValue(1.8f);  // still 10
  source->SetValue(0.f);
  EXPECT_THAT(TakeAmounts(), ElementsAre(5, -10));
  EXPECT_EQ(mapped->MaxValueAsFloat(), std::numeric_limits<float>::max());
  EXPECT_EQ(mapped->MinValueAsFloat(), -std::numeric_limits<float>::max());
  // Has no effect, as the value belongs to the evaluation; it stays at 0.
  mapped->SetValueAsFloat(3);
  EXPECT_EQ(mapped->ValueAsFloat(), 0);

  // New points are evaluated at once. The source is at 0, below the first x of 1, so the first y
  // of 4 holds.
  mapped->SetKeyPoints({{1, 4, "Start"}, {0, 2, "End"}});
  EXPECT_EQ(mapped->ValueAsFloat(), 4);  // below the first x
  // Once the points are in order, 0 is the x of the first point itself, and the value drops from 4
  // to 2.
  mapped->SortKeyPoints();
  EXPECT_EQ(mapped->keyPoints.front().name, "End");
  mapped->Evaluate();
  EXPECT_EQ(mapped->ValueAsFloat(), 2);
  EXPECT_THAT(TakeAmounts(), ElementsAre(4, -2));
}

TEST_F(NumberEvaluatorsTest, ANewSourceTakesTheHandlerOverAndIsEvaluatedAtOnce) {
  FloatBehaviour* first = MakeSource(0.25f, "first");
  FloatBehaviour* second = MakeSource(0.75f, "second");
  NumberBehaviourKeyPointsEvaluator* mapped = MakeKeyPoints(first, {{0, 0, "Start"}, {1, 100, "End"}});
  mapped->SetSource(second);
  // Setting the same source again must neither announce anything nor attach the handler twice. The
  // one amount is the move from 25 to 75.
  mapped->SetSource(second);
  EXPECT_EQ(mapped->SourceValue(), 0.75f);
  EXPECT_THAT(TakeAmounts(), ElementsAre(50));
  first->SetValue(0.f);
  second->SetValue(1.f);
  EXPECT_THAT(TakeAmounts(), ElementsAre(25));
  // While disabled it follows nothing; a new source is still evaluated.
  mapped->SetEnabled(false);
  // first stands at 0 by now, so the value falls from 100 to 0 even though the component is
  // disabled. The two changes after it are not followed.
  mapped->SetSource(first);
  second->SetValue(0.5f);
  first->SetValue(0.1f);
  EXPECT_THAT(TakeAmounts(), ElementsAre(-100));
  // Without a source the input counts as 0, which is then mapped like any other input.
  mapped->SetSource(nullptr);
  EXPECT_EQ(mapped->SourceValue(), 0);
  EXPECT_EQ(mapped->ValueAsFloat(), 0);
}

TEST_F(NumberEvaluatorsTest, TheDefaultCurveRunsFromZeroToOne) {
  FloatBehaviour* source = MakeSource(0);
  auto* curve = Make("curve")->AddComponent<NumberBehaviourCurveEvaluator>();
  curve->SetSource(source);
  EXPECT_EQ(curve->ValueAsFloat(), 0);
  source->SetValue(1.f);
  EXPECT_EQ(curve->ValueAsFloat(), 1);
  source->SetValue(0.5f);
  EXPECT_FLOAT_EQ(curve->ValueAsFloat(), 0.5f);
  source->SetValue(3.f);
  EXPECT_EQ(curve->ValueAsFloat(), 1);  // flat beyond the last key
  // The source is still at 3, beyond the last key, so the new curve shows its end value of 2
  // without another change of the source.
  curve->SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 2));
  EXPECT_EQ(curve->ValueAsFloat(), 2);
}

TEST_F(NumberEvaluatorsTest, AnEvaluatorFedByItselfStopsWithOneWarning) {
  auto* go = Make("mapped");
  go->SetActive(false);
  auto* mapped = go->AddComponent<NumberBehaviourKeyPointsEvaluator>();
  // These points map x to x + 1, so the value counts the rounds that ran before the guard stopped
  // them. They must reach far enough to cover kHandlerDepth, since the result goes flat at 101.
  mapped->keyPoints = {{0, 1, "Start"}, {100, 101, "End"}};
  mapped->source = mapped;
  go->SetActive(true);
  EXPECT_EQ(mapped->ValueAsFloat(), ReentrancyGuard::kHandlerDepth);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Cannot Evaluate on mapped (NumberBehaviourKeyPointsEvaluator): its numbers form a cycle"));
}

// --- The evaluator of bound events -------------------------------------------------------------

class EvaluatorEventsTest : public NumberEvaluatorsTest {
 protected:
  // One list for all three events, with a prefix each, so that the order in which they are raised
  // is checked too.
  std::vector<std::string> raised;

  // Returned inactive, so that a test can set the formula first and choose the moment of the first
  // evaluation.
  NumberBehaviourEvaluator* MakeEvaluator(NumberBehaviour* source) {
    auto* go = Make("evaluator");
    go->SetActive(false);
    auto* evaluator = go->AddComponent<NumberBehaviourEvaluator>();
    evaluator->source = source;
    evaluator->onEvaluate.AddListener([this](float r) { raised.push_back("r " + engine::ToText(r)); });
    evaluator->onEvaluateVector3.AddListener([this](engine::Vector3 v) { raised.push_back("v3 " + v.ToString()); });
    evaluator->onEvaluateVector2.AddListener([this](engine::Vector2 v) { raised.push_back("v2 " + v.ToString()); });
    return evaluator;
  }
  std::vector<std::string> TakeRaised() { return std::exchange(raised, {}); }
};

TEST_F(EvaluatorEventsTest, TheFormulaResultGoesOutAsAFloatAndAsVectors) {
  FloatBehaviour* source = MakeSource(-3);
  NumberBehaviourEvaluator* evaluator = MakeEvaluator(source);
  // The sign is dropped before the rest of the formula: 3 × 2 + 1 = 7.
  evaluator->abs = true;
  evaluator->multiplier = 2;
  evaluator->offset = 1;
  evaluator->gameObject()->SetActive(true);
  EXPECT_THAT(TakeRaised(), ElementsAre("r 7", "v3 (7.00, 7.00, 7.00)", "v2 (7.00, 7.00)"));
  evaluator->toVector3 = {1, 0, -1};
  evaluator->offsetVector3 = {0, 5, 0.5f};
  evaluator->abs = false;
  // The result is -2 × 2 + 1 = -3. The vector multiplies it by (1, 0, -1) and adds (0, 5, 0.5),
  // which makes (-3, 5, 3.5), and the two-part vector takes x and y of that.
  source->SetValue(-2.f);
  EXPECT_THAT(TakeRaised(), ElementsAre("r -3", "v3 (-3.00, 5.00, 3.50)", "v2 (-3.00, 5.00)"));
  evaluator->method = NumberBehaviourEvaluator::EvaluationMethods::Curve;
  evaluator->toVector3 = {1, 1, 1};
  evaluator->offsetVector3 = {0, 0, 0};
  // The multiplier of 2 and the offset of 1 are still set but do not apply to the curve, otherwise
  // 0.5 would come out as 2.
  source->SetValue(0.5f);
  evaluator->method = static_cast<NumberBehaviourEvaluator::EvaluationMethods>(2);
  evaluator->Evaluate();  // the same source value raises everything again
  evaluator->Evaluate();
  EXPECT_THAT(TakeRaised(), ElementsAre("r 0.5", "v3 (0.50, 0.50, 0.50)", "v2 (0.50, 0.50)",  //
                                        "r 0.5", "v3 (0.50, 0.50, 0.50)", "v2 (0.50, 0.50)",  //
                                        "r 0.5", "v3 (0.50, 0.50, 0.50)", "v2 (0.50, 0.50)"));
  evaluator->SetEnabled(false);
  source->SetValue(0.f);
  EXPECT_THAT(TakeRaised(), IsEmpty());
}

TEST_F(EvaluatorEventsTest, WithoutASourceNothingHappensOnEnable) {
  NumberBehaviourEvaluator* evaluator = MakeEvaluator(nullptr);
  // Would show up as "r 1" if the formula ran on a missing source as though it were 0.
  evaluator->offset = 1;
  evaluator->gameObject()->SetActive(true);
  EXPECT_THAT(TakeRaised(), IsEmpty());
  evaluator->Evaluate();  // no source, no formula
  EXPECT_THAT(TakeRaised(), ElementsAre("r 0", "v3 (0.00, 0.00, 0.00)", "v2 (0.00, 0.00)"));
  // Authoring reset: the nearest number at or above the evaluator.
  auto* parent = MakeSource(4, "parent");
  evaluator->transform()->SetParent(parent->transform());
  evaluator->Reset();
  EXPECT_EQ(evaluator->source, parent);
}

}  // namespace
}  // namespace wx
