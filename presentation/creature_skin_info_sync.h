#pragma once
// Shows a skin in the menus: its title and its picture, through events that scenes bind. Without
// an actor it shows the default skin of the scene's game resources.
#include "framework/agents/agent_info_sync_base.h"
#include "framework/typed_events.h"
#include "localization/localized_text_event.h"
#include "presentation/creature_skin.h"

namespace wx {

class CreatureSkinInfoSync : public AgentInfoSyncBase<CreatureSkin> {
 public:
  LocalizedTextEvent title;
  SpriteEvent preview;

  ActorType DefaultActor() const override;
  void SyncInfo() override;
  // The unlocked skin of that id becomes the actor (none when locked or unknown).
  void SetActorById(int id);
  // Truncated toward zero.
  void SetActorById(float id) { SetActorById(static_cast<int>(id)); }
};

}  // namespace wx
