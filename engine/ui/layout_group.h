#pragma once
// Layout groups place the children of their object (the active ones with a rectangle that no
// layout element takes out) within its rectangle, less its padding. A group lays out again when
// its children change (one added, removed, shown or hidden), when its own size changes, and when
// a setting of it, or of a layout element of a child, changes.
//
// The horizontal and vertical groups put the children in a row or a column with `spacing`
// between them. Along the row, each child gets its preferred size, squeezed towards its minimum
// when the row does not fit, and shares what is left over by its flexible size (with
// `childForceExpand`, every child counts as flexible); across the row, a child takes the space
// up to its preferred size (all of it when it is flexible). With `childControlSize` off along an
// axis, a child keeps its own size there and is only placed. `childScale` makes the children's
// local scales count. `childAlignment` places the children in space left over.
//
// The grid group puts children of one cell size in rows or columns from a corner.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset padding);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  RectTransform* rectTransform() const;
  // The children that take part, as of the last layout.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  // The sizes the group asks for, from its children.
  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMinSize_.x; }
  float preferredWidth() const override { return totalPreferredSize_.x; }
  float flexibleWidth() const override { return totalFlexibleSize_.x; }
  float minHeight() const override { return totalMinSize_.y; }
  float preferredHeight() const override { return totalPreferredSize_.y; }
  float flexibleHeight() const override { return totalFlexibleSize_.y; }
  int layoutPriority() const override { return 0; }

  // Marks the group's layout root to be laid out again.
  void SetDirty();
  bool isDirty() const { return dirty_; }
  // Clears the mark and notes what the layout was made of (for the layout rebuilder).
  void MarkLaidOut();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
  // Where children of that size (without the padding) start along an axis.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: where the alignment puts children along an axis.
  float GetAlignmentOnAxis(int axis) const;
  // Places a child at `pos` from the top left of the group (with its size, or its own size).
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1) const;
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) const;
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

 private:
  // What the layout depends on besides the settings: the children and the group's size.
  std::vector<std::int64_t> Signature() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMinSize_, totalPreferredSize_, totalFlexibleSize_;
  bool dirty_ = true;
  std::vector<std::int64_t> laidOut_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { Change(spacing_, spacing); }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool expand) { Change(childForceExpandWidth_, expand); }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool expand) { Change(childForceExpandHeight_, expand); }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool control) { Change(childControlWidth_, control); }
  bool childControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool control) { Change(childControlHeight_, control); }
  bool childScaleWidth() const { return childScaleWidth_; }
  void SetChildScaleWidth(bool scale) { Change(childScaleWidth_, scale); }
  bool childScaleHeight() const { return childScaleHeight_; }
  void SetChildScaleHeight(bool scale) { Change(childScaleHeight_, scale); }
  bool reverseArrangement() const { return reverseArrangement_; }
  void SetReverseArrangement(bool reverse) { Change(reverseArrangement_, reverse); }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  ChildSizes GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand) const;
  float ScaleOf(const RectTransform* child, int axis) const;

  float spacing_ = 0;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childScaleWidth_ = false;
  bool childScaleHeight_ = false;
  bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() = default;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() = default;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  ENGINE_ENUM_NAMES(Corner, "GridLayoutGroup.Corner", UpperLeft, UpperRight, LowerLeft, LowerRight)
  enum class Axis { Horizontal = 0, Vertical = 1 };
  ENGINE_ENUM_NAMES(Axis, "GridLayoutGroup.Axis", Horizontal, Vertical)
  // Flexible: as many columns as fit the width.
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  ENGINE_ENUM_NAMES(Constraint, "GridLayoutGroup.Constraint", Flexible, FixedColumnCount, FixedRowCount)

  GridLayoutGroup() = default;

  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { Change(startCorner_, corner); }
  // Which way the cells fill first.
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis) { Change(startAxis_, axis); }
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { Change(cellSize_, size); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { Change(spacing_, spacing); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { Change(constraint_, constraint); }
  // At least 1.
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count) { Change(constraintCount_, count < 1 ? 1 : count); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);

  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
