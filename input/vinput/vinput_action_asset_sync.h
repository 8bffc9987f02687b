#pragma once
// Shows an input action: its title, and the title, glyph picture, glyph label and asset of the
// element that fits the current input method, through events that scenes bind to texts and
// images. Its actor is the action; by default the action of a source component beside it. While
// enabled it follows the input method.
#include "engine/component.h"
#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/typed_events.h"
#include "input/method/input_method.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_element_asset.h"
#include "localization/localized_text_event.h"

namespace wx {

class VinputActionAssetSync : public AgentBehaviour<VinputActionAsset> {
 public:
  VinputActionAssetSync();

  // When it is an IVinputActionAssetSource, its action is the default actor.
  engine::Ref<engine::Component> actionAssetSource;
  LocalizedTextEvent title;
  LocalizedTextEvent elementTitle;
  SpriteEvent elementGlyphSprite;
  LocalizedTextEvent elementGlyphLabel;
  VinputElementAssetEvent elementAsset;

  ActorType DefaultActor() const override;
  // None without an actor; else the actor's element for the current input method.
  engine::Ref<VinputElementAsset> ActorCurrentElement() const;
  // Raises every event with what the actor shows now (none where there is nothing).
  void Sync();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnActorChanged(ActorType prevActor) override;

 private:
  void HandleInputMethodChanged(InputMethod newInputMethod, InputMethod oldInputMethod);
};

}  // namespace wx
