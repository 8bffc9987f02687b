#pragma once
// The kinds of effect, how long one lasts, and when durable ones lose power. Saved by value.
#include "engine/enum_names.h"

namespace wx {

// 5 is not assigned. A kind occurs at most once among a creature's durable effects.
enum class EffectType {
  Damage = 0,
  Heal = 1,
  Shield = 2,
  SpikyVine = 3,
  BlazingSpeed = 4,
  Frozen = 6,
  Barrier = 7,
  HealVine = 8
};
ENGINE_NAMESPACE_ENUM_NAMES(EffectType, "EffectType", Damage, Heal, Shield, SpikyVine, BlazingSpeed, Frozen, Barrier,
                            HealVine)

// Instant: applied and gone at once, power 0. Temporary: power is the rounds left. Permanent:
// power reads as the largest int.
enum class EffectDurationType { Instant = 0, Temporary = 1, Permanent = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(EffectDurationType, "EffectDurationType", Instant, Temporary, Permanent)

enum class EffectPowerLossTime { RoundStart = 0, RoundEnd = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(EffectPowerLossTime, "EffectPowerLossTime", RoundStart, RoundEnd)

}  // namespace wx
