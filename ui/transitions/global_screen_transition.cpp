/*
 * Makes, registers and drives the one screen cover of a world. Instance adds the component, whose
 * Awake registers it and subscribes to its own in and out triggers, and then gives it a child to
 * draw with. From then on each trigger copies the cover's timing to the child and starts the same
 * move there. The default timing is stored apart from the cover's current timing, so callers can
 * change the latter for a while and have it restored.
 */
#include "ui/transitions/global_screen_transition.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "transitions/color_screen_transition.h"

namespace wx {

namespace {
engine::PerWorld<engine::Ref<GlobalScreenTransition>> gInstance;
}  // namespace

void GlobalScreenTransition::TransitionProperties::SetFrom(const ValueTransitionManager* manager) {
  if (!engine::IsAlive(manager)) return;
  delayIn = manager->DelayIn();
  durationIn = manager->DurationIn();
  delayOut = manager->DelayOut();
  durationOut = manager->DurationOut();
  easeIn = manager->EaseIn();
  easeOut = manager->EaseOut();
}

void GlobalScreenTransition::TransitionProperties::SetTo(ValueTransitionManager* manager) const {
  if (!engine::IsAlive(manager)) return;
  manager->SetDelayIn(delayIn);
  manager->SetDurationIn(durationIn);
  manager->SetDelayOut(delayOut);
  manager->SetDurationOut(durationOut);
  manager->SetEaseIn(easeIn);
  manager->SetEaseOut(easeOut);
}

GlobalScreenTransition* GlobalScreenTransition::Instance() {
  if (*gInstance) return gInstance->get();
  engine::World& world = engine::World::Current();
  engine::GameObject* host = world.CreateGameObject("GlobalScreenTransition");
  // Waking registers it and hides it at once: Out, its object off.
  auto* cover = host->AddComponent<GlobalScreenTransition>();
  cover->autoActivate = true;

  // A tagged object that carries no value transition counts as none, and the black fade is made
  // instead.
  engine::GameObject* tagged = world.FindWithTag(ChildTransitionInstanceTag);
  auto* adopted = tagged ? tagged->GetComponent<ValueTransitionManager>() : nullptr;
  if (adopted) {
    // The scene's transition stays where the scene put it.
    cover->childTransition = adopted;
    // The adopted timing becomes the default and reaches the cover through the restore below. With
    // the fade, the initial values of the struct serve instead.
    cover->defaultTransitionProperties.SetFrom(adopted);
  } else {
    // Placed under the host, the fade is kept across scene loads along with it.
    engine::GameObject* fadeObject = world.CreateGameObject("ColorScreenTransition", host);
    auto* fade = fadeObject->AddComponent<ColorScreenTransition>();
    fade->color = engine::Color(0, 0, 0, 1);
    cover->childTransition = fade;
  }
  // Has to follow both the waking, since it finds the cover through gInstance, and the choice of
  // the child, which it also sets to real time.
  RestoreDefaultTransitionProperties();
  world.DontDestroyOnLoad(host);
  return cover;
}

void GlobalScreenTransition::RestoreDefaultTransitionProperties() {
  GlobalScreenTransition* cover = gInstance->get();
  if (!cover) return;
  cover->defaultTransitionProperties.SetTo(cover);
  cover->ignoreTimeScale = true;
  if (cover->childTransition) cover->childTransition->ignoreTimeScale = true;
}

void GlobalScreenTransition::SetChildColorScreenTransitionColor(engine::Color color) {
  // Without a child the cast gives null as well, so that case ends in the same warning.
  auto* fade = dynamic_cast<ColorScreenTransition*>(childTransition.get());
  if (!fade) {
    engine::Log::WarningFormat(this, "{0} failed: {1} ({2}) is not {3}.", "SetChildColorScreenTransitionColor",
                               "childTransition", childTransition.get(), "ColorScreenTransition");
    return;
  }
  fade->color = color;
}

void GlobalScreenTransition::Awake() {
  engine::Ref<GlobalScreenTransition>& registered = *gInstance;
  // A second cover removes itself before it subscribes to anything, and the first stays
  // registered.
  if (registered && registered != this) {
    engine::Destroy(this);
    return;
  }
  // Registering before the base class wakes means that a call to Instance from there finds this
  // cover and does not make another.
  registered = this;
  ValueTransitionManager::Awake();
  TransitionInTriggered.Add(this, &GlobalScreenTransition::OnTransitionInTriggered);
  TransitionOutTriggered.Add(this, &GlobalScreenTransition::OnTransitionOutTriggered);
}

void GlobalScreenTransition::OnEnable() {
  ValueTransitionManager::OnEnable();
  // Unless the base rule has switched a hidden cover off again.
  if (childTransition && isActiveAndEnabled()) childTransition->gameObject()->SetActive(true);
}

void GlobalScreenTransition::OnDisable() {
  ValueTransitionManager::OnDisable();
  // An adopted child lies outside the host, so switching off the cover's object would not reach
  // it; it is switched off here by hand.
  if (childTransition) childTransition->gameObject()->SetActive(false);
}

// Runs at every trigger, so timing changed on the cover since the last move also holds for the
// child, and whatever timing the child had is overwritten.
bool GlobalScreenTransition::CopyTimingToChild() {
  if (!childTransition) return false;
  TransitionProperties timing;
  timing.SetFrom(this);
  timing.SetTo(childTransition.get());
  return true;
}

void GlobalScreenTransition::OnTransitionInTriggered(TransitionManager*, bool isInstant, StateTypes) {
  if (CopyTimingToChild()) childTransition->TransitionIn(isInstant);
}

void GlobalScreenTransition::OnTransitionOutTriggered(TransitionManager*, bool isInstant, StateTypes) {
  if (CopyTimingToChild()) childTransition->TransitionOut(isInstant);
}

}  // namespace wx
