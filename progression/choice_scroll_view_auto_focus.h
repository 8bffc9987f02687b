#pragma once
// Keeps the focus of a scrolling row of choice entries on an entry that can be seen: when the
// focused entry has left the scroll view's viewport while others are in it, the visible entry
// nearest to it is focused.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"

namespace wx {

class ChoicesScrollViewAutoFocus : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  // Holds the entries.
  engine::Ref<engine::HorizontalLayoutGroup> contentLayout;
  // Each entry's half extents are scaled by it before the test against the viewport.
  engine::Vector3 inViewportTestBoundsScale{1, 1, 1};

  void Update() override;
};

}  // namespace wx
