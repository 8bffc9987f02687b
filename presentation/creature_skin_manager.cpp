/*
 * Dresses a creature by replacing the shared material of its model's renderer. SetSkinById looks
 * an id up in the game resources and passes the result to SetCurrentSkin, which keeps the model's
 * first material before covering it. Start takes the same path for the saved choice and then sets
 * skinIsLocked, after which SetSkinById refuses every id.
 */
#include "presentation/creature_skin_manager.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_behaviour.h"
#include "duel/game_resources.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "progression/choice_by_game_mode_saver.h"

namespace wx {

void CreatureSkinManager::SetCurrentSkin(CreatureSkin* skin) {
  if (!skin || skin == currentSkin.get()) return;
  engine::Renderer* renderer = SkinRenderer();
  // Read once, before the first replacement; a later reading would take the previous skin's
  // material for the model's own.
  if (renderer && !ownMaterialKept_) {
    ownMaterial_ = renderer->sharedMaterial();
    ownMaterialKept_ = true;
  }
  currentSkin = skin;
  // A skin without a material of its own is the model's own look.
  SetMaterial(skin->material ? skin->material.get() : ownMaterial_.get());
}

Creature* CreatureSkinManager::Owner() const { return GetComponentInParent<Creature>(); }

engine::Renderer* CreatureSkinManager::SkinRenderer() const { return GetComponentInChildren<engine::Renderer>(); }

void CreatureSkinManager::SetMaterial(engine::Material* material) const {
  engine::Renderer* renderer = SkinRenderer();
  if (!material || !renderer) return;
  renderer->SetSharedMaterial(material);
}

bool CreatureSkinManager::SetSkinById(int id) {
  const Creature* owner = Owner();
  const CreatureBehaviour* behaviour = owner ? owner->Behaviour() : nullptr;
  // Without an owner or a behaviour the skin need not be unlocked.
  return SetSkinById(id, behaviour && behaviour->Type() == CreatureBehaviourType::LocalPlayer);
}

bool CreatureSkinManager::SetSkinById(int id, bool skinRequireUnlocked) {
  if (id == kNoSkinId || skinIsLocked || (currentSkin && currentSkin->id == id)) return false;
  const GameResources* resources = GameResources::Instance();
  if (!resources) return false;
  CreatureSkin* skin = resources->GetCreatureSkinById(id, skinRequireUnlocked);
  // A failed lookup gives null, which SetCurrentSkin ignores, so the old skin stays on while false
  // is returned.
  SetCurrentSkin(skin);
  const bool success = skin != nullptr;
  if (logInfo)
    engine::Log::InfoFormat(this, "{0}: ID = {1}, requireUnlocked = {2}, success = {3}", "SetSkinById", id,
                            skinRequireUnlocked, success);
  return success;
}

void CreatureSkinManager::Start() {
  const GameMode mode = GameContext::GameMode();
  const Creature* owner = Owner();
  if (std::find(gameModesToLoadChoice.begin(), gameModesToLoadChoice.end(), mode) == gameModesToLoadChoice.end() ||
      !choiceSaver || !owner)
    return;
  if (logInfo) engine::Log::InfoFormat(this, "Try to load skin by saved choice in game mode {0}", mode);
  // The choice is kept per game mode and creature index, so two creatures in one match can have
  // different ones.
  const int id = choiceSaver->GetChoiceForGameMode(mode, owner->index);
  if (id == kNoSkinId) return;
  if (logInfo) engine::Log::InfoFormat(this, "{0} set skin by saved choice {1}", owner->name(), id);
  // The choice worn already (a set-up put it on first) is as good as put on now.
  const bool worn = currentSkin && currentSkin->id == id;
  // SetSkinById returns false for a skin already worn, so without the first test a valid choice
  // would be deleted below as a failure.
  if (worn || SetSkinById(id)) {
    skinIsLocked = true;
    return;
  }
  engine::Log::WarningFormat(this, "Failed to {0} ({1}). Delete saved choice.", "SetSkinById", id);
  choiceSaver->DeleteChoiceForGameMode(mode, owner->index);
}

}  // namespace wx
