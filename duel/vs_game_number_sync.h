#pragma once
// A number of the round controller for the interface: the index of the faction whose round it
// is, or whether a match is being played.
#include "engine/enum_names.h"
#include "framework/numbers/number_behaviour_sync_base.h"

namespace wx {

class VsGameNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class NumberType { CurrentFactionIndex = 0, IsPlaying = 1 };
  ENGINE_ENUM_NAMES(NumberType, "VsGameNumberSync.NumberType", CurrentFactionIndex, IsPlaying)

  NumberType numberType = NumberType::CurrentFactionIndex;

  // The number of factions minus 1 (0 without a round controller), or 1 for IsPlaying; setting the
  // range does nothing.
  float MaxValueAsFloat() const override;

 protected:
  // 0 without a round controller.
  float SyncValue() override;
};

}  // namespace wx
