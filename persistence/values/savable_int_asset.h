#pragma once
// A saved whole number as a settings asset, keyed by the asset's own name in the save file's
// current document. Nothing is stored while the value equals `defaultValue`.
#include <string>

#include "engine/resources.h"

namespace wx {

class SavableIntAsset : public engine::Asset {
 public:
  using Asset::Asset;

  int defaultValue = 0;

  // The saved value, or defaultValue when nothing is saved.
  virtual int Value() const;
  // An equal value changes nothing; the default value removes the entry.
  virtual void SetValue(int value);
  // Removes the saved value, so that defaultValue applies again.
  virtual void Delete();
};

}  // namespace wx
