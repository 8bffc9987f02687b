#include "engine/physics/rigidbody.h"

#include "engine/transform.h"

namespace engine {

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(Vector3 position) { transform()->SetPosition(position); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

}  // namespace engine
