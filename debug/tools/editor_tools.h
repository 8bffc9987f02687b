#pragma once
// Authoring helpers of the hierarchy and of assets: copying or mirroring one transform's local
// values onto another, mirroring collider layouts, children kept sorted by name, flattened
// category groups, a texture composed of two, and the data holders of authoring tools. Those
// that serve authoring only remove themselves when the game runs, so their result stays.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "framework/values/smooth_float.h"
#include "framework/values/smooth_rotation.h"
#include "framework/values/smooth_vector3.h"

namespace engine {
class Camera;
class Mesh;
class Collider;
class GameObject;
}  // namespace engine

namespace wx {

class LocalTransformPropertyCopier : public engine::Behaviour {
 public:
  enum class AxisCopyMethod { None = 0, Copy = 1, Opposite = 2 };
  enum class UpdateMethod { ModifySerializedObject = 0, SetTransformParams = 1 };

  engine::Ref<engine::Transform> source;
  engine::Vector3 offset{0, 0, 0};
  AxisCopyMethod axisX = AxisCopyMethod::None, axisY = AxisCopyMethod::None, axisZ = AxisCopyMethod::None;
  bool editorOnly = false;
  UpdateMethod editorUpdateMethod = UpdateMethod::SetTransformParams;

  virtual engine::Vector3 GetProperty(const engine::Transform* transform) const = 0;
  virtual void SetProperty(engine::Transform* transform, engine::Vector3 value) const = 0;

  void Awake() override;
  void Update() override;
};

class LocalPositionCopier : public LocalTransformPropertyCopier {
 public:
  engine::Vector3 GetProperty(const engine::Transform* transform) const override;
  void SetProperty(engine::Transform* transform, engine::Vector3 value) const override;
};

class LocalRotationCopier : public LocalTransformPropertyCopier {
 public:
  engine::Vector3 GetProperty(const engine::Transform* transform) const override;
  void SetProperty(engine::Transform* transform, engine::Vector3 value) const override;
};

class MirrorTransform : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> source;
  bool mirrorX = true, mirrorY = false, mirrorZ = false;
  bool mirrorEulerAnglesX = false, mirrorEulerAnglesY = false, mirrorEulerAnglesZ = false;
  bool controlScale = false;
  bool mirrorScaleX = false, mirrorScaleY = false, mirrorScaleZ = false;
  bool editorOnly = true;

  void Awake() override;
  // While scenes are edited (and in a game that keeps it) its transform takes the mirrored values.
  void Update() override;
  // Added or reset while scenes are edited: without a source, the previous sibling becomes it.
  void Reset();
};

class MirrorColliders : public engine::Behaviour {
 public:
  struct MirrorAxis {
    bool x = false, y = false, z = false;
    bool xAxisRotate = false, yAxisRotate = false, zAxisRotate = false;
    bool HasMirroredAxis() const { return x || y || z || xAxisRotate || yAxisRotate || zAxisRotate; }
    engine::Vector3 MirrorPoint(engine::Vector3 point, engine::Vector3 mirrorCenter) const;
    engine::Vector3 GetBoxSizeAfterAxisRotation(engine::Vector3 boxSize) const;
    // 0 = X, 1 = Y, 2 = Z.
    int GetCapsuleDirectionAfterAxisRotation(int direction) const;
  };
  struct ColliderMirror {
    engine::Ref<engine::Collider> mirroredCollider, sourceCollider;
    MirrorAxis centerMirrorAxis;
  };
  engine::Vector3 mirrorCenter{0, 0, 0};
  std::vector<ColliderMirror> colliderMirrors;

  void Awake() override;
  // While scenes are edited, every frame: Mirror().
  void Update() override;
  // Each mirrored collider takes its source's shape: the centre mirrored about mirrorCenter by the
  // entry's axes, a box's size and a capsule's direction turned with them, radii and heights as
  // they are. Pairs of different kinds, or with a collider missing, are left alone.
  void Mirror();
};

class ChildSiblingIndexByName : public engine::Behaviour {
 public:
  bool editorOnly = true;
  bool logInfo = false;
  void Awake() override;
  void Update() override;
  // Puts the children in name order (equal names keep their order).
  void SortChildren();
};

class TemplateInstancesCategorizer : public engine::Behaviour {
 public:
  // Removes itself when the game runs.
  void Awake() override;
  // Moves each category's offset into its children, so they keep their places.
  void ResetCategoryTransform();
};

class TemplateEditorDuplicator : public engine::Behaviour {
 public:
  struct DuplicateWaypoint {
    engine::Vector3 position{0, 0, 1};
    engine::Vector3 rotation{0, 0, 0};
  };
  std::vector<DuplicateWaypoint> duplicateWaypoints;
  float buttonSize = 1;
  engine::Vector3 buttonOffset{0, 0, 0};
  // Removes itself when the game runs.
  void Start() override;
  // A copy of its object beside it (same parent) at each waypoint, the waypoint's position and
  // Euler angles taken in the object's own frame; the copies carry no duplicator. The copies, in
  // the waypoints' order.
  std::vector<engine::GameObject*> Duplicate();
};

class TemplateEditorSpawner : public engine::Behaviour {
 public:
  // A template asset (engine::Prefab) or a scene object used as one. (`template` is a C++ keyword.)
  engine::Ref<engine::Object> templateObject;
  // An instance of the template, named as it is, under this object at its position; none without
  // a template.
  engine::GameObject* Spawn();
};

// Marks an object whose properties the authoring tools offer at hand (wuxing-inspect --scene lists
// them after the scene).
class PropertiesShortcut : public engine::Behaviour {
 public:
  // Removes itself when the game runs.
  void Start() override;
};

class EditorComment : public engine::Behaviour {
 public:
  // Removes itself when the game runs.
  void Awake() override;
};

class ChildrenTransformer : public engine::Behaviour {
 public:
  // Which descendants move together: 0 its children, 1 their children, and so on.
  int childrenDepth = 0;
  // Moves every descendant at childrenDepth by the offset (in this object's frame) while the object
  // itself stays; a negative depth moves nothing.
  void MoveChildren(engine::Vector3 offset);
};

// Settings of a camera that follows the editor's scene view while scenes are authored; the
// following itself belongs to the editor, so in the game it does nothing.
class SyncCameraWithSceneView : public engine::Behaviour {
 public:
  bool executeInEditMode = false;
  bool syncFov = false;
  float smoothTime = 0.3f;
  SmoothVector3 smoothPosition{1, 1, engine::Vector3(0, 0, 0), 9999, 0};
  SmoothRotation smoothRotation{1, 1, engine::Vector3(0, 0, 0), 9999, 0};
  SmoothFloat smoothFov{1, 1, 60, 9999, 0, SmoothFloat::ValueType::Number};

  bool SyncFov() const { return syncFov; }
  void SetSyncFov(bool sync) { syncFov = sync; }
  float SmoothTime() const { return smoothTime; }
  // At least 0 (a time that is not a number counts as 0).
  void SetSmoothTime(float time) { smoothTime = time >= 0 ? time : 0; }
  // The camera on the same object, if any.
  engine::Camera* MyCamera() const;
};

class TexturesCompositor : public engine::Asset {
 public:
  explicit TexturesCompositor(std::string name = {}) : Asset(std::move(name)) {}
  engine::Ref<engine::Texture> rgb, alpha;
  // Red, green and blue of rgb with the alpha of alpha, pixel by pixel; none when the two do
  // not hold the same number of pixels.
  engine::Ref<engine::Texture> Composite() const;
};

class MeshTexturesPacker : public engine::Asset {
 public:
  static constexpr const char* PackedAssetsFolderName = "Packed";
  explicit MeshTexturesPacker(std::string name = {}) : Asset(std::move(name)) {}
  std::string atlasName = "atlas";
  int textureSize = 1024;
  int padding = 0;
  bool discardAlpha = false;
  engine::Vector3 verticesOffset{0, 0, 0};
  std::vector<engine::Ref<engine::GameObject>> meshRoots;

  // The largest atlas side packed.
  static constexpr int kMaxTextureSize = 4096;
  struct PackedMesh {
    // The object's path from its root, "root/child/object".
    std::string path;
    engine::Ref<engine::Mesh> mesh;
  };
  struct Packed {
    engine::Ref<engine::Texture> atlas;
    std::vector<PackedMesh> meshes;
  };
  // The meshes drawn under the roots (active or not), each copied with its vertices moved by
  // verticesOffset and its texture coordinates into its material's cell of one atlas: a square
  // grid of textureSize pixels, one cell per material in the order they are met, each cell its
  // material's colour times its main texture (sampled at the nearest pixel, the edges stretched
  // into the padding; white without a texture), alpha made opaque with discardAlpha. A mesh
  // without texture coordinates takes its cell's middle. None, with `error` saying why, for a size
  // outside 1..kMaxTextureSize, a negative padding, cells too small for it or no mesh at all.
  std::optional<Packed> Pack(std::string& error) const;
};

class NameUtilities {
 public:
  // Renames an asset while assets are authored; nothing in the game.
  static void RenameAssetSafely(engine::Object* asset, const std::string& newName);
};

}  // namespace wx
