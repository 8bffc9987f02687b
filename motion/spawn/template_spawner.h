#pragma once
// The one way the game makes scene objects from templates at run time: a spawner holds a
// template and makes instances of it at its own position, under a parent chosen by a fixed rule,
// and announces each one to code (Spawned) and to the scene (onInstantiate) before the call
// returns. It keeps no reference to what it made.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/typed_events.h"

namespace wx {

// A copy of a template under the parent at a world position: a template asset (engine::Prefab)
// or a scene object used as one (a component stands for its object); none for anything else. With
// a rotation the copy takes it, else it keeps the world rotation of the template's root.
engine::GameObject* InstantiateTemplate(engine::Object* spawnTemplate, engine::Transform* parent,
                                        const engine::Vector3& position,
                                        const std::optional<engine::Quaternion>& rotation = std::nullopt);

class TemplateSpawner : public engine::Behaviour {
 public:
  using SpawnedEventHandler = std::function<void(TemplateSpawner* spawner, engine::GameObject* instance)>;

  // What is copied: a template asset (engine::Prefab) or a scene object used as one (a component
  // stands for its object). None: every spawn yields nothing. (`template` is a C++ keyword.)
  engine::Ref<engine::Object> template_;
  // Instances take the world rotation of the template's root instead of the spawner's.
  bool worldRotationStays = false;
  // None: the spawner's own transform.
  engine::Ref<engine::Transform> instanceBaseParent;
  // 0 or less: instances go under the base parent; k: under the base parent's k-th ancestor.
  int detachDepthFromBaseParent = 0;
  bool spawnWhenEnabled = false;
  // Activate each instance right after it is made.
  bool activateInstance = false;
  // Raised with the transform of each new instance, after Spawned.
  TransformEvent onInstantiate;
  // Handlers run in the order they subscribed, inside the spawn.
  engine::Event<TemplateSpawner*, engine::GameObject*> Spawned;

  engine::Object* Template() const { return template_.get(); }
  void SetTemplate(engine::Object* value) { template_ = value; }
  // A template asset or a scene object is stored, a component stores its object; anything else,
  // or none, clears the template.
  engine::Object* TemplateAsObject() const { return Template(); }
  void SetTemplateAsObject(engine::Object* value);
  engine::Transform* InstanceBaseParent() const;
  // A component (a transform included) stores its object's transform, a scene object its
  // transform; anything else, or none, clears it.
  void SetInstanceBaseParent(engine::Object* object);

  // One instance, placed, activated when asked and announced; none without a template.
  engine::GameObject* Spawn();
  // `count` core spawns, one entry each (none included), in spawn order; none for 0 or less.
  std::vector<engine::GameObject*> Spawn(int count);
  // The count rounded to the nearest integer, halves to even.
  void Spawn(float countAsFloat);
  void Spawn(NumberBehaviour* count);
  void Instantiate() { Spawn(); }
  void Instantiate(int count) { Spawn(count); }
  // One spawn; whether the instance has a component of type T of its own, written to *instance
  // (none when nothing was spawned). Taken by address so that it never competes with the counts.
  template <class T>
  bool Spawn(T** instance) {
    engine::GameObject* spawned = Spawn();
    T* found = spawned ? spawned->GetComponent<T>() : nullptr;
    if (instance) *instance = found;
    return found != nullptr;
  }

  // Keeps the template for good, then spawns once.
  engine::GameObject* SpawnTemplate(engine::Object* spawnTemplate);
  // The template asset at the resource path; none, with a warning naming the path, when nothing
  // loads.
  void SetTemplateFromResources(std::string_view path);
  void SpawnTemplateFromResources(std::string_view path);

  void OnEnable() override;
};

}  // namespace wx
