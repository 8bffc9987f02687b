#pragma once
// A spell's settings asset. Every spell lives in the resource folder "Spells"; the list of that
// folder, in load order, is the spell table.
#include <string>

#include "engine/math/curve.h"
#include "engine/resources.h"
#include "localization/localized_text.h"
#include "rules/board/element_type.h"
#include "rules/spells/tactics_type.h"

namespace wx {

class SpellSetting : public engine::Asset {
 public:
  using Asset::Asset;

  ElementType elementType = ElementType::Earth;
  LocalizedText title;
  // Seconds of the conjure step.
  float conjureTime = 1;
  // Seconds between the end of the conjure and the start of the cast.
  float DelayToCastStart = 0;
  // Separate casts by power.
  engine::AnimationCurve castsByPower{{1, 1}, {7, 1}};
  // Seconds of the cast step; the first projectile flies castTime - spellProjectileDelay.
  float castTime = 1;
  float spellProjectileDelay = 0;
  float spellProjectileDelayWhenContinuous = 0;
  // Seconds after the last impact.
  float spellCastEndDelayAfterImpact = 1;
  TacticsType tacticsType = TacticsType::Attack;

  // The first spell of the table; none when it is empty.
  static SpellSetting* Default();
  // None outside the table.
  static SpellSetting* GetAt(int index);
  // The first spell whose asset name is the id (exact); none without one.
  static SpellSetting* GetById(const std::string& id);

  const std::string& Id() const { return name(); }
  // The position in the table; -1 when absent.
  int Index() const;
  bool IsOffensive() const { return tacticsType == TacticsType::Attack || tacticsType == TacticsType::Weaken; }
};

}  // namespace wx
