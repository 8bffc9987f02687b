/*
 * Pushes an action's title and its current element's texts and glyph out through events. Enabling,
 * a change of actor, a change of input method and the "Sync" message all lead to the same full
 * Sync, so listeners never have to combine partial updates.
 */
#include "input/vinput/vinput_action_asset_sync.h"

#include <utility>

#include "input/method/input_method_detector.h"

namespace wx {

VinputActionAssetSync::VinputActionAssetSync() { RegisterMessage("Sync", &VinputActionAssetSync::Sync); }

// The cast gives null both for an empty reference and for a component without the interface;
// either way there is no default action.
VinputActionAssetSync::ActorType VinputActionAssetSync::DefaultActor() const {
  if (const auto* source = dynamic_cast<const IVinputActionAssetSource*>(actionAssetSource.get()))
    return source->ActionAsset();
  return {};
}

engine::Ref<VinputElementAsset> VinputActionAssetSync::ActorCurrentElement() const {
  const ActorType action = Actor();
  return action ? action->elementMapper.CurrentElement() : nullptr;
}

// Every event is invoked even without an action or element, passing null, so that listeners can
// clear what an earlier action showed.
void VinputActionAssetSync::Sync() {
  const ActorType action = Actor();
  title.Invoke(action ? &action->title : nullptr);
  const engine::Ref<VinputElementAsset> element = ActorCurrentElement();
  elementTitle.Invoke(element ? &element->title : nullptr);
  elementGlyphSprite.Invoke(element ? element->glyphSprite : nullptr);
  elementGlyphLabel.Invoke(element ? &element->glyphLabel : nullptr);
  elementAsset.Invoke(element);
}

void VinputActionAssetSync::OnEnable() {
  Sync();
  auto& changed = InputMethodDetector::InputMethodChanged();
  // Removing first keeps the subscription single, so one change of method causes one Sync.
  changed.Remove(this, &VinputActionAssetSync::HandleInputMethodChanged);
  changed.Add(this, &VinputActionAssetSync::HandleInputMethodChanged);
}

void VinputActionAssetSync::OnDisable() {
  InputMethodDetector::InputMethodChanged().Remove(this, &VinputActionAssetSync::HandleInputMethodChanged);
}

void VinputActionAssetSync::OnActorChanged(ActorType prevActor) {
  AgentBehaviour::OnActorChanged(std::move(prevActor));
  Sync();
}

void VinputActionAssetSync::HandleInputMethodChanged(InputMethod, InputMethod) { Sync(); }

}  // namespace wx
