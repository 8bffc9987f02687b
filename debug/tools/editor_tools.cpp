#include "debug/tools/editor_tools.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/world.h"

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
  if (!Playing(*this)) return;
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

void TemplateInstancesCategorizer::Awake() { engine::Destroy(this); }

void TemplateInstancesCategorizer::ResetCategoryTransform() {
  for (engine::Transform* category : transform()->children()) {
    const engine::Vector3 offset = category->localPosition();
    for (engine::Transform* child : category->children()) child->SetLocalPosition(child->localPosition() + offset);
    category->SetLocalPosition(engine::Vector3::zero);
  }
}

void TemplateEditorDuplicator::Start() { engine::Destroy(this); }
void PropertiesShortcut::Start() { engine::Destroy(this); }
void EditorComment::Awake() { engine::Destroy(this); }

engine::Ref<engine::Texture> TexturesCompositor::Composite() const {
  if (!rgb || !alpha || rgb->pixels().size() != alpha->pixels().size()) return {};
  std::vector<engine::Color32> pixels = rgb->pixels();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i].a = alpha->pixels()[i].a;
  auto* texture = OwnerWorld().resources().Create<engine::Texture>(rgb->name() + " composite", rgb->width(),
                                                                   rgb->height(), engine::TextureFormat::RGBA32, false);
  texture->SetPixels(rgb->width(), rgb->height(), std::move(pixels));
  return texture;
}

void NameUtilities::RenameAssetSafely(engine::Object* /*asset*/, const std::string& /*newName*/) {}

engine::Camera* SyncCameraWithSceneView::MyCamera() const { return GetComponent<engine::Camera>(); }

}  // namespace wx
