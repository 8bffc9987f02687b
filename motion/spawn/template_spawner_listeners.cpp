/*
 * Reacts to each instance a spawner announces by pushing it, passing on speed or sending it a
 * message. The base class subscribes on enable and unsubscribes on disable, forwarding the event
 * to the virtual OnSpawned that each listener implements. The cone variant replaces only the
 * direction and reuses the push of its base.
 */
#include "motion/spawn/template_spawner_listeners.h"

#include <any>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "framework/extensions/transform_extension_methods.h"
#include "motion/physics/speedometer.h"

namespace wx {

using engine::Quaternion;
using engine::Vector3;

void TemplateSpawnerListener::OnEnable() {
  if (!templateSpawner) return;
  // Remembering the spawner actually subscribed to lets OnDisable remove the handler from the
  // right one, even if templateSpawner was reassigned in between.
  subscribed_ = templateSpawner;
  subscribed_->Spawned.Add(this, &TemplateSpawnerListener::Spawned);
}

void TemplateSpawnerListener::OnDisable() {
  if (subscribed_) subscribed_->Spawned.Remove(this, &TemplateSpawnerListener::Spawned);
  subscribed_ = nullptr;
}

// ---- Force ------------------------------------------------------------------------------------

Vector3 TemplateSpawnerForce::GetForceDirection(engine::Rigidbody* /*instanceBody*/) { return transform()->forward(); }

void TemplateSpawnerForce::OnSpawned(TemplateSpawner* /*spawner*/, engine::GameObject* instance) {
  if (!instance) return;
  auto* body = instance->GetComponentInChildren<engine::Rigidbody>(false);
  if (!body) return;
  // The virtual call is where the cone variant supplies its own direction; the strength is drawn
  // separately.
  const Vector3 direction = GetForceDirection(body);
  body->AddForce(direction * forceRange.RandomValue(), forceMode);
}

Vector3 TemplateSpawnerForceCone::GetForceDirection(engine::Rigidbody* /*instanceBody*/) {
  const float pitch = pitchRange.RandomValue();
  const float yaw = yawRange.RandomValue();
  return GetConeDirection(pitch, yaw);
}

Vector3 TemplateSpawnerForceCone::GetConeDirection(float pitchAngle, float yawAngle) const {
  // Pitch is applied first, then the tilted vector is spun about forward, so yaw never changes the
  // angle to the axis. With pitch 25 the local z stays cos 25°, about 0.91, for every yaw; with
  // pitch 0 yaw has no effect.
  const Vector3 tilted = Quaternion::AngleAxis(pitchAngle, Vector3::right) * Vector3::forward;
  const Vector3 local = Quaternion::AngleAxis(yawAngle, Vector3::forward) * tilted;
  return transform()->TransformDirection(local);
}

// ---- Inherited speed ------------------------------------------------------------------------------

void TemplateSpawnerInheritSpeed::OnSpawned(TemplateSpawner* /*spawner*/, engine::GameObject* instance) {
  if (!instance) return;
  for (engine::Rigidbody* body : instance->GetComponentsInChildren<engine::Rigidbody>(false)) {
    // Kinematic bodies don't respond to forces.
    if (body->isKinematic()) continue;
    const auto* speedometer = GetComponent<Speedometer>();
    if (!speedometer || multiplier == 0) continue;
    // VelocityChange ignores mass, so heavy and light bodies gain the same speed: a velocity of 4
    // with multiplier 0.5 adds 2.
    body->AddForce(speedometer->Velocity() * multiplier, engine::ForceMode::VelocityChange);
  }
}

// ---- Messages -------------------------------------------------------------------------------------

void TemplateSpawnerMessageSender::OnSpawned(TemplateSpawner* /*spawner*/, engine::GameObject* instance) {
  if (!instance) return;
  engine::Transform* receiver = instance->transform();
  // An empty path leaves the instance itself as receiver.
  if (!childPath.empty()) receiver = TransformExtensionMethods::FindChildByPath(receiver, childPath);
  std::any value;
  engine::FormatArg shown;
  // Each case fills both the payload and its printable form from the same field. The std::any
  // holds that field's exact type, such as int or std::string, or a raw pointer for the two
  // references.
  switch (valueType) {
    case MessageValueType::Float:
      value = valueFloat;
      shown = valueFloat;
      break;
    case MessageValueType::Bool:
      value = valueBool;
      shown = valueBool;
      break;
    case MessageValueType::String:
      value = valueString;
      shown = valueString;
      break;
    case MessageValueType::Transform:
      value = valueTransform.get();
      shown = valueTransform.get();
      break;
    case MessageValueType::Object:
      value = valueObject.get();
      shown = valueObject.get();
      break;
    case MessageValueType::Int:
    default:
      value = valueInt;
      shown = valueInt;
      break;
  }
  if (receiver) {
    receiver->gameObject()->SendMessage(methodName, value);
  } else {
    std::string path;
    // Joins the names for the warning: "Body" and "Hand" become "Body/Hand".
    for (const std::string& name : childPath) path += (path.empty() ? "" : "/") + name;
    engine::Log::WarningFormat(this, "No child {1} under {0}: the message {2} is not sent", instance, path, methodName);
  }
  if (logInfo)
    engine::Log::InfoFormat(this, "Send message {0} with value {1} to {2}", methodName, engine::ToText(shown),
                            receiver);
}

}  // namespace wx
