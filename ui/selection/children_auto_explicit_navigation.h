#pragma once
// Chains the selectables on its object and below it with explicit navigation, in hierarchy
// order: when enabled, and again whenever the chain or the settings change (a frame that finds
// them as they were writes nothing). Each one leads to the previous and the next along the
// direction (round from the ends with wrapAround), the other two directions lead nowhere, and
// each override that is set replaces its direction on every one. With resetToAutoOnDisable,
// disabling gives them automatic navigation back.
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

namespace wx {

class ChildrenAutoExplicitNavigation : public engine::Behaviour {
 public:
  enum class Direction { Vertical = 0, ReversedVertical = 1, Horizontal = 2, ReversedHorizontal = 3 };
  ENGINE_ENUM_NAMES(Direction, "ChildrenAutoExplicitNavigation.Direction", Vertical, ReversedVertical, Horizontal,
                    ReversedHorizontal)

  Direction direction = Direction::Vertical;
  bool wrapAround = false;
  bool resetToAutoOnDisable = false;
  engine::Ref<engine::Selectable> overrideUp;
  engine::Ref<engine::Selectable> overrideDown;
  engine::Ref<engine::Selectable> overrideRight;
  engine::Ref<engine::Selectable> overrideLeft;

  // The selectable itself when given one, else the selectable on the object; none for none.
  void SetOverrideUp(engine::Component* target) { overrideUp = SelectableOf(target); }
  void SetOverrideUp(engine::GameObject* target) { overrideUp = SelectableOf(target); }
  void SetOverrideDown(engine::Component* target) { overrideDown = SelectableOf(target); }
  void SetOverrideDown(engine::GameObject* target) { overrideDown = SelectableOf(target); }
  void SetOverrideLeft(engine::Component* target) { overrideLeft = SelectableOf(target); }
  void SetOverrideLeft(engine::GameObject* target) { overrideLeft = SelectableOf(target); }
  void SetOverrideRight(engine::Component* target) { overrideRight = SelectableOf(target); }
  void SetOverrideRight(engine::GameObject* target) { overrideRight = SelectableOf(target); }

  void OnEnable() override { Rebuild(true); }
  void Update() override { Rebuild(false); }
  void OnDisable() override;

 private:
  // What a chain was built from.
  struct Built {
    std::vector<engine::Ref<engine::Selectable>> chain;
    Direction direction = Direction::Vertical;
    bool wrapAround = false;
    engine::Ref<engine::Selectable> up, down, right, left;
    bool operator==(const Built&) const = default;
  };

  static engine::Selectable* SelectableOf(engine::Component* target);
  static engine::Selectable* SelectableOf(engine::GameObject* target);
  // Writes the chain when forced or when it differs from the one last written.
  void Rebuild(bool force);

  Built built_;
  // Work list, reused every frame.
  Built current_;
};

}  // namespace wx
