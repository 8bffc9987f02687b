/*
 * Turns a stored template into placed instances. The overloads taking a count, a path or a
 * template all end in the parameterless Spawn, which resolves the template, picks the parent,
 * instantiates, optionally activates, and then raises Spawned before onInstantiate. Since handlers
 * run inside that call, the instance is held by a Ref and tested again before each later step.
 */
#include "motion/spawn/template_spawner.h"

#include <cmath>

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "motion/spawn/detach_from_parent.h"

namespace wx {

namespace {
// At most one pointer is set; both null means the object can't serve as a template.
struct Resolved {
  engine::Prefab* prefab = nullptr;
  engine::GameObject* object = nullptr;
  explicit operator bool() const { return prefab || object; }
};

Resolved Resolve(engine::Object* spawnTemplate) {
  if (auto* prefab = dynamic_cast<engine::Prefab*>(spawnTemplate)) return {prefab, nullptr};
  if (auto* object = dynamic_cast<engine::GameObject*>(spawnTemplate)) return {nullptr, object};
  if (auto* component = dynamic_cast<engine::Component*>(spawnTemplate)) return {nullptr, component->gameObject()};
  return {};
}

// Counts from settings: NaN and out-of-range values saturate.
int RoundedCount(float count) {
  // The limits are tested before rounding because a float outside int's range has no valid
  // conversion. As a float, 2147483647 becomes 2147483648, so the first test catches values that
  // would just overflow. In range, 2.5 gives 2 and 3.5 gives 4.
  if (std::isnan(count)) return 0;
  if (count >= 2147483647.f) return 2147483647;
  if (count <= -2147483648.f) return -2147483647 - 1;
  return engine::Mathf::RoundToInt(count);
}
}  // namespace

engine::GameObject* InstantiateTemplate(engine::Object* spawnTemplate, engine::Transform* parent,
                                        const engine::Vector3& position,
                                        const std::optional<engine::Quaternion>& rotation) {
  const Resolved resolved = Resolve(spawnTemplate);
  if (rotation)
    return resolved.prefab   ? engine::Instantiate(resolved.prefab, parent, position, *rotation)
           : resolved.object ? engine::Instantiate(resolved.object, parent, position, *rotation)
                             : nullptr;
  return resolved.prefab   ? engine::Instantiate(resolved.prefab, parent, position)
         : resolved.object ? engine::Instantiate(resolved.object, parent, position)
                           : nullptr;
}

void TemplateSpawner::SetTemplateAsObject(engine::Object* value) {
  const Resolved resolved = Resolve(value);
  // Storing the resolved object means that a component passed in is replaced by its game object,
  // and an unusable value ends up as null.
  if (resolved.prefab)
    template_ = resolved.prefab;
  else
    template_ = resolved.object;
}

engine::Transform* TemplateSpawner::InstanceBaseParent() const {
  return instanceBaseParent ? instanceBaseParent.get() : transform();
}

void TemplateSpawner::SetInstanceBaseParent(engine::Object* object) {
  if (auto* component = dynamic_cast<engine::Component*>(object))
    instanceBaseParent = component->transform();
  else if (auto* sceneObject = dynamic_cast<engine::GameObject*>(object))
    instanceBaseParent = sceneObject->transform();
  else
    instanceBaseParent = nullptr;
}

engine::GameObject* TemplateSpawner::Spawn() {
  // Leaving here means that no event is raised when there is nothing to copy.
  if (!Resolve(template_.get())) return nullptr;
  engine::Transform* parent = InstanceBaseParent();
  // The walk begins at the base parent's own parent, hence the minus 1: depth 1 passes 0 and gives
  // that parent, depth 2 the grandparent. A null result places the instance at the scene root.
  if (detachDepthFromBaseParent >= 1)
    parent = DetachFromParent::GetParentAfterDetach(parent, detachDepthFromBaseParent - 1);

  // Left empty, the rotation makes InstantiateTemplate choose the overload that keeps the
  // template's own.
  std::optional<engine::Quaternion> rotation;
  if (!worldRotationStays) rotation = transform()->rotation();
  // A handler may destroy the instance at once; what follows then sees none.
  engine::Ref<engine::GameObject> instance =
      InstantiateTemplate(template_.get(), parent, transform()->position(), rotation);
  if (!instance) return nullptr;
  if (activateInstance) instance->SetActive(true);
  if (instance) Spawned.Invoke(this, instance.get());
  if (instance) onInstantiate.Invoke(instance->transform());
  return instance.get();
}

std::vector<engine::GameObject*> TemplateSpawner::Spawn(int count) {
  std::vector<engine::GameObject*> instances;
  // Failed spawns add null, so the result has exactly count entries and callers must check each
  // one.
  for (int i = 0; i < count; ++i) instances.push_back(Spawn());
  return instances;
}

void TemplateSpawner::Spawn(float countAsFloat) { Spawn(RoundedCount(countAsFloat)); }

void TemplateSpawner::Spawn(NumberBehaviour* count) {
  if (engine::IsAlive(count)) Spawn(count->ValueAsFloat());
}

engine::GameObject* TemplateSpawner::SpawnTemplate(engine::Object* spawnTemplate) {
  SetTemplate(spawnTemplate);
  return Spawn();
}

void TemplateSpawner::SetTemplateFromResources(std::string_view path) {
  engine::Prefab* loaded = world().resources().Load<engine::Prefab>(path);
  if (!loaded) engine::Log::WarningFormat(this, "No template could be loaded from Resources path: {0}", path);
  // Assigned even when the load fails, so a bad path clears the previous template and the
  // following Spawn yields nothing.
  template_ = loaded;
}

void TemplateSpawner::SpawnTemplateFromResources(std::string_view path) {
  SetTemplateFromResources(path);
  Spawn();
}

void TemplateSpawner::OnEnable() {
  if (spawnWhenEnabled) Spawn();
}

}  // namespace wx
