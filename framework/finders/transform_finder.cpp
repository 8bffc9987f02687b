/*
 * Resolves a search root, follows the child path from it and raises onFind only when a target
 * turns up. The constructor registers the search and both root setters as messages. The object
 * setter ends in SetRootTransform, which runs the search itself when the root changes.
 */
#include "framework/finders/transform_finder.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"

namespace wx {

TransformFinder::TransformFinder() {
  RegisterMessage("Find", &TransformFinder::Find);
  RegisterMessage("SetRootTransform", &TransformFinder::SetRootTransform);
  RegisterMessage("SetRootTransformObject", &TransformFinder::SetRootTransformObject);
}

engine::Transform* TransformFinder::RootTransform() {
  switch (rootFindMethod) {
    case RootFindMethods::Root:
      rootTransform = transform()->root();
      break;
    case RootFindMethods::Tag: {
      engine::GameObject* tagged = rootTag.empty() ? nullptr : world().FindWithTag(rootTag);
      // A failed lookup clears the stored root, so a root found earlier is not searched again by
      // mistake.
      rootTransform = tagged ? tagged->transform() : nullptr;
      break;
    }
    case RootFindMethods::Specify:
      break;
  }
  return rootTransform.get();
}

void TransformFinder::SetRootTransform(const engine::Ref<engine::Transform>& root) {
  rootFindMethod = RootFindMethods::Specify;
  // The method has already become Specify here, but handing in the stored root again starts no
  // search and raises no event.
  if (root == rootTransform) return;
  rootTransform = root;
  Find();
}

void TransformFinder::SetRootTransformObject(const engine::Ref<engine::Object>& object) {
  if (auto* go = dynamic_cast<engine::GameObject*>(object.get())) return SetRootTransform(go->transform());
  if (auto* component = dynamic_cast<engine::Component*>(object.get())) return SetRootTransform(component->transform());
}

void TransformFinder::Find() {
  engine::Transform* root = RootTransform();
  if (!root) return;
  if (engine::Transform* target = TransformExtensionMethods::FindChildByPath(root, childPath)) onFind.Invoke(target);
}

}  // namespace wx
