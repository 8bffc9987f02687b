#pragma once
// The scene's directory of shared game data, on the object tagged "GameResources": the lockable
// environments, the lockable creature skins and the spell text storage.
#include "engine/component.h"
#include "engine/object.h"
#include "presentation/creature_skin.h"
#include "progression/lockable_object_list.h"

namespace wx {

class SpellLocalizedTextStorage;

class GameResources : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "GameResources";

  engine::Ref<LockableObjectList> lockableEnvList;
  engine::Ref<LockableObjectList> lockableSkinList;
  engine::Ref<wx::SpellLocalizedTextStorage> spellLocalizedTextStorage;

  // The game resources of the current scene, or none; looked for once per scene.
  static GameResources* Instance();

  LockableObjectList* LockableEnvList() const { return lockableEnvList.get(); }
  wx::SpellLocalizedTextStorage* SpellLocalizedTextStorage() const { return spellLocalizedTextStorage.get(); }
  // The first skin of the skin list with that id; none, with a warning, when there is none or when
  // an unlocked one is required and it is locked.
  CreatureSkin* GetCreatureSkinById(int skinId, bool requireUnlocked) const;
  CreatureSkin* GetCreatureSkinByType(CreatureSkinType skinType, bool requireUnlocked) const {
    return GetCreatureSkinById(static_cast<int>(skinType), requireUnlocked);
  }
};

}  // namespace wx
