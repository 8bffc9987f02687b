/*
 * Sends the actor's skin to the bound title and preview events, and finds skins by type or by id
 * in the scene's game resources, which may be absent.
 */
#include "presentation/creature_skin_info_sync.h"

#include "duel/game_resources.h"
#include "engine/log.h"

namespace wx {

CreatureSkinInfoSync::ActorType CreatureSkinInfoSync::DefaultActor() const {
  const GameResources* resources = GameResources::Instance();
  return ActorType(resources ? resources->GetCreatureSkinByType(CreatureSkinType::Default, false) : nullptr);
}

void CreatureSkinInfoSync::SyncInfo() {
  const CreatureSkin* skin = Actor().get();
  // Both events fire even without a skin, with null and an empty reference.
  title.Invoke(skin ? &skin->title : nullptr);
  preview.Invoke(skin ? skin->preview : engine::Ref<engine::Sprite>());
}

void CreatureSkinInfoSync::SetActorById(int id) {
  const GameResources* resources = GameResources::Instance();
  if (!resources) {
    engine::Log::Warning("GameResources has no instance. Cannot SetActorById", this);
    return;
  }
  SetActor(ActorType(resources->GetCreatureSkinById(id, true)));
}

}  // namespace wx
