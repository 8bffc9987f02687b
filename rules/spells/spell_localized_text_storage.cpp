#include "rules/spells/spell_localized_text_storage.h"

#include <cstdlib>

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

SpellLocalizedTextStorage* SpellLocalizedTextStorage::Instance() {
  if (GameResources* resources = GameResources::Instance())
    if (SpellLocalizedTextStorage* storage = resources->SpellLocalizedTextStorage()) return storage;
  engine::Log::Warning("Faild to get instance from GameResources! autoCreatedInstance will be used.");
  engine::Ref<SpellLocalizedTextStorage>& instance = *autoCreatedInstance;
  if (!instance) instance = engine::World::Current().resources().Load<SpellLocalizedTextStorage>(kResourcesPath);
  if (!instance) {
    instance = engine::World::Current().resources().Create<SpellLocalizedTextStorage>("SpellLocalizedTextStorage");
    engine::Log::Warning("autoCreatedInstance is created.");
  }
  return instance.get();
}

std::string SpellLocalizedTextStorage::FormatTextAttributeValue(const std::string& attributeName, int value) const {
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
  return FormatTextDescriptionWithQuoteResult(powerMaxDesc, FormatTextDamageApplied(damageAmount));
}

std::string SpellLocalizedTextStorage::FormatTextPowerMaxWithHpRestored(const std::string& powerMaxDesc,
                                                                        int hpRestoreAmount) const {
  return FormatTextDescriptionWithQuoteResult(powerMaxDesc, FormatTextHpRestored(hpRestoreAmount));
}

std::string SpellLocalizedTextStorage::FormatTextAttackSpellFinalDamage(int finalDamageValue,
                                                                        int defaultDamageValue) const {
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
  return FormatTextSpellsInteractLinePrefix(title) +
         engine::Format(buffsNotCoexistTextFormat.ToString(), buffIncoming, buffExisted);
}

std::string SpellLocalizedTextStorage::FormatTextEffectPowerChange(const std::string& effectName, int powerBefore,
                                                                   int powerChangeAmount, int powerAfter) const {
  std::string after = engine::ToText(powerAfter);
  if (powerAfter < 1 || powerAfter > 9) after = engine::Format(powerChangeResultHighlightTextFormat, after);
  // The amount's magnitude in 64 bits, so that the smallest int has one too.
  const long long magnitude = std::llabs(static_cast<long long>(powerChangeAmount));
  return FormatTextSpellNameLinePrefix(effectName) + power.ToString() + " " +
         engine::Format(effectPowerChangeTextFormat, powerBefore, powerChangeAmount > 0 ? "+" : "-", magnitude, after);
}

}  // namespace wx
