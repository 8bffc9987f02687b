#pragma once
// A scene object's place in the hierarchy (parent and ordered children) and in space.
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (none: to the root of its scene), last among the siblings.
  // Moving under an inactive parent deactivates the object in the hierarchy, and the reverse.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // None when out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  void DetachChildren();
  // The local position, rotation and scale of another transform.
  void CopyLocalPose(const Transform& other);

 protected:
  Transform() = default;

 private:
  friend class GameObject;
  friend class World;
  // Keep the world pose across a change of parent when asked.
  void BeforeParentChange(bool worldPositionStays);
  void AfterParentChange(bool worldPositionStays);
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
