#include "presentation/creature_skin_manager.h"

#include "duel/creature.h"
#include "duel/creature_behaviour.h"
#include "duel/game_resources.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace wx {

void CreatureSkinManager::SetCurrentSkin(CreatureSkin* skin) {
  if (!skin || skin == currentSkin.get()) return;
  currentSkin = skin;
  SetMaterial(skin->material.get());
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
  return SetSkinById(id, behaviour && behaviour->Type() == CreatureBehaviourType::LocalPlayer);
}

bool CreatureSkinManager::SetSkinById(int id, bool skinRequireUnlocked) {
  if (id == kNoSkinId || skinIsLocked) return false;
  // The skin asked for is already worn: nothing to change, and nothing failed.
  if (currentSkin && currentSkin->id == id) return true;
  const GameResources* resources = GameResources::Instance();
  if (!resources) return false;
  CreatureSkin* skin = resources->GetCreatureSkinById(id, skinRequireUnlocked);
  SetCurrentSkin(skin);
  const bool success = skin != nullptr;
  if (logInfo)
    engine::Log::InfoFormat(this, "{0}: ID = {1}, requireUnlocked = {2}, success = {3}", "SetSkinById", id,
                            skinRequireUnlocked, success);
  return success;
}

}  // namespace wx
