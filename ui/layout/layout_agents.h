#pragma once
// Small components that let scenes change the interface's own components from bound events (mask
// padding, slider direction, layout sizes and paddings, scroll speed and sensitivity), that lay
// out again when a child's scale changes, that give a canvas the camera tagged as the interface's,
// and that set how the interface's graphics test depth.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

// Marks a child's layout for rebuilding whenever its local scale changes (a new child once).
class RebuildLayoutOnChildScale : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> childScales;

  void OnEnable() override { childScales.clear(); }
  void Update() override;
};

// Gives the canvas on its object the camera of the object tagged `uiCameraTag`, looking each
// frame until there is one; then it removes itself.
class FindCanvasUiCamera : public engine::Behaviour {
 public:
  std::string uiCameraTag = "UI Camera";
  engine::SceneEvent<void> onFound;

  void Start() override;

 private:
  engine::Routine Find();
};

// The depth test of the interface's graphics: with the default they draw over 3D objects whatever
// the depth.
class SetUiDepthTestMode : public engine::Behaviour {
 public:
  enum class CompareFunction {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8
  };
  ENGINE_ENUM_NAMES(CompareFunction, "CompareFunction", Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual,
                    GreaterEqual, Always)
  // The material property the interface's shader reads its depth test from.
  static constexpr std::string_view kDepthTestProperty = "_UiZTestMode";

  CompareFunction zTestMode = CompareFunction::Always;
  bool includeChildren = true;
  bool autoDestroy = true;

  void OnEnable() override;
};

class RectMask2DAgent : public engine::Behaviour {
 public:
  engine::Ref<engine::RectMask2D> rectMask2d;

  void SetPaddingLeft(float value) { SetSide(0, value); }
  void SetPaddingRight(float value) { SetSide(2, value); }
  void SetPaddingTop(float value) { SetSide(3, value); }
  void SetPaddingBottom(float value) { SetSide(1, value); }
  // A fraction (0.5 is half) of the mask's width for left and right, of its height for top and
  // bottom.
  void SetPaddingLeftByWidthPercentage(float percentage) { SetSideByShare(0, percentage); }
  void SetPaddingRightByWidthPercentage(float percentage) { SetSideByShare(2, percentage); }
  void SetPaddingTopByHeightPercentage(float percentage) { SetSideByShare(3, percentage); }
  void SetPaddingBottomByHeightPercentage(float percentage) { SetSideByShare(1, percentage); }

 private:
  // Sides as the padding holds them: 0 left, 1 bottom, 2 right, 3 top.
  void SetSide(int side, float value);
  void SetSideByShare(int side, float share);
};

// Sets the direction of the slider on its object.
class SetSliderDirection : public engine::Behaviour {
 public:
  void SetDirectionLeftToRight();
  void SetDirectionRightToLeft();
  void SetDirectionTopToBottom();
  void SetDirectionBottomToTop();
};

class LayoutElementsAgent : public engine::Behaviour {
 public:
  enum class GetMethod { ChildrenEachGetComponent = 0, GetComponentsInChildren = 1 };
  ENGINE_ENUM_NAMES(GetMethod, "LayoutElementsAgent.GetMethod", ChildrenEachGetComponent, GetComponentsInChildren)

  // None: its own object.
  engine::Ref<engine::Transform> root;
  GetMethod getMethod = GetMethod::ChildrenEachGetComponent;
  std::vector<engine::Ref<engine::LayoutElement>> layoutElements;

  engine::Transform* Root() const { return root ? root.get() : transform(); }
  // Built on first use, then kept: elements added later are not picked up.
  const std::vector<engine::Ref<engine::LayoutElement>>& LayoutElements();

  void SetMinWidth(float value);
  void SetMinWidth(int value) { SetMinWidth(static_cast<float>(value)); }
  void SetMinHeight(float value);
  void SetMinHeight(int value) { SetMinHeight(static_cast<float>(value)); }
  void SetPreferredWidth(float value);
  void SetPreferredWidth(int value) { SetPreferredWidth(static_cast<float>(value)); }
  void SetPreferredHeight(float value);
  void SetPreferredHeight(int value) { SetPreferredHeight(static_cast<float>(value)); }

 private:
  template <class Set>
  void ForEach(Set set);
  bool built_ = false;
};

class LayoutGroupAgent : public AgentBehaviour<engine::LayoutGroup> {
 public:
  // The engine's text anchor: 0 upper left to 8 lower right (others are ignored).
  void SetChildAlignment(int textAnchorValue);
  void SetPaddingLeft(int value);
  void SetPaddingRight(int value);
  void SetPaddingTop(int value);
  void SetPaddingBottom(int value);
  void SetPaddingLeftRight(int value);
  void SetPaddingTopBottom(int value);
  // Grid groups only.
  void SetGridSpacingX(float value);
  void SetGridSpacingY(float value);
  // When first set up: the layout group on its own object.
  void Reset();

 private:
  template <class Change>
  void ChangePadding(Change change);
};

class ScrollRectAgent : public AgentBehaviour<engine::ScrollRect> {
 public:
  bool logInfo = false;

  engine::Vector2 Speed() const { return speed_; }
  void SetSpeed(engine::Vector2 speed) { speed_ = speed; }
  float SpeedHorizontal() const { return speed_.x; }
  void SetSpeedHorizontal(float speed) { speed_.x = speed; }
  float SpeedVertical() const { return speed_.y; }
  void SetSpeedVertical(float speed) { speed_.y = speed; }
  void SetScrollSensitivity(float scrollSensitivity);

  void OnEnable() override;
  // Moves the content by the speed, in unscaled time.
  void Update() override;
  // When first set up: the scroll view on its object, else below it, else above it.
  void Reset();

 private:
  engine::Vector2 speed_;
};

}  // namespace wx
