#include "game/arena_ground.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/scene_building.h"
#include "game/spell_looks_content.h"
#include "media/render/color_tweens.h"
#include "media/render/combine_mesh_for_material.h"
#include "media/render/material_helpers.h"
#include "media/render/variators.h"
#include "presentation/visual_random.h"

namespace wx {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The stones' shapes: a round one, a flat one and a tall one, one unit across.
struct StoneShape {
  const char* path;
  const char* name;
  int corners;
  float width, height;
};
constexpr StoneShape kStoneShapes[] = {
    {"Visuals/stone round", "stone round", 9, 1, 0.8f},
    {"Visuals/stone flat", "stone flat", 7, 1.3f, 0.5f},
    {"Visuals/stone tall", "stone tall", 6, 0.7f, 1},
};

// Where the stones lie, in pixels from the middle of the screen, and how large they are: at the
// player's feet (lower left) and the opponent's (upper right).
struct StoneAt {
  float x, y, size;
};
// Those of the player, and the stream, keep left of the lines under its board. Each mage's stones are merged
// apart, so that each merged mesh stays at its mage's feet.
constexpr StoneAt kNearStones[] = {
    {-900, -500, 46}, {-830, -510, 32}, {-610, -496, 54}, {-545, -510, 36}, {-490, -504, 36},
};
constexpr StoneAt kFarStones[] = {{470, 195, 42}, {535, 186, 30}, {760, 194, 50}, {825, 184, 34}};
constexpr float kPebbleSize = 0.45f;

// The stream: its middle and size in pixels, and how fast its water flows along it.
constexpr Vector3 kStreamAt{-710, -528, 0};
constexpr float kStreamWidth = 460, kStreamHeight = 26;
constexpr engine::Vector2 kStreamFlow{-0.35f, 0};

// A lit stone: lighter at its top, darker at its foot, its outline a little uneven.
engine::Mesh* MakeStone(engine::Resources& resources, const StoneShape& shape) {
  auto* mesh = resources.CreateAt<engine::Mesh>(shape.path, shape.name);
  mesh->vertices.push_back(Vector3::zero);
  mesh->colors32.push_back(engine::Color32(Color(0.95f, 0.95f, 0.95f, 1)));
  for (int i = 0; i < shape.corners; ++i) {
    const float angle = static_cast<float>(i) * 2 * engine::Mathf::PI / static_cast<float>(shape.corners);
    const float uneven = 0.42f + 0.08f * std::sin(static_cast<float>(i) * 2.3f);
    const Vector3 at{uneven * shape.width * std::cos(angle), uneven * shape.height * std::sin(angle), 0};
    mesh->vertices.push_back(at);
    const float light = 0.7f + 0.3f * (at.y / shape.height + 0.5f);
    mesh->colors32.push_back(engine::Color32(Color(light, light, light, 1)));
    mesh->triangles.insert(mesh->triangles.end(), {0, 1 + (i + 1) % shape.corners, 1 + i});
  }
  mesh->RecalculateBounds();
  return mesh;
}

engine::Material* MakeMaterial(engine::Resources& resources, std::string_view path, const char* name, Color color) {
  auto* material = resources.CreateAt<engine::Material>(std::string(path), name);
  material->SetColor(color);
  material->SetFloat(kShininessProperty, 1);
  return material;
}

// The reed that grows beside every stone, and how the wind bends it: from leaning well to the left
// to leaning a little to the right along the clip, each reed posed by its own point of it.
constexpr float kReedLeanLeft = 24, kReedLeanRight = -12;
constexpr float kReedPoses[] = {0, 0.5f, 1};
// Where the tuft of moss may lie, in the stone's own units: left of it, right of it or before it.
struct TuftAt {
  Vector3 position, angles;
};
constexpr TuftAt kTuftPlaces[] = {
    {{-0.52f, -0.2f, 0}, {0, 0, 6}}, {{0.52f, -0.24f, 0}, {0, 0, -12}}, {{-0.08f, -0.38f, 0}, {0, 0, 8}}};
// How the pebble may be turned on the stage's plane.
constexpr float kPebbleTurns[] = {35, -35, 70};

void MakeReedLooks(engine::Resources& resources) {
  auto* mesh = resources.CreateAt<engine::Mesh>(std::string(kReedMeshPath), "reed");
  // A thin blade: darker at its foot, lighter at its tip.
  mesh->vertices = {{-0.06f, 0, 0}, {0.06f, 0, 0}, {0.02f, 1, 0}};
  for (float light : {0.6f, 0.6f, 1.f}) mesh->colors32.push_back(engine::Color32(Color(light, light, light, 1)));
  mesh->triangles = {0, 2, 1};
  mesh->RecalculateBounds();
  auto* sway = resources.CreateAt<engine::AnimationClip>(std::string(kReedSwayClipPath), "reed sway");
  sway->length = 1;
  sway->AddKey("", engine::AnimationClip::Channel::LocalEulerAngles, 0, {0, 0, kReedLeanLeft});
  sway->AddKey("", engine::AnimationClip::Channel::LocalEulerAngles, 1, {0, 0, kReedLeanRight});
}

// The pebble and the tuft that may lie beside a stone, both away until the stone's variator lays
// one there.
void BuildPebble(GameObject& pebble) {
  engine::Resources& resources = engine::World::Current().resources();
  pebble.transform()->SetLocalPosition({0.55f, -0.18f, 0});
  pebble.transform()->SetLocalScale({kPebbleSize, kPebbleSize, 1});
  pebble.AddComponent<engine::MeshFilter>()->mesh = resources.Load<engine::Mesh>(kStoneShapes[0].path);
  pebble.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(resources.Load<engine::Material>(kStoneMaterialPath));
}
void BuildTuft(GameObject& tuft) {
  engine::Resources& resources = engine::World::Current().resources();
  tuft.transform()->SetLocalPosition({-0.5f, -0.22f, 0});
  tuft.transform()->SetLocalScale({kPebbleSize, kPebbleSize * 0.6f, 1});
  tuft.AddComponent<engine::MeshFilter>()->mesh = resources.Load<engine::Mesh>(kStoneShapes[1].path);
  tuft.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
      resources.Load<engine::Material>(kMossyStoneMaterialPath));
}

// A stone of the ground, which its variators vary as it wakes: its shape, its stone, its turn,
// whether a pebble or a tuft of moss lies beside it (and where the tuft lies and how the pebble is
// turned) and how the wind bends its reed.
void AddStone(SceneBuilding& scene, GameObject* ground, const StoneAt& at, int index) {
  engine::Resources& resources = engine::World::Current().resources();
  auto* grey = resources.Load<engine::Material>(kStoneMaterialPath);
  auto* mossy = resources.Load<engine::Material>(kMossyStoneMaterialPath);
  GameObject* stone = scene.Make("stone " + std::to_string(index), ground);
  stone->transform()->SetLocalPosition({at.x, at.y, 0});
  stone->transform()->SetLocalScale({at.size, at.size, 1});
  auto* filter = stone->AddComponent<engine::MeshFilter>();
  filter->mesh = resources.Load<engine::Mesh>(kStoneShapes[0].path);
  auto* renderer = stone->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(grey);

  auto* shapes = stone->AddComponent<MeshVariator>();
  shapes->applyOn = Variator::ApplyTiming::WhenCreated;
  shapes->targetMeshFilter = filter;
  for (const StoneShape& shape : kStoneShapes)
    shapes->variations.emplace_back().mesh = resources.Load<engine::Mesh>(shape.path);

  // The stone's author lays its pebble and its tuft from their templates.
  auto* children = stone->AddComponent<ChildTemplateVariator>();
  GameObject* beside[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto* made = resources.Load<engine::Prefab>(i == 0 ? kPebbleTemplatePath : kTuftTemplatePath);
    children->variations.emplace_back().childTemplate = made;
    beside[i] = engine::Instantiate(made, stone->transform());
    beside[i]->SetName(made->name());
  }
  auto* laid = stone->AddComponent<ChildActivationVariator>();
  laid->applyOn = Variator::ApplyTiming::WhenCreated;
  for (GameObject* child : beside) laid->variations.emplace_back().child = child;
  auto* pebbleTurn = stone->AddComponent<RotateVariator>();
  pebbleTurn->applyOn = Variator::ApplyTiming::WhenCreated;
  pebbleTurn->SetTarget(beside[0]->transform());
  for (float angle : kPebbleTurns) pebbleTurn->variations.emplace_back().rotation = {0, 0, angle};
  auto* tuftPlace = stone->AddComponent<LocalTransformVariator>();
  tuftPlace->applyOn = Variator::ApplyTiming::WhenCreated;
  tuftPlace->SetTarget(beside[1]->transform());
  for (const TuftAt& place : kTuftPlaces) {
    LocalTransformVariation& variation = tuftPlace->variations.emplace_back();
    variation.localPosition = place.position;
    variation.localEulerAngles = place.angles;
  }

  auto* stones = stone->AddComponent<MaterialVariator>();
  stones->applyOn = Variator::ApplyTiming::WhenCreated;
  stones->renderers = {engine::Ref<engine::Renderer>(renderer)};
  stones->variations.emplace_back().material = grey;
  stones->variations.emplace_back().material = mossy;

  // Turned about the view's axis: a stone lies on the stage's plane.
  auto* turn = stone->AddComponent<RotateRandomVariator>();
  turn->applyOn = Variator::ApplyTiming::WhenCreated;
  turn->variations.front().axis = {0, 0, 1};
  turn->variations.front().randomAngle = RandomRangeFloat(-30, 30);

  GameObject* reed = scene.Make("reed", stone);
  reed->transform()->SetLocalPosition({0.25f, 0, 0});
  reed->transform()->SetLocalScale({0.5f, 0.5f, 1});
  reed->AddComponent<engine::MeshFilter>()->mesh = resources.Load<engine::Mesh>(kReedMeshPath);
  reed->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mossy);
  // Its author may put a tuft or a pebble in its place.
  auto* replace = reed->AddComponent<ReplaceVariator>();
  for (std::string_view path : {kTuftTemplatePath, kPebbleTemplatePath})
    replace->variations.emplace_back().template_ = resources.Load<engine::Prefab>(path);
  auto* bent = stone->AddComponent<AnimationSampleVariator>();
  bent->applyOn = Variator::ApplyTiming::WhenCreated;
  bent->sampleTarget = reed;
  for (float pose : kReedPoses) {
    AnimationSampleVariation& variation = bent->variations.emplace_back();
    variation.clip = resources.Load<engine::AnimationClip>(kReedSwayClipPath);
    variation.normalizedTime = pose;
  }
}

// Merges, when the duel starts, every stone of the ground drawn in the material into one mesh.
void AddCombiner(SceneBuilding& scene, GameObject* ground, const char* name, std::string_view material) {
  GameObject* object = scene.Make(name, ground);
  object->AddComponent<engine::MeshFilter>();
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(engine::World::Current().resources().Load<engine::Material>(material));
  renderer->SetEnabled(false);
  auto* combiner = object->AddComponent<CombineMeshForMaterial>();
  combiner->root = ground->transform();
  combiner->realtimeCombine = true;
}

void AddStream(SceneBuilding& scene, GameObject* ground) {
  engine::Resources& resources = engine::World::Current().resources();
  GameObject* stream = scene.Make("stream", ground);
  stream->transform()->SetLocalPosition(kStreamAt);
  stream->transform()->SetLocalScale({kStreamWidth, kStreamHeight, 1});
  stream->AddComponent<engine::MeshFilter>()->mesh = resources.Load<engine::Mesh>(kSurfaceGridMeshPath);
  stream->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
      resources.Load<engine::Material>(kStreamMaterialPath));
  // Its water flows along its own copy of the grid.
  auto* flow = stream->AddComponent<MeshUvScroller>();
  flow->speed = kStreamFlow;
  // It catches the light as the duel opens.
  auto* shine = stream->AddComponent<MaterialPropertyAnimator>();
  shine->propertyName = std::string(kShininessProperty);
  shine->valueByTime = engine::AnimationCurve({{0, 0.3f}, {3, 1}});
}

}  // namespace

void RegisterArenaGround(engine::Resources& resources) {
  for (const StoneShape& shape : kStoneShapes) MakeStone(resources, shape);
  MakeMaterial(resources, kStoneMaterialPath, "stone", Color(0.5f, 0.5f, 0.55f, 1));
  MakeMaterial(resources, kMossyStoneMaterialPath, "mossy stone", Color(0.42f, 0.55f, 0.36f, 1));
  MakeReedLooks(resources);
  resources.CreateAt<engine::Prefab>(std::string(kPebbleTemplatePath), "pebble", &BuildPebble, false);
  resources.CreateAt<engine::Prefab>(std::string(kTuftTemplatePath), "tuft", &BuildTuft, false);
  auto* stream = MakeMaterial(resources, kStreamMaterialPath, "stream", Color(0.45f, 0.7f, 0.95f, 0.8f));
  stream->SetMainTexture(resources.Load<engine::Texture>(kRippleTexturePath));
  stream->SetMainTextureScale({6, 1});
}

void BuildArenaGround(SceneBuilding& scene) {
  GameObject* ground = scene.Make("Arena Ground");
  const auto addStones = [&](const char* name, const auto& stones) {
    GameObject* group = scene.Make(name, ground);
    for (int i = 0; i < static_cast<int>(std::size(stones)); ++i) AddStone(scene, group, stones[i], i);
    AddCombiner(scene, group, "grey stones", kStoneMaterialPath);
    AddCombiner(scene, group, "mossy stones", kMossyStoneMaterialPath);
  };
  addStones("near stones", kNearStones);
  addStones("far stones", kFarStones);
  ground->AddComponent<CombineMeshForMaterialManager>();
  AddStream(scene, ground);
  // On a small screen the stones and the stream shine less, so as not to draw the eye from the
  // boards.
  auto* dimmer = ground->AddComponent<LerpMaterialsPropertyByResolution>();
  engine::Resources& resources = engine::World::Current().resources();
  for (std::string_view path : {kStoneMaterialPath, kMossyStoneMaterialPath})
    dimmer->materials.emplace_back(resources.Load<engine::Material>(path));
  dimmer->propertyName = std::string(kShininessProperty);
  dimmer->lerpDefaultValueToEndValue = engine::AnimationCurve({{0, 0}, {1, 0.5f}});
  // The variators draw from the visuals' random sequence, not from the match's.
  const VisualRandomScope visuals;
  ground->SetActive(true);
}

}  // namespace wx
