#pragma once
// The content of the duel's rules: the five elements, the spells in the order of SpellType with
// their impacts, the settings of every effect kind, the cast settings, and every word the spells
// and effects show, in Chinese and in English.
#include "engine/resources.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

class GameResources;

// Where the spell texts are kept; a duel scene links them through its game resources.
inline constexpr const char* kSpellTextStoragePath = SpellLocalizedTextStorage::kResourcesPath;

void RegisterRulesContent(engine::Resources& resources);

// A mage's spells: each element's "in" and "out" spell of the spell table.
SpellCaster::SpellGroupByElements MageSpellGroups();

// The element's glyph with its name, for the legends: "金 Metal" in English, "金" in Chinese, where
// the glyph is the name.
LocalizedText ElementLegendText(ElementType element);

// The game resources of a duel scene: a new object tagged "GameResources" that links the spell
// texts.
GameResources* CreateGameResources();

}  // namespace wx
