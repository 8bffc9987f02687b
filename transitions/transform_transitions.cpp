/*
 * Turns a progress into positions, rotations, scales and rect sizes on the component's own object.
 * Managers receive it in OnProgressValueUpdated and widgets in UpdateTransitionProgress; both
 * blend from an out end at 0 to an in end at 1 and write the result. The ends are changed by
 * setters or taken from the object's present pose, and the widget setters here re-apply the last
 * progress so that a changed end shows without a new update. The rect versions leave an object
 * without a RectTransform alone.
 */
#include "transitions/transform_transitions.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "transitions/transition_values.h"

namespace wx {

namespace {

using engine::Vector2;
using engine::Vector3;

Vector3 Between(Vector3 out, Vector3 in, float p) { return out + (in - out) * p; }
Vector2 Between(Vector2 out, Vector2 in, float p) { return out + (in - out) * p; }

engine::RectTransform* RectOf(engine::Component& self) {
  // Null on an object with a plain transform, so each caller has to check before using it.
  return dynamic_cast<engine::RectTransform*>(self.transform());
}

}  // namespace

// --- Managers ------------------------------------------------------------------------------------

void MoveTransitionManager::OnProgressValueUpdated(float progress) {
  // The out end comes from PositionOut() and is not read from posOut here. isLocal chooses between
  // the parent's space and the world.
  transition_values::MoveTo(*this, Between(PositionOut(), posIn, progress), isLocal);
}

void MoveTransitionManager::SetAsInState() { posIn = transform()->localPosition(); }

void MoveTransitionManager::SetAsOutState() { posOut = transform()->localPosition(); }

// Both ends become the present position, so the move stands still until one of them is changed.
void MoveTransitionManager::Reset() { posIn = posOut = transform()->localPosition(); }

void RectMoveTransitionManager::OnProgressValueUpdated(float progress) {
  if (engine::RectTransform* rect = RectOf(*this))
    rect->SetAnchoredPosition(Between(anchorPosOut, anchorPosIn, progress));
}

void RotateTransitionManager::OnProgressValueUpdated(float progress) {
  // Blending axis by axis keeps the direction and number of turns: from 360 to 0, progress 0.25
  // gives 270, where a shortest-way blend would stand still.
  transition_values::TurnTo(*this, Between(outEulerAngles, inEulerAngles, progress));
}

void ScaleTransitionManager::OnProgressValueUpdated(float progress) {
  transform()->SetLocalScale(Between(scaleOut, scaleIn, progress));
}

std::vector<engine::Ref<engine::Object>> ScaleTransitionManager::GetTransitionModifiedObjects() {
  // The transform takes the blended scale; the manager holds the ends that SetAsInState and
  // SetAsOutState write.
  return {engine::Ref<engine::Object>(transform()), engine::Ref<engine::Object>(this)};
}

void ScaleTransitionManager::SetAsInState() { scaleIn = transform()->localScale(); }

void ScaleTransitionManager::SetAsOutState() { scaleOut = transform()->localScale(); }

void ScaleTransitionManager::Reset() { scaleIn = transform()->localScale(); }

// --- Widgets -------------------------------------------------------------------------------------

void MoveTransitionWidget::SetPosIn(Vector3 position) {
  // The transform is touched only if Store returns true, and then at the last progress.
  if (transition_values::Store(posIn, position)) UpdateTransitionByLastProgress();
}

void MoveTransitionWidget::SetPosOut(Vector3 position) {
  if (transition_values::Store(posOut, position)) UpdateTransitionByLastProgress();
}

void MoveTransitionWidget::SetComponent(Vector3& end, int axis, float value) {
  // `end` refers to posIn or posOut itself, so writing through `component` changes the field. Axis
  // 0 is x, 1 is y and anything else is z.
  float& component = axis == 0 ? end.x : (axis == 1 ? end.y : end.z);
  if (component == value) return;
  component = value;
  UpdateTransitionByLastProgress();
}

void MoveTransitionWidget::SetPosInX(float x) { SetComponent(posIn, 0, x); }
void MoveTransitionWidget::SetPosInY(float y) { SetComponent(posIn, 1, y); }
void MoveTransitionWidget::SetPosInZ(float z) { SetComponent(posIn, 2, z); }
void MoveTransitionWidget::SetPosOutX(float x) { SetComponent(posOut, 0, x); }
void MoveTransitionWidget::SetPosOutY(float y) { SetComponent(posOut, 1, y); }
void MoveTransitionWidget::SetPosOutZ(float z) { SetComponent(posOut, 2, z); }

void MoveTransitionWidget::UpdateTransitionProgress(float progress) {
  transition_values::MoveTo(*this, Between(posOut, posIn, progress), isLocal);
}

// Writes just the end that isIn selects; the transform itself is only read.
void MoveTransitionWidget::SaveStateProperties(bool isIn) { (isIn ? posIn : posOut) = transform()->localPosition(); }

void MoveTransitionWidget::Reset() { posIn = posOut = transform()->localPosition(); }

void RectMoveTransitionWidget::SetAnchorPosIn(Vector2 position) {
  if (transition_values::Store(anchorPosIn, position)) UpdateTransitionByLastProgress();
}

void RectMoveTransitionWidget::SetAnchorPosOut(Vector2 position) {
  if (transition_values::Store(anchorPosOut, position)) UpdateTransitionByLastProgress();
}

void RectMoveTransitionWidget::SetAnchorPosInOutX(float x) {
  // Both ends must already match before returning; if only one does, the other still has to be
  // written. Afterwards x is the same at both ends and no longer changes between them.
  if (anchorPosIn.x == x && anchorPosOut.x == x) return;
  anchorPosIn.x = anchorPosOut.x = x;
  UpdateTransitionByLastProgress();
}

void RectMoveTransitionWidget::SetAnchorPosInOutY(float y) {
  if (anchorPosIn.y == y && anchorPosOut.y == y) return;
  anchorPosIn.y = anchorPosOut.y = y;
  UpdateTransitionByLastProgress();
}

void RectMoveTransitionWidget::UpdateTransitionProgress(float progress) {
  engine::RectTransform* rect = RectOf(*this);
  if (!rect) return;
  // Taken before the flag changes below, so the update that reaches 0 still ends on the side the
  // rect was leaving to.
  const bool alternative = alternativeOutEnabled && isUsingAlternativeOut;
  if (transitAnchorsEnabled) {
    rect->SetAnchorMin(Between(alternative ? alternativeAnchorMinOut : anchorMinOut, anchorMinIn, progress));
    rect->SetAnchorMax(Between(alternative ? alternativeAnchorMaxOut : anchorMaxOut, anchorMaxIn, progress));
  }
  rect->SetAnchoredPosition(Between(alternative ? alternativeAnchorPosOut : anchorPosOut, anchorPosIn, progress));
  if (alternativeOutEnabled) {
    // The flag changes only at the ends and is kept in between. With out -100, in 0 and
    // alternative 100, progress 0.5 gives -50 on the way in, but 50 once 1 has been reached. At
    // exactly 1 both sides yield the in position, so the switch is not seen there.
    if (progress >= 1) isUsingAlternativeOut = true;
    if (progress <= 0) isUsingAlternativeOut = false;
  }
}

void RectMoveTransitionWidget::SaveStateProperties(bool isIn) {
  engine::RectTransform* rect = RectOf(*this);
  if (!rect) return;
  (isIn ? anchorPosIn : anchorPosOut) = rect->anchoredPosition();
  // Anchors that take no part in the transition keep their stored ends.
  if (!transitAnchorsEnabled) return;
  (isIn ? anchorMinIn : anchorMinOut) = rect->anchorMin();
  (isIn ? anchorMaxIn : anchorMaxOut) = rect->anchorMax();
}

void RectSizeTransitionWidget::SetSizeDeltaIn(Vector2 size) {
  if (transition_values::Store(sizeDeltaIn, size)) UpdateTransitionByLastProgress();
}

void RectSizeTransitionWidget::SetSizeDeltaOut(Vector2 size) {
  if (transition_values::Store(sizeDeltaOut, size)) UpdateTransitionByLastProgress();
}

void RectSizeTransitionWidget::UpdateTransitionProgress(float progress) {
  if (engine::RectTransform* rect = RectOf(*this)) rect->SetSizeDelta(Between(sizeDeltaOut, sizeDeltaIn, progress));
}

void RectSizeTransitionWidget::SaveStateProperties(bool isIn) {
  if (engine::RectTransform* rect = RectOf(*this)) (isIn ? sizeDeltaIn : sizeDeltaOut) = rect->sizeDelta();
}

void RectSizeTransitionWidget::Reset() {
  // Without a RectTransform there is no size to read, and both ends keep their values.
  if (engine::RectTransform* rect = RectOf(*this)) sizeDeltaIn = sizeDeltaOut = rect->sizeDelta();
}

void RotateTransitionWidget::SetInEulerAngles(Vector3 angles) {
  if (transition_values::Store(inEulerAngles, angles)) UpdateTransitionByLastProgress();
}

void RotateTransitionWidget::SetOutEulerAngles(Vector3 angles) {
  if (transition_values::Store(outEulerAngles, angles)) UpdateTransitionByLastProgress();
}

void RotateTransitionWidget::UpdateTransitionProgress(float progress) {
  transition_values::TurnTo(*this, Between(outEulerAngles, inEulerAngles, progress));
}

void RotateTransitionWidget::SaveStateProperties(bool isIn) {
  (isIn ? inEulerAngles : outEulerAngles) = transform()->localEulerAngles();
}

void RotateTransitionWidget::Reset() { inEulerAngles = outEulerAngles = transform()->localEulerAngles(); }

void ScaleTransitionWidget::UpdateTransitionProgress(float progress) {
  // The overshoot passes through: from 0 to 1 on easeOutBack the scale reaches about 1.1 before it
  // settles.
  transform()->SetLocalScale(Between(scaleOut, scaleIn, progress));
}

void ScaleTransitionWidget::SaveStateProperties(bool isIn) { (isIn ? scaleIn : scaleOut) = transform()->localScale(); }

// Only the in end is taken over. scaleOut stays, unlike in the Reset of the move, size and rotate
// widgets, which sets both ends, so the object still scales between scaleOut and its present size.
void ScaleTransitionWidget::Reset() { scaleIn = transform()->localScale(); }

}  // namespace wx
