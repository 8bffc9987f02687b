/*
 * Keeps the two creatures of an impact and raises an event only after a differing value is stored.
 */
#include "presentation/spell_hit_vfx_info.h"

namespace wx {

void SpellHitVFXInfo::SetSource(Creature* value) {
  if (source == value) return;
  source = value;
  onSourceChanged.Invoke(source);
}

void SpellHitVFXInfo::SetTarget(Creature* value) {
  if (target == value) return;
  target = value;
  onTargetChanged.Invoke(target);
}

}  // namespace wx
