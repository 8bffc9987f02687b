/*
 * Counts tagged objects until a target is met, repeating the search on a timer because it queries
 * the world for every tag.
 */
#include "flow/conditions/switch_condition_has_tag_object.h"

#include "engine/format.h"
#include "engine/world.h"
#include "flow/conditions/condition_text.h"

namespace wx {

bool SwitchConditionHasTagObject::HasMetCondition() const {
  // 64 bits: the count cannot overflow, whatever the scene holds.
  long long count = 0;
  for (const std::string& tag : tagsToFind) {
    // Empty tags add nothing; a tag listed twice counts its objects twice.
    if (!tag.empty()) count += static_cast<long long>(world().FindGameObjectsWithTag(tag).size());
    // Tags with 2 and 1 objects meet a target of 3 at the second, and later tags are not searched.
    if (count >= targetCount) return true;
  }
  return false;
}

std::string SwitchConditionHasTagObject::ConditionDescription() const {
  if (tagsToFind.empty()) return "未指定任何Tag！永远为false！";
  return engine::Format("有至少{0}个物体标记了这些Tag: {1}", targetCount, condition_text::Join(tagsToFind, ", "));
}

// Restarts the interval, so the first look comes more than findInterval after enabling.
void SwitchConditionHasTagObject::OnEnable() { lastFindTime = world().time().time(); }

void SwitchConditionHasTagObject::Update() {
  const float now = world().time().time();
  if (!(now - lastFindTime > findInterval)) return;
  lastFindTime = now;
  if (HasMetCondition() == lastFindResult) return;
  OnConditionChanged();
  // The answers differed, so flipping stores the new one.
  lastFindResult = !lastFindResult;
}

}  // namespace wx
