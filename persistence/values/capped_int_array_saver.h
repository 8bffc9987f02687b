#pragma once
// A few whole numbers between 0 and a common maximum, saved as one whole number under a key: the
// digits of the saved number in base maxValue + 1, element 0 the least significant. The packing
// wraps around in 32 bits; the caller keeps (maxValue + 1) to the power of the size within them.
#include <string>
#include <vector>

namespace wx {

class CappedIntArraySaver {
 public:
  // The largest value an element may hold (0 at least).
  int maxValue = 0;
  std::string key;
  std::vector<int> values;

  // Makes arraySize zeros (1 to kMaxArraySize of them), then loads what is saved.
  CappedIntArraySaver(int maxValue, int arraySize, std::string key);

  static constexpr int kMaxArraySize = 1024;

  int ArraySize() const { return static_cast<int>(values.size()); }
  // Replaces the elements by the saved number's digits, unclamped (a damaged number may give
  // digits outside 0..maxValue).
  void Load();
  // The index is clamped into the elements.
  int GetValueAt(int index) const;
  // The index is clamped into the elements, the value into 0..maxValue; saved at Save.
  void SetValueAt(int index, int value);
  void Save();
  // Zeros, and the saved number removed.
  void Clear();

  // The elements packed as Save stores them.
  int Packed() const;

 private:
  int ClampIndex(int index) const;
  int Base() const;
};

}  // namespace wx
