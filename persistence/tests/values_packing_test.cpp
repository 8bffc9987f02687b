/*
 * Packs several small integers into one int and takes them apart again, first with an array whose
 * elements share one maximum, then with an encoder whose entries have their own ranges. Both treat
 * the values as digits of a mixed or fixed base with the first entry lowest, so the reader must be
 * set up with the same ranges in the same order as the writer. The remaining tests push negative,
 * oversized and wrapping numbers through the same arithmetic.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/log.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/basic_data_type_storage.h"
#include "persistence/values/capped_int_array_saver.h"
#include "persistence/values/multi_int_values_encoder.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PackingTest = values_test::ValuesTest;

TEST_F(PackingTest, CappedArraysSaveTheirDigitsInOneNumberAndLoadThemBack) {
  CappedIntArraySaver saver(3, 3, "picks");
  EXPECT_THAT(saver.values, ElementsAre(0, 0, 0));
  saver.SetValueAt(0, 1);
  saver.SetValueAt(1, 2);
  saver.SetValueAt(7, 9);  // the last element, at most 3
  // Indexes outside the array are moved to the nearest end, for reads as for writes: -5 reads
  // element 0.
  EXPECT_EQ(saver.GetValueAt(-5), 1);
  saver.Save();
  // A maximum of 3 makes the base 4, so 1, 2, 3 pack as 1 + 2 * 4 + 3 * 16 = 57.
  EXPECT_EQ(BasicDataTypeStorage::GetInt("picks"), 57);
  EXPECT_THAT(CappedIntArraySaver(3, 3, "picks").values, ElementsAre(1, 2, 3));

  saver.Clear();
  EXPECT_FALSE(BasicDataTypeStorage::HasKey("picks"));
  EXPECT_THAT(CappedIntArraySaver(3, 3, "picks").values, ElementsAre(0, 0, 0));
}

TEST_F(PackingTest, ADamagedOrWrappedSavedNumberLoadsWithoutFault) {
  BasicDataTypeStorage::SetInt("picks", -57);
  // Integer division truncates toward zero, so the sign passes to each digit: -57 / 16 is -3 with
  // -9 left, -9 / 4 is -2 with -1 left.
  EXPECT_THAT(CappedIntArraySaver(3, 3, "picks").values, ElementsAre(-1, -2, -3));
  // Base 65536 over three digits wraps the top divider to 0; and the top of the range packs.
  BasicDataTypeStorage::SetInt("wide", INT_MIN);
  EXPECT_EQ(CappedIntArraySaver(65535, 3, "wide").values.size(), 3u);
  CappedIntArraySaver full(INT_MAX, 2, "full");
  full.SetValueAt(0, INT_MAX);
  full.SetValueAt(1, INT_MAX);
  full.Save();
  // A requested size of 0 still gives one element.
  EXPECT_EQ(CappedIntArraySaver(0, 0, "none").ArraySize(), 1);
}

TEST_F(PackingTest, TheEncoderPacksMixedRangesAndUnpacksThem) {
  MultiIntValuesEncoder encoder;
  encoder.AddRangedInt(0, 1, 1);
  encoder.AddRangedInt(0, 2, 2);
  encoder.AddRangedInt(5, 9, 7);
  // The ranges have 2, 3 and 5 possible values, and each entry counts from its own minimum: 1 + 2
  // * 2 + (7 - 5) * 2 * 3 = 17.
  EXPECT_EQ(encoder.EncodeToSingleInt(), 17);

  MultiIntValuesEncoder fresh;
  fresh.AddRangedInt(0, 1, 0);
  fresh.AddRangedInt(0, 2, 0);
  fresh.AddRangedInt(5, 9, 5);
  fresh.DecodeFromSingleInt(17);
  EXPECT_EQ(fresh.Item(0), 1);
  EXPECT_EQ(fresh.Item(1), 2);
  EXPECT_EQ(fresh.Item(2), 7);
  // An index without an entry reads as -1 and logs no error.
  EXPECT_EQ(fresh.Item(3), -1);
  EXPECT_EQ(fresh.Item(-1), -1);
  // A value above the entry's maximum is limited to it, here 9, while setting an entry that does
  // not exist changes nothing.
  fresh.SetItem(2, 100);
  fresh.SetItem(9, 1);
  EXPECT_EQ(fresh.Item(2), 9);
  EXPECT_THAT(logs().Texts(LogType::Error), IsEmpty());
}

TEST_F(PackingTest, EntriesAlwaysHoldTwoValuesAndEmptyEncodersPackZero) {
  MultiIntValuesEncoder encoder;
  EXPECT_EQ(encoder.EncodeToSingleInt(), 0);
  encoder.DecodeFromSingleInt(12);
  encoder.AddRangedInt(5, 5, 9);
  // A range of one value is widened downward, from 5..5 to 4..5. At INT_MIN there is no room
  // below, so the maximum moves up instead.
  EXPECT_EQ(encoder.MinAt(0), 4);
  EXPECT_EQ(encoder.MaxAt(0), 5);
  EXPECT_EQ(encoder.Item(0), 5);
  encoder.AddRangedInt(INT_MIN, INT_MIN, 0);
  EXPECT_EQ(encoder.MinAt(1), INT_MIN);
  EXPECT_EQ(encoder.MaxAt(1), INT_MIN + 1);
  EXPECT_THAT(logs().Texts(LogType::Error), IsEmpty());
}

TEST_F(PackingTest, CountsBeyondThirtyOneBitsWrapAndLogTheError) {
  MultiIntValuesEncoder encoder;
  encoder.AddRangedInt(0, 65535, 65535);
  encoder.AddRangedInt(0, 32767, 32767);
  // The counts multiply to 65536 * 32768 = 2^31, one past INT_MAX, which logs the error. The
  // packed value itself, 65535 + 32767 * 65536, still just fits.
  EXPECT_EQ(encoder.EncodeToSingleInt(), INT_MAX);
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("MultiIntValuesEncoder max encoded int > int.Max"));
  // The whole int range as one entry: its count wraps to 0, and decoding still ends.
  MultiIntValuesEncoder whole;
  whole.AddRangedInt(INT_MIN, INT_MAX, 0);
  whole.DecodeFromSingleInt(INT_MIN);
  whole.EncodeToSingleInt();
}

}  // namespace
}  // namespace wx
