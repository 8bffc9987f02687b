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
  void Start() override;
};

class TemplateEditorSpawner : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> templateObject;
};

class PropertiesShortcut : public engine::Behaviour {
 public:
  void Start() override;
};

class EditorComment : public engine::Behaviour {
 public:
  void Awake() override;
};

class ChildrenTransformer : public engine::Behaviour {
 public:
  int childrenDepth = 0;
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
};

class NameUtilities {
 public:
  // Renames an asset while assets are authored; nothing in the game.
  static void RenameAssetSafely(engine::Object* asset, const std::string& newName);
};

}  // namespace wx
