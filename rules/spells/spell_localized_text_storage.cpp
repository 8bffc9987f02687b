/*
 * Builds the on-screen and journal texts of spells and effects from the storage's localized
 * formats. Instance finds the storage to use, and the Format methods fill its formats, the larger
 * ones by nesting the smaller. FormatTextEffectWorked goes the other way first: it recognises a
 * message already shown, by comparing it with the same storage's labels, and turns it into a
 * sentence. Messages must therefore be in the storage's current language to be recognised, apart
 * from two fixed wordings.
 */
#include "rules/spells/spell_localized_text_storage.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "duel/game_resources.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"
#include "rules/spells/spell_text_format.h"

namespace wx {

namespace {
// Made on first need and kept for the rest of the run.
const engine::PerWorld<engine::Ref<SpellLocalizedTextStorage>> autoCreatedInstance;
}  // namespace

// Tries the scene's game resources, then a cached storage, then loading the content's asset, then
// a new storage with default texts, so callers get a usable storage even in a bare scene.
SpellLocalizedTextStorage* SpellLocalizedTextStorage::Instance() {
  // Game resources without a linked storage are treated like having no game resources at all.
  if (GameResources* resources = GameResources::Instance())
    if (SpellLocalizedTextStorage* storage = resources->SpellLocalizedTextStorage()) return storage;
  engine::Log::Warning("Faild to get instance from GameResources! autoCreatedInstance will be used.");
  engine::Ref<SpellLocalizedTextStorage>& instance = *autoCreatedInstance;
  // Loading is tried only while the cached reference is empty, so later calls reuse the first
  // result, even if that was the default storage.
  if (!instance) instance = engine::World::Current().resources().Load<SpellLocalizedTextStorage>(kResourcesPath);
  if (!instance) {
    instance = engine::World::Current().resources().Create<SpellLocalizedTextStorage>("SpellLocalizedTextStorage");
    engine::Log::Warning("autoCreatedInstance is created.");
  }
  return instance.get();
}

std::string SpellLocalizedTextStorage::FormatTextAttributeValue(const std::string& attributeName, int value) const {
  // The name is passed as plain text, so callers choose the language by calling ToString on the
  // label first.
  return engine::Format(attributeValueTextFormat, attributeName, value);
}

std::string SpellLocalizedTextStorage::FormatTextDescriptionWithQuoteResult(const std::string& description,
                                                                            const std::string& result) const {
  return engine::Format(descriptionWithQuoteResultTextFormat, description, result);
}

std::string SpellLocalizedTextStorage::FormatTextDamageApplied(int damageAmount) const {
  return FormatTextAttributeValue(damage.ToString(), damageAmount);
}

std::string SpellLocalizedTextStorage::FormatTextHpRestored(int hpRestoreAmount) const {
  return FormatTextAttributeValue(hpRestored.ToString(), hpRestoreAmount);
}

std::string SpellLocalizedTextStorage::FormatTextPowerMaxWithDamage(const std::string& powerMaxDesc,
                                                                    int damageAmount) const {
  // Two formats nested: the damage text becomes the bracketed result, as in "description (伤害值
  // 12)".
  return FormatTextDescriptionWithQuoteResult(powerMaxDesc, FormatTextDamageApplied(damageAmount));
}

std::string SpellLocalizedTextStorage::FormatTextPowerMaxWithHpRestored(const std::string& powerMaxDesc,
                                                                        int hpRestoreAmount) const {
  return FormatTextDescriptionWithQuoteResult(powerMaxDesc, FormatTextHpRestored(hpRestoreAmount));
}

std::string SpellLocalizedTextStorage::FormatTextAttackSpellFinalDamage(int finalDamageValue,
                                                                        int defaultDamageValue) const {
  // The colouring compares the final value with the spell's own: 12 against 9 counts as greater.
  // Only the final value is printed.
  return SpellTextFormat::PositiveOrNegativeByValueIsGreater(
      finalDamageValue, defaultDamageValue, FormatTextAttributeValue(finalDamage.ToString(), finalDamageValue));
}

std::string SpellLocalizedTextStorage::FormatTextSpellNameLinePrefix(const std::string& spellName) const {
  return engine::Format(spellNameLinePrefixTextFormat.ToString(), spellName);
}

std::string SpellLocalizedTextStorage::FormatTextSpellsInteractLinePrefix(
    const std::string& spellsInteractTitle) const {
  return engine::Format(spellsInteractLinePrefixTextFormat.ToString(), spellsInteractTitle);
}

std::string SpellLocalizedTextStorage::FormatTextBuffsCannotCoexist(const std::string& title,
                                                                    const std::string& buffIncoming,
                                                                    const std::string& buffExisted) const {
  // The title prefix and the sentence are formatted apart and joined, so the sentence's {0} is the
  // incoming effect and not the title.
  return FormatTextSpellsInteractLinePrefix(title) +
         engine::Format(buffsNotCoexistTextFormat.ToString(), buffIncoming, buffExisted);
}

std::string SpellLocalizedTextStorage::FormatTextEffectPowerChange(const std::string& effectName, int powerBefore,
                                                                   int powerChangeAmount, int powerAfter) const {
  std::string after = engine::ToText(powerAfter);
  // Both ends are marked: 0 means the effect is gone, and 8 + 3 reads "8 + 3 = <b>11</b>", while
  // results from 1 to 9 stay plain.
  if (powerAfter < 1 || powerAfter > 9) after = engine::Format(powerChangeResultHighlightTextFormat, after);
  // The amount's magnitude in 64 bits, so that the smallest int has one too.
  const long long magnitude = std::llabs(static_cast<long long>(powerChangeAmount));
  // The sign is written separately from the magnitude, so a change of -1 reads "- 1"; a change of
  // 0 also takes the minus sign.
  return FormatTextSpellNameLinePrefix(effectName) + power.ToString() + " " +
         engine::Format(effectPowerChangeTextFormat, powerBefore, powerChangeAmount > 0 ? "+" : "-", magnitude, after);
}

namespace {

using Storage = SpellLocalizedTextStorage;

// The rules' labels that an effect's work shows alone, with their sentences.
constexpr std::pair<LocalizedText Storage::*, LocalizedText Storage::*> kLabelSentences[] = {
    {&Storage::shieldBlock, &Storage::shieldBlockSentence},
    {&Storage::shieldBlockFailed, &Storage::shieldBlockFailedSentence},
    {&Storage::fireMeltMetal, &Storage::fireMeltMetalSentence},
    {&Storage::hasteExtinguish, &Storage::hasteExtinguishSentence},
    {&Storage::fireBurnWood, &Storage::fireBurnWoodSentence},
    {&Storage::fireFuel, &Storage::fireFuelSentence},
    {&Storage::swordCutWood, &Storage::swordCutWoodSentence},
    {&Storage::woodCompete, &Storage::woodCompeteSentence},
    {&Storage::woodAbsorbWater, &Storage::woodAbsorbWaterSentence},
    {&Storage::barrierBreakByWood, &Storage::barrierBreakByWoodSentence},
    {&Storage::barrierWateringToMud, &Storage::barrierWateringToMudSentence},
    {&Storage::barrierAbsorbSandstorm, &Storage::barrierAbsorbSandstormSentence},
    {&Storage::powerMax, &Storage::powerMaxSentence},
    {&Storage::effectWorkBarrierPowerMax, &Storage::effectWorkBarrierPowerMaxSentence},
    {&Storage::effectWorkHastePowerMax, &Storage::effectWorkHastePowerMaxSentence},
    {&Storage::effectWorkShieldPowerMax, &Storage::effectWorkShieldPowerMaxSentence},
    {&Storage::effectWorkTreePowerMax, &Storage::effectWorkTreePowerMaxSentence},
    {&Storage::effectWorkThornPowerMax, &Storage::effectWorkThornPowerMaxSentence},
};

// The thaw and the thorn's slowing are written by the rules in fixed words.
constexpr std::string_view kThawMessage = "Unfreeze";
// Compared as a whole with the message shown, so it must stay identical to what the rules write;
// it is not looked up in the storage.
constexpr std::string_view kSlowDownMessage = "回合-1";

// Strips ASCII blanks only, not tabs or full-width spaces. The result is a view into the caller's
// text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The number that is the whole of the text (a few digits); none for any other text.
std::optional<int> NumberIn(std::string_view text) {
  text = Trimmed(text);
  // Nine digits at most, since 999999999 still fits a 32-bit int while ten digits might not.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    // The cast matters because bytes of UTF-8 Chinese text can be negative as char, which isdigit
    // must not be given. A sign is refused here too, so callers strip it first.
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // "12" goes from 0 to 1, then to 1 x 10 + 2 = 12.
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::string SpellLocalizedTextStorage::FormatTextCreatureEffect(const std::string& creatureName,
                                                                const std::string& effectTitle) const {
  return engine::Format(creatureEffectTextFormat.ToString(), creatureName, effectTitle);
}

std::string SpellLocalizedTextStorage::FormatTextCreatureTakeDamage(const std::string& creatureName, int amount) const {
  return engine::Format(creatureTakeDamageTextFormat.ToString(), creatureName, amount);
}

std::string SpellLocalizedTextStorage::FormatTextCreatureRestoreHp(const std::string& creatureName, int amount) const {
  return engine::Format(creatureRestoreHpTextFormat.ToString(), creatureName, amount);
}

// Tries the readings from the most exact to the loosest: no message, a whole label, a fixed
// wording, a label followed by a number, and at last the message quoted as it is. A message that
// fits none is thus still reported.
std::string SpellLocalizedTextStorage::FormatTextEffectWorked(const std::string& creatureEffect,
                                                              const std::string& effectTitle,
                                                              std::string message) const {
  // The blank after the title is part of the test, so that a longer word merely starting with the
  // title is left alone. Only the title is erased; the trim below takes the blank.
  if (!effectTitle.empty() && message.starts_with(effectTitle + " ")) message.erase(0, effectTitle.size());
  // A view into message, so message must not be changed from here on.
  const std::string_view said = Trimmed(message);
  // The creature's effect is {0} in each sentence; extra arguments follow as {1} onwards.
  const auto sentence = [&](const LocalizedText& format, auto... more) {
    return engine::Format(format.ToString(), creatureEffect, more...);
  };
  // Answered before the labels are compared, so that a label with an empty text can't match an
  // empty message.
  if (said.empty()) return sentence(effectWorksSentence);
  // Labels are read from this storage through member pointers, so one table serves whatever texts
  // it holds. The whole message must equal the label, and the first match wins.
  for (const auto& [label, labelSentence] : kLabelSentences)
    if (said == (this->*label).ToString()) return sentence(this->*labelSentence);
  if (said == kThawMessage) return sentence(thawSentence);
  // The fixed message stands for one turn, hence the literal 1.
  if (said == kSlowDownMessage) return sentence(turnsLostSentence, 1);
  // "减免伤害值 3", "行动点数 + 1".
  if (const std::string reduced = damageReduction.ToString(); !reduced.empty() && said.starts_with(reduced))
    if (const std::optional<int> amount = NumberIn(said.substr(reduced.size())))
      return sentence(damageReductionSentence, *amount);
  // An empty label would be a prefix of every message, so it is ruled out first, as for the damage
  // reduction above.
  if (const std::string turns = actionPoint.ToString(); !turns.empty() && said.starts_with(turns)) {
    const std::string_view change = Trimmed(said.substr(turns.size()));
    // The sign picks the sentence and the rest must be a number: "+ 1" leaves " 1", which NumberIn
    // trims to 1. Without a sign or a readable number, control falls through to the general
    // sentence.
    if (!change.empty() && (change.front() == '+' || change.front() == '-'))
      if (const std::optional<int> amount = NumberIn(change.substr(1)))
        return sentence(change.front() == '+' ? turnsGainedSentence : turnsLostSentence, *amount);
  }
  return sentence(effectWorkedSentence, std::string(said));
}

}  // namespace wx
