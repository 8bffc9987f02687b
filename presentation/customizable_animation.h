#pragma once
// The actions of a mage whose animation the player chooses among several clips (an expression,
// say): each action's alternatives, the saved choice (the index of the chosen clip, saved under
// the action's own asset name), and the setting that lists the actions.
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene_event.h"
#include "persistence/values/savable_int.h"

namespace wx {

struct NamedAnimationClip {
  std::string clipName;
  engine::Ref<engine::AnimationClip> animationClip;
};

class CustomizableAnimation : public engine::Asset {
 public:
  using Asset::Asset;

  // The clip of the creature's controller this action replaces.
  std::string sourceAnimationName;
  // Kept with the asset for the graph's authors.
  std::string stateNameInController;
  bool isBlendTree = false;
  std::string parameter;
  float parameterValue = 0;
  std::string displayName;
  std::vector<NamedAnimationClip> animationClips;
  // After the choice changed.
  engine::SceneEvent<void> onSelectionChange;

  // The saved index, as it is stored (default 0).
  int SelectedClipIndex() const;
  // The chosen clip and its name; a saved index outside the list (clips removed since) is taken as
  // the nearest clip of the list; none and the empty name without clips.
  engine::AnimationClip* SelectedClip() const;
  std::string SelectedClipName() const;
  // Saves the index, then raises onSelectionChange.
  void SelectClip(int index);
  // The next and the previous clip, round the list; nothing without clips.
  void NextClip();
  void PreviousClip();

 private:
  SavableInt Saved() const { return SavableInt(name(), 0, SaveLocation::SaveData); }
  const NamedAnimationClip* Selected() const;
};

class CustomizableAnimationSetting : public engine::Asset {
 public:
  using Asset::Asset;
  std::vector<engine::Ref<CustomizableAnimation>> customizableAnimations;
};

// The pairs of (a clip of a controller, the clip played in its place), by the first clip's name.
class AnimationClipOverrides {
 public:
  explicit AnimationClipOverrides(int capacity = 0);
  engine::AnimationClipPairs& pairs() { return pairs_; }
  const engine::AnimationClipPairs& pairs() const { return pairs_; }
  // The replacement of the first pair whose clip has the name (exactly); none without one.
  engine::AnimationClip* Get(const std::string& name) const;
  // Replaces the replacement of that pair; nothing without one.
  void Set(const std::string& name, engine::AnimationClip* clip);

 private:
  engine::AnimationClipPairs pairs_;
};

}  // namespace wx
