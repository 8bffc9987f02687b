#pragma once
// What a spell does when one of its casts lands: deals damage, heals, or puts a durable effect on
// the target through the target's effects manager. The same asset holds the numbers by power
// that the effects it makes read back while they last, and fills the value tags of the spell's
// description. Each spell names its impact script, and each effect setting the impact script of
// the spell that makes that effect.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/enum_names.h"
#include "engine/resources.h"
#include "rules/board/element_type.h"
#include "rules/effects/effect_type.h"

namespace wx {

class Creature;
class Effect;
class SpellCastInfo;
class SpellSetting;
enum class HitTypes;

class SpellImpactScript : public engine::Asset {
 public:
  // A tag is written in a description as its name in angle brackets: "<ImpactSingle>".
  enum class DescriptionHashtag { ImpactSingle = 0, ImpactTotal = 1, ImpactCount = 2, Duration = 3 };
  ENGINE_ENUM_NAMES(DescriptionHashtag, "SpellImpactScript.DescriptionHashtag", ImpactSingle, ImpactTotal, ImpactCount,
                    Duration)

  // How the lines of a preview name a creature.
  using CreatureNamer = std::function<std::string(const Creature& creature)>;

  using Asset::Asset;

  // One cast's impact on the target, from the source; called once for every cast that lands.
  virtual void ApplySpellImpact(Creature* target, Creature* source,
                                const std::shared_ptr<SpellCastInfo>& spellCastInfo) = 0;
  // The preview of the cast (GetSpellCastPreview), each creature named by its description, else
  // by its object's name.
  virtual std::string GetSpellCastDescription(const std::string& baseDescription, const SpellCastInfo& spellCastInfo);
  // Without a living caster and target: the description at the cast's power, and the line that
  // closes a description without a target when the kind has one. With them: the description,
  // then what the cast played ahead on copies of the duel does (TrySpellCast): a sentence for
  // each effect that works, in order, a power line for each effect that comes, changes or goes
  // (the target's first), the hits and heals the two take, and a closing line: the final damage
  // of a hit, the final healing of a heal, or the failure of a durable effect that does not take
  // hold on its target. Every line is coloured good or bad for the caster; a line without a
  // subject there is none.
  virtual std::string GetSpellCastPreview(const std::string& baseDescription, const SpellCastInfo& spellCastInfo,
                                          const CreatureNamer& name);
  // The description with every tag it holds replaced by "<b>" + the tag's text for that bonus
  // power + "</b>"; the empty text for an empty description.
  std::string FillDescriptionTags(const std::string& baseDescription, int bonusPower);
  // The text of a tag at power bonusPower + 3; the empty text for a tag the kind does not fill.
  virtual std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) = 0;
  // The damage one cast of that power does; 0 for kinds that do not hit.
  virtual int GetSingleImpactDamageByPower(int power) const;
  // The hit points one cast of that power restores; 0 for kinds that do not heal.
  virtual int GetSingleImpactHealByPower(int) const { return 0; }
  // The durable effect the kind puts on its target; none for kinds that put none.
  virtual std::optional<EffectType> DurableEffectTypeMade() const { return std::nullopt; }

  // The first spell of the table whose impact is this script; none when no spell uses it.
  SpellSetting* Spell() const;

 protected:
  // The effect goes to the target's effects manager, from the source, for the cast's reason
  // (Spell); nothing without a target.
  static void ApplyToTarget(Creature* target, Creature* source, const std::shared_ptr<SpellCastInfo>& spellCastInfo,
                            const std::shared_ptr<Effect>& effect);
  // One hit of the cast's single damage, at once, of that element, kind and shake.
  static void HitTarget(Creature* target, Creature* source, const std::shared_ptr<SpellCastInfo>& spellCastInfo,
                        ElementType element, HitTypes hitType, float shakeIntensity);
  // Metal cuts the target's vines, the healing tree first: each loses the cast's power.
  static void CutVines(Creature* target, const std::shared_ptr<SpellCastInfo>& spellCastInfo);

  // The numbers by power of the kinds, saturating: base + power x perPower, and base + the
  // float product perPower x power rounded up.
  static int ByPower(int base, int power, int perPower);
  static int ByPowerRoundedUp(int base, float perPower, int power);
  // The tags of an impact that strikes `count` times for `amount` each: the amount, the total
  // and the count; nothing for the other tags.
  static std::string RepeatedImpactText(DescriptionHashtag hashtag, int amount, int count);
  // The line that closes the description of a cast without a target; none by default.
  virtual std::string DescriptionClosingWithoutTarget(const SpellCastInfo&) { return {}; }
};

}  // namespace wx
