#pragma once
// A user-interface control that the event system can select and navigate between. It looks
// normal, highlighted (a pointer is over it), pressed (a pointer is down on it), selected or
// disabled (not interactable).
//
// Navigation moves the selection from a selectable to a neighbour: automatic navigation takes
// the nearest interactable selectable ahead in the direction, by the centres of their
// rectangles (those in the selectable's lane, within its breadth across the direction, before
// any aside; then the nearest and most straight ahead), horizontal and vertical navigation do
// the same on one axis only, explicit navigation goes to the given neighbours, and none goes
// nowhere.
//
// How it shows its state is described by its transition kind with the colours, sprites or
// animation trigger names of each state; front ends read them (nothing is tinted here).
#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class EventSystem;
class RectTransform;
class Selectable;

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  ENGINE_ENUM_NAMES(Mode, "Navigation.Mode", None, Horizontal, Vertical, Automatic, Explicit)

  Mode mode = Mode::Automatic;
  // Part of the record that navigation builders write; the engine's navigation does not wrap.
  bool wrapAround = false;
  // Explicit mode's neighbours (none: nothing that way).
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

// The tint of each state (multiplied into the target graphic's colour).
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
};

// The sprite each state swaps in (none: the graphic's own sprite).
struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
};

// The trigger each state sets on the animator of the selectable's object.
struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  ENGINE_ENUM_NAMES(SelectionState, "Selectable.SelectionState", Normal, Highlighted, Pressed, Selected, Disabled)
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  ENGINE_ENUM_NAMES(Transition, "Selectable.Transition", None, ColorTint, SpriteSwap, Animation)

  Selectable() = default;
  // A copy starts without pointers on it.
  Selectable(const Selectable& other);

  bool interactable() const { return interactable_; }
  // Turning interaction off while selected clears the selection.
  void SetInteractable(bool interactable);
  // Whether it takes input now: its own flag, and the canvas groups on its object and above.
  virtual bool IsInteractable() const;
  const Navigation& navigation() const { return navigation_; }
  void SetNavigation(Navigation navigation) { navigation_ = std::move(navigation); }

  Transition transition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(SpriteState state) { spriteState_ = std::move(state); }
  const AnimationTriggers& animationTriggers() const { return animationTriggers_; }
  void SetAnimationTriggers(AnimationTriggers triggers) { animationTriggers_ = std::move(triggers); }

  SelectionState currentSelectionState() const;
  bool IsSelected() const;
  // Makes it the current selection (nothing without an event system, or while the event system
  // is already changing the selection).
  void Select();

  // The neighbour that navigation in the direction reaches, or none.
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  // The closest selectable ahead in a world direction that navigation may reach, or none.
  Selectable* FindSelectable(Vector3 direction) const;

  RectTransform* rectTransform() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  void OnDisable() override;

 protected:
  // May navigation stop here: active, enabled, interactable and navigable.
  bool IsNavigationTarget() const;
  EventSystem* eventSystem() const;

 private:
  void Navigate(AxisEventData& eventData, Selectable* target);
  // The explicit neighbour, or the one found along an axis the mode allows.
  Selectable* Neighbour(const Ref<Selectable>& explicitNeighbour, Navigation::Mode axis, Vector3 localDirection) const;
  // The rectangle's centre in world space, and the point where a ray from the centre in a world
  // direction leaves the rectangle.
  Vector3 WorldCenter() const;
  Vector3 WorldEdgePoint(Vector3 direction) const;
  // How far the rectangle reaches to either side of the line through its centre in a direction.
  float LaneHalfWidth(Vector3 direction) const;

  bool interactable_ = true;
  Navigation navigation_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  AnimationTriggers animationTriggers_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
