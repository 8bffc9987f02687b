/*
 * Keeps a world's assets findable by path, and copies templates and live objects. One list owns
 * the assets while the path table holds only refs, so registering an asset does not transfer
 * ownership. The Instantiate overloads lead to two workers: one runs a prefab's builder on a new
 * root, the other clones a live object tree. Both build under an inactive root, set parent and
 * pose through the same step, and activate last if the source is active.
 */
#include "engine/resources.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/internal_log.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/world.h"

namespace engine {

Resources::~Resources() {
  // The refs go before the assets they refer to; the assets are then destroyed newest first.
  table_.clear();
  while (!assets_.empty()) assets_.pop_back();
}

void Resources::Register(std::string path, Asset* asset) {
  if (!asset) return;
  table_.push_back({std::move(path), Ref<Asset>(asset)});
}

bool Resources::InFolder(std::string_view path, std::string_view folder) {
  if (folder.empty()) return true;
  if (path == folder) return true;
  // The match must end at a folder boundary: "Spells" takes in "Spells/fire_ball" but not
  // "Spells2/ice". A folder given as "Spells/" already ends at one.
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
         (path[folder.size()] == '/' || folder.back() == '/');
}

void Resources::Forget(Asset* asset) {
  // Drops every path of the asset. This must precede the erase from assets_, which destroys the
  // asset whose record is read here.
  table_.erase(
      std::remove_if(table_.begin(), table_.end(), [&](const Entry& e) { return e.asset.record() == asset->record(); }),
      table_.end());
  auto it = std::find_if(assets_.begin(), assets_.end(), [&](const auto& a) { return a.get() == asset; });
  if (it != assets_.end()) assets_.erase(it);
}

// ---- Instantiate --------------------------------------------------------------------------

namespace {
struct Pose {
  Vector3 position;
  Quaternion rotation;
  // The rotation the copy's root was built with, in place of `rotation`.
  bool keepOwnRotation = false;
};

// The copy is placed before it wakes, so that its Awake and OnEnable already see the pose.
void Place(GameObject* copy, Transform* parent, const Pose* pose) {
  // Read before parenting, which can turn the copy along with its parent.
  const Quaternion own = copy->transform()->rotation();
  if (parent) copy->transform()->SetParent(parent, false);
  if (pose) copy->transform()->SetPositionAndRotation(pose->position, pose->keepOwnRotation ? own : pose->rotation);
}

GameObject* CopyPrefab(const Prefab* prefab, Transform* parent, const Pose* pose) {
  if (!prefab || !prefab->IsAlive()) {
    detail::EngineError("The Object you want to instantiate is null.");
    return nullptr;
  }
  // The copy belongs to the template's world, and so does everything its builder makes.
  World& world = prefab->OwnerWorld();
  WorldScope scope(world);
  GameObject* root = world.CreateGameObject(prefab->name() + "(Clone)");
  // Built while inactive, so that nothing wakes before the whole copy exists.
  root->SetActive(false);
  Ref<GameObject> ref(root);
  if (prefab->builder()) prefab->builder()(*root);
  // A builder may destroy the root it was given; the ref is then empty and there is nothing left
  // to place.
  if (!ref) return nullptr;
  Place(root, parent, pose);
  if (prefab->activeSelf()) root->SetActive(true);
  return ref.get();
}

}  // namespace

struct detail::Copier {
  static GameObject* Copy(const GameObject* original, Transform* parent, const Pose* pose);
};

GameObject* detail::Copier::Copy(const GameObject* original, Transform* parent, const Pose* pose) {
  if (!original || !original->IsAlive()) {
    detail::EngineError("The Object you want to instantiate is null.");
    return nullptr;
  }
  // The copy belongs to the original's world: its objects and components take their ids there.
  World& world = original->OwnerWorld();
  WorldScope worldScope(world);
  GameObject* root = nullptr;
  {
    detail::CloneScope scope;
    // Objects first (inactive root, so nothing wakes), then components, then the references.
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::vector<std::pair<const GameObject*, GameObject*>> stack{{original, nullptr}};
    while (!stack.empty()) {
      auto [from, copyParent] = stack.back();
      stack.pop_back();
      GameObject* copy = world.CreateGameObject(copyParent ? from->name() : from->name() + "(Clone)", copyParent);
      // Swapped before the transform is mapped and before children are attached, so that both use
      // the final one.
      if (typeid(*from->transform()) != typeid(*copy->transform()))
        copy->ReplaceTransform(from->transform()->NewEmpty(), false);
      if (!copyParent) {
        root = copy;
        copy->SetActive(false);
      } else {
        // Sets the flag without going through SetActive; the inactive root keeps the child asleep
        // until the end.
        copy->activeSelf_ = from->activeSelf();
      }
      copy->SetTag(from->tag());
      copy->SetLayer(from->layer());
      pairs.emplace_back(from, copy);
      scope.Map(*from, *copy);
      scope.Map(*from->transform(), *copy->transform());
      const auto& children = from->transform()->children();
      // Pushed in reverse because the stack pops the last entry first: children A, B are pushed as
      // B, A, so A is created first and sibling order is kept.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({(*it)->gameObject(), copy});
    }
    for (auto& [from, copy] : pairs) {
      copy->transform()->CopyLocalPose(*from->transform());
      for (Component* c : from->components()) {
        // The copy already has its transform, made with the object above.
        if (c == from->transform() || c->destroyed_) continue;
        if (!c->cloner_) {
          detail::EngineWarning(
              "Component " + c->TypeName() + " cannot be copied; the copy of " + from->name() + " goes without it", c);
          continue;
        }
        Component* cc = c->cloner_(*c);
        // Handed on so that the copy can itself be copied.
        cc->cloner_ = c->cloner_;
        copy->AttachComponent(cc);
        scope.Map(*c, *cc);
      }
    }
    // Waits until the whole tree is mapped, since a component may refer to an object that comes
    // later in the walk. The scope closes right after, so an Awake that instantiates something
    // runs outside it.
    scope.Apply();
  }
  Ref<GameObject> ref(root);
  Place(root, parent, pose);
  if (ref && original->activeSelf()) root->SetActive(true);
  return ref.get();
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) { return CopyPrefab(prefab, parent, nullptr); }

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return detail::Copier::Copy(original, parent, nullptr);
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent, const Vector3& position, const Quaternion& rotation) {
  Pose pose{position, rotation};
  return CopyPrefab(prefab, parent, &pose);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation) {
  Pose pose{position, rotation};
  return detail::Copier::Copy(original, parent, &pose);
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent, const Vector3& position) {
  // The identity is only a filler: the flag makes Place use the rotation the builder gave the
  // root.
  Pose pose{position, Quaternion::identity, true};
  return CopyPrefab(prefab, parent, &pose);
}
GameObject* Instantiate(const GameObject* original, Transform* parent, const Vector3& position) {
  // The rotation read below needs a live original; Copy reports the error and returns null.
  if (!original || !original->IsAlive()) return detail::Copier::Copy(original, parent, nullptr);
  // Taken from the original because the copy is built without the original's parent: a local turn
  // of 10 degrees under a parent turned by 30 about the same axis must come out as 40, not 10.
  return Instantiate(original, parent, position, original->transform()->rotation());
}

}  // namespace engine
