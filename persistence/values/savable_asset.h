#pragma once
// The base of the saved-value assets: settings assets that stand for one saved value, keyed by
// the asset's own name.
#include "engine/resources.h"
#include "framework/random/save_location.h"

namespace wx {

class SavableAsset : public engine::Asset {
 public:
  using Asset::Asset;

  SaveLocation saveLocation = SaveLocation::SaveData;
};

}  // namespace wx
