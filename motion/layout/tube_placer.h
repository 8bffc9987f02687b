#pragma once
// Building pipes, tunnels and similar chains out of ready-made segments while a scene is edited.
// Each segment is a child carrying a TubePart, which knows where it ends and how the next segment
// is turned there; the TubePlacer on the parent snaps every active segment onto the end of the one
// before it. PositionByTube keeps another object at the tube's last active segment. None of it
// works in the running game.
#include <vector>

#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class TubePart : public engine::Behaviour {
 public:
  // Local to the part.
  engine::Vector3 endPosition = engine::Vector3::zero;
  // Euler degrees: the next segment's turn relative to this one.
  engine::Vector3 endRotation = engine::Vector3::zero;

  engine::Vector3 EndWorldPosition() const;
  engine::Quaternion EndWorldRotation() const;
};

class TubePlacer : public engine::Behaviour {
 public:
  struct PartSetting {
    std::vector<engine::Ref<TubePart>> templates;
    // The first template, or none.
    TubePart* DefaultTemplate() const { return templates.empty() ? nullptr : templates.front().get(); }
  };

  // The start of the first segment, in the placer's local space.
  engine::Vector3 origin = engine::Vector3::zero;
  // The templates the editor's tools add segments from.
  PartSetting head, tail, straight;
  std::vector<PartSetting> bendRight, bendLeft, bendUp, bendDown;
  float buttonSize = 2;
  float bendArrowOffset = 2;

  // The active segments, each at the end of the one before it.
  virtual void UpdatePartsPlacement();
  // The direct children that carry a TubePart and whose own active flag is on, in sibling order.
  std::vector<TubePart*> ActiveParts() const;

  void Update() override;
};

class PositionByTube : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<TubePlacer> tube;
  bool rotateByTube = true;

  void OnEnable() override;
  void Update() override;

 private:
  void Place();
};

}  // namespace wx
