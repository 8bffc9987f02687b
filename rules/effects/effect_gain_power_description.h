#pragma once
// What a preview of an effect gaining power says, and the hit points that the change would move:
// those of the effect's owner and those of the owner's opponent (above 0 a gain, below 0 a loss),
// which follow when the gain reaches the effect's maximum.
#include <string>

namespace wx {

struct EffectGainPowerDescription {
  std::string description;
  int effectOwnerHpMod = 0;
  int effectOwnerOpponentHpMod = 0;

  const std::string& ToString() const { return description; }
  bool HasHpMod() const { return effectOwnerHpMod != 0 || effectOwnerOpponentHpMod != 0; }

  // The other's description on a new line; both modifiers add the other's (saturating).
  void CombineWith(const EffectGainPowerDescription& other);
  // Adds only the other's modifiers.
  void AddHpModsOf(const EffectGainPowerDescription& other);
  // The owner's line, then the opponent's, for the modifiers that are not 0, one line each; the
  // empty text when both are 0. The lines are coloured from the side of the caster, who is the
  // effect's owner when effectOwnerIsSpellCaster.
  std::string GetHpModDescription(bool effectOwnerIsSpellCaster) const;

  // "恢复4点生命" above 0, "受到10点伤害" below 0, good for the caster when the caster (forOwner)
  // gains or the other side loses; the empty text for 0.
  static std::string FormatEffectHpModDescription(bool forOwner, int hpMod);
};

}  // namespace wx
