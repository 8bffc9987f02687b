#pragma once
// A game in English whose scene holds game resources that link their own spell text storage, as
// tests of the spell texts and of what the duel tells need it.
#include "duel/game_resources.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "localization/localization_settings.h"
#include "persistence/document/save_file.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

inline void SetUpEnglishGameResources(engine::World& world, SpellLocalizedTextStorage* storage) {
  world.resources().CreateAt<SaveFile>("Save/save", "save");
  world.resources()
      .CreateAt<LocalizationSettings>(std::string(LocalizationSettings::ResourcesPath))
      ->availableLanguageTypes = {LocalizationLanguageTypes::English};
  engine::GameObject* holder = world.CreateGameObject("GameResources");
  holder->SetTag(GameResources::kTag);
  holder->AddComponent<GameResources>()->spellLocalizedTextStorage = storage;
}

}  // namespace wx
