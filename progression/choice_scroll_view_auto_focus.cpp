/*
 * Checks in each update whether the focused entry of a scroll view is still in sight and, if not,
 * moves the focus to the nearest visible entry. One pass over the content's children finds the
 * focused entry and collects the visible ones; the change itself goes through
 * ChoiceUi::SetAsFocused.
 */
#include "progression/choice_scroll_view_auto_focus.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/math/bounds.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/math/bounds_utility.h"
#include "progression/choice_ui.h"

namespace wx {

namespace {

engine::Bounds BoundsOf(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return BoundsUtility::CreateBoundsByPoints(corners);
}

}  // namespace

void ChoicesScrollViewAutoFocus::Update() {
  if (!scrollRect || !contentLayout) return;
  const engine::RectTransform* view = scrollRect->viewRect();
  if (!view) return;
  const engine::Bounds viewport = BoundsOf(*view);
  ChoiceUi* focused = nullptr;
  bool focusedVisible = false;
  std::vector<ChoiceUi*> visible;
  engine::Transform* content = contentLayout->transform();
  for (int i = 0; i < content->childCount(); ++i) {
    engine::Transform* child = content->GetChild(i);
    auto* choiceUi = child->gameObject()->GetComponent<ChoiceUi>();
    if (choiceUi && choiceUi->IsFocused()) focused = choiceUi;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(child);
    if (!rect) continue;
    engine::Bounds bounds = BoundsOf(*rect);
    // A scale below 1 asks for more overlap: a half width of 100 scaled by 0.5 is 50, so an entry
    // centred 80 beyond the viewport's edge no longer counts as visible.
    bounds.extents = engine::Vector3::Scale(bounds.extents, inViewportTestBoundsScale);
    // Edges touching count.
    if (!bounds.Intersects(viewport)) continue;
    // The second test matters while no focused entry has been found: a child without a ChoiceUi
    // would otherwise match null against null.
    if (choiceUi == focused && focused) focusedVisible = true;
    if (choiceUi) visible.push_back(choiceUi);
  }
  if (!focused || focusedVisible || visible.empty()) return;
  const engine::Vector3 from = focused->transform()->position();
  ChoiceUi* nearest = visible.front();
  // Squared distances order the entries just as plain ones do, and the strict comparison keeps the
  // earlier entry on a tie.
  for (ChoiceUi* candidate : visible)
    if ((candidate->transform()->position() - from).sqrMagnitude() <
        (nearest->transform()->position() - from).sqrMagnitude())
      nearest = candidate;
  nearest->SetAsFocused();
}

}  // namespace wx
