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
#include "media/render/material_helpers.h"
#include "media/render/object_render_parts_info.h"
#include "media/render/particle_system_helpers.h"
#include "media/render/runtime_shared_materials.h"
#include "presentation/visual_random.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_type.h"

namespace wx {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr std::string_view kWaterSurfaceMaterialPath = "Visuals/water surface";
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
  auto* mesh = resources.CreateAt<engine::Mesh>(std::string(kSurfaceGridMeshPath), "surface grid");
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
  resources.CreateAt<engine::Material>(std::string(kHealGlowMaterialPath), "heal glow")->SetColor(Color::clear);
  resources.CreateAt<engine::Material>(std::string(kIceMaterialPath), "ice")->SetColor(Color(0.75f, 0.9f, 1, 0.45f));
  resources.CreateAt<engine::Material>(std::string(kRoundLightMaterialPath), "round light")
      ->SetColor(Color(1, 0.95f, 0.7f, 0.22f));
}

namespace {

// The robe shines less as the mage's hit points go: fully at all of them, at 40 % at none.
void AddRobeWear(engine::Renderer& robe, CreatureStats& stats) {
  auto* wear = robe.gameObject()->AddComponent<MaterialAgent>();
  wear->propertyName = std::string(kShininessProperty);
  const engine::Ref<MaterialAgent> agent(wear);
  const engine::Ref<engine::Renderer> worn(&robe);
  const auto follow = [agent, worn](CreatureStats* stats, int, auto, auto) {
    if (!agent || !worn || !stats || stats->hpTotal <= 0) return;
    // The robe's own material of the moment (a skin may have changed it).
    agent->SetActorByRendererInstanceMaterial(worn.get());
    engine::Material* material = agent->Actor().get();
    if (material && !material->HasFloat(kShininessProperty)) material->SetFloat(kShininessProperty, 1);
    const float share =
        std::clamp(static_cast<float>(stats->HpCurrent()) / static_cast<float>(stats->hpTotal), 0.0f, 1.0f);
    agent->SetFloat(0.4f + 0.6f * share);
  };
  stats.Damaged.Add(follow, wear);
  stats.Healed.Add(follow, wear);
}

// A heal makes the figure glow green for a moment, each part for a time of its own.
void AddHealGlow(GameObject& model, CreatureStats& stats) {
  engine::Resources& resources = engine::World::Current().resources();
  auto* glow = model.AddComponent<BonusMaterialFxController>();
  glow->fxMaterial = resources.Load<engine::Material>(kHealGlowMaterialPath);
  // A part glowing already is not given another glow.
  glow->ignoreMaterialsList = {glow->fxMaterial};
  glow->fxGradient.SetKeys({{Color(0.5f, 1, 0.5f, 1), 0}, {Color(0.3f, 0.9f, 0.35f, 1), 1}},
                           {{0, 0}, {0.6f, 0.25f}, {0, 1}});
  const engine::Ref<BonusMaterialFxController> healing(glow);
  stats.Healed.Add(
      [healing](CreatureStats*, int amount, auto, auto) {
        if (!healing || amount <= 0) return;
        // Its times are the visuals' draws, not the match's.
        const VisualRandomScope visuals;
        healing->AddFxTo(healing->gameObject());
      },
      glow);
}

// While frozen, ice lies over every part of the figure.
void AddIce(GameObject& model, const std::vector<engine::Ref<engine::Renderer>>& renderers, Creature& creature) {
  CreatureEffectsManager* effects = creature.Effects();
  if (!effects) return;
  auto* ice = model.AddComponent<SeeBehindMaterialReplacer>();
  ice->seeBehindMaterial = engine::World::Current().resources().Load<engine::Material>(kIceMaterialPath);
  const engine::Ref<SeeBehindMaterialReplacer> iced(ice);
  // The parts are listed as the ice comes, with what they wear then (a skin put on after the
  // start included), which is what they get back when it goes; listed from the start, their
  // materials would be read as copies of their own and the skins' own looks lost.
  effects->DurableEffectsChanged.Add(
      [iced, renderers](CreatureEffectsManager* effects) {
        if (!iced || !effects) return;
        const bool frozen = effects->HasEffectOfType(EffectType::Frozen);
        if (frozen && !iced->IsHidden()) {
          iced->replaceRenderers = renderers;
          iced->defaultMaterials.clear();
          for (const engine::Ref<engine::Renderer>& renderer : renderers) {
            std::vector<engine::Ref<engine::Material>> worn;
            if (renderer)
              for (engine::Material* material : renderer->sharedMaterials()) worn.emplace_back(material);
            iced->defaultMaterials.push_back(std::move(worn));
          }
        }
        iced->SetIsHidden(frozen);
      },
      ice);
}

// In the mage's round a light lies over its robe.
void AddRoundLight(engine::Renderer& robe, Creature& creature) {
  auto* functions = robe.gameObject()->AddComponent<RendererFunctions>();
  const engine::Ref<RendererFunctions> lit(functions);
  const engine::Ref<engine::Material> light(
      engine::World::Current().resources().Load<engine::Material>(kRoundLightMaterialPath));
  creature.RoundStarted.Add(
      [lit, light](Creature*) {
        if (lit && light) lit->AddMaterial(light.get());
      },
      functions);
  creature.RoundEnded.Add(
      [lit, light](Creature*) {
        if (lit && light) lit->RemoveMaterial(light.get());
      },
      functions);
}

}  // namespace

void AddMageRenderParts(GameObject& model, GameObject& figure, GameObject* robe, Creature* creature) {
  // Each mage wears copies of its materials, so that what changes on one (a skin, a flash) stays
  // on it; the robe is the first part.
  // Set up before it wakes, as a scene would have it.
  GameObject* holder = engine::World::Current().CreateGameObject("Render Parts", &model);
  holder->SetActive(false);
  auto* parts = holder->AddComponent<ObjectRenderPartsInfo>();
  parts->rootTransform = figure.transform();
  engine::Renderer* robeRenderer = robe ? robe->GetComponent<engine::Renderer>() : nullptr;
  if (robeRenderer) parts->manualSortRenderers.emplace_back(robeRenderer);
  parts->copySharedMaterialOnInit = true;
  holder->SetActive(true);

  // A hit makes the figure blink a few times.
  auto* flasher = model.AddComponent<RenderersFlasher>();
  for (const ObjectRenderPartsInfo::RenderPart& part : parts->Parts())
    for (const engine::Ref<engine::Renderer>& renderer : part.Renderers()) flasher->renderers.push_back(renderer);
  if (!creature) return;
  AddIce(model, flasher->renderers, *creature);
  if (robeRenderer) AddRoundLight(*robeRenderer, *creature);
  CreatureStats* stats = creature->Stats();
  if (!stats) return;
  if (robeRenderer) AddRobeWear(*robeRenderer, *stats);
  AddHealGlow(model, *stats);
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

void AddEffectGlow(GameObject& root, Color dim, Color bright, GameObject* aura) {
  engine::Resources& resources = engine::World::Current().resources();
  GameObject* glow =
      MeshObject("glow", root, kGlowDiscMeshPath, resources.Load<engine::Material>(kGlowDiscMaterialPath));
  glow->transform()->SetLocalScale(Vector3{1.8f, 1.8f, 1} * kVisualUnit);
  // Drawn over the water spells' surfaces (whose queue is 3000), on its own copy.
  glow->AddComponent<OverrideRenderQueue>()->renderQueue = 3001;
  auto* tween = glow->AddComponent<ColorTweenEffect>();
  tween->colors = {dim, bright};
  tween->speed = 1.25f;
  if (!aura || !aura->GetComponent<engine::ParticleSystem>()) return;
  // The effect's particles end their lives in the glow's colour of the moment.
  auto* sync = glow->AddComponent<SyncColorDisplayers>();
  sync->sourceColorDisplayer = tween->GetColorDisplayer();
  sync->destColorDisplayer = aura->AddComponent<ParticleColorOverTimeColorDisplayer>();
}

void AddWaterSurface(GameObject& parent, float size) {
  engine::Resources& resources = engine::World::Current().resources();
  GameObject* surface =
      MeshObject("surface", parent, kSurfaceGridMeshPath, resources.Load<engine::Material>(kWaterSurfaceMaterialPath));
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
