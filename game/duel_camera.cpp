#include "game/duel_camera.h"

#include <algorithm>
#include <string>

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/camera_render_data.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/scene_building.h"
#include "input/gamepad/gamepad_device_vibrator.h"
#include "media/camera/camera_agent.h"
#include "media/camera/quality_settings_agent.h"
#include "media/shake/gamepad_vibration.h"
#include "media/shake/shake_clips.h"
#include "media/shake/shake_sensor.h"
#include "media/shake/shake_source.h"
#include "presentation/creature_event_trigger.h"

namespace wx {

namespace {

// The camera stands well before the stage, which lies at depth 0.
constexpr float kCameraDistance = 1000;
// Pixels of the stage the camera moves per unit of shake.
constexpr float kShakeOffset = 14;

template <class T>
T* Load(const char* path) {
  return engine::World::Current().resources().Load<T>(path);
}

// A source of the clip on its channel, heard alike everywhere, played only by hits.
ShakeSource* AddSource(engine::GameObject* object, ShakeClip* clip, ShakeChannel* channel) {
  auto* source = object->AddComponent<ShakeSource>();
  source->shakeClip = clip;
  source->channel = channel;
  source->playOnAwake = false;
  source->is3D = false;
  return source;
}

}  // namespace

void RegisterShakeContent(engine::Resources& resources) {
  resources.CreateAt<ShakeChannel>(kCameraShakeChannel, "camera");
  resources.CreateAt<ShakeChannel>(kPadShakeChannel, "pads");
  // A short tremble in the picture's plane that dies away over its last half.
  auto* hit = resources.CreateAt<NoiseShakeClip>(kHitShakeClip, "hit");
  hit->length = 0.45f;
  hit->axisIntensity = {1, 1, 0};
  hit->frequency = 24;
  hit->fadeStartTimePercent = 0.5f;
  // Both motors at once, fading out over the second half.
  auto* rumble = resources.CreateAt<GamepadShakeClip>(kHitRumbleClip, "hit rumble");
  rumble->defaultVibration.length = 0.35f;
  rumble->defaultVibration.intensity.motorIntensity = 0.8f;
  rumble->defaultVibration.fade.fadeType = GamepadShakeClip::SimpleVibration::Fade::FadeType::Linear;
  rumble->defaultVibration.fade.outStartProgress = 0.5f;
}

void AddDuelCamera(SceneBuilding& scene, Creature* player, Creature* opponent) {
  auto* cameraChannel = Load<ShakeChannel>(kCameraShakeChannel);
  auto* padChannel = Load<ShakeChannel>(kPadShakeChannel);

  engine::GameObject* rig = scene.Make("Main Camera");
  rig->SetTag(std::string(engine::Camera::kMainCameraTag));
  rig->transform()->SetPosition({0, 0, -kCameraDistance});
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(kDuelViewHalfHeight);
  camera->SetFarClipPlane(2 * kCameraDistance);
  rig->AddComponent<engine::CameraRenderData>();
  rig->AddComponent<ConstraintCameraAspectRatio>();
  auto* cameraSensor = rig->AddComponent<ShakeSensor>();
  cameraSensor->channels.emplace_back(cameraChannel);
  rig->AddComponent<OffsetShaker>()->intensityToOffset = kShakeOffset;
  rig->GetComponent<OffsetShaker>()->sensor = cameraSensor;
  rig->AddComponent<DecreaseQualityLevelOnLowFps>();

  // The pads of the player on this machine, which keep the strongest of the shakes they feel.
  engine::GameObject* pad = scene.Make("Pad Rumble");
  auto* padSensor = pad->AddComponent<ShakeSensor>();
  padSensor->channels.emplace_back(padChannel);
  padSensor->intensityBlendMode = ShakeSensor::IntensityBlendMode::Max;
  // Every pad of the player rumbles, whichever was used last.
  pad->AddComponent<GamepadDeviceVibrator>()->vibrateTarget = GamepadDeviceVibrator::VibrateTarget::All;
  pad->AddComponent<GamepadVibrationShaker>()->sensor = padSensor;

  engine::GameObject* hits = scene.Make("Hit Shakes");
  ShakeSource* shake = AddSource(hits, Load<NoiseShakeClip>(kHitShakeClip), cameraChannel);
  ShakeSource* rumble = AddSource(hits, Load<GamepadShakeClip>(kHitRumbleClip), padChannel);
  for (Creature* creature : {player, opponent}) {
    auto* trigger = hits->AddComponent<CreatureEventTrigger>();
    trigger->actor = creature;
    // Each hit plays its own copy of the clips, as strong as the damage asks (within twice).
    trigger->onDamaged.AddListener(
        [shake = engine::Ref<ShakeSource>(shake), rumble = engine::Ref<ShakeSource>(rumble)](int amount) {
          const float scale = std::clamp(static_cast<float>(amount) / kDamageOfFullShake, 0.f, 2.f);
          if (scale <= 0) return;
          if (shake) shake->PlayInstance(shake->shakeClip.get(), scale, 1);
          if (rumble) rumble->PlayInstance(rumble->shakeClip.get(), std::min(scale, 1.f), 1);
        },
        trigger);
  }
}

}  // namespace wx
