#pragma once
// Shows a spell: its title, its description (for a cast of bonus 0) and its icon go out through
// bound events when the component is enabled and whenever its spell changes; the empty text and
// no icon without a spell.
#include "framework/agents/agent_behaviour.h"
#include "framework/typed_events.h"
#include "rules/spells/spell_setting.h"

namespace wx {

class SpellCastInfo;

class SpellSettingInfoSync : public AgentBehaviour<SpellSetting> {
 public:
  StringEvent title;
  StringEvent description;
  SpriteEvent icon;

  // The cast's spell becomes the actor; none without a cast.
  void SetActorBySpellCastInfo(const SpellCastInfo* cast);
  void SyncInfo();

  void OnEnable() override { SyncInfo(); }

 protected:
  void OnActorChanged(ActorType prevActor) override;
};

}  // namespace wx
