#pragma once
// Every word that the spell and effect rules put on screen: the messages that float over a
// creature when an effect works, the attribute names and line formats of spell previews, and a few
// number formats. Each text has a Chinese default, so the game reads well before a translation
// asset is linked.
#include <string>

#include "engine/resources.h"
#include "localization/localized_text.h"

namespace wx {

class SpellLocalizedTextStorage : public engine::Asset {
 public:
  using Asset::Asset;

  // Where the game's content keeps its storage of the texts in every language.
  static constexpr const char* kResourcesPath = "Spell Texts/spell_localized_text_storage";

  LocalizedText damage{"伤害值"};
  LocalizedText finalDamage{"最终伤害值"};
  LocalizedText hpRestored{"恢复生命值"};
  LocalizedText finalHpRestored{"最终恢复生命值"};
  LocalizedText damageReduction{"减免伤害值"};
  LocalizedText actionPoint{"行动点数"};
  LocalizedText power{"法术能量"};
  LocalizedText powerMax{"物极必反"};
  LocalizedText barrierBreakByWood{"木破土"};
  LocalizedText barrierWateringToMud{"冲刷掉土"};
  LocalizedText barrierAbsorbSandstorm{"吸收沙土能量"};
  LocalizedText spellDescBarrierPowerMax{"甲覆盖全身造成窒息伤害。"};
  LocalizedText hasteExtinguish{"灭火"};
  LocalizedText fireMeltMetal{"熔化金属"};
  LocalizedText fireBurnWood{"焚烧"};
  LocalizedText fireFuel{"助长火势"};
  LocalizedText spellDescHastePowerMax{"火势失控造成伤害。"};
  LocalizedText shieldBlock{"格挡"};
  LocalizedText shieldBlockFailed{"破防"};
  LocalizedText shieldDefense{"防御力"};
  LocalizedText shieldPowerMax{"盾飞出攻击对手"};
  LocalizedText swordCutWood{"伐木"};
  LocalizedText woodCompete{"竞争生长"};
  LocalizedText woodAbsorbWater{"吸水生长"};
  LocalizedText spellDescTreePowerMax{"树结出毒果造成伤害。"};
  LocalizedText spellDescThornPowerMax{"结下生命之果, 恢复生命。"};
  // {0}: the amount.
  LocalizedText takeDamageTextFormat{"受到{0}点伤害"};
  LocalizedText restoreHpTextFormat{"恢复{0}点生命"};
  // {0}: the effect that will not take hold.
  LocalizedText applyEffectFailedTextFormat{"最终{0}无法生效"};
  // {0}: the effect merged into.
  LocalizedText effectMergeTextFormat{"融合现有的 {0}"};
  // {0}: the incoming effect, {1}: the present one.
  LocalizedText buffsNotCoexistTextFormat{"消耗“{0}”以降低“{1}”的法术能量，二者无法共存。"};
  LocalizedText spellNameLinePrefixTextFormat{"{0}: "};
  LocalizedText spellsInteractLinePrefixTextFormat{"{0}: "};
  LocalizedText hasteBurnWoodTextFormat{"增加“{0}”法术能量，“{1}”法术消失。"};
  LocalizedText flameBurnWoodTextFormat{"造成火焰伤害，“{0}”法术消失。"};
  // {0}: the casts, {1}: those blocked.
  LocalizedText shieldBlockMultiCastsTextFormat{"{1}/{0}波浪被格挡"};
  LocalizedText shieldBlockMultiCastsLeftTextFormat{"{0}波浪击中对手"};
  LocalizedText barrierReduceMultiCastsTextFormat{"防御{1}/{0}波浪"};
  LocalizedText effectWorkBarrierPowerMax{"窒息"};
  LocalizedText effectWorkHastePowerMax{"火势失控"};
  LocalizedText effectWorkShieldPowerMax{"盾击"};
  LocalizedText effectWorkTreePowerMax{"毒果"};
  LocalizedText effectWorkThornPowerMax{"生命之果"};

  // The sentences of a duel's journal and of the previews, which name the creatures. {0}: a
  // creature's name, {1}: one of its effects' titles.
  LocalizedText creatureEffectTextFormat{"{0}的{1}"};
  // {0}: a creature's name, {1}: the amount.
  LocalizedText creatureTakeDamageTextFormat{"{0}受到{1}点伤害"};
  LocalizedText creatureRestoreHpTextFormat{"{0}恢复{1}点生命"};
  // What an effect's work says, by the message it shows. {0}: the creature's effect ("电脑的金盾").
  // A work without a message:
  LocalizedText effectWorksSentence{"{0}生效"};
  // A message of other words, {1}:
  LocalizedText effectWorkedSentence{"{0}：{1}"};
  LocalizedText shieldBlockSentence{"{0}格挡了攻击"};
  LocalizedText shieldBlockFailedSentence{"攻击击破了{0}"};
  LocalizedText fireMeltMetalSentence{"火焰熔化了{0}"};
  LocalizedText hasteExtinguishSentence{"{0}被扑灭"};
  LocalizedText fireBurnWoodSentence{"{0}被焚烧殆尽"};
  LocalizedText fireFuelSentence{"烈焰助长了{0}"};
  LocalizedText swordCutWoodSentence{"{0}被砍伐"};
  LocalizedText woodCompeteSentence{"{0}在竞争生长中落败"};
  LocalizedText woodAbsorbWaterSentence{"{0}吸水生长"};
  LocalizedText barrierBreakByWoodSentence{"木破开了{0}"};
  LocalizedText barrierWateringToMudSentence{"{0}被冲刷成泥"};
  LocalizedText barrierAbsorbSandstormSentence{"{0}吸收了沙土能量"};
  LocalizedText powerMaxSentence{"{0}物极必反"};
  LocalizedText effectWorkBarrierPowerMaxSentence{"{0}令主人窒息"};
  LocalizedText effectWorkHastePowerMaxSentence{"{0}火势失控"};
  LocalizedText effectWorkShieldPowerMaxSentence{"{0}飞出攻击对手"};
  LocalizedText effectWorkTreePowerMaxSentence{"{0}结出毒果"};
  LocalizedText effectWorkThornPowerMaxSentence{"{0}结下生命之果"};
  LocalizedText thawSentence{"{0}解冻"};
  // {1}: the damage taken off.
  LocalizedText damageReductionSentence{"{0}减免{1}点伤害"};
  // {1}: the turns given or taken.
  LocalizedText turnsGainedSentence{"{0}：行动点+{1}"};
  LocalizedText turnsLostSentence{"{0}：行动点-{1}"};

  // Plain formats, the same in every language.
  // Before, sign, amount, after.
  std::string effectPowerChangeTextFormat = "{0} {1} {2} = {3}";
  std::string powerChangeResultHighlightTextFormat = "<b>{0}</b>";
  std::string effectPowerExceedLimitMathTextFormat = "(>{0})";
  std::string attributeValueTextFormat = "{0} {1}";
  std::string descriptionWithQuoteResultTextFormat = "{0} ({1})";

  // The storage of the scene's game resources; without one (each such lookup warns), the
  // content's storage at kResourcesPath, so that a scene without game resources reads the same
  // texts in the same language, else a storage of the default texts made on first need.
  static SpellLocalizedTextStorage* Instance();

  // "伤害值 12".
  std::string FormatTextAttributeValue(const std::string& attributeName, int value) const;
  // "description (result)".
  std::string FormatTextDescriptionWithQuoteResult(const std::string& description, const std::string& result) const;
  std::string FormatTextDamageApplied(int damageAmount) const;
  std::string FormatTextHpRestored(int hpRestoreAmount) const;
  std::string FormatTextPowerMaxWithDamage(const std::string& powerMaxDesc, int damageAmount) const;
  std::string FormatTextPowerMaxWithHpRestored(const std::string& powerMaxDesc, int hpRestoreAmount) const;
  // The final damage of a preview, good for the caster when above the spell's own damage.
  std::string FormatTextAttackSpellFinalDamage(int finalDamageValue, int defaultDamageValue) const;
  std::string FormatTextSpellNameLinePrefix(const std::string& spellName) const;
  std::string FormatTextSpellsInteractLinePrefix(const std::string& spellsInteractTitle) const;
  std::string FormatTextBuffsCannotCoexist(const std::string& title, const std::string& buffIncoming,
                                           const std::string& buffExisted) const;
  // "Name: 法术能量 6 - 1 = 5"; an after value outside 1..9 (gone, or at its maximum) is bold.
  std::string FormatTextEffectPowerChange(const std::string& effectName, int powerBefore, int powerChangeAmount,
                                          int powerAfter) const;

  // "电脑的金盾".
  std::string FormatTextCreatureEffect(const std::string& creatureName, const std::string& effectTitle) const;
  // "电脑受到12点伤害", "电脑恢复3点生命".
  std::string FormatTextCreatureTakeDamage(const std::string& creatureName, int amount) const;
  std::string FormatTextCreatureRestoreHp(const std::string& creatureName, int amount) const;
  // The sentence of an effect's work with the message it showed (in the current language), the
  // creature's effect its subject: a message that opens with the effect's title and a blank speaks
  // of the effect, the rest saying what it does; one of the rules' labels (with its number, for a damage
  // reduction and for turns) gives that label's sentence; a work without a message says that the
  // effect takes effect; any other message follows the subject.
  std::string FormatTextEffectWorked(const std::string& creatureEffect, const std::string& effectTitle,
                                     std::string message) const;
};

}  // namespace wx
