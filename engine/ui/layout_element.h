#pragma once
// The layout system of the user interface. Layout elements tell the sizes they ask for along each
// axis: a minimum, a preferred size (never below the minimum) and a flexible share of what space
// is left (0: none). Layout controllers (the layout groups and the fitters) size and place
// rectangles from those sizes. A layout rebuild runs over a whole layout root (the topmost of a
// chain of objects whose parents have layout groups): first every element's sizes, the children
// before their parents, then every controller, the parents before their children; first along
// the width, then along the height.
#include <vector>

#include "engine/component.h"

namespace engine {

class GameObject;
class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // Negative: this element does not tell that size.
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  // Among the elements on one object, those of the highest priority that tell a size win.
  virtual int layoutPriority() const = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle (a fitter): it runs before the controllers of its children.
class ILayoutSelfController : public ILayoutController {};

// Sizes set by hand on an object, over what its other elements tell; it may also take its object
// out of its parent's layout.
class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  LayoutElement() = default;

  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);
  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float value) { Change(minWidth_, value); }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float value) { Change(minHeight_, value); }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float value) { Change(preferredWidth_, value); }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float value) { Change(preferredHeight_, value); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { Change(flexibleWidth_, value); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float value) { Change(flexibleHeight_, value); }
  int layoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int priority);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Change(float& field, float value);

  bool ignoreLayout_ = false;
  float minWidth_ = -1;
  float minHeight_ = -1;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
  float flexibleWidth_ = -1;
  float flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

struct LayoutUtility {
  // The sizes the enabled elements on the rectangle's object tell along an axis (0 width, 1
  // height); 0 where none tells one. The preferred size is at least the minimum.
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  // Whether the object takes part in its parent's layout: active, with a rectangle, and not
  // taken out by an enabled layout element.
  static bool TakesPartInLayout(const Transform* child);
};

struct LayoutRebuilder {
  // Lays out the layout root that holds the rectangle, now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The layout root that holds the rectangle is laid out again at the end of this frame's late
  // update (at once when asked for by what has to read the layout, such as a scroll view).
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Lays out the layout root that holds the rectangle when something marked it.
  static void RebuildIfMarked(RectTransform* rect);
  // The layout root that holds the rectangle (itself when its parent has no layout group).
  static RectTransform* LayoutRoot(RectTransform* rect);
};

// Sets the rectangle's size along an axis, keeping its anchors.
void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size);

}  // namespace engine
