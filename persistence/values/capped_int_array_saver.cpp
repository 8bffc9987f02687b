/*
 * Packs a small array into one stored int and unpacks it again. Construction loads at once; later
 * changes stay in memory until Save, while Clear also removes the stored number immediately.
 * Saving and loading must use the same maxValue and size, since both define the digits.
 */
#include "persistence/values/capped_int_array_saver.h"

#include <algorithm>
#include <utility>

#include "persistence/values/basic_data_type_storage.h"
#include "persistence/values/wrapping_int.h"

namespace wx {

CappedIntArraySaver::CappedIntArraySaver(int maxValue_, int arraySize, std::string key_)
    : maxValue(std::max(maxValue_, 0)),
      key(std::move(key_)),
      values(static_cast<size_t>(std::clamp(arraySize, 1, kMaxArraySize)), 0) {
  Load();
}

int CappedIntArraySaver::Base() const { return wrapping::Add(maxValue, 1); }

int CappedIntArraySaver::ClampIndex(int index) const { return std::clamp(index, 0, ArraySize() - 1); }

int CappedIntArraySaver::Packed() const {
  int packed = 0;
  int weight = 1;
  for (int element : values) {
    // With maxValue 9 the elements 3, 2, 1 become 3 + 2 * 10 + 1 * 100 = 123.
    packed = wrapping::Add(packed, wrapping::Multiply(element, weight));
    weight = wrapping::Multiply(weight, Base());
  }
  return packed;
}

void CappedIntArraySaver::Load() {
  int packed = BasicDataTypeStorage::GetInt(key);
  int divider = 1;
  // Finds the weight of the last element, 100 for three elements in base 10.
  for (int i = 1; i < ArraySize(); ++i) divider = wrapping::Multiply(divider, Base());
  for (int i = ArraySize() - 1; i >= 0; --i) {
    values[static_cast<size_t>(i)] = wrapping::Divide(packed, divider);
    // The remainder needs the old divider, so it comes before the division: 123 gives 1 and leaves
    // 23, then 2 and 3.
    packed = wrapping::Remainder(packed, divider);
    divider = wrapping::Divide(divider, Base());
  }
}

int CappedIntArraySaver::GetValueAt(int index) const { return values[static_cast<size_t>(ClampIndex(index))]; }

void CappedIntArraySaver::SetValueAt(int index, int value) {
  values[static_cast<size_t>(ClampIndex(index))] = std::clamp(value, 0, maxValue);
}

void CappedIntArraySaver::Save() { BasicDataTypeStorage::SetInt(key, Packed()); }

void CappedIntArraySaver::Clear() {
  std::fill(values.begin(), values.end(), 0);
  BasicDataTypeStorage::DeleteInt(key);
}

}  // namespace wx
