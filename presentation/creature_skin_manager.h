#pragma once
// The skins a creature can wear, below the creature's object: the skin worn now, the lookup of
// skins by id through the scene's game resources, and the player's saved choice of skin, which it
// puts on when it starts in the game modes that load it and which then wins over every later
// set-up.
#include <vector>

#include "duel/game_context.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/creature_skin.h"

namespace wx {

class ChoiceByGameModeSaver;
class Creature;

class CreatureSkinManager : public engine::Behaviour {
 public:
  static constexpr int kNoSkinId = static_cast<int>(CreatureSkinType::None);

  engine::Ref<ChoiceByGameModeSaver> choiceSaver;
  std::vector<GameMode> gameModesToLoadChoice{GameMode::Encounter};
  bool logInfo = false;
  engine::Ref<CreatureSkin> currentSkin;
  // Once set, no later skin change is accepted.
  bool skinIsLocked = false;

  CreatureSkin* CurrentSkin() const { return currentSkin.get(); }
  // A skin that is not none and not the current one is worn, with its material (a skin without
  // one puts the model's own material back).
  void SetCurrentSkin(CreatureSkin* skin);
  // The creature in the parents.
  Creature* Owner() const;
  // The renderer of the model on this object or below it.
  engine::Renderer* SkinRenderer() const;
  // Ignored when the material or the renderer is missing.
  void SetMaterial(engine::Material* material) const;
  // A local player's creature may only wear an unlocked skin.
  bool SetSkinById(int id);
  // Nothing (false) for 255, a locked manager, the skin already worn, or without game resources;
  // true when a skin of that id was found and worn.
  bool SetSkinById(int id, bool skinRequireUnlocked);

  // Puts the saved choice on (a choice that cannot be worn is deleted).
  void Start() override;

 private:
  // The renderer's material before the first skin.
  engine::Ref<engine::Material> ownMaterial_;
  bool ownMaterialKept_ = false;
};

}  // namespace wx
