#pragma once
// The scene's directory of shared game data, on the object tagged "GameResources": the spell text
// storage of the scene (the lockable environments and skins join it with the environments).
#include "engine/component.h"
#include "engine/object.h"

namespace wx {

class SpellLocalizedTextStorage;

class GameResources : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "GameResources";

  engine::Ref<wx::SpellLocalizedTextStorage> spellLocalizedTextStorage;

  // The game resources of the current scene, or none; looked for once per scene.
  static GameResources* Instance();

  wx::SpellLocalizedTextStorage* SpellLocalizedTextStorage() const { return spellLocalizedTextStorage.get(); }
};

}  // namespace wx
