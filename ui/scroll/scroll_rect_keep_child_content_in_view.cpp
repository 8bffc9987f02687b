#include "ui/scroll/scroll_rect_keep_child_content_in_view.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace wx {

namespace {

// How far an item from `low` to `high` moves to lie within the band from `start` to `end`. An item
// longer than the band is centred on it, wherever it stands: brought to one end, it would stand
// past the other and be brought back the next frame, forever.
float Shift(float low, float high, float start, float end) {
  if (high - low > end - start) return (start + end) / 2 - (low + high) / 2;
  if (low < start) return start - low;
  if (high > end) return end - high;
  return 0;
}

bool IsAtOrBelow(const engine::Transform* item, const engine::Transform* root) {
  for (const engine::Transform* at = item; at; at = at->parent())
    if (at == root) return true;
  return false;
}

}  // namespace

void ScrollRectKeepChildContentInView::SetKeepInViewTarget(const engine::Component* component) {
  keepInViewTarget =
      engine::IsAlive(component) ? dynamic_cast<engine::RectTransform*>(component->transform()) : nullptr;
}

engine::RectTransform* ScrollRectKeepChildContentInView::Target() const {
  if (targetSource == TargetSource::Specify) return keepInViewTarget.get();
  const engine::EventSystem* system = engine::EventSystem::current(world());
  engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
  return engine::IsAlive(selected) ? dynamic_cast<engine::RectTransform*>(selected->transform()) : nullptr;
}

void ScrollRectKeepChildContentInView::KeepInView() {
  engine::ScrollRect* scroll = GetComponent<engine::ScrollRect>();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  engine::RectTransform* viewport = scroll ? scroll->viewRect() : nullptr;
  if (!content || !viewport) return;
  const engine::RectTransform* target = Target();
  if (!target || !IsAtOrBelow(target, content)) return;

  engine::Vector2 low, high;
  bool first = true;
  for (const engine::Vector3& corner : target->GetWorldCorners()) {
    const engine::Vector2 local(viewport->InverseTransformPoint(corner));
    low = first ? local : engine::Vector2(std::min(low.x, local.x), std::min(low.y, local.y));
    high = first ? local : engine::Vector2(std::max(high.x, local.x), std::max(high.y, local.y));
    first = false;
  }
  const engine::Rect view = viewport->rect();
  if (scroll->horizontal()) {
    const float shift = Shift(low.x, high.x, view.xMin() + bleeding.x, view.xMax() - bleeding.x);
    if (shift != 0) {
      content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2(shift, 0));
      scroll->SetHorizontalNormalizedPosition(engine::Mathf::Clamp01(scroll->horizontalNormalizedPosition()));
    }
  }
  if (scroll->vertical()) {
    // The band keeps the margin inside the viewport at both ends.
    const float shift = Shift(low.y, high.y, view.yMin() + bleeding.y, view.yMax() - bleeding.y);
    if (shift != 0) {
      content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2(0, shift));
      scroll->SetVerticalNormalizedPosition(engine::Mathf::Clamp01(scroll->verticalNormalizedPosition()));
    }
  }
}

}  // namespace wx
