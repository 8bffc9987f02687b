#pragma once
// Packs whole numbers, each within a range of its own, into one whole number and back: a number
// in mixed radix whose first digit (weight 1) is the first entry's value above its minimum, each
// later weight the product of the counts of values before it. Storing the result is the
// caller's. The packing wraps around in 32 bits; an error is logged when the product of the
// counts wraps to a negative number.
#include <vector>

namespace wx {

class MultiIntValuesEncoder {
 public:
  // A range of at least two values (a minimum not below the maximum becomes the maximum - 1),
  // and the value, clamped into it.
  void AddRangedInt(int min, int max, int value);

  int Count() const { return static_cast<int>(rangedIntSequence_.size()); }
  // The entry's value; -1 for an index outside the entries.
  int Item(int index) const;
  // Clamped into the entry's range; an index outside the entries is ignored.
  void SetItem(int index, int value);
  // The entry's range; (0, 0) outside the entries.
  int MinAt(int index) const;
  int MaxAt(int index) const;

  int EncodeToSingleInt() const;
  void DecodeFromSingleInt(int encodedInt);

 private:
  class RangedInt {
   public:
    RangedInt(int min, int max, int value);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    void SetValue(long long value);
    int ZeroBasedValue() const;
    void SetZeroBasedValue(int value) { SetValue(static_cast<long long>(value) + min_); }
    int PossibleValuesCount() const;

   private:
    int min_;
    int max_;
    int value_;
  };

  bool InRange(int index) const { return index >= 0 && index < Count(); }
  int CountsProduct() const;

  std::vector<RangedInt> rangedIntSequence_;
};

}  // namespace wx
