#pragma once
// One tile of an element board: a button that carries an element, shows it on its icon, can be
// selected, and animates its own arrival, moves and departure. The board decides where a tile
// goes and when it leaves; the tile performs the motion: on a move its root takes the new slot
// at once and only its icon travels visibly. It also serves as a plain element display.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ease_type.h"
#include "framework/finders/component_getter.h"
#include "framework/numbers/bool_behaviour.h"
#include "rules/board/element_type.h"
#include "rules/board/element_type_event.h"

namespace engine {
class Button;
}

namespace wx {

class ButtonExtended;
class ElementsBoard;

class SpellElementButton : public engine::Behaviour {
 public:
  using BasicEventHandler = std::function<void(SpellElementButton* button)>;

  // Builds a tile as the scenes hold it: a button with an icon and a hidden tint overlay, and
  // the two flags presentation follows; the builder of a board's tile template.
  static void BuildTemplate(engine::GameObject& root);

  // Raised when the tile destroys itself.
  engine::Event<SpellElementButton*> Destructed;
  // Raised when the selected flag changes.
  engine::Event<SpellElementButton*> ActiveChanged;
  // The icon: what moves and scales during arrivals and moves.
  engine::Ref<engine::RectTransform> iconRectTransform;
  // Coloured while the tile leaves the board.
  engine::Ref<engine::Image> tintImage;
  // The selected flag; made on the tile when the scene gives none.
  engine::Ref<BoolBehaviour> active;
  // Set from the start of an arrival until its scale-in ends.
  engine::Ref<BoolBehaviour> isAppearing;
  // Raised with the element when it changes, and when the tile is enabled.
  ElementTypeEvent onElementTypeChanged;
  wx::ElementType elementType = wx::ElementType::Metal;
  // The board among the tile's parents, kept once found.
  mutable ComponentGetter<ElementsBoard> ownerGetter;
  // Where the icon rests inside the tile; recorded when the tile is enabled.
  engine::Vector3 appearMoveTargetTransformDefaultLocalPos;

  // The engine's button on the tile, and the game's button over it.
  engine::Button* UiButton() const;
  ButtonExtended* Button() const;
  ElementsBoard* Board() const;
  // The tile's slot on its board; -1 without a board or off its slots.
  int Index() const;

  wx::ElementType ElementType() const { return elementType; }
  // An equal element changes nothing.
  void SetElementType(wx::ElementType value);
  bool Active() const { return BoolBehaviour::ToBool(active); }
  // An equal flag changes nothing; otherwise ActiveChanged, then the drawing order follows.
  void SetActive(bool value);
  // The tile's object is active.
  bool Visible() const;
  void SetVisible(bool value);
  bool IsAppearing() const { return BoolBehaviour::ToBool(isAppearing); }
  void SetIsAppearing(bool value);
  // The icon, or the tile itself without one.
  engine::Transform* AppearMoveTargetTransform() const;

  // Arrival at a slot: the icon starts at `startScale` (or, with a delay and the delayed scale-in,
  // at 0, growing to it just before the delay ends), flies in and grows to full size.
  void AppearTo(engine::Vector2 anchoredPosition, float time, float delay, EaseType moveEase, float startScale,
                EaseType scaleEase, bool playDelayedScaleIn, float delayedScaleInTime, EaseType delayedScaleInEaseType);
  // The root takes the slot at once; the icon flies from where it was seen into its place. No
  // tween when the tile already stands there.
  void MoveTo(engine::Vector2 anchoredPosition, float time, float delay, EaseType moveEase);
  // Leaves toward a point of the board, shrinking and taking on the tint, and destroys itself there.
  void DisappearTo(engine::Vector2 anchoredPosition, float time, EaseType moveEase, float endScale, EaseType scaleEase,
                   engine::Color tintColor, EaseType tintEase);
  // Leaves along a bent path toward a scene object (the caster's head), following it while it
  // moves, and destroys itself there; at once without a target.
  void DisappearToTarget(engine::Transform* targetTransform, float time, EaseType moveEase, float endScale,
                         EaseType scaleEase, float curveStrength, engine::Color tintColor, EaseType tintEase);
  // Destroys the tile's object and raises Destructed.
  void Destruct();
  // The icon's image draws with the material; none gives the normal look back. Without an icon
  // image only warns.
  void SetIconMaterial(engine::Material* material);

  // "[{slot}]{element title}".
  std::string ToString() const;

  void OnEnable() override;

 private:
  void TintColorTo(engine::Color color, float time, EaseType ease);
  void OnUpdateTintColor(engine::Color color);
  void OnDisappearStarted();
  void OnAppearCompleted() { SetIsAppearing(false); }
  // Where the root would stand at that anchored position, in its parent's space.
  engine::Vector3 AnchoredPositionToLocalPosition(engine::Vector2 anchoredPosition) const;
  void UpdateSiblingIndexOnActiveChanged();
  engine::Routine DoMoveToTargetByCurve(engine::Ref<engine::Transform> targetTransform, float time, EaseType moveEase,
                                        float curveStrength);
  // The target's position taken to the screen and into the parent rectangle; `fallback` when it
  // cannot be.
  engine::Vector3 CurveEndPoint(const engine::Transform& target, engine::Vector3 fallback) const;
};

}  // namespace wx
