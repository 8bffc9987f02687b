/*
 * Fills the customisation screen and the expression menu with one spawned object per action, and
 * plays the chosen clips. A selector is wired by an event: SetCustomizableAnimation raises it and
 * HandleChange connects the buttons and texts, so the selector must be enabled before its action
 * is set. On both screens the overrider first puts the chosen clip in place, and a trigger on the
 * animator then starts it from Idle.
 */
#include "presentation/customizable_animation_screens.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "transitions/transition_manager.h"

namespace wx {

void CreatureAnimationCustomizeEditor::InitializeSelector() {
  // Done before the setting and the spawner are checked, so old selectors go even when no new ones
  // can be built.
  if (!selectors.empty()) ClearSelector();
  if (!customizableAnimationSetting || !selectorSpawner) return;
  for (const engine::Ref<CustomizableAnimation>& action : customizableAnimationSetting->customizableAnimations) {
    engine::GameObject* spawned = selectorSpawner->Spawn();
    auto* selector = spawned ? spawned->GetComponent<CustomizableAnimationSelector>() : nullptr;
    if (!selector) continue;
    // Raises the change event on the new selector, and that is what wires its buttons and texts.
    selector->SetCustomizableAnimation(action.get());
    selectors.emplace_back(selector);
  }
}

void CreatureAnimationCustomizeEditor::ClearSelector() {
  // The whole game object is destroyed, not just the component, so the row leaves the screen;
  // selectors that are already gone are skipped.
  for (const engine::Ref<CustomizableAnimationSelector>& selector : selectors)
    if (selector) engine::Destroy(selector->gameObject());
  selectors.clear();
}

void CreatureAnimationCustomizeEditor::ShowHideSelectors() {
  if (!selectorSpawner) return;
  if (auto* transition = selectorSpawner->GetComponent<TransitionManager>()) transition->TransitionInversely();
}

void CustomizableAnimationSelector::SetCustomizableAnimation(CustomizableAnimation* value) {
  // Setting the same action again raises nothing, so HandleChange does not add its listeners twice
  // for it.
  if (customizableAnimation.get() == value) return;
  customizableAnimation = value;
  onCustomizableAnimationChange.Invoke();
}

engine::Animator* CustomizableAnimationSelector::PreviewAnimator() const {
  auto* editor = GetComponentInParent<CreatureAnimationCustomizeEditor>();
  return editor ? editor->previewAnimator.get() : nullptr;
}

void CustomizableAnimationSelector::OnEnable() {
  onCustomizableAnimationChange.AddListener(this, &CustomizableAnimationSelector::HandleChange);
}

void CustomizableAnimationSelector::OnDisable() {
  onCustomizableAnimationChange.RemoveListener(this, &CustomizableAnimationSelector::HandleChange);
  if (!customizableAnimation) return;
  // These two buttons carry lambdas, not member functions that could be named for removal, so they
  // are emptied whole; the preview button loses just its own handler.
  for (const engine::Ref<engine::Button>& button : {previousAnimationButton, nextAnimationButton})
    if (button) button->onClick.RemoveAllListeners();
  customizableAnimation->onSelectionChange.RemoveListener(this,
                                                          &CustomizableAnimationSelector::UpdateAnimationNameDisplay);
  if (previewButton) previewButton->onClick.RemoveListener(this, &CustomizableAnimationSelector::PreviewClip);
}

void CustomizableAnimationSelector::Start() {
  AnimationRuntimeOverrider* overrider = RuntimeOverrider();
  // Points the overrider at the preview model, so PreviewClip swaps the clip on the same animator
  // that it then triggers.
  if (engine::Animator* preview = PreviewAnimator(); preview && overrider) overrider->animator = preview;
}

void CustomizableAnimationSelector::HandleChange() {
  CustomizableAnimation* action = customizableAnimation.get();
  if (!action) return;
  // The click handlers each keep a copy of this reference and test it at every press, since they
  // run long after this method has returned.
  const engine::Ref<CustomizableAnimation> held(action);
  if (previousAnimationButton)
    previousAnimationButton->onClick.AddListener(
        [held] {
          if (held) held->PreviousClip();
        },
        this);
  if (nextAnimationButton)
    nextAnimationButton->onClick.AddListener(
        [held] {
          if (held) held->NextClip();
        },
        this);
  if (actionName) actionName->SetText(action->displayName);
  action->onSelectionChange.AddListener(this, &CustomizableAnimationSelector::UpdateAnimationNameDisplay);
  if (previewButton) previewButton->onClick.AddListener(this, &CustomizableAnimationSelector::PreviewClip);
}

void CustomizableAnimationSelector::UpdateAnimationNameDisplay() {
  if (selectedAnimationName && customizableAnimation)
    selectedAnimationName->SetText(customizableAnimation->SelectedClipName());
}

void CustomizableAnimationSelector::PreviewClip() {
  if (!customizableAnimation) return;
  // The clip is swapped before the trigger is set, so the state is entered with the chosen clip.
  // Without an overrider the preview still plays, with whatever clip is in place.
  if (AnimationRuntimeOverrider* overrider = RuntimeOverrider())
    overrider->OverrideAnimation(customizableAnimation->SelectedClip());
  engine::Animator* preview = PreviewAnimator();
  if (!preview) return;
  // A preview still running is cut short by a jump to the beginning of Idle, so pressing the
  // button again restarts it.
  if (!preview->GetCurrentAnimatorStateInfo(0).IsName("Idle")) preview->Play("Idle", 0, 0);
  preview->SetTrigger(previewStateTrigger);
}

// Adds to the list without clearing it, so a second call would give each action a second player;
// Start makes the one call needed.
void CustomizableAnimationPlayerManager::InitializePlayer() {
  if (!animationSetting || !playerSpawner) return;
  for (const engine::Ref<CustomizableAnimation>& action : animationSetting->customizableAnimations) {
    engine::GameObject* spawned = playerSpawner->Spawn();
    auto* player = spawned ? spawned->GetComponent<CreatureExpressAnimationPlayer>() : nullptr;
    if (!player) continue;
    player->customizableAnimation = action;
    // Shows the clip chosen at the time of spawning.
    if (player->animationName && action) player->animationName->SetText(action->SelectedClipName());
    players.emplace_back(player);
  }
}

// The animator is reached through the menu's overrider, so the clip is swapped and triggered on
// the same one.
engine::Animator* CreatureExpressAnimationPlayer::Animator() const {
  CustomizableAnimationPlayerManager* manager = AnimationPlayerManager();
  return manager && manager->runtimeOverrider ? manager->runtimeOverrider->animator.get() : nullptr;
}

void CreatureExpressAnimationPlayer::OverrideAndPlay() {
  CustomizableAnimationPlayerManager* manager = AnimationPlayerManager();
  if (manager && manager->runtimeOverrider && customizableAnimation)
    manager->runtimeOverrider->OverrideAnimation(customizableAnimation->SelectedClip());
  PlayExpressAnimation();
  // The menu closes whether or not the animation could start; when another one was running, the
  // clip has been swapped but not played.
  if (manager)
    if (auto* transition = manager->GetComponent<TransitionManager>()) transition->TransitionOut();
}

void CreatureExpressAnimationPlayer::PlayExpressAnimation() {
  engine::Animator* animator = Animator();
  if (!animator) return;
  // Unlike the preview, this leaves a running animation alone. Returning before SetTrigger also
  // keeps a trigger from staying set and firing once Idle is reached.
  if (!animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) {
    engine::Log::Info("Other Animation is being Played", this);
    return;
  }
  animator->SetTrigger(triggerName);
}

}  // namespace wx
