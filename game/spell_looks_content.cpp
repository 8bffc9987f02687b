#include "game/spell_looks_content.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/world.h"
#include "game/visual_particles.h"
#include "media/paths/bezier_path_of_particle_trail.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "media/render/color_tweens.h"
#include "media/render/object_render_parts_info.h"
#include "media/render/runtime_shared_materials.h"

namespace wx {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr std::string_view kWaterSurfaceMaterialPath = "Visuals/water surface";
constexpr std::string_view kRippleTexturePath = "Visuals/ripples";
constexpr std::string_view kSurfaceMeshPath = "Visuals/surface grid";
constexpr std::string_view kGlowDiscMeshPath = "Visuals/glow disc";
constexpr std::string_view kGlowDiscMaterialPath = "Visuals/glow disc";
constexpr std::string_view kTrailTubeMaterialPath = "Visuals/trail tube";

constexpr int kRippleSide = 16;
constexpr int kGridCells = 8;
constexpr int kDiscRim = 16;

// Light bands across a deep blue, waving: what scrolls over a water spell.
engine::Texture* MakeRipples(engine::Resources& resources) {
  auto* texture = resources.CreateAt<engine::Texture>(std::string(kRippleTexturePath), "ripples", kRippleSide,
                                                      kRippleSide, engine::TextureFormat::RGBA32, false);
  std::vector<engine::Color32> pixels;
  for (int y = 0; y < kRippleSide; ++y)
    for (int x = 0; x < kRippleSide; ++x) {
      const float phase = 2 * engine::Mathf::PI *
                          (static_cast<float>(x) + 2.5f * std::sin(static_cast<float>(y) * 0.8f)) /
                          static_cast<float>(kRippleSide);
      const float light = 0.5f + 0.5f * std::sin(phase);
      pixels.push_back(engine::Color32(Color(0.2f + 0.8f * light, 0.45f + 0.55f * light, 1, 0.3f + 0.7f * light)));
    }
  texture->SetPixels(kRippleSide, kRippleSide, std::move(pixels));
  return texture;
}

// A square of one unit in its object's x-y plane, in cells, with texture coordinates over it,
// fading out towards its corners so that it reads as round.
engine::Mesh* MakeGrid(engine::Resources& resources) {
  auto* mesh = resources.CreateAt<engine::Mesh>(std::string(kSurfaceMeshPath), "surface grid");
  for (int y = 0; y <= kGridCells; ++y)
    for (int x = 0; x <= kGridCells; ++x) {
      const Vector2 uv{static_cast<float>(x) / kGridCells, static_cast<float>(y) / kGridCells};
      mesh->vertices.push_back({uv.x - 0.5f, uv.y - 0.5f, 0});
      mesh->uv.push_back(uv);
      // Round: clear towards the corners.
      const float fromMiddle = 2 * Vector2(uv.x - 0.5f, uv.y - 0.5f).magnitude();
      const float alpha = std::clamp(1.2f * (1 - fromMiddle), 0.0f, 1.0f);
      mesh->colors32.push_back(engine::Color32(Color(1, 1, 1, alpha)));
    }
  for (int y = 0; y < kGridCells; ++y)
    for (int x = 0; x < kGridCells; ++x) {
      const int a = y * (kGridCells + 1) + x, b = a + 1, c = a + kGridCells + 1, d = c + 1;
      mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
    }
  mesh->RecalculateBounds();
  return mesh;
}

// A disc of one unit across, opaque in the middle and clear at its rim.
engine::Mesh* MakeDisc(engine::Resources& resources) {
  auto* mesh = resources.CreateAt<engine::Mesh>(std::string(kGlowDiscMeshPath), "glow disc");
  mesh->vertices.push_back(Vector3::zero);
  mesh->colors32.push_back(engine::Color32(255, 255, 255, 255));
  for (int i = 0; i < kDiscRim; ++i) {
    const float angle = static_cast<float>(i) * 2 * engine::Mathf::PI / kDiscRim;
    mesh->vertices.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle), 0});
    mesh->colors32.push_back(engine::Color32(255, 255, 255, 0));
    mesh->triangles.insert(mesh->triangles.end(), {0, 1 + (i + 1) % kDiscRim, 1 + i});
  }
  mesh->RecalculateBounds();
  return mesh;
}

// Keeps its object square to the stage (unturned in the world), whichever way its parent turns.
class FacingTheStage : public engine::Behaviour {
 protected:
  void LateUpdate() override { transform()->SetRotation(engine::Quaternion::identity); }
};

// An object drawing a mesh of the resources in a material.
GameObject* MeshObject(const char* name, GameObject& parent, std::string_view mesh, engine::Material* material) {
  engine::World& world = engine::World::Current();
  GameObject* object = world.CreateGameObject(name, &parent);
  object->AddComponent<engine::MeshFilter>()->mesh = world.resources().Load<engine::Mesh>(mesh);
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return object;
}

}  // namespace

void RegisterSpellLooks(engine::Resources& resources) {
  auto* water = resources.CreateAt<engine::Material>(std::string(kWaterSurfaceMaterialPath), "water surface");
  water->SetColor(Color(0.6f, 0.85f, 1, 1));
  water->SetMainTexture(MakeRipples(resources));
  water->SetMainTextureScale({2, 1});
  water->renderQueue = 3000;
  MakeGrid(resources);
  MakeDisc(resources);
  resources.CreateAt<engine::Material>(std::string(kGlowDiscMaterialPath), "glow disc")
      ->SetBlendMode(engine::Material::BlendMode::Additive);
  resources.CreateAt<engine::Material>(std::string(kTrailTubeMaterialPath), "trail tube")
      ->SetBlendMode(engine::Material::BlendMode::Additive);
}

void AddMageRenderParts(GameObject& model, GameObject& figure, GameObject* robe, Creature* creature) {
  // Each mage wears copies of its materials, so that what changes on one (a skin, a flash) stays
  // on it; the robe is the first part.
  // Set up before it wakes, as a scene would have it.
  GameObject* holder = engine::World::Current().CreateGameObject("Render Parts", &model);
  holder->SetActive(false);
  auto* parts = holder->AddComponent<ObjectRenderPartsInfo>();
  parts->rootTransform = figure.transform();
  if (auto* robeRenderer = robe ? robe->GetComponent<engine::Renderer>() : nullptr)
    parts->manualSortRenderers.emplace_back(robeRenderer);
  parts->copySharedMaterialOnInit = true;
  holder->SetActive(true);

  // A hit makes the figure blink a few times.
  auto* flasher = model.AddComponent<RenderersFlasher>();
  for (const ObjectRenderPartsInfo::RenderPart& part : parts->Parts())
    for (const engine::Ref<engine::Renderer>& renderer : part.Renderers()) flasher->renderers.push_back(renderer);
  CreatureStats* stats = creature ? creature->Stats() : nullptr;
  if (!stats) return;
  const engine::Ref<RenderersFlasher> blinking(flasher);
  stats->Damaged.Add(
      [blinking](CreatureStats*, int amount, auto, auto) {
        if (!blinking || amount <= 0) return;
        blinking->CancelInvoke();
        blinking->Flash();
        RenderersFlasher* flasher = blinking.get();
        blinking->Invoke([flasher] { flasher->Stop(); }, kHitFlashSeconds);
      },
      flasher);
}

void AddEffectGlow(GameObject& root, Color dim, Color bright) {
  engine::Resources& resources = engine::World::Current().resources();
  GameObject* glow =
      MeshObject("glow", root, kGlowDiscMeshPath, resources.Load<engine::Material>(kGlowDiscMaterialPath));
  glow->transform()->SetLocalScale(Vector3{1.8f, 1.8f, 1} * kVisualUnit);
  auto* tween = glow->AddComponent<ColorTweenEffect>();
  tween->colors = {dim, bright};
  tween->speed = 1.25f;
}

void AddWaterSurface(GameObject& parent, float size) {
  engine::Resources& resources = engine::World::Current().resources();
  GameObject* surface =
      MeshObject("surface", parent, kSurfaceMeshPath, resources.Load<engine::Material>(kWaterSurfaceMaterialPath));
  surface->transform()->SetLocalScale(Vector3{size, size * 0.6f, 1} * kVisualUnit);
  // Seen whole however the projectile turns.
  surface->AddComponent<FacingTheStage>();
  // Every water spell's surface shares one copy of the material made for the run, which one
  // scroller scrolls.
  surface->AddComponent<RuntimeSharedMaterial>();
  auto* scroller = surface->AddComponent<UVScroller>();
  scroller->scrollSharedMaterial = true;
  scroller->speed = {0.5f, 0.15f};
}

void AddTrailTube(GameObject& sparks, Color color, float radius) {
  auto* path = sparks.AddComponent<BezierPathOfParticles>();
  path->smoothPointsCount = 10;
  path->smoothFollowSpeed = 14;
  sparks.AddComponent<engine::MeshFilter>();
  engine::Resources& resources = engine::World::Current().resources();
  auto* renderer = sparks.AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(resources.Load<engine::Material>(kTrailTubeMaterialPath));
  auto* tube = sparks.AddComponent<BezierPathTubeRenderer>();
  tube->bezierPath = path;
  tube->segments = 12;
  tube->ringVerticesCount = 6;
  tube->ringRadius = radius * kVisualUnit;
  // Thin at the emitter, widest behind it, gone at the tail.
  tube->ringScaleByPathProgress = engine::AnimationCurve({{0, 0.3f}, {0.2f, 1}, {1, 0}});
  tube->vertexColor = engine::Color32(Color(color.r, color.g, color.b, 0.55f));
}

}  // namespace wx
