/*
 * Resolves spells against one table per world and turns a chosen spell into a cast or a text. The
 * lookups by name, impact script and short id walk the table in load order, so the first match
 * wins and empty slots are skipped. CastBy picks the target and hands the creature the spell's id,
 * and a delayed cast comes back through CastBy once its wait is over. Texts start from the
 * description format and pass through the impact script when there is one.
 */
#include "rules/spells/spell_setting.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <limits>

#include "duel/creature.h"
#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"
#include "persistence/values/savables_root.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_script.h"

namespace wx {

namespace {
// The spell table, per world: loaded on first use and kept.
struct SpellTable : ObjectsResourcesLoader<SpellSetting> {
  SpellTable() : ObjectsResourcesLoader("Spells") {}
};
const engine::PerWorld<SpellTable> spellTable;

const ObjectsResourcesLoader<SpellSetting>::List& Spells() { return spellTable->Objects(); }

// Both references are taken by value, so the coroutine holds its own copies across the wait.
engine::Routine CastAfter(engine::Ref<SpellSetting> spell, engine::Ref<Creature> creature, int bonusPower,
                          float delay) {
  co_await engine::WaitForSeconds(delay);
  // Tested after the wait, since either object may have gone meanwhile; CastBy then checks again
  // that the creature is alive.
  if (spell && creature) spell->CastBy(creature.get(), bonusPower);
}
}  // namespace

SpellSetting::SpellSetting(std::string name) : Asset(std::move(name)) {}

// Defined here because the header only declares SavablesRoot, and destroying the unique_ptr needs
// the complete type.
SpellSetting::~SpellSetting() = default;

SpellSetting* SpellSetting::Default() { return GetAt(0); }

SpellSetting* SpellSetting::GetAt(int index) {
  const auto& spells = Spells();
  // The negative test must precede the cast to an unsigned size. A spell absent from the table has
  // Index() -1, so looking up its SpellType ends here with null.
  if (index < 0 || static_cast<std::size_t>(index) >= spells.size()) return nullptr;
  return spells[static_cast<std::size_t>(index)].get();
}

SpellSetting* SpellSetting::GetById(const std::string& id) {
  for (const auto& spell : Spells())
    if (spell && spell->name() == id) return spell.get();
  return nullptr;
}

SpellSetting* SpellSetting::GetByImpactScript(const SpellImpactScript* impactScript) {
  if (!impactScript) return nullptr;
  for (const auto& spell : Spells())
    if (spell && spell->impactScript == impactScript) return spell.get();
  return nullptr;
}

SpellSetting* SpellSetting::FindByShortId(const std::string& text) {
  if (text.empty()) return nullptr;
  std::string lowered = text;
  // Only the text is lowered, so a short id must itself be lower case to match. The unsigned char
  // parameter keeps bytes above 127 from reaching tolower as negative values.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& spell : Spells())
    if (spell && lowered.find(spell->ShortId()) != std::string::npos) return spell.get();
  return nullptr;
}

int SpellSetting::Index() const {
  const auto& spells = Spells();
  for (std::size_t i = 0; i < spells.size(); ++i)
    if (spells[i] == this) return static_cast<int>(i);
  return -1;
}

const std::string& SpellSetting::ShortId() const {
  // Empty means not worked out yet. A name "a_b_flame" gives "flame"; once kept, the result does
  // not follow a later change of name.
  if (shortId_.empty()) {
    const std::size_t underscore = name().rfind('_');
    shortId_ = underscore == std::string::npos ? name() : name().substr(underscore + 1);
  }
  return shortId_;
}

// The impact script receives neither caster nor target here, so it has to fill the tags without
// them.
std::string SpellSetting::Description() { return GetSpellCastDescription(SpellCastInfo(nullptr, nullptr, this, 0)); }

std::string SpellSetting::GetSpellCastDescription(const SpellCastInfo& spellCastInfo) {
  const std::string text = descriptionFormat.ToString();
  if (!impactScript) return text;
  return impactScript->GetSpellCastDescription(text, spellCastInfo);
}

std::string SpellSetting::GetSpellCastPreview(const SpellCastInfo& spellCastInfo,
                                              const SpellImpactScript::CreatureNamer& name) {
  const std::string text = descriptionFormat.ToString();
  if (!impactScript) return text;
  return impactScript->GetSpellCastPreview(text, spellCastInfo, name);
}

std::shared_ptr<SavableInt> SpellSetting::PlayerCastTimes() {
  if (!savables_) savables_ = std::make_unique<SavablesRoot>(name());
  return savables_->GetChildInt(kPlayerCastTimesKey, 0);
}

void SpellSetting::CastBy(Creature* creature, int bonusPower) {
  if (!engine::IsAlive(creature)) return;
  // The opponent is read at the moment of casting, so a delayed cast aims at whoever it is by
  // then.
  Creature* target = IsOffensive() ? creature->opponent.get() : creature;
  creature->CastSpell(target, Id(), bonusPower);
}

void SpellSetting::DelayCastBy(Creature* creature, int bonusPower, float delay) {
  if (!engine::IsAlive(creature)) return;
  creature->StartRoutine(CastAfter(this, creature, bonusPower, delay));
}

void SpellSetting::RenameTextAssets() {
  title.ChangeTextAssetName(Id());
  descriptionFormat.ChangeTextAssetName(Id() + "_d");
}

}  // namespace wx
