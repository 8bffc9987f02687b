#pragma once
// Finds a transform by a root (a tagged object, the top of its own hierarchy, or one given) and
// a path of child names each time it is enabled, and reports it through an event. It stays
// silent when the root or the path is not found.
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/typed_events.h"

namespace wx {

class TransformFinder : public engine::Behaviour {
 public:
  enum class RootFindMethods { Tag = 0, Root = 1, Specify = 2 };
  ENGINE_ENUM_NAMES(RootFindMethods, "TransformFinder.RootFindMethods", Tag, Root, Specify)

  RootFindMethods rootFindMethod = RootFindMethods::Tag;
  std::string rootTag = "Player";
  // The given root for Specify; the last root found for the other methods.
  engine::Ref<engine::Transform> rootTransform;
  // Names leading from the root to the wanted transform.
  std::vector<std::string> childPath{"head"};
  TransformEvent onFind;

  TransformFinder();

  // By the method: the top of the own hierarchy, the first active object with the tag (none for
  // an empty tag), or the given root; the first two are stored as the root too.
  engine::Transform* RootTransform();
  // Switches to Specify; a root other than the stored one is stored and searched from.
  void SetRootTransform(const engine::Ref<engine::Transform>& root);
  engine::Ref<engine::Object> RootTransformObject() { return RootTransform(); }
  // A transform, another component's transform or an object's transform becomes the root;
  // anything else, none included, is ignored.
  void SetRootTransformObject(const engine::Ref<engine::Object>& object);

  // onFind with the transform the path leads to from the root (each name searched depth-first
  // from the previous result, that result tested first; the root itself for an empty path).
  void Find();

  void OnEnable() override { Find(); }
};

}  // namespace wx
