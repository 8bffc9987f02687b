/*
 * Resolves the sizes that layout elements ask for and rebuilds layouts in passes over a tree of
 * transforms. A changed element marks the groups and fitters of its layout root as dirty;
 * RebuildIfMarked later finds such a mark and runs the full rebuild, which clears the marks at its
 * end. Both steps find the root by the same upward walk, so they have to agree on it. The
 * controllers get the sizes through LayoutUtility, which picks one value from the elements of an
 * object by priority.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>
#include <limits>

#include "engine/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// An element that is not a Behaviour cannot be disabled, so it counts in every case.
bool Counts(const ILayoutElement* element) {
  const auto* behaviour = dynamic_cast<const Behaviour*>(element);
  return !behaviour || behaviour->isActiveAndEnabled();
}

// Picks the value of the highest priority that tells one, and the largest among equals. With 50
// and 80 at priority 0 and 30 at priority 1 the result is 30, although it is smaller; if the
// priority 1 element tells -1 instead, the result is 80.
template <class Select>
float LayoutProperty(const RectTransform* rect, Select select) {
  if (!rect) return 0;
  float result = 0;
  int best = std::numeric_limits<int>::min();
  for (const ILayoutElement* element : rect->gameObject()->GetComponents<ILayoutElement>()) {
    if (!Counts(element)) continue;
    const int priority = element->layoutPriority();
    if (priority < best) continue;
    const float value = select(*element);
    // This has to come before best is raised, or an element that tells nothing would shut out
    // lower priorities that do.
    if (value < 0) continue;
    if (priority > best) {
      result = value;
      best = priority;
    } else {
      result = std::max(result, value);
    }
  }
  return result;
}

// Only the first layout group that GetComponent returns is looked at; null input gives null, which
// ends the climb in LayoutRoot.
LayoutGroup* EnabledGroup(const Transform* at) {
  if (!at) return nullptr;
  LayoutGroup* group = at->gameObject()->GetComponent<LayoutGroup>();
  return group && group->isActiveAndEnabled() ? group : nullptr;
}

// Sizes first, the children before their parents.
void CalculateInputs(Transform* at, int axis) {
  if (!at->gameObject()->activeInHierarchy()) return;
  for (Transform* child : at->children()) CalculateInputs(child, axis);
  for (ILayoutElement* element : at->gameObject()->GetComponents<ILayoutElement>()) {
    if (!Counts(element)) continue;
    if (axis == 0)
      element->CalculateLayoutInputHorizontal();
    else
      element->CalculateLayoutInputVertical();
  }
}

void Control(ILayoutController* controller, int axis) {
  const auto* behaviour = dynamic_cast<const Behaviour*>(controller);
  if (behaviour && !behaviour->isActiveAndEnabled()) return;
  if (axis == 0)
    controller->SetLayoutHorizontal();
  else
    controller->SetLayoutVertical();
}

// Then the controllers, the parents before their children (and the fitters of an object before
// its other controllers).
void SetLayouts(Transform* at, int axis) {
  if (!at->gameObject()->activeInHierarchy()) return;
  // Two passes over one list: a fitter settles the object's own size first, so that a group
  // placing children inside it works with the final rectangle.
  const auto controllers = at->gameObject()->GetComponents<ILayoutController>();
  for (ILayoutController* controller : controllers)
    if (dynamic_cast<ILayoutSelfController*>(controller)) Control(controller, axis);
  for (ILayoutController* controller : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(controller)) Control(controller, axis);
  for (Transform* child : at->children()) SetLayouts(child, axis);
}

// Goes through inactive objects and disabled components too, unlike AnyMarked, so no mark below
// the root outlives the rebuild.
void MarkLaidOut(Transform* at) {
  for (LayoutGroup* group : at->gameObject()->GetComponents<LayoutGroup>()) group->MarkLaidOut();
  for (ContentSizeFitter* fitter : at->gameObject()->GetComponents<ContentSizeFitter>()) fitter->MarkLaidOut();
  for (Transform* child : at->children()) MarkLaidOut(child);
}

bool AnyMarked(const Transform* at) {
  for (const LayoutGroup* group : at->gameObject()->GetComponents<LayoutGroup>())
    if (group->isActiveAndEnabled() && group->isDirty()) return true;
  for (const ContentSizeFitter* fitter : at->gameObject()->GetComponents<ContentSizeFitter>())
    if (fitter->isActiveAndEnabled() && fitter->isDirty()) return true;
  for (const Transform* child : at->children())
    if (AnyMarked(child)) return true;
  return false;
}

}  // namespace

// The early return keeps a setter that is called repeatedly with the same value from causing a
// rebuild each time.
void LayoutElement::Change(float& field, float value) {
  if (field == value) return;
  field = value;
  LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (ignoreLayout_ == ignore) return;
  ignoreLayout_ = ignore;
  LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void LayoutElement::SetLayoutPriority(int priority) {
  if (layoutPriority_ == priority) return;
  layoutPriority_ = priority;
  LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

// Enabling or disabling changes which elements count and whether ignoreLayout applies, so the root
// is marked both times.
void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform())); }

void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform())); }

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float preferred = axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                    : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
  // A minimum of 100 with a preferred size of 60 gives 100. Where no element tells a preferred
  // size, the minimum stands in for it.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::TakesPartInLayout(const Transform* child) {
  if (!child || !child->gameObject()->activeInHierarchy() || !dynamic_cast<const RectTransform*>(child)) return false;
  // The object is known to be active here, so enabled() is enough to tell whether the element
  // applies.
  for (const LayoutElement* element : child->gameObject()->GetComponents<LayoutElement>())
    if (element->enabled() && element->ignoreLayout()) return false;
  return true;
}

RectTransform* LayoutRebuilder::LayoutRoot(RectTransform* rect) {
  RectTransform* root = rect;
  // Climbs while the parent has an enabled group. With A and B holding groups, C under B and D
  // under C, starting at C gives A, but starting at D gives D because C has no group. A parent
  // with a group but no RectTransform is passed through without becoming the root.
  for (Transform* parent = rect ? rect->parent() : nullptr; EnabledGroup(parent); parent = parent->parent())
    if (auto* parentRect = dynamic_cast<RectTransform*>(parent)) root = parentRect;
  return root;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  RectTransform* root = LayoutRoot(rect);
  if (!root) return;
  // The width is finished for the whole tree before any height is calculated, so heights may
  // depend on final widths, as with wrapped text. Within an axis, controllers need the sizes
  // calculated just before. The marks are cleared last, which also drops those set while the
  // passes ran.
  CalculateInputs(root, 0);
  SetLayouts(root, 0);
  CalculateInputs(root, 1);
  SetLayouts(root, 1);
  MarkLaidOut(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  RectTransform* root = LayoutRoot(rect);
  if (!root) return;
  // Only the root's own groups and fitters are marked; a root with neither gets no mark from this
  // call.
  for (LayoutGroup* group : root->gameObject()->GetComponents<LayoutGroup>()) group->SetDirty();
  for (ContentSizeFitter* fitter : root->gameObject()->GetComponents<ContentSizeFitter>()) fitter->SetDirty();
}

void LayoutRebuilder::RebuildIfMarked(RectTransform* rect) {
  RectTransform* root = LayoutRoot(rect);
  // The search covers the whole tree below the root, so a group or fitter marked deeper down also
  // triggers the rebuild.
  if (root && AnyMarked(root)) ForceRebuildLayoutImmediate(root);
}

void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size) {
  const auto* parent = dynamic_cast<const RectTransform*>(rect.parent());
  const float parentSize = parent ? parent->rect().size()[axis] : 0;
  Vector2 sizeDelta = rect.sizeDelta();
  // sizeDelta is the size beyond the span between the anchors. In a parent 200 wide with anchors
  // at 0.25 and 0.75 the span is 100, so a size of 150 needs a delta of 50. With equal anchors, or
  // without a RectTransform parent, the delta is the size itself.
  sizeDelta[axis] = size - parentSize * (rect.anchorMax()[axis] - rect.anchorMin()[axis]);
  rect.SetSizeDelta(sizeDelta);
}

}  // namespace engine
