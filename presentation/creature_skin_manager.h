#pragma once
// The skins a creature can wear, below the creature's object: the skin worn now, and the lookup
// of skins by id through the scene's game resources.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/creature_skin.h"

namespace wx {

class Creature;

class CreatureSkinManager : public engine::Behaviour {
 public:
  static constexpr int kNoSkinId = static_cast<int>(CreatureSkinType::None);

  bool logInfo = false;
  engine::Ref<CreatureSkin> currentSkin;
  // Once set, no later skin change is accepted.
  bool skinIsLocked = false;

  CreatureSkin* CurrentSkin() const { return currentSkin.get(); }
  // A skin that is not none and not the current one is worn, with its material.
  void SetCurrentSkin(CreatureSkin* skin);
  // The creature in the parents.
  Creature* Owner() const;
  // The renderer of the model on this object or below it.
  engine::Renderer* SkinRenderer() const;
  // Ignored when the material or the renderer is missing.
  void SetMaterial(engine::Material* material) const;
  // A local player's creature may only wear an unlocked skin.
  bool SetSkinById(int id);
  // Nothing for 255, a locked manager, or without game resources; true when a skin of that id was
  // found (and worn), and when it is the skin already worn.
  bool SetSkinById(int id, bool skinRequireUnlocked);
};

}  // namespace wx
