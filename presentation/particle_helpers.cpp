#include "presentation/particle_helpers.h"

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"

namespace wx {

void ParticleShapeMeshSetter::Awake() {
  auto* system = GetComponent<engine::ParticleSystem>();
  if (!system) return;
  system->shape.shapeType = engine::ParticleSystemShapeType::Mesh;
  if (auto* filter = GetComponent<engine::MeshFilter>()) system->shape.mesh = filter->mesh;
}

void ParticleStartDelayByHeight::Awake() {
  if (auto* system = GetComponent<engine::ParticleSystem>())
    system->main.startDelay.SetConstant(DelayByHeight.Evaluate(transform()->position().y));
}

void CopyRotationValue::OnEnable() {
  smoothRotation.SetValue(copyLocalValues ? transform()->localEulerAngles() : transform()->eulerAngles());
}

void CopyRotationValue::LateUpdate() {
  if (!target) return;
  smoothRotation.FollowToTargetValue(copyLocalValues ? target->localRotation() : target->rotation());
  const engine::Vector3 copied = smoothRotation.Value();
  const engine::Vector3 own = copyLocalValues ? transform()->localEulerAngles() : transform()->eulerAngles();
  const engine::Vector3 angles{copyX ? copied.x : own.x, copyY ? copied.y : own.y, copyZ ? copied.z : own.z};
  if (copyLocalValues)
    transform()->SetLocalEulerAngles(angles);
  else
    transform()->SetEulerAngles(angles);
}

}  // namespace wx
