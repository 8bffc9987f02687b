/*
 * Checks a value that grows by one unit per interval of calendar time. Nothing ticks in between:
 * the amount follows from a stored start moment and the present time, so the tests move the
 * fixture's calendar and read again. Harvesting takes units away by moving the start, and a stored
 * start is what makes the value count as generating.
 */
#include <gtest/gtest.h>

#include "engine/date_time.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/basic_data_type_storage.h"
#include "persistence/values/time_generated_value.h"

namespace wx {
namespace {

using TimeGeneratedTest = values_test::ValuesTest;

double Seconds(engine::TimeSpan span) { return span.TotalSeconds(); }

TEST_F(TimeGeneratedTest, CountsUnitsSinceTheStartAndHarvestsAtMostWhatWasMade) {
  TimeGeneratedValue energy(60, "energy");
  EXPECT_FALSE(energy.IsGenerating());
  energy.StartGenerating();
  EXPECT_TRUE(energy.IsGenerating());
  // 150 s at 60 s a unit make 2.5 units, which leaves half a unit, 30 s, to the third.
  calendar().AdvanceSeconds(150);
  EXPECT_FLOAT_EQ(energy.GeneratedValue(), 2.5f);
  EXPECT_DOUBLE_EQ(Seconds(energy.TimeSpanToNextIntegerValue()), 30);
  EXPECT_FLOAT_EQ(energy.ProgressToNextIntegerValue(), 0.5f);
  energy.HarvestGeneratedValue(2);
  EXPECT_FLOAT_EQ(energy.GeneratedValue(), 0.5f);
  // Only 0.5 is there, so the harvest is cut to that and the start moves to the present moment; no
  // debt is carried over.
  energy.HarvestGeneratedValue(5);
  EXPECT_EQ(energy.GeneratedValue(), 0);
  EXPECT_EQ(energy.GenerateStartDateTime(), calendar().UtcNow());
  // Starting again keeps the start already stored.
  calendar().AdvanceSeconds(60);
  energy.StartGenerating();
  EXPECT_FLOAT_EQ(energy.GeneratedValue(), 1);
  // On a whole unit it is just made.
  EXPECT_DOUBLE_EQ(Seconds(energy.TimeSpanToNextIntegerValue()), 0);
  EXPECT_EQ(energy.ProgressToNextIntegerValue(), 1);
  // A negative amount takes nothing and must not add units either.
  energy.HarvestGeneratedValue(-1);
  EXPECT_FLOAT_EQ(energy.GeneratedValue(), 1);
}

TEST_F(TimeGeneratedTest, NotGeneratingCountsNothingAndAFullIntervalToGo) {
  TimeGeneratedValue energy(60, "energy");
  // A harvest without a start must not store one, or it would begin the generation.
  energy.HarvestGeneratedValue(1);
  EXPECT_FALSE(energy.IsGenerating());
  EXPECT_EQ(energy.GeneratedValue(), 0);
  EXPECT_DOUBLE_EQ(Seconds(energy.TimeSpanToNextIntegerValue()), 60);
  EXPECT_EQ(energy.ProgressToNextIntegerValue(), 0);
  energy.StartGenerating();
  calendar().AdvanceSeconds(10);
  energy.StopGenerating();
  EXPECT_FALSE(energy.IsGenerating());
  EXPECT_FALSE(BasicDataTypeStorage::HasKey("energy"));
}

TEST_F(TimeGeneratedTest, TheIntervalHasAFloor) {
  TimeGeneratedValue energy(0.5f, "energy");
  EXPECT_EQ(energy.GenerationInterval(), 1);
  // The constructor raised 0.5 to 1, but the setter's floor is 0.01, so here the same 0.5 is kept.
  energy.SetGenerationInterval(0.5f);
  EXPECT_EQ(energy.GenerationInterval(), 0.5f);
  energy.SetGenerationInterval(0);
  EXPECT_EQ(energy.GenerationInterval(), 0.01f);
  TimeGeneratedValue standard;
  EXPECT_EQ(standard.GenerationInterval(), 1800);
  EXPECT_EQ(standard.key, "timed value");
}

TEST_F(TimeGeneratedTest, TheStartIsUniversalTimeToTheSecondWhateverTheLocalClockDoes) {
  calendar().SetUtcNow(engine::DateTime(2024, 3, 31, 0, 59, 50, engine::DateTimeKind::Utc));
  calendar().SetLocalOffsetSeconds(3600);
  TimeGeneratedValue energy(1, "energy");
  energy.StartGenerating();
  // Daylight saving begins: local time jumps an hour ahead, but only 20 seconds pass.
  calendar().AdvanceSeconds(20);
  calendar().SetLocalOffsetSeconds(7200);
  // By local clocks the time went from 01:59:50 to 03:00:10, which would count 3620 units.
  EXPECT_FLOAT_EQ(energy.GeneratedValue(), 20);
  // A clock set back before the start counts as no time passed.
  calendar().AdvanceSeconds(-3600);
  EXPECT_EQ(energy.GeneratedValue(), 0);
  EXPECT_DOUBLE_EQ(Seconds(energy.TimeSpanToNextIntegerValue()), 1);
  EXPECT_EQ(energy.ProgressToNextIntegerValue(), 0);
  // A local start is stored as the same moment.
  energy.SetGenerateStartDateTime(engine::DateTime(2024, 3, 31, 2, 0, 0, engine::DateTimeKind::Local));
  // 02:00 local less the offset of 7200 s is 00:00 universal.
  EXPECT_EQ(energy.GenerateStartDateTime(), engine::DateTime(2024, 3, 31, 0, 0, 0, engine::DateTimeKind::Utc));
}

TEST_F(TimeGeneratedTest, AStartSavedAsLocalFloatHoursIsStillReadAndRewrittenOnTheNextChange) {
  calendar().SetLocalOffsetSeconds(8 * 3600);
  const engine::DateTime twoHoursAgoLocal = calendar().Now().AddSeconds(-2 * 3600);
  // The old form holds local time. Taken for universal time, this start would lie six hours ahead
  // and the value would be 0 instead of 2.
  BasicDataTypeStorage::SetDateTimeWithFloatPrecision("energy", twoHoursAgoLocal);
  TimeGeneratedValue energy(3600, "energy");
  EXPECT_TRUE(energy.IsGenerating());
  EXPECT_NEAR(energy.GeneratedValue(), 2, 0.01f);  // the old form keeps about 15 s
  energy.HarvestGeneratedValue(1);
  EXPECT_NEAR(energy.GeneratedValue(), 1, 0.01f);
  EXPECT_EQ(Current().GetFloat("energy"), 0);  // the old entry gave way to the new one
  EXPECT_TRUE(Current().GetString("energy").has_value());
}

}  // namespace
}  // namespace wx
