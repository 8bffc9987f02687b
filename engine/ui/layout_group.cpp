/*
 * Arranges child rectangles in a row, a column or a grid, and measures how much room that
 * arrangement asks for. Setters and enabling mark a group dirty; LateUpdate starts a rebuild when
 * the mark is set or when a signature of the group's size and children differs from the one kept
 * at the last layout. Measuring comes first: the horizontal calculation collects the children that
 * the later steps share, and the totals stored for an axis are what a row or column reads when it
 * places children on that axis. Rows and columns treat each axis separately, while the grid sets
 * sizes in its horizontal pass and positions in its vertical one.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Gives the bit pattern of a float, so that signatures compare exactly. Compared as a float, a NaN
// size would never equal itself and the group would lay out on every LateUpdate.
std::int64_t Bits(float value) {
  std::int32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
}  // namespace

// Copies the settings only. The child list, totals and signature start empty and the dirty mark
// starts set, so a copy never holds pointers to the other group's children and measures its own.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Behaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

// Null when the object's transform is not a RectTransform, which is why the methods that read the
// rectangle test the result first.
RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::SetPadding(RectOffset padding) { Change(padding_, padding); }

void LayoutGroup::SetChildAlignment(TextAnchor alignment) { Change(childAlignment_, alignment); }

// Only sets a flag; the work waits for LateUpdate, so several settings changed before then cost
// one rebuild.
void LayoutGroup::SetDirty() { dirty_ = true; }

// Lists the group's size, then an id and a size for each child taking part, in child order.
// Adding, removing, reordering or resizing a child therefore changes the list, without the child
// having to notify the group.
std::vector<std::int64_t> LayoutGroup::Signature() const {
  std::vector<std::int64_t> signature;
  if (const RectTransform* rect = rectTransform()) {
    const Rect r = rect->rect();
    signature.push_back(Bits(r.width));
    signature.push_back(Bits(r.height));
  }
  for (const Transform* child : transform()->children()) {
    if (!LayoutUtility::TakesPartInLayout(child)) continue;
    signature.push_back(child->gameObject()->GetInstanceID());
    // The sizes of children that keep their own.
    const Vector2 size = static_cast<const RectTransform*>(child)->sizeDelta();
    signature.push_back(Bits(size.x));
    signature.push_back(Bits(size.y));
  }
  return signature;
}

// Has to run after the children are placed: the signature holds the sizes that placing writes, so
// one taken earlier would differ at the next LateUpdate and cause another layout.
void LayoutGroup::MarkLaidOut() {
  dirty_ = false;
  laidOut_ = Signature();
}

// Forces a layout even if the signature still equals the one kept from before the group was
// disabled.
void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
  // What the group placed stays; the layout around it changes.
  if (Transform* parent = transform()->parent())
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(parent));
}

void LayoutGroup::LateUpdate() {
  if (!dirty_ && Signature() == laidOut_) return;
  // Also set when only the signature differed, so that isDirty() reports the pending layout until
  // MarkLaidOut clears it.
  dirty_ = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

// Refills the child list that both axes use for measuring and placing, so it must run before any
// of the other layout steps. The cast is unchecked and relies on TakesPartInLayout accepting only
// children that are RectTransforms.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (Transform* child : transform()->children())
    if (LayoutUtility::TakesPartInLayout(child)) rectChildren_.push_back(static_cast<RectTransform*>(child));
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMinSize_[axis] = totalMin;
  totalPreferredSize_[axis] = totalPreferred;
  totalFlexibleSize_[axis] = totalFlexible;
}

// Relies on the anchor values running row by row, three to a row. The value 5, for example, gives
// 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int anchor = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// Adds the alignment's share of the unused space to the leading padding. With a width of 200,
// padding of 10 on both sides and 100 required, the surplus is 80, so centred children start at 10
// + 40 = 50. When the content is too large the surplus is negative, and any alignment but the
// leading one moves the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float paddingOnAxis = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rectTransform() ? rectTransform()->rect().size()[axis] : 0;
  const float surplus = available - (requiredSpaceWithoutPadding + paddingOnAxis);
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) const {
  SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) const {
  if (!child) return;
  // Anchored at the group's top left corner, so that the size is the child's own.
  child->SetAnchorMin(Vector2::up);
  child->SetAnchorMax(Vector2::up);
  // Only the component of this axis is replaced, here and in the position below, so the two axes
  // can be set in separate passes.
  Vector2 sizeDelta = child->sizeDelta();
  sizeDelta[axis] = size;
  child->SetSizeDelta(sizeDelta);
  Vector2 position = child->anchoredPosition();
  const float pivot = child->pivot()[axis];
  // The anchored position locates the pivot, not the edge, so the part of the scaled size before
  // the pivot is added. Since y grows upwards while `pos` counts down from the top, the vertical
  // case is negated and uses 1 - pivot. With pos 10, size 40, pivot 0.5 and scale 1, x becomes 30
  // and y becomes -30.
  position[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
  child->SetAnchoredPosition(position);
}

// ---- Rows and columns

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform* child, int axis) const {
  const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  return useScale ? child->localScale()[axis] : 1.f;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child,
                                                                                           int axis, bool controlSize,
                                                                                           bool forceExpand) const {
  ChildSizes sizes;
  // An uncontrolled child has equal minimum and preferred sizes and no flexible size, so its cell
  // cannot shrink below its own size. Force expand can still enlarge the cell, and the child is
  // then aligned inside it.
  if (!controlSize) {
    sizes.min = sizes.preferred = child->sizeDelta()[axis];
  } else {
    sizes.min = LayoutUtility::GetMinSize(child, axis);
    sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
    sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.f);
  return sizes;
}

// Turns the children's scaled sizes into the group's totals for one axis. Along the row or column
// the sizes add up; across it the largest child decides. SetChildrenAlongAxis reads these totals
// back, so this must run first for the same axis.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the arrangement: y for a row, x for a column.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  for (const RectTransform* child : children) {
    ChildSizes sizes = GetChildSizes(child, axis, controlSize, forceExpand);
    const float scale = ScaleOf(child, axis);
    sizes.min *= scale;
    sizes.preferred *= scale;
    sizes.flexible *= scale;
    if (alongOtherAxis) {
      totalMin = std::max(sizes.min + combinedPadding, totalMin);
      totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(sizes.flexible, totalFlexible);
    } else {
      totalMin += sizes.min + spacing_;
      totalPreferred += sizes.preferred + spacing_;
      totalFlexible += sizes.flexible;
    }
  }
  // The loop added a gap after every child, one more than there are gaps. Three children of 50
  // with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group added none, so nothing
  // is taken off.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // Keeps preferred at or above minimum, so the range that placing interpolates over is never
  // negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* rect = rectTransform();
  if (!rect) return;
  const float size = rect->rect().size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const float paddingOnAxis = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  // A copy, so that reversing does not disturb the shared list, which would otherwise flip again
  // on the next axis.
  std::vector<RectTransform*> children = rectChildren();
  if (reverseArrangement_) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    const float innerSize = size - paddingOnAxis;
    for (RectTransform* child : children) {
      const ChildSizes sizes = GetChildSizes(child, axis, controlSize, forceExpand);
      const float scale = ScaleOf(child, axis);
      // A flexible child may fill the inner size, while others stop at their preferred size;
      // neither goes below its minimum. With an inner size of 80, minimum 20 and preferred 50, the
      // result is 50, or 80 if the child is flexible.
      const float required = Mathf::Clamp(innerSize, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
      const float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, scale);
      } else {
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float itemFlexibleMultiplier = 0;
  // Space beyond the preferred total is used in one of two ways: with no flexible child the whole
  // run is shifted by the alignment, otherwise the children grow. A surplus of 60 over a flexible
  // total of 3 gives 20 per unit, so a child with flexible size 2 gains 40. The padding is
  // subtracted from the total because GetStartOffset adds it again.
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - paddingOnAxis);
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // How far the children get from minimum to preferred size. With totals of 100 and 200 and a size
  // of 150 it is 0.5, so a child between 20 and 60 gets 40. Equal totals would divide by zero, so
  // the value then stays 0.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : children) {
    const ChildSizes sizes = GetChildSizes(child, axis, controlSize, forceExpand);
    const float scale = ScaleOf(child, axis);
    const float childSize =
        Mathf::Lerp(sizes.min, sizes.preferred, minMaxLerp) + sizes.flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, scale);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
    }
    // Advances by the scaled size, as the totals were measured, while the size given to the child
    // is unscaled.
    pos += childSize * scale + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call has to come first, since CalcAlongAxis measures the list it fills.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grids

namespace {
// Limits the result to 0 through INT_MAX, because converting a float outside the range of int is
// undefined. INT_MAX rounds up as a float, so the comparison includes equality.
int CeilToInt(float value) {
  const float up = std::ceil(value);
  return up >= static_cast<float>(INT_MAX) ? INT_MAX : (up <= 0 ? 0 : static_cast<int>(up));
}
int FloorToInt(float value) {
  const float down = std::floor(value);
  return down >= static_cast<float>(INT_MAX) ? INT_MAX : (down <= 0 ? 0 : static_cast<int>(down));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // The columns needed to hold all children in the fixed number of rows: 7 children in 3 rows
    // give 2.33, so 3. The small subtraction keeps a quotient a hair above a whole number from
    // adding a column.
    minColumns = preferredColumns =
        CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
  } else {
    // Prefers a roughly square grid, such as 4 columns for 10 children, while the minimum stays at
    // one column.
    preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
  }
  const float horizontal = static_cast<float>(padding().horizontal());
  // n cells have n - 1 gaps, written as n times cell plus gap, less one gap. Three cells of 100
  // with gaps of 10 and padding 20 ask for 20 + 330 - 10 = 340.
  SetLayoutInputForAxis(horizontal + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        horizontal + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1,
                        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The row count follows from the group's current width, so the width must be settled before
    // this pass, or the height is measured for the wrong number of columns.
    const float width = rectTransform() ? rectTransform()->rect().width : 0;
    const int columns =
        std::max(1, FloorToInt((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                               (cellSize_.x + spacing_.x)));
    minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(columns));
  }
  const float space =
      static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  // The sizes first; the places once both axes are known.
  if (axis == 0) {
    for (RectTransform* child : children) {
      child->SetAnchorMin(Vector2::up);
      child->SetAnchorMax(Vector2::up);
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  const RectTransform* rect = rectTransform();
  // Beyond saving work, the empty check keeps the upper bounds of the clamps below at 1 or more,
  // as std::clamp requires.
  if (!rect || children.empty()) return;
  const int count = static_cast<int>(children.size());
  const float width = rect->rect().width, height = rect->rect().height;
  int cellsX = 1, cellsY = 1;
  // Counts the cells that fit, at least one. The extra gap makes up for the last cell having none
  // after it: a space of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001
  // absorbs rounding at an exact fit. Cells that take no room have no limit and would break the
  // division.
  auto fit = [](float space, float padding, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, FloorToInt((space - padding + gap + 0.001f) / (cell + gap)));
  };
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
  } else {
    cellsX = fit(width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
    cellsY = fit(height, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
  }
  // The corner's value holds two flags: its remainder by 2 means right and its half means lower,
  // so LowerRight, 3, sets both.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  // `perMainAxis` is where a line wraps; the actual counts cover only the cells in use, so that
  // alignment moves the occupied block. Two children in a grid five columns wide give 2 by 1.
  int perMainAxis = 0, actualX = 0, actualY = 0;
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
  }
  const Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                         static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    // With three cells per line and a horizontal start axis, child 4 lands at x 1, y 1. For a
    // right or lower corner the index is mirrored within the used cells, so with three columns x 0
    // becomes 2.
    int x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform* child = children[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x, 1);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y, 1);
  }
}

}  // namespace engine
