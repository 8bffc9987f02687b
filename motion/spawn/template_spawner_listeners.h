#pragma once
// Components that finish every instance a template spawner makes: a push along the listener's
// forward axis or into a random cone, the speed of the moving object that spawned it, a named
// method called on it or on one of its children. Each names one spawner and acts on its Spawned
// event, inside the spawn call.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"
#include "framework/values/random_range.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

// What every listener shares: the spawner it hears, while it is enabled.
class TemplateSpawnerListener : public engine::Behaviour {
 public:
  engine::Ref<TemplateSpawner> templateSpawner;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnSpawned(TemplateSpawner* spawner, engine::GameObject* instance) = 0;

 private:
  void Spawned(TemplateSpawner* spawner, engine::GameObject* instance) { OnSpawned(spawner, instance); }
  // The spawner subscribed to when enabled (a change of templateSpawner waits for the next
  // disable).
  engine::Ref<TemplateSpawner> subscribed_;
};

// Pushes the first body of each instance (on it or below it, on active objects) along a direction.
class TemplateSpawnerForce : public TemplateSpawnerListener {
 public:
  engine::ForceMode forceMode = engine::ForceMode::VelocityChange;
  // The strength, drawn anew for each instance.
  RandomRangeFloat forceRange{5, 5};

  // The listener's forward axis in the world.
  virtual engine::Vector3 GetForceDirection(engine::Rigidbody* instanceBody);

 protected:
  void OnSpawned(TemplateSpawner* spawner, engine::GameObject* instance) override;
};

// Pushes into a cone round the listener's forward axis: pitch away from it, yaw around it.
class TemplateSpawnerForceCone : public TemplateSpawnerForce {
 public:
  RandomRangeFloat pitchRange{0, 25};  // degrees
  RandomRangeFloat yawRange{0, 360};   // degrees

  engine::Vector3 GetForceDirection(engine::Rigidbody* instanceBody) override;
  // The world direction pitch degrees away from the forward axis, turned yaw degrees round it.
  engine::Vector3 GetConeDirection(float pitchAngle, float yawAngle) const;
};

// Hands each instance's bodies (those the physics moves, on active objects) the velocity of the
// speedometer on the listener's object, times the multiplier.
class TemplateSpawnerInheritSpeed : public TemplateSpawnerListener {
 public:
  float multiplier = 1;

 protected:
  void OnSpawned(TemplateSpawner* spawner, engine::GameObject* instance) override;
};

// Calls a method by name, with one value, on the instance or on a child found by a path of names.
class TemplateSpawnerMessageSender : public TemplateSpawnerListener {
 public:
  enum class MessageValueType { Int = 0, Float = 1, Bool = 2, String = 3, Transform = 4, Object = 5 };

  std::vector<std::string> childPath;
  std::string methodName = "DoSomething";
  MessageValueType valueType = MessageValueType::Int;
  int valueInt = 0;
  float valueFloat = 0;
  bool valueBool = false;
  std::string valueString;
  engine::Ref<engine::Transform> valueTransform;
  engine::Ref<engine::Object> valueObject;
  bool logInfo = false;

  int ValueInt() const { return valueInt; }
  void SetValueInt(int value) { valueInt = value; }
  float ValueFloat() const { return valueFloat; }
  void SetValueFloat(float value) { valueFloat = value; }
  bool ValueBool() const { return valueBool; }
  void SetValueBool(bool value) { valueBool = value; }
  const std::string& ValueString() const { return valueString; }
  void SetValueString(std::string value) { valueString = std::move(value); }
  engine::Transform* ValueTransform() const { return valueTransform.get(); }
  void SetValueTransform(engine::Transform* value) { valueTransform = value; }
  engine::Object* ValueObject() const { return valueObject.get(); }
  void SetValueObject(engine::Object* value) { valueObject = value; }

 protected:
  void OnSpawned(TemplateSpawner* spawner, engine::GameObject* instance) override;
};

}  // namespace wx
