#pragma once
// The tactical role of a spell; Attack and Weaken aim at the caster's opponent.
#include "engine/enum_names.h"

namespace wx {

enum class TacticsType { Attack = 0, Defence = 1, Heal = 2, Weaken = 3, Enhance = 4 };
ENGINE_NAMESPACE_ENUM_NAMES(TacticsType, "TacticsType", Attack, Defence, Heal, Weaken, Enhance)

}  // namespace wx
