#include "rules/spells/spell_setting.h"

#include <cstddef>

#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {
// The spell table, per world: loaded on first use and kept.
struct SpellTable : ObjectsResourcesLoader<SpellSetting> {
  SpellTable() : ObjectsResourcesLoader("Spells") {}
};
const engine::PerWorld<SpellTable> spellTable;

const ObjectsResourcesLoader<SpellSetting>::List& Spells() { return spellTable->Objects(); }
}  // namespace

SpellSetting* SpellSetting::Default() { return GetAt(0); }

SpellSetting* SpellSetting::GetAt(int index) {
  const auto& spells = Spells();
  if (index < 0 || static_cast<std::size_t>(index) >= spells.size()) return nullptr;
  return spells[static_cast<std::size_t>(index)].get();
}

SpellSetting* SpellSetting::GetById(const std::string& id) {
  for (const auto& spell : Spells())
    if (spell && spell->name() == id) return spell.get();
  return nullptr;
}

int SpellSetting::Index() const {
  const auto& spells = Spells();
  for (std::size_t i = 0; i < spells.size(); ++i)
    if (spells[i] == this) return static_cast<int>(i);
  return -1;
}

}  // namespace wx
