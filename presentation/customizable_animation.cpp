/*
 * Resolves an action's saved index to one of its clips, and keeps a table of clip replacements
 * searched by name. Reading clamps the index to the list without saving the clamped value.
 * Stepping starts from the clamped index and saves through SelectClip, which stores first and then
 * raises the event, so listeners read the new choice.
 */
#include "presentation/customizable_animation.h"

#include <algorithm>

namespace wx {

int CustomizableAnimation::SelectedClipIndex() const { return Saved().Value(); }

const NamedAnimationClip* CustomizableAnimation::Selected() const {
  if (animationClips.empty()) return nullptr;
  const int last = static_cast<int>(animationClips.size()) - 1;
  return &animationClips[static_cast<size_t>(std::clamp(SelectedClipIndex(), 0, last))];
}

engine::AnimationClip* CustomizableAnimation::SelectedClip() const {
  const NamedAnimationClip* selected = Selected();
  return selected ? selected->animationClip.get() : nullptr;
}

std::string CustomizableAnimation::SelectedClipName() const {
  const NamedAnimationClip* selected = Selected();
  return selected ? selected->clipName : std::string();
}

void CustomizableAnimation::SelectClip(int index) {
  Saved().SetValue(index);
  onSelectionChange.Invoke();
}

void CustomizableAnimation::NextClip() {
  const int count = static_cast<int>(animationClips.size());
  if (count == 0) return;
  const int current = std::clamp(SelectedClipIndex(), 0, count - 1);
  // With three clips, 2 wraps to 0; a stored 7 is first taken as 2 and so also leads to 0.
  SelectClip((current + 1) % count);
}

void CustomizableAnimation::PreviousClip() {
  const int count = static_cast<int>(animationClips.size());
  if (count == 0) return;
  const int current = std::clamp(SelectedClipIndex(), 0, count - 1);
  // The count is added first because % keeps a negative sign in C++: with three clips, 0 gives 2
  // and not -1.
  SelectClip((current + count - 1) % count);
}

AnimationClipOverrides::AnimationClipOverrides(int capacity) {
  // A negative capacity would turn into a huge size_t, hence the floor of 0.
  pairs_.reserve(static_cast<size_t>(std::max(0, capacity)));
}

engine::AnimationClip* AnimationClipOverrides::Get(const std::string& name) const {
  for (const auto& [clip, replacement] : pairs_)
    if (clip && clip->name() == name) return replacement;
  return nullptr;
}

void AnimationClipOverrides::Set(const std::string& name, engine::AnimationClip* replacement) {
  for (auto& [clip, current] : pairs_)
    if (clip && clip->name() == name) {
      current = replacement;
      return;
    }
}

}  // namespace wx
