#pragma once
// A hint of what consuming the board's selection would do, on an object placed among the board's
// tiles: it finds its board among its parents and, every frame after the frame's updates, places
// itself, sets its switches and raises its scene events. Its looks are bound in the scene. Each
// kind shows for one kind of selection and hides otherwise.
#include <initializer_list>

#include "duel/creature_operation.h"
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/finders/component_getter.h"
#include "framework/numbers/bool_behaviour.h"

namespace wx {

class ElementsBoard;
class SpellElementButton;

class ElementsActionHint : public engine::Behaviour {
 public:
  // Whether the hint is shown.
  engine::Ref<BoolBehaviour> active;
  ComponentGetter<ElementsBoard> boardGetter;

  ElementsBoard* Board();
  bool Active() const { return BoolBehaviour::ToBool(active); }
  void SetActive(bool value) { BoolBehaviour::Set(active, value); }

  void LateUpdate() override { UpdateHint(); }

 protected:
  ElementsActionHint() = default;

  virtual void UpdateHint() = 0;
  // Just below the selected tiles in drawing order (they are drawn last): the smallest sibling
  // index among them, minus one. Nothing without a selection.
  void SetSiblingAfterActiveButtons();

  // Whether the board's operation is one of the given kinds with its first and last selected
  // tiles present.
  static bool SelectionEndsFor(const ElementsBoard* board,
                               std::initializer_list<CreatureOperation::OperationType> types);
  // The point halfway between two tiles.
  static engine::Vector3 Midpoint(const SpellElementButton* a, const SpellElementButton* b);
  // Moves the object under the tile's parent, directly after the tile in sibling order, at the
  // tile's world position and rotation.
  static void PlaceAfter(engine::Transform* placed, const SpellElementButton* tile);
  // The same, keeping the object's own position and rotation.
  static void MoveAfter(engine::Transform* placed, const SpellElementButton* tile);
  // The angle in degrees of the direction from one point to another, about the view axis.
  static float AngleOf(engine::Vector2 direction);
};

}  // namespace wx
