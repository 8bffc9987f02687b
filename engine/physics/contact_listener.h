#pragma once
// What a component hears of the contacts of its object's colliders (and, on a body's object, of
// the colliders of the body): a behaviour derives from ContactListener beside Behaviour and
// overrides what it wants. The reports of a physics step come after the step, before the
// routines that wait for its end; a disabled behaviour, or one on an inactive object, hears
// nothing.
#include "engine/physics/physics_types.h"

namespace engine {

class ContactListener {
 public:
  // Two colliders began, went on or ended touching (or, on exit, stopped being near enough).
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // A trigger and another collider began, went on or ended overlapping; `other` is the collider
  // on the far side (the trigger, for the object that entered it).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

 protected:
  ContactListener() = default;
  ContactListener(const ContactListener&) = default;
  ContactListener& operator=(const ContactListener&) = default;
  ~ContactListener() = default;
};

}  // namespace engine
