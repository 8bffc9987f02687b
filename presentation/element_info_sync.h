#pragma once
// Shows an element: its symbol and colour, through events that scenes bind to an image. Its actor
// is the element's settings asset, set directly, pushed by a parent agent or given by a spawner
// (the symbols of a spell hint).
#include "framework/agents/agent_behaviour.h"
#include "framework/typed_events.h"
#include "rules/board/element_info.h"
#include "rules/board/element_type.h"

namespace wx {

class ElementInfoSync : public AgentBehaviour<ElementInfo> {
 public:
  SpriteEvent icon;
  ColorEvent color;

  // The actor's element; Metal without an actor.
  wx::ElementType ElementType() const;
  // The first settings asset of the element becomes the actor.
  void SetElementType(wx::ElementType value);

  // Raises the icon (none without an actor) and the colour (opaque white without an actor).
  void SyncInfo();

  void OnEnable() override { SyncInfo(); }

 protected:
  void OnActorChanged(ActorType prevActor) override;
};

}  // namespace wx
