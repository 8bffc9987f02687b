#pragma once
// Transitions that move, turn, scale or resize their own object with the progress: each sets its
// property to Out + (In - Out) x progress, following an easing curve that overshoots. The moves
// and turns go through the object's rigid body when it has one.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object.h"
#include "transitions/transition_widget.h"
#include "transitions/value_transition_manager.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace wx {

// --- Managers ------------------------------------------------------------------------------------

class MoveTransitionManager : public ValueTransitionManager {
 public:
  engine::Vector3 posIn{1, 1, 1};
  engine::Vector3 posOut{0, 0, 0};
  // The positions are in the parent's space (a world position without a parent).
  bool isLocal = true;

  engine::Vector3 PositionIn() const { return posIn; }
  void SetPositionIn(engine::Vector3 position) { posIn = position; }
  // Where the out end is; a subclass may move it.
  virtual engine::Vector3 PositionOut() const { return posOut; }
  void SetPositionOut(engine::Vector3 position) { posOut = position; }

  void SetAsInState() override;
  void SetAsOutState() override;
  // Authoring reset: both ends at the current local position.
  void Reset();

 protected:
  void OnProgressValueUpdated(float progress) override;
};

class RectMoveTransitionManager : public ValueTransitionManager {
 public:
  engine::Vector2 anchorPosIn{0, 0};
  engine::Vector2 anchorPosOut{0, 0};

 protected:
  // Nothing on an object without a UI rectangle.
  void OnProgressValueUpdated(float progress) override;
};

class RotateTransitionManager : public ValueTransitionManager {
 public:
  // Degrees, not wrapped: by default a full turn about z, from 360 to 0.
  engine::Vector3 inEulerAngles{0, 0, 0};
  engine::Vector3 outEulerAngles{0, 0, 360};

 protected:
  void OnProgressValueUpdated(float progress) override;
};

class ScaleTransitionManager : public ValueTransitionManager {
 public:
  engine::Vector3 scaleIn{1, 1, 1};
  engine::Vector3 scaleOut{0, 0, 0};

  std::vector<engine::Ref<engine::Object>> GetTransitionModifiedObjects() override;
  void SetAsInState() override;
  void SetAsOutState() override;
  // Authoring reset: the In scale is the current one.
  void Reset();

 protected:
  void OnProgressValueUpdated(float progress) override;
};

// --- Widgets -------------------------------------------------------------------------------------

class MoveTransitionWidget : public TransitionWidget {
 public:
  engine::Vector3 posIn{1, 1, 1};
  engine::Vector3 posOut{0, 0, 0};
  bool isLocal = true;

  engine::Vector3 PosIn() const { return posIn; }
  void SetPosIn(engine::Vector3 position);
  engine::Vector3 PosOut() const { return posOut; }
  void SetPosOut(engine::Vector3 position);
  void SetPosInX(float x);
  void SetPosInY(float y);
  void SetPosInZ(float z);
  void SetPosOutX(float x);
  void SetPosOutY(float y);
  void SetPosOutZ(float z);

  void UpdateTransitionProgress(float progress) override;
  // Stores the local position.
  void SaveStateProperties(bool isIn) override;
  void Reset();

 private:
  void SetComponent(engine::Vector3& end, int axis, float value);
};

class RectMoveTransitionWidget : public TransitionWidget {
 public:
  // Also move the anchors.
  bool transitAnchorsEnabled = false;
  engine::Vector2 anchorPosIn{0, 0};
  engine::Vector2 anchorMinIn{0, 0};
  engine::Vector2 anchorMaxIn{0, 0};
  engine::Vector2 anchorPosOut{0, 0};
  engine::Vector2 anchorMinOut{0, 0};
  engine::Vector2 anchorMaxOut{0, 0};
  // Once fully in, leave towards the alternative out ends; once fully out, back to the normal.
  bool alternativeOutEnabled = false;
  engine::Vector2 alternativeAnchorPosOut{0, 0};
  engine::Vector2 alternativeAnchorMinOut{0, 0};
  engine::Vector2 alternativeAnchorMaxOut{0, 0};
  bool isUsingAlternativeOut = false;

  void SetAnchorPosIn(engine::Vector2 position);
  void SetAnchorPosOut(engine::Vector2 position);
  // That component of both ends.
  void SetAnchorPosInOutX(float x);
  void SetAnchorPosInOutY(float y);

  void UpdateTransitionProgress(float progress) override;
  // Into the In or the normal Out ends.
  void SaveStateProperties(bool isIn) override;
};

class RectSizeTransitionWidget : public TransitionWidget {
 public:
  engine::Vector2 sizeDeltaIn{0, 0};
  engine::Vector2 sizeDeltaOut{0, 0};

  void SetSizeDeltaIn(engine::Vector2 size);
  void SetSizeDeltaOut(engine::Vector2 size);

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;
  void Reset();
};

class RotateTransitionWidget : public TransitionWidget {
 public:
  engine::Vector3 inEulerAngles{0, 0, 0};
  engine::Vector3 outEulerAngles{0, 0, 360};

  void SetInEulerAngles(engine::Vector3 angles);
  void SetOutEulerAngles(engine::Vector3 angles);

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;
  void Reset();
};

class ScaleTransitionWidget : public TransitionWidget {
 public:
  engine::Vector3 scaleIn{1, 1, 1};
  engine::Vector3 scaleOut{0, 0, 0};

  // These only store: the look changes at the next update.
  engine::Vector3 ScaleIn() const { return scaleIn; }
  void SetScaleIn(engine::Vector3 scale) { scaleIn = scale; }
  engine::Vector3 ScaleOut() const { return scaleOut; }
  void SetScaleOut(engine::Vector3 scale) { scaleOut = scale; }

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;
  void Reset();
};

}  // namespace wx
