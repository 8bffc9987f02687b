/*
 * Moves colours and texture coordinates a little each frame. The colour tween steps a start index
 * round its list and hands the blend to a displayer. The texture scroller reads the offset back
 * from the material, adds its step and wraps it, so two on one material would add up; the table
 * filled in Start prevents that for singletons. The mesh scroller moves its own copy of the
 * coordinates and writes the whole set back.
 */
#include "media/render/color_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "framework/extensions/material_extension_methods.h"
#include "framework/math/hsb_color.h"

namespace wx {

using engine::Color;
using engine::Material;
using engine::Vector2;

// --- ColorTweenEffect ----------------------------------------------------------------------------

Color ColorTweenEffect::StartColor() const {
  if (colors.empty()) return Color::white;
  // The second modulo brings negative indices into range: with 3 colours, -1 % 3 is -1, and adding
  // 3 gives 2, the last colour.
  const auto count = static_cast<int>(colors.size());
  return colors[static_cast<std::size_t>(((startColorIndex % count) + count) % count)];
}

Color ColorTweenEffect::TargetColor() const {
  if (colors.empty()) return Color::white;
  const auto count = static_cast<int>(colors.size());
  return colors[static_cast<std::size_t>((((startColorIndex + 1) % count) + count) % count)];
}

void ColorTweenEffect::SetStartColorIndex(int index) {
  const auto count = static_cast<int>(colors.size());
  startColorIndex = count == 0 ? index : ((index % count) + count) % count;
}

ColorDisplayer* ColorTweenEffect::GetColorDisplayer() {
  // Outside play this only looks, so that editing a scene does not add a displayer to the object.
  if (!engine::Editing::IsPlaying(world())) return GetComponent<ColorDisplayer>();
  return colorDisplayerGetter.GetComponent<GenericColorDisplayer>(gameObject());
}

void ColorTweenEffect::TintColorAt(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < colors.size()) TintColor(colors[static_cast<std::size_t>(index)]);
}

void ColorTweenEffect::TintColor(Color color) {
  if (ColorDisplayer* displayer = GetColorDisplayer()) displayer->SetColor(color);
}

void ColorTweenEffect::OnEnable() {
  if (colors.empty()) {
    engine::Log::Warning("ColorTweenEffects with 0 colors to tween! Auto remove the component.", this);
    engine::Destroy(this);
    return;
  }
  progress = 0;
}

void ColorTweenEffect::Update() {
  if (colors.empty()) return;
  engine::Clock& clock = world().time();
  float dt = clock.deltaTime();
  if (ignoreTimeScale) {
    const auto now = static_cast<float>(clock.realtimeSinceStartup());
    dt = now - lastUpdateRealTime;
    lastUpdateRealTime = now;
  }
  progress += dt * speed;
  const Color shown = usHsbColorLerp ? HsbColor::LerpColorByHsb(StartColor(), TargetColor(), progress)
                                     : Color::Lerp(StartColor(), TargetColor(), std::clamp(progress, 0.0f, 1.0f));
  TintColor(shown);
  // The target becomes the next start, so going back to 0 continues from the same colour. The
  // overshoot is dropped: a frame reaching 1.2 starts the next step at 0, not 0.2.
  if (progress > 1) {
    progress = 0;
    SetStartColorIndex(startColorIndex + 1);
  }
}

void ColorTweenEffect::OnDisable() {
  // Returns to the first colour, whatever the start index is by now. The displayer is checked
  // first because TintColorAt would add a missing one during play.
  if (GetComponent<ColorDisplayer>() && !colors.empty()) TintColorAt(0);
}

// --- SyncColorDisplayers -------------------------------------------------------------------------

void SyncColorDisplayers::Update() {
  if (sourceColorDisplayer && destColorDisplayer) destColorDisplayer->SetColor(sourceColorDisplayer->Color());
}

void SyncColorDisplayers::Reset() {
  if (!destColorDisplayer) destColorDisplayer = GetComponent<ColorDisplayer>();
}

// --- UVScroller ----------------------------------------------------------------------------------

namespace {
struct SingletonEntry {
  engine::Ref<Material> material;
  engine::Ref<UVScroller> scroller;
};
engine::PerWorld<std::vector<SingletonEntry>> gSingletonScrollerByMaterial;

// Drops the entries whose material or scroller is gone.
std::vector<SingletonEntry>& LiveEntries() {
  std::vector<SingletonEntry>& entries = *gSingletonScrollerByMaterial;
  std::erase_if(entries, [](const SingletonEntry& entry) { return !entry.material || !entry.scroller; });
  return entries;
}

// Negative values wrap upwards: 1.25 gives 0.25 and -0.25 gives 0.75. Infinite or NaN input gives
// 0, so it is not stored as an offset.
float Fraction(float value) { return std::isfinite(value) ? value - std::floor(value) : 0.0f; }
}  // namespace

UVScroller* UVScroller::ScrollerOf(const Material* material) {
  for (const SingletonEntry& entry : LiveEntries())
    if (entry.material.get() == material) return entry.scroller.get();
  return nullptr;
}

int UVScroller::SingletonEntryCount() { return static_cast<int>(gSingletonScrollerByMaterial->size()); }

Material* UVScroller::TargetMaterial() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return nullptr;
  const std::vector<Material*> list = scrollSharedMaterial ? renderer->sharedMaterials() : renderer->materials();
  if (list.empty()) return nullptr;
  // An index past either end takes the nearest slot. An empty list must have returned already, or
  // the upper bound would be -1.
  return list[static_cast<std::size_t>(std::clamp(materialIndex, 0, static_cast<int>(list.size()) - 1))];
}

void UVScroller::Start() {
  if (!scrollSharedMaterial || !singleton) return;
  Material* material = TargetMaterial();
  if (!material) return;
  if (UVScroller* already = ScrollerOf(material); already && already != this) {
    // Disabled as well as destroyed, so that this one does not move the material a second time
    // should it outlive the call.
    SetEnabled(false);
    engine::Destroy(this);
    return;
  }
  if (!ScrollerOf(material)) LiveEntries().push_back({material, this});
}

float UVScroller::DeltaTime() const {
  return ignoreTimeScale ? world().time().unscaledDeltaTime() : world().time().deltaTime();
}

void UVScroller::Update() {
  ScrollMaterial(TargetMaterial());
  if (auto* image = GetComponent<engine::RawImage>()) ScrollRawImage(image);
}

void UVScroller::ScrollMaterial(Material* material) {
  if (!engine::IsAlive(material)) return;
  const Vector2 offset =
      MaterialExtensionMethods::GetTextureOffsetFallbackToMain(material, propertyName) + speed * DeltaTime();
  // Wrapping keeps the stored number small, where a float still resolves one frame's step: 0.95
  // plus 0.1 is stored as 0.05.
  MaterialExtensionMethods::SetTextureOffsetFallbackToMain(material, propertyName,
                                                           {Fraction(offset.x), Fraction(offset.y)});
}

void UVScroller::ScrollRawImage(engine::RawImage* rawImage) {
  if (!engine::IsAlive(rawImage)) return;
  engine::Rect rect = rawImage->uvRect();
  const Vector2 at = Vector2{rect.x, rect.y} + speed * DeltaTime();
  rect.x = Fraction(at.x);
  rect.y = Fraction(at.y);
  rawImage->SetUvRect(rect);
}

// --- MeshUvScroller ------------------------------------------------------------------------------

void MeshUvScroller::Awake() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh) return;
  if (scrollSharedMesh) {
    targetMesh = filter->mesh;
    // The shared mesh is changed in place, so its coordinates are kept for OnApplicationQuit to
    // put back.
    defaultUvs = Set(*targetMesh);
  } else {
    engine::Mesh* own = world().resources().Create<engine::Mesh>(*filter->mesh);
    own->SetName(filter->mesh->name() + " Instance");
    filter->mesh = own;
    targetMesh = own;
  }
  uvs = Set(*targetMesh);
  uvTotalOffset = {0, 0};
  // The random number stands in for elapsed seconds, so the initial offset lies along the speed,
  // and a zero speed gives none.
  if (randomInitialOffset) ScrollMeshUv(targetMesh.get(), world().random().Range(0.0f, 3600.0f));
}

void MeshUvScroller::Update() {
  ScrollMeshUv(targetMesh.get(), ignoreTimeScale ? world().time().unscaledDeltaTime() : world().time().deltaTime());
}

void MeshUvScroller::ScrollMeshUv(engine::Mesh* /*mesh*/, float deltaTime) {
  if (!targetMesh) return;
  Vector2 step = speed * deltaTime;
  uvTotalOffset = uvTotalOffset + step;
  // The same whole number leaves the total and this step, so the coordinates stay at their
  // starting values plus the total. From 0.9, a step of 0.3 makes 1.2: the total becomes 0.2 and
  // the coordinates move by -0.7. A total of -1.1 has floor -2 and becomes 0.9.
  if (std::abs(uvTotalOffset.x) > 1) {
    const float whole = std::floor(uvTotalOffset.x);
    uvTotalOffset.x -= whole;
    step.x -= whole;
  }
  if (std::abs(uvTotalOffset.y) > 1) {
    const float whole = std::floor(uvTotalOffset.y);
    uvTotalOffset.y -= whole;
    step.y -= whole;
  }
  for (Vector2& uv : uvs) uv = uv + step;
  Set(*targetMesh) = uvs;
}

void MeshUvScroller::OnApplicationQuit() {
  if (scrollSharedMesh && targetMesh) Set(*targetMesh) = defaultUvs;
}

}  // namespace wx
