#include "debug/tools/editor_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "engine/editing.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

namespace {

bool Playing(const engine::Component& component) { return engine::Editing::IsPlaying(component.world()); }

float CopyAxis(LocalTransformPropertyCopier::AxisCopyMethod method, float own, float source, float offset) {
  using M = LocalTransformPropertyCopier::AxisCopyMethod;
  if (method == M::Copy) return source + offset;
  if (method == M::Opposite) return offset - source;
  return own;
}

engine::Vector3 Negated(engine::Vector3 v, bool x, bool y, bool z) {
  return engine::Vector3(x ? -v.x : v.x, y ? -v.y : v.y, z ? -v.z : v.z);
}

// Names compared as a reader would: letters without regard to case first, then as written.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto folded = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char l, char r) {
    return folded(static_cast<unsigned char>(l)) < folded(static_cast<unsigned char>(r));
  });
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char l, char r) {
    return folded(static_cast<unsigned char>(l)) < folded(static_cast<unsigned char>(r));
  });
  if (less || greater) return less;
  // The same letters: lower case first.
  return a > b;
}

}  // namespace

void LocalTransformPropertyCopier::Awake() {
  if (Playing(*this) && editorOnly) engine::Destroy(this);
}

void LocalTransformPropertyCopier::Update() {
  if (!source || (Playing(*this) && editorOnly)) return;
  if (axisX == AxisCopyMethod::None && axisY == AxisCopyMethod::None && axisZ == AxisCopyMethod::None) return;
  const engine::Vector3 own = GetProperty(transform());
  const engine::Vector3 s = GetProperty(source.get());
  const engine::Vector3 value(CopyAxis(axisX, own.x, s.x, offset.x), CopyAxis(axisY, own.y, s.y, offset.y),
                              CopyAxis(axisZ, own.z, s.z, offset.z));
  if (Playing(*this) || editorUpdateMethod == UpdateMethod::SetTransformParams) SetProperty(transform(), value);
}

engine::Vector3 LocalPositionCopier::GetProperty(const engine::Transform* t) const {
  return t ? t->localPosition() : engine::Vector3::zero;
}
void LocalPositionCopier::SetProperty(engine::Transform* t, engine::Vector3 value) const {
  if (t) t->SetLocalPosition(value);
}
engine::Vector3 LocalRotationCopier::GetProperty(const engine::Transform* t) const {
  return t ? t->localEulerAngles() : engine::Vector3::zero;
}
void LocalRotationCopier::SetProperty(engine::Transform* t, engine::Vector3 value) const {
  if (t) t->SetLocalEulerAngles(value);
}

void MirrorTransform::Awake() {
  if (Playing(*this) && editorOnly) engine::Destroy(this);
}

void MirrorTransform::Reset() {
  if (source) return;
  engine::Transform* parent = transform()->parent();
  const int index = transform()->GetSiblingIndex();
  if (parent && index > 0) source = parent->children()[static_cast<size_t>(index - 1)];
}

void MirrorTransform::Update() {
  if (!source || (Playing(*this) && editorOnly)) return;
  engine::Transform* own = transform();
  engine::Vector3 position = own->localPosition();
  engine::Vector3 euler = own->localEulerAngles();
  engine::Vector3 scale = own->localScale();
  if (mirrorX || mirrorY || mirrorZ) position = Negated(source->localPosition(), mirrorX, mirrorY, mirrorZ);
  const bool anyEuler = mirrorEulerAnglesX || mirrorEulerAnglesY || mirrorEulerAnglesZ;
  if (anyEuler) euler = Negated(source->localEulerAngles(), mirrorEulerAnglesX, mirrorEulerAnglesY, mirrorEulerAnglesZ);
  if (controlScale) scale = Negated(source->localScale(), mirrorScaleX, mirrorScaleY, mirrorScaleZ);
  own->SetLocalPosition(position);
  if (anyEuler) own->SetLocalEulerAngles(euler);
  own->SetLocalScale(scale);
}

engine::Vector3 MirrorColliders::MirrorAxis::MirrorPoint(engine::Vector3 point, engine::Vector3 c) const {
  const engine::Vector3 l = Negated(point - c, x, y, z);
  const float lx = zAxisRotate ? l.y : yAxisRotate ? l.z : l.x;
  const float ly = zAxisRotate ? l.x : xAxisRotate ? l.z : l.y;
  const float lz = yAxisRotate ? l.x : xAxisRotate ? l.y : l.z;
  return c + engine::Vector3(lx, ly, lz);
}

engine::Vector3 MirrorColliders::MirrorAxis::GetBoxSizeAfterAxisRotation(engine::Vector3 size) const {
  if (xAxisRotate) std::swap(size.y, size.z);
  if (yAxisRotate) std::swap(size.x, size.z);
  if (zAxisRotate) std::swap(size.x, size.y);
  return size;
}

int MirrorColliders::MirrorAxis::GetCapsuleDirectionAfterAxisRotation(int d) const {
  const auto swapped = [](int value, int a, int b) { return value == a ? b : value == b ? a : value; };
  if (xAxisRotate) d = swapped(d, 1, 2);
  if (yAxisRotate) d = swapped(d, 0, 2);
  if (zAxisRotate) d = swapped(d, 0, 1);
  return d;
}

void MirrorColliders::Awake() {
  if (Playing(*this)) engine::Destroy(this);
}

void MirrorColliders::Update() {
  if (!Playing(*this)) Mirror();
}

void MirrorColliders::Mirror() {
  for (const ColliderMirror& pair : colliderMirrors) {
    const MirrorAxis& axis = pair.centerMirrorAxis;
    engine::Collider* from = pair.sourceCollider.get();
    engine::Collider* to = pair.mirroredCollider.get();
    if (!from || !to || from == to) continue;
    if (auto* box = dynamic_cast<engine::BoxCollider*>(from)) {
      if (auto* mirrored = dynamic_cast<engine::BoxCollider*>(to)) {
        mirrored->SetCenter(axis.MirrorPoint(box->center(), mirrorCenter));
        mirrored->SetSize(axis.GetBoxSizeAfterAxisRotation(box->size()));
      }
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(from)) {
      if (auto* mirrored = dynamic_cast<engine::SphereCollider*>(to)) {
        mirrored->SetCenter(axis.MirrorPoint(sphere->center(), mirrorCenter));
        mirrored->SetRadius(sphere->radius());
      }
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(from)) {
      if (auto* mirrored = dynamic_cast<engine::CapsuleCollider*>(to)) {
        mirrored->SetCenter(axis.MirrorPoint(capsule->center(), mirrorCenter));
        mirrored->SetRadius(capsule->radius());
        mirrored->SetHeight(capsule->height());
        mirrored->SetDirection(axis.GetCapsuleDirectionAfterAxisRotation(capsule->direction()));
      }
    }
  }
}

void ChildSiblingIndexByName::Awake() {
  if (Playing(*this) && editorOnly) engine::Destroy(this);
}

void ChildSiblingIndexByName::Update() {
  if (editorOnly && Playing(*this)) return;
  SortChildren();
}

void ChildSiblingIndexByName::SortChildren() {
  std::vector<engine::Transform*> sorted = transform()->children();
  std::stable_sort(sorted.begin(), sorted.end(), [](const engine::Transform* a, const engine::Transform* b) {
    return NameBefore(a->gameObject()->name(), b->gameObject()->name());
  });
  for (size_t i = 0; i < sorted.size(); ++i) {
    engine::Transform* child = sorted[i];
    if (child->GetSiblingIndex() == static_cast<int>(i)) continue;
    child->SetSiblingIndex(static_cast<int>(i));
    if (logInfo)
      engine::Log::InfoFormat(child, "Update {0} siblingIndex => {1}", child->gameObject()->name(),
                              static_cast<int>(i));
  }
}

void TemplateInstancesCategorizer::Awake() {
  if (Playing(*this)) engine::Destroy(this);
}

void TemplateInstancesCategorizer::ResetCategoryTransform() {
  for (engine::Transform* category : transform()->children()) {
    const engine::Vector3 offset = category->localPosition();
    for (engine::Transform* child : category->children()) child->SetLocalPosition(child->localPosition() + offset);
    category->SetLocalPosition(engine::Vector3::zero);
  }
}

void TemplateEditorDuplicator::Start() {
  if (Playing(*this)) engine::Destroy(this);
}

std::vector<engine::GameObject*> TemplateEditorDuplicator::Duplicate() {
  std::vector<engine::GameObject*> copies;
  engine::Transform* own = transform();
  for (const DuplicateWaypoint& waypoint : duplicateWaypoints) {
    engine::GameObject* copy = engine::Instantiate(gameObject(), own->parent(), own->TransformPoint(waypoint.position),
                                                   own->rotation() * engine::Quaternion::Euler(waypoint.rotation));
    copy->SetName(gameObject()->name());
    if (auto* duplicator = copy->GetComponent<TemplateEditorDuplicator>()) engine::DestroyImmediate(duplicator);
    copies.push_back(copy);
  }
  return copies;
}

engine::GameObject* TemplateEditorSpawner::Spawn() {
  engine::GameObject* instance = InstantiateTemplate(templateObject.get(), transform(), transform()->position());
  // An instance placed while scenes are authored bears its template's name.
  if (instance) instance->SetName(templateObject->name());
  return instance;
}

void PropertiesShortcut::Start() {
  if (Playing(*this)) engine::Destroy(this);
}

void EditorComment::Awake() {
  if (Playing(*this)) engine::Destroy(this);
}

namespace {
void MoveAtDepth(engine::Transform& at, int depth, engine::Vector3 worldOffset) {
  for (engine::Transform* child : at.children()) {
    if (depth > 0) {
      MoveAtDepth(*child, depth - 1, worldOffset);
      continue;
    }
    const engine::Vector3 local = child->parent()->InverseTransformVector(worldOffset);
    child->SetLocalPosition(child->localPosition() + local);
  }
}
}  // namespace

void ChildrenTransformer::MoveChildren(engine::Vector3 offset) {
  if (childrenDepth < 0) return;
  MoveAtDepth(*transform(), childrenDepth, transform()->TransformVector(offset));
}

engine::Ref<engine::Texture> TexturesCompositor::Composite() const {
  if (!rgb || !alpha || rgb->pixels().size() != alpha->pixels().size()) return {};
  std::vector<engine::Color32> pixels = rgb->pixels();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i].a = alpha->pixels()[i].a;
  auto* texture = OwnerWorld().resources().Create<engine::Texture>(rgb->name() + " composite", rgb->width(),
                                                                   rgb->height(), engine::TextureFormat::RGBA32, false);
  texture->SetPixels(rgb->width(), rgb->height(), std::move(pixels));
  return texture;
}

namespace {
std::string PathFrom(const engine::Transform& root, const engine::Transform& at) {
  std::string path = at.gameObject()->name();
  for (const engine::Transform* up = at.parent(); up && &at != &root; up = up->parent()) {
    path = up->gameObject()->name() + "/" + path;
    if (up == &root) break;
  }
  return path;
}

engine::Color32 Sample(const engine::Texture* texture, float u, float v) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
      texture->pixels().size() < static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()))
    return {255, 255, 255, 255};
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(texture->width())), 0, texture->width() - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(texture->height())), 0, texture->height() - 1);
  return texture->pixels()[static_cast<size_t>(y) * static_cast<size_t>(texture->width()) + static_cast<size_t>(x)];
}

std::uint8_t Times(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }
}  // namespace

std::optional<MeshTexturesPacker::Packed> MeshTexturesPacker::Pack(std::string& error) const {
  if (textureSize < 1 || textureSize > kMaxTextureSize) {
    error = engine::Format("the atlas size {0} is not within 1..{1}", textureSize, kMaxTextureSize);
    return std::nullopt;
  }
  if (padding < 0) {
    error = engine::Format("the padding {0} is negative", padding);
    return std::nullopt;
  }
  struct Drawn {
    std::string path;
    const engine::Mesh* mesh;
    size_t cell;
  };
  std::vector<const engine::Material*> materials;
  std::vector<Drawn> drawn;
  for (const engine::Ref<engine::GameObject>& root : meshRoots) {
    if (!root) continue;
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const auto* filter = renderer->GetComponent<engine::MeshFilter>();
      if (!filter || !filter->mesh) continue;
      const engine::Material* material = renderer->sharedMaterial();
      const auto found = std::find(materials.begin(), materials.end(), material);
      const size_t cell = static_cast<size_t>(found - materials.begin());
      if (found == materials.end()) materials.push_back(material);
      drawn.push_back({PathFrom(*root->transform(), *renderer->transform()), filter->mesh.get(), cell});
    }
  }
  if (drawn.empty()) {
    error = "no mesh is drawn under the roots";
    return std::nullopt;
  }
  int across = 1;
  while (static_cast<size_t>(across) * static_cast<size_t>(across) < materials.size()) ++across;
  const int cellSide = textureSize / across, inner = cellSide - 2 * padding;
  if (inner < 1) {
    error = engine::Format("an atlas of {0} pixels cannot hold {1} materials with a padding of {2}", textureSize,
                           materials.size(), padding);
    return std::nullopt;
  }
  const size_t side = static_cast<size_t>(textureSize);
  std::vector<engine::Color32> pixels(side * side,
                                      engine::Color32{0, 0, 0, discardAlpha ? std::uint8_t{255} : std::uint8_t{0}});
  for (size_t cell = 0; cell < materials.size(); ++cell) {
    const engine::Material* material = materials[cell];
    const engine::Color32 tint = material ? engine::Color32(material->color()) : engine::Color32{255, 255, 255, 255};
    const engine::Texture* texture = material ? material->mainTexture() : nullptr;
    const int left = static_cast<int>(cell % static_cast<size_t>(across)) * cellSide;
    const int bottom = static_cast<int>(cell / static_cast<size_t>(across)) * cellSide;
    for (int y = 0; y < cellSide; ++y)
      for (int x = 0; x < cellSide; ++x) {
        const float u = (static_cast<float>(x - padding) + 0.5f) / static_cast<float>(inner);
        const float v = (static_cast<float>(y - padding) + 0.5f) / static_cast<float>(inner);
        const engine::Color32 texel = Sample(texture, std::clamp(u, 0.f, 1.f), std::clamp(v, 0.f, 1.f));
        engine::Color32& out = pixels[static_cast<size_t>(bottom + y) * side + static_cast<size_t>(left + x)];
        out = {Times(texel.r, tint.r), Times(texel.g, tint.g), Times(texel.b, tint.b),
               discardAlpha ? std::uint8_t{255} : Times(texel.a, tint.a)};
      }
  }
  engine::Resources& resources = OwnerWorld().resources();
  Packed packed;
  auto* atlas =
      resources.Create<engine::Texture>(atlasName, textureSize, textureSize, engine::TextureFormat::RGBA32, false);
  atlas->SetPixels(textureSize, textureSize, std::move(pixels));
  packed.atlas = atlas;
  const float size = static_cast<float>(textureSize);
  for (const Drawn& d : drawn) {
    auto* mesh = resources.Create<engine::Mesh>(d.mesh->name());
    mesh->vertices = d.mesh->vertices;
    mesh->normals = d.mesh->normals;
    mesh->tangents = d.mesh->tangents;
    mesh->colors32 = d.mesh->colors32;
    mesh->uv = d.mesh->uv;
    mesh->uv2 = d.mesh->uv2;
    mesh->SetSubMeshCount(d.mesh->subMeshCount());
    for (int i = 0; i < d.mesh->subMeshCount(); ++i) mesh->SetTriangles(d.mesh->GetTriangles(i), i);
    const float left = static_cast<float>(static_cast<int>(d.cell % static_cast<size_t>(across)) * cellSide + padding);
    const float bottom =
        static_cast<float>(static_cast<int>(d.cell / static_cast<size_t>(across)) * cellSide + padding);
    const float span = static_cast<float>(inner);
    for (engine::Vector3& vertex : mesh->vertices) vertex = vertex + verticesOffset;
    if (mesh->uv.size() != mesh->vertices.size()) mesh->uv.assign(mesh->vertices.size(), engine::Vector2(0.5f, 0.5f));
    for (engine::Vector2& uv : mesh->uv)
      uv = engine::Vector2((left + std::clamp(uv.x, 0.f, 1.f) * span) / size,
                           (bottom + std::clamp(uv.y, 0.f, 1.f) * span) / size);
    mesh->RecalculateBounds();
    packed.meshes.push_back({d.path, mesh});
  }
  return packed;
}

void NameUtilities::RenameAssetSafely(engine::Object* /*asset*/, const std::string& /*newName*/) {}

engine::Camera* SyncCameraWithSceneView::MyCamera() const { return GetComponent<engine::Camera>(); }

}  // namespace wx
