#pragma once
// What the typed transitions share: the progress clamped for properties that must not overshoot,
// the rule by which a new In or Out value counts as changed, and the ways a moved or turned
// object takes its pose (through its rigid body when it has one).
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace wx {

class ColorDisplayer;

namespace transition_values {

inline float Clamp01(float p) { return p < 0 ? 0.f : (p > 1 ? 1.f : p); }

// A value is a change when its squared distance from the old one is at least 1e-10.
inline constexpr float kChangeThreshold = 1e-10f;
inline bool Differs(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude() >= kChangeThreshold; }
inline bool Differs(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude() >= kChangeThreshold; }
inline bool Differs(engine::Color a, engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al >= kChangeThreshold;
}
// Stores the value when it is a change; whether it was.
template <class V>
bool Store(V& field, const V& value) {
  if (!Differs(field, value)) return false;
  field = value;
  return true;
}

// The position out + (in - out) x p: in the parent's space when `isLocal` and there is a parent,
// else a world position; a rigid body on the object is moved there, else the object.
void MoveTo(engine::Component& self, engine::Vector3 position, bool isLocal);
// Local Euler angles, without wrapping; a rigid body on the object is turned to the same world
// rotation.
void TurnTo(engine::Component& self, engine::Vector3 eulerAngles);
// The colour displayer on the object, or a generic one added to it.
ColorDisplayer* ColorDisplayerOf(engine::Component& self);

}  // namespace transition_values
}  // namespace wx
