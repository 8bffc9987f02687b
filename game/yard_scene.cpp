#include "game/yard_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "debug/tools/editor_tools.h"
#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flat_shape.h"
#include "game/scene_building.h"
#include "input/touch/touch_gestures.h"
#include "input/touch/virtual_joystick.h"
#include "input/touch/virtual_joystick_displays.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_axis_by_input.h"
#include "input/vinput/vinput_button_by_input.h"
#include "motion/character/char_motor_rigid_info.h"
#include "motion/character/character_motor_forward_walker.h"
#include "motion/character/character_motor_ground_clamp.h"
#include "motion/character/character_motor_jumper.h"
#include "motion/character/character_motor_moving_platformer.h"
#include "motion/character/character_motor_push.h"
#include "motion/character/character_motor_rigidbody_safe_positioner.h"
#include "motion/character/character_motor_slope_slider.h"
#include "motion/character/enhanced_character_controller.h"
#include "motion/movement/follow.h"
#include "motion/movement/object_movement.h"
#include "motion/movement/object_movement_applier.h"

namespace wx {

using engine::GameObject;
using engine::Vector3;

namespace {

// The yard's depth: what stands in it is this deep, the character walks along its middle.
constexpr float kDepth = 4;
// The layer of what moves into the character and pushes it out.
constexpr int kPlatformLayer = 9;
// The layer of the bodies that roll and slide about. Between its own moves the character stands on
// a layer these pass through, so that they meet its companion body, which they push aside (and the
// character with it); during its moves it stands on its own layer, which they block.
constexpr int kLooseLayer = 10;
constexpr int kCharacterBetweenMovesLayer = 14;
// The ground's ends, between the walls.
constexpr float kGroundLeft = -14, kGroundRight = 42, kGroundMiddle = (kGroundLeft + kGroundRight) / 2;
// The template of the gust's streaks.
constexpr const char* kStreakTemplate = "Yard/Streak";

engine::Material* MaterialOf(const std::string& name, engine::Color color) {
  auto& resources = engine::World::Current().resources();
  const std::string path = "Yard/Materials/" + name;
  if (auto* found = resources.Load<engine::Material>(path)) return found;
  auto* material = resources.CreateAt<engine::Material>(path, name);
  material->SetColor(color);
  return material;
}

// A face of the object toward the camera: the polygon's points in the object's x and y.
void AddFace(GameObject& object, const std::vector<engine::Vector2>& outline, float z, engine::Material* material) {
  auto* mesh = engine::World::Current().resources().Create<engine::Mesh>(object.name() + " face");
  for (const engine::Vector2& point : outline) mesh->vertices.push_back({point.x, point.y, z});
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
    mesh->triangles.insert(mesh->triangles.end(), {0, i, i + 1});
  object.AddComponent<engine::MeshFilter>()->mesh = mesh;
  object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

// A box standing still (or, with a body, free or carried), drawn as its front face.
GameObject* MakeBlock(SceneBuilding& scene, const std::string& name, Vector3 center, Vector3 size, float angle,
                      engine::Color color) {
  GameObject* block = scene.Make(name);
  block->transform()->SetPosition(center);
  block->transform()->SetRotation(engine::Quaternion::Euler(0, 0, angle));
  block->AddComponent<engine::BoxCollider>()->SetSize(size);
  const float x = size.x / 2, y = size.y / 2;
  AddFace(*block, {{-x, -y}, {x, -y}, {x, y}, {-x, y}}, -size.z / 2, MaterialOf(name, color));
  return block;
}

// A ramp rising from `foot` (its top surface's lower end) at `angle` degrees over `length`.
GameObject* MakeRamp(SceneBuilding& scene, const std::string& name, engine::Vector2 foot, float length, float angle,
                     engine::Color color) {
  constexpr float kThickness = 0.6f;
  const float r = angle * engine::Mathf::Deg2Rad;
  const engine::Vector2 along{std::cos(r), std::sin(r)}, normal{-std::sin(r), std::cos(r)};
  const engine::Vector2 center = foot + along * (length / 2) - normal * (kThickness / 2);
  return MakeBlock(scene, name, {center.x, center.y, 0}, {length, kThickness, kDepth}, angle, color);
}

std::vector<engine::Vector2> CapsuleOutline(float radius, float height) {
  std::vector<engine::Vector2> points;
  const float half = height / 2 - radius;
  for (int i = 0; i <= 8; ++i) {
    const float a = engine::Mathf::PI * static_cast<float>(i) / 8;
    points.push_back({radius * std::cos(a), half + radius * std::sin(a)});
  }
  for (int i = 8; i <= 16; ++i) {
    const float a = engine::Mathf::PI * static_cast<float>(i) / 8;
    points.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
  }
  return points;
}

std::vector<engine::Vector2> CircleOutline(float radius) {
  std::vector<engine::Vector2> points;
  for (int i = 0; i < 16; ++i) {
    const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / 16;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

// A ball of the loose layer, rolling freely.
GameObject* MakeBall(SceneBuilding& scene, const std::string& name, Vector3 center, float radius, float mass,
                     engine::Color color) {
  GameObject* ball = scene.Make(name);
  ball->transform()->SetPosition(center);
  ball->SetLayer(kLooseLayer);
  ball->AddComponent<engine::SphereCollider>()->SetRadius(radius);
  ball->AddComponent<engine::Rigidbody>()->SetMass(mass);
  AddFace(*ball, CircleOutline(radius), -radius, MaterialOf(name, color));
  return ball;
}

void RegisterRigidInfos() {
  auto& resources = engine::World::Current().resources();
  const std::string folder(CharMotorRigidInfoStorage::kFolder);
  if (!resources.Load<CharMotorRigidInfo>(folder + "/" + std::string(kYardCrateTag))) {
    auto* crate =
        resources.CreateAt<CharMotorRigidInfo>(folder + "/" + std::string(kYardCrateTag), std::string(kYardCrateTag));
    crate->isMovingPlatform = false;
    crate->inheritMovingPlatformVelocity = false;
  }
  if (!resources.Load<CharMotorRigidInfo>(folder + "/" + std::string(kYardPlatformTag))) {
    auto* platform = resources.CreateAt<CharMotorRigidInfo>(folder + "/" + std::string(kYardPlatformTag),
                                                            std::string(kYardPlatformTag));
    platform->pushForceScale = 0;
    platform->weightForceScale = 0;
  }
}

GameObject* MakeCharacter(SceneBuilding& scene, Vector3 start) {
  GameObject* character = scene.Make("Character");
  character->transform()->SetPosition(start);
  character->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3::right));
  auto* controller = character->AddComponent<engine::CharacterController>();
  controller->SetCenter({0, 1, 0});
  controller->SetRadius(0.5f);
  controller->SetHeight(2);
  controller->SetSkinWidth(0.08f);
  // Up to the steepest angle the walker slows by.
  controller->SetSlopeLimit(69);
  controller->SetStepOffset(0.3f);
  // The input and the jumper come before the controller, so that what they give goes into this
  // frame's move.
  auto* input = character->AddComponent<YardCharacterInput>();
  auto* jumper = character->AddComponent<CharacterMotorJumper>();
  auto* enhanced = character->AddComponent<EnhancedCharacterController>();
  enhanced->doNearGroundDetection = true;
  auto* walker = character->AddComponent<CharacterMotorForwardWalker>();
  character->AddComponent<CharacterMotorPushForce>();
  character->AddComponent<CharacterMotorGroundClamp>();
  character->AddComponent<CharacterMotorSlopeSlider>();
  character->AddComponent<CharacterMotorMovingPlatformer>();
  character->AddComponent<CharacterMotorPushByColliders>()->pusherLayerMask = 1 << kPlatformLayer;
  character->AddComponent<CharacterMotorPushMessageBroadcaster>()->walkStrengthToForce = 1;
  character->AddComponent<CharacterMotorAccelerator>();
  character->AddComponent<CharacterMotorApplyMoveLayerSwapper>()->notApplyMoveLayer = kCharacterBetweenMovesLayer;
  character->AddComponent<CharacterMotorRigidbodySafePositioner>();
  input->walker = walker;
  input->jumper = jumper;

  // The figure keeps facing the camera whichever way the character turns; the eye shows where it
  // looks.
  GameObject* figure = scene.Make("Figure", character);
  figure->AddComponent<KeepRotation>()->getRotationOnCreate = false;
  AddFace(*figure, CapsuleOutline(0.5f, 2), -0.6f, MaterialOf("Character", {0.85f, 0.35f, 0.2f, 1}));
  figure->transform()->SetLocalPosition({0, 1, 0});
  GameObject* eye = scene.Make("Eye", character);
  eye->transform()->SetLocalPosition({0, 1.5f, 0.32f});
  eye->AddComponent<KeepRotation>()->getRotationOnCreate = false;
  AddFace(*eye, {{-0.12f, -0.12f}, {0.12f, -0.12f}, {0.12f, 0.12f}, {-0.12f, 0.12f}}, -0.7f,
          MaterialOf("Eye", {0.98f, 0.95f, 0.85f, 1}));
  return character;
}

// The walls at both ends of the ground, one the other's mirror image: while the yard is authored
// the right wall follows the left one, its face by its transform, its collider by the walls'
// collider mirror (both tools leave the running game).
void MakeWalls(SceneBuilding& scene, engine::Color color) {
  GameObject* walls = scene.Make("Walls");
  walls->transform()->SetPosition({kGroundMiddle, 0, 0});
  const Vector3 size{1, 5, kDepth}, left{kGroundLeft - kGroundMiddle - size.x / 2, size.y / 2, 0};
  auto* leftCollider = walls->AddComponent<engine::BoxCollider>();
  leftCollider->SetCenter(left);
  leftCollider->SetSize(size);
  auto* rightCollider = walls->AddComponent<engine::BoxCollider>();
  MirrorColliders::ColliderMirror pair;
  pair.sourceCollider = leftCollider;
  pair.mirroredCollider = rightCollider;
  pair.centerMirrorAxis.x = true;
  auto* mirrorColliders = walls->AddComponent<MirrorColliders>();
  mirrorColliders->colliderMirrors = {pair};
  mirrorColliders->Mirror();

  const float x = size.x / 2, y = size.y / 2;
  engine::Material* stone = MaterialOf("Wall", color);
  GameObject* leftFace = scene.Make("Left Wall", walls);
  leftFace->transform()->SetLocalPosition(left);
  AddFace(*leftFace, {{-x, -y}, {x, -y}, {x, y}, {-x, y}}, -size.z / 2, stone);
  GameObject* rightFace = scene.Make("Right Wall", walls);
  rightFace->transform()->SetLocalPosition({-left.x, left.y, left.z});
  AddFace(*rightFace, {{-x, -y}, {x, -y}, {x, y}, {-x, y}}, -size.z / 2, stone);
  auto* mirror = rightFace->AddComponent<MirrorTransform>();
  mirror->Reset();
}

// The gust's streaks, made as the yard's authoring tools make them: one spawned from the streak's
// template into the streaks' group, copied up the gust by its duplicator, moved together behind
// the yard, and the group's offset handed to them.
void MakeStreaks(SceneBuilding& scene, GameObject* gust) {
  auto& resources = engine::World::Current().resources();
  auto* streakTemplate = resources.Load<engine::Prefab>(kStreakTemplate);
  if (!streakTemplate)
    streakTemplate = resources.CreateAt<engine::Prefab>(kStreakTemplate, "Streak", [](GameObject& streak) {
      AddFace(streak, {{0, -0.04f}, {2.4f, -0.04f}, {2.4f, 0.04f}, {0, 0.04f}}, 0,
              MaterialOf("Gust", {0.85f, 0.92f, 1, 0.5f}));
    });
  GameObject* group = scene.Make("Streaks", gust);
  group->transform()->SetLocalPosition({-13.4f, 0.6f, 0});
  auto* spawner = group->AddComponent<TemplateEditorSpawner>();
  spawner->templateObject = streakTemplate;
  GameObject* first = spawner->Spawn();
  auto* duplicator = first->AddComponent<TemplateEditorDuplicator>();
  duplicator->duplicateWaypoints = {{{0.7f, 0.8f, 0}, {}}, {{0, 1.6f, 0}, {}}, {{0.7f, 2.4f, 0}, {}}};
  duplicator->Duplicate();
  auto* together = gust->AddComponent<ChildrenTransformer>();
  together->childrenDepth = 1;
  together->MoveChildren({0, 0, -kDepth / 2 - 0.1f});
  gust->AddComponent<TemplateInstancesCategorizer>()->ResetCategoryTransform();
}

void BuildYardScene() {
  RegisterRigidInfos();
  SceneBuilding scene;
  const engine::Color earth{0.45f, 0.36f, 0.25f, 1}, stone{0.55f, 0.56f, 0.6f, 1}, grass{0.3f, 0.55f, 0.3f, 1};

  // From left to right: a wall, the crate, the start, the slope to stand on and its ledge, the
  // step, the moving platform, the slope too steep and the wall at its top.
  MakeBlock(scene, "Ground", {kGroundMiddle, -0.5f, 0}, {kGroundRight - kGroundLeft, 1, kDepth}, 0, earth);
  MakeWalls(scene, stone);
  GameObject* crate = MakeBlock(scene, "Crate", {-5, 0.5f, 0}, {1, 1, 1}, 0, {0.72f, 0.52f, 0.28f, 1});
  crate->SetTag(std::string(kYardCrateTag));
  crate->SetLayer(kLooseLayer);
  // It slides where it is pushed, rather than tipping over.
  auto* crateBody = crate->AddComponent<engine::Rigidbody>();
  crateBody->SetMass(1);
  crateBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* wood = engine::World::Current().resources().Create<engine::PhysicMaterial>("yard_crate");
  wood->dynamicFriction = 0.3f;
  wood->staticFriction = 0.3f;
  crate->GetComponent<engine::BoxCollider>()->SetSharedMaterial(wood);

  MakeRamp(scene, "Slope", {3, 0}, 6, 25, grass);
  const float plateauTop = 6 * std::sin(25 * engine::Mathf::Deg2Rad);
  const float plateauLeft = 3 + 6 * std::cos(25 * engine::Mathf::Deg2Rad) - 0.1f;
  MakeBlock(scene, "Ledge", {plateauLeft + 1.75f, plateauTop / 2, 0}, {3.5f, plateauTop, kDepth}, 0, grass);
  MakeBlock(scene, "Step", {15.5f, 0.125f, 0}, {2, 0.25f, kDepth}, 0, stone);

  // Between its two ends, waiting a second at each.
  GameObject* platform = MakeBlock(scene, "Platform", {21, 0.8f, 0}, {3, 0.4f, kDepth}, 0, {0.35f, 0.5f, 0.8f, 1});
  platform->SetTag(std::string(kYardPlatformTag));
  platform->SetLayer(kPlatformLayer);
  platform->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  GameObject* from = scene.Make("Platform Start");
  from->transform()->SetPosition({21, 0.8f, 0});
  GameObject* to = scene.Make("Platform End");
  to->transform()->SetPosition({27, 0.8f, 0});
  // While the yard is authored, the platform's end stays level with its start (the copier is
  // set before it wakes, so the running game drops it).
  to->SetActive(false);
  auto* level = to->AddComponent<LocalPositionCopier>();
  level->source = from->transform();
  level->axisY = LocalTransformPropertyCopier::AxisCopyMethod::Copy;
  level->axisZ = LocalTransformPropertyCopier::AxisCopyMethod::Copy;
  level->editorOnly = true;
  to->SetActive(true);
  auto* loop = platform->AddComponent<ObjectMovementTargetLoop>();
  loop->speed = 1.5f;
  loop->acceleration = 2;
  loop->origin.transform = from->transform();
  loop->target.transform = to->transform();
  platform->AddComponent<ObjectMovementApplier>();

  MakeRamp(scene, "Steep Slope", {31, 0}, 4.6f, 62, stone);
  const float highTop = 4.6f * std::sin(62 * engine::Mathf::Deg2Rad);
  const float highLeft = 31 + 4.6f * std::cos(62 * engine::Mathf::Deg2Rad) - 0.1f;
  // Up to the right wall.
  MakeBlock(scene, "High Ground", {(highLeft + kGroundRight) / 2, highTop / 2, 0},
            {kGroundRight - highLeft, highTop, kDepth}, 0, stone);

  // A ball on the ledge rolls where it is pushed; a boulder rolls down the steep slope now and
  // then.
  GameObject* ball = MakeBall(scene, "Ball", {10.5f, plateauTop + 0.6f, 0}, 0.6f, 1, {0.9f, 0.8f, 0.3f, 1});
  ball->SetTag("Pushable");
  ball->AddComponent<YardBall>();
  GameObject* boulder = MakeBall(scene, "Boulder", {highLeft + 1, highTop + 0.6f, 0}, 0.6f, 4, {0.42f, 0.4f, 0.38f, 1});
  boulder->AddComponent<YardBoulder>()->start = boulder->transform()->position();
  engine::Physics::IgnoreLayerCollision(kCharacterBetweenMovesLayer, kLooseLayer);

  GameObject* character = MakeCharacter(scene, {0, 0.08f, 0});
  // The character's settings are the ones tuned most while the yard is authored.
  character->AddComponent<PropertiesShortcut>();

  // By the left wall a gust blows toward the start; its streaks show where.
  GameObject* gust = scene.Make("Gust");
  auto* blow = gust->AddComponent<YardGust>();
  blow->target = character->GetComponent<CharacterMotorAccelerator>();
  blow->boxMin = {-14, -1, -kDepth / 2};
  blow->boxMax = {-10, 4, kDepth / 2};
  MakeStreaks(scene, gust);

  // The camera sees the yard from the side, following the character's figure.
  GameObject* camera = scene.Make("Main Camera");
  camera->SetTag(std::string(engine::Camera::kMainCameraTag));
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetOrthographic(true);
  lens->SetOrthographicSize(5);
  camera->transform()->SetPosition({0, 2.5f, -20});
  auto* follow = camera->AddComponent<SmoothFollowBehind>();
  follow->target = character->transform()->Find("Figure");
  follow->distance = 20;
  follow->height = 1.5f;
  follow->heightDamping = 3;
  follow->lookPositionOffset = {0, 1.5f, 0};

  // Keys and the pad's stick, and a stick on the left of the screen under the finger or the mouse,
  // drawn where it is held. On the right a tap or a quick stroke upward jumps; two fingers zoom.
  GameObject* controls = scene.Make("Controls");
  // The note that the authoring tools show beside the controls; not part of the game.
  controls->AddComponent<EditorComment>();
  controls->AddComponent<VinputAxisByInput>();
  controls->AddComponent<VinputButtonByInput>()->buttonNames = {"Jump"};
  auto* stick = controls->AddComponent<VirtualJoystick>();
  controls->AddComponent<VinputAxisByVirtualJoystick>();
  auto* tap = scene.Make("Tap To Jump", controls)->AddComponent<TapGesture>();
  tap->inputViewportArea = {0.5f, 0, 0.5f, 1};
  tap->highPriorityViewportAreaInputs = {stick};
  tap->gameObject()->AddComponent<VinputButtonByTouchGesture>()->buttonName = "Jump";
  auto* slide = scene.Make("Stroke Up To Jump", controls)->AddComponent<SlideGesture>();
  slide->inputViewportArea = {0.5f, 0, 0.5f, 1};
  slide->highPriorityViewportAreaInputs = {stick};
  slide->minTouchMoveSpeed = 600;
  slide->dirAngle = 90;
  slide->dirAngleRange = 90;
  slide->gameObject()->AddComponent<VinputButtonsBySlideGesture>()->buttonSlideSettings = {{"Jump", 90, 90}};
  // A finger held still on the right holds the jump, so that the jump goes higher; a stroke breaks
  // the hold.
  auto* hold = scene.Make("Hold To Jump Higher", controls)->AddComponent<StationaryTouchGesture>();
  hold->inputViewportArea = {0.5f, 0, 0.5f, 1};
  hold->highPriorityViewportAreaInputs = {stick};
  hold->stationaryTime = 0.15f;
  hold->stationaryMoveDistance = 12;
  hold->breakerGesture = slide;
  hold->gameObject()->AddComponent<VinputButtonByTouchGesture>()->buttonName = "Jump";
  // A slower drag on the right looks along the yard.
  auto* drag = scene.Make("Drag To Look", controls)->AddComponent<DragGesture>();
  drag->inputViewportArea = {0.5f, 0, 0.5f, 1};
  drag->highPriorityViewportAreaInputs = {stick};
  drag->axisOutputX.vinputAxisName = std::string(kYardLookAxis);
  auto* zoom = scene.Make("Pinch To Zoom", controls)->AddComponent<ZoomTouchGesture>();
  zoom->inputViewportArea = {0, 0, 1, 1};
  zoom->axisOutput.vinputAxisName = std::string(kYardZoomAxis);
  auto* zoomer = camera->AddComponent<YardCameraZoom>();
  zoomer->lens = lens;
  camera->AddComponent<YardCameraLook>();

  GameObject* canvas = scene.MakeCanvas();
  GameObject* hint = scene.MakeRect("Hint", canvas, {0, 470}, {1800, 60});
  auto* text = hint->AddComponent<engine::Text>();
  text->SetText(
      "Walk: arrows, the pad's stick or a drag on the left.   Jump: Space, up or a tap on the right (held: higher).   "
      "Look: a drag on the right.");
  text->SetFontSize(24);
  // The stick's ring, its handle and a bar toward the finger, low on the left while nobody holds it.
  // Both round: the images stay clear (they are what the stick's display sizes and switches), a
  // disc on each is what shows.
  const auto disc = [&scene](GameObject* on, float diameter, engine::Color color) {
    GameObject* shape = scene.MakeRect("Disc", on, {0, 0}, {diameter, diameter});
    auto* flat = shape->AddComponent<FlatShape>();
    flat->AddCircle({0, 0}, diameter / 2, color);
    flat->SetRaycastTarget(false);
  };
  GameObject* ring = scene.MakeRect("Stick", canvas, {-700, -330}, {200, 200});
  ring->AddComponent<engine::Image>()->SetColor(engine::Color::clear);
  disc(ring, 200, {1, 1, 1, 0.15f});
  auto* display = ring->AddComponent<VirtualJoystickUi>();
  display->joystick = stick;
  display->defaultAnchoredPosition = {-700, -330};
  GameObject* bar = scene.MakeRect("Line", ring, {0, 0}, {0, 12});
  auto* barRect = static_cast<engine::RectTransform*>(bar->transform());
  barRect->SetPivot({0, 0.5f});
  bar->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.35f});
  display->line = barRect;
  GameObject* handle = scene.MakeRect("Handle", ring, {0, 0}, {100, 100});
  display->handleImage = handle->AddComponent<engine::Image>();
  display->handleImage->SetColor(engine::Color::clear);
  disc(handle, 100, {1, 1, 1, 0.45f});
}

}  // namespace

void YardCharacterInput::Update() {
  const engine::Vector2 stick = Vinput::GetAxis2D(0, "Horizontal", "Vertical", true);
  const float h = std::isfinite(stick.x) ? stick.x : 0;
  const float v = std::isfinite(stick.y) ? stick.y : 0;
  if (walker) {
    if (std::fabs(h) > 0.05f) walker->SetTargetForward({h, 0, 0});
    walker->SetForwardStrength(std::fabs(h));
  }
  if (!jumper) return;
  const bool stickUp = v >= jumpStickThreshold;
  bool pressed = false;
  bool held = stickUp;
  for (const std::string& name : jumpButtons) {
    pressed = pressed || Vinput::GetButtonDown(0, name);
    held = held || Vinput::GetButton(0, name);
  }
  if (pressed || (stickUp && !stickWasUp_)) jumper->Jump();
  stickWasUp_ = stickUp;
  jumper->SetIsHoldingJump(held);
}

void YardCameraZoom::Update() {
  if (!lens) return;
  const float axis = Vinput::GetAxis(0, kYardZoomAxis);
  if (!std::isfinite(axis) || axis == 0) return;
  // Spreading the fingers (a positive axis) comes closer.
  const float size = lens->orthographicSize() - axis * speed * world().time().deltaTime();
  lens->SetOrthographicSize(std::clamp(size, minSize, maxSize));
}

void YardCameraLook::Update() {
  const float axis = Vinput::GetAxis(0, kYardLookAxis);
  const float dt = world().time().deltaTime();
  if (std::isfinite(axis) && axis != 0) {
    // The yard follows the finger: a drag to the left shows more of the yard to the right.
    offset_ = std::clamp(offset_ - axis * speed * dt, -reach, reach);
  } else {
    offset_ = offset_ > 0 ? std::max(0.f, offset_ - returnSpeed * dt) : std::min(0.f, offset_ + returnSpeed * dt);
  }
}

void YardCameraLook::LateUpdate() {
  Vector3 position = transform()->position();
  // Unless the follow has placed the camera since, the last offset is still in its place.
  if (wrote_ && position == written_) position.x -= applied_;
  position.x += offset_;
  transform()->SetPosition(position);
  written_ = position;
  applied_ = offset_;
  wrote_ = true;
}

void YardGust::Update() {
  if (!target) return;
  const Vector3 p = target->transform()->position();
  if (p.x < boxMin.x || p.y < boxMin.y || p.z < boxMin.z || p.x > boxMax.x || p.y > boxMax.y || p.z > boxMax.z) return;
  target->ApplyAcceleration(acceleration);
}

YardBall::YardBall() {
  RegisterMessage(std::string(CharacterMotorPushMessageBroadcaster::PushMessageName), &YardBall::OnPushed);
}

void YardBall::OnPushed(const CharacterMotorPushMessageBroadcaster::PushInfo& push) {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForceAtPosition(push.force * forceScale, push.point);
}

void YardBoulder::Start() { untilNext_ = period; }

void YardBoulder::Update() {
  untilNext_ -= world().time().deltaTime();
  if (untilNext_ <= 0) Release();
}

void YardBoulder::Release() {
  untilNext_ = period;
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->SetPosition(start);
  body->SetVelocity(startVelocity);
  body->SetAngularVelocity(Vector3::zero);
}

void RegisterYardScene(engine::World& world) { world.scenes().Register(std::string(kYardScene), &BuildYardScene); }

}  // namespace wx
