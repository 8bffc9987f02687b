#pragma once
// The pieces the spells' cast previews and damage calculations are built from: the cast's target
// and its effects, and the lines of a preview.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "engine/format.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_shield.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx::spell_cast_preview {

inline const SpellLocalizedTextStorage& Texts() { return *SpellLocalizedTextStorage::Instance(); }

inline int Saturated(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

// The effects of the cast's target, while it lives.
inline CreatureEffectsManager* TargetEffects(const SpellCastInfo& cast) {
  Creature* target = cast.Target.get();
  return engine::IsAlive(target) ? target->Effects() : nullptr;
}

template <class T>
std::shared_ptr<T> EffectOf(const CreatureEffectsManager* effects, EffectType type) {
  return effects ? std::dynamic_pointer_cast<T>(effects->GetEffectOfType(type)) : nullptr;
}

// The cast aims at someone else than its caster.
inline bool AtOpponent(const SpellCastInfo& cast) { return cast.Target != cast.Source; }

// "最终{0}无法生效" with the effect's title.
inline std::string FailedLine(EffectType type) {
  return engine::Format(Texts().applyEffectFailedTextFormat.ToString(), Effect::TitleOf(type));
}

// The shield's block line against the cast, with the casts it would block. The test leaves the
// cast itself as it is.
inline std::string BlockLine(const EffectShield& shield, const SpellCastInfo& cast, int& blocked) {
  SpellCastInfo probe = cast;
  return shield.GetDescriptionBlockResult(&probe, blocked);
}

// The lines of a preview; empty pieces add none.
class Lines {
 public:
  void Add(std::string line) {
    if (!line.empty()) lines_.push_back(std::move(line));
  }
  std::string Joined() const {
    std::string text;
    for (const std::string& line : lines_) text += (text.empty() ? "" : "\n") + line;
    return text;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace wx::spell_cast_preview
