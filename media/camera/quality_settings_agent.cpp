/*
 * Passes scene-bound requests on to the world's quality settings and display, and keeps camera
 * distance and fog in step with the result. Components that follow the level take it once when
 * enabled and then through the activeQualityLevelChanged event, both ending in
 * UpdateByQualityLevel. The frame rate watcher measures over short intervals and asks the same
 * settings for a lower level. The fog reads the far clip plane or layer distances of the main
 * camera, which are the values the camera component writes when that camera is its target.
 */
#include "media/camera/quality_settings_agent.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/render/display.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/world.h"

namespace wx {

void QualitySettingsAgent::IncreaseLevel(bool applyExpensiveChanges) {
  engine::QualitySettings::Of(world()).IncreaseLevel(applyExpensiveChanges);
}

void QualitySettingsAgent::DecreaseLevel(bool applyExpensiveChanges) {
  engine::QualitySettings::Of(world()).DecreaseLevel(applyExpensiveChanges);
}

void QualitySettingsAgent::SetQualityLevel(int index) {
  engine::QualitySettings::Of(world()).SetQualityLevel(index, true);
}

void QualitySettingsAgent::SetVSyncCount(int vSyncCount) { engine::Display::Of(world()).vSyncCount = vSyncCount; }

void QualitySettingsAgent::SetVSyncCount(float vSyncCount) {
  SetVSyncCount(engine::Mathf::ToIntSaturating(vSyncCount));
}

// The comparison also turns a NaN into 0.
void QualitySettingsAgent::SetLodBias(float lodBias) {
  engine::QualitySettings::Of(world()).lodBias = lodBias > 0 ? lodBias : 0;
}

// The current level is applied by hand, because the event only tells of changes made after the
// subscription.
void QualityLevelChangeAwared::OnEnable() {
  engine::QualitySettings& quality = engine::QualitySettings::Of(world());
  UpdateByQualityLevel(quality.GetQualityLevel());
  quality.activeQualityLevelChanged.Add(this, &QualityLevelChangeAwared::OnQualityLevelChanged);
}

void QualityLevelChangeAwared::OnDisable() {
  engine::QualitySettings::Of(world()).activeQualityLevelChanged.Remove(
      this, &QualityLevelChangeAwared::OnQualityLevelChanged);
}

void QualityLevelChangeAwared::OnQualityLevelChanged(int /*previousLevel*/, int level) { UpdateByQualityLevel(level); }

// An assigned camera is used as it is. When neither source gives one, the reference stays empty
// and the next call searches again.
engine::Camera* CameraFarClipByQualityLevel::TargetCamera() {
  if (!targetCamera) {
    engine::Camera* own = GetComponent<engine::Camera>();
    targetCamera = own ? own : engine::Camera::main();
  }
  return targetCamera.get();
}

// The plane has to be read before UpdateByQualityLevel first writes it; afterwards it would hold a
// level's distance instead of the camera's own.
void CameraFarClipByQualityLevel::Awake() {
  if (engine::Camera* camera = TargetCamera()) defaultFarClip = camera->farClipPlane();
}

void CameraFarClipByQualityLevel::UpdateByQualityLevel(int qualityLevel) {
  // With the list {30}, level 0 gives 30 and level 1 falls back to defaultFarClip.
  const bool listed = qualityLevel >= 0 && static_cast<std::size_t>(qualityLevel) < farClipByQualityLevels.size();
  const float distance = listed ? farClipByQualityLevels[static_cast<std::size_t>(qualityLevel)] : defaultFarClip;
  engine::Camera* camera = TargetCamera();
  if (!camera) return;
  if (!setLayerCullDistances) {
    camera->SetFarClipPlane(distance);
    return;
  }
  std::array<float, engine::Camera::kLayerCount> distances{};
  for (int layer = 0; layer < engine::Camera::kLayerCount; ++layer) {
    const bool excluded = std::find(excludedLayers.begin(), excludedLayers.end(), layer) != excludedLayers.end();
    distances[static_cast<std::size_t>(layer)] = excluded ? 0 : distance;
  }
  camera->layerCullDistances = distances;
}

void DecreaseQualityLevelOnLowFps::ResetCounters() {
  lowFpsDuration = 0;
  timeElapsedSinceLastFpsUpdate = 0;
  frameCountSinceLastFpsUpdate = 0;
}

void DecreaseQualityLevelOnLowFps::OnEnable() { ResetCounters(); }

void DecreaseQualityLevelOnLowFps::Update() {
  engine::QualitySettings& quality = engine::QualitySettings::Of(world());
  const float delta = world().time().deltaTime();
  // Level 0 cannot go lower, and a frame without elapsed time measures nothing. The negated test
  // catches a NaN as well.
  if (quality.GetQualityLevel() <= 0 || !(delta > 0)) {
    ResetCounters();
    return;
  }
  timeElapsedSinceLastFpsUpdate += delta;
  frameCountSinceLastFpsUpdate += 1;
  // Eight frames of 0.0625 s fill an interval of 0.5 s and give 16 fps. Below a limit of 20 that
  // adds 0.5 s, so ten such intervals in a row reach 5 s; one faster interval starts the count
  // again.
  if (timeElapsedSinceLastFpsUpdate < fpsUpdateInterval) return;
  const float fps = frameCountSinceLastFpsUpdate / timeElapsedSinceLastFpsUpdate;
  if (fps < lowFps)
    lowFpsDuration += timeElapsedSinceLastFpsUpdate;
  else
    lowFpsDuration = 0;
  if (lowFpsDuration >= durationToDecreaseQuality) {
    quality.DecreaseLevel(false);
    engine::Log::Info(
        engine::Format("Quality level decreased to {0}, because FPS lower than {1:0.0} for {2:0.0} seconds.",
                       quality.GetQualityLevel(), lowFps, lowFpsDuration),
        this);
    // Cleared only after the message above has used it; the next step down needs a full new
    // period.
    lowFpsDuration = 0;
    onQualityDecreased.Invoke(quality.GetQualityLevel());
  }
  timeElapsedSinceLastFpsUpdate = 0;
  frameCountSinceLastFpsUpdate = 0;
  if (logInfo) engine::Log::Info(engine::Format("FPS: {0:00.0}", fps), this);
}

void FogByCameraFarClip::Update() {
  const engine::Camera* camera = engine::Camera::main();
  engine::RenderSettings& settings = engine::RenderSettings::Of(world());
  if (!camera || !settings.fog || settings.fogMode != engine::FogMode::Linear) return;
  // Taken before the end distance is overwritten, so the start keeps its proportion: start 20 and
  // end 100 give 0.2, and a new end of 50 moves the start to 10.
  const float ratio = settings.fogEndDistance != 0 ? settings.fogStartDistance / settings.fogEndDistance : 0;
  float end = camera->farClipPlane();
  if (getFarClipFromLayer)
    end = farClipLayer >= 0 && farClipLayer < engine::Camera::kLayerCount
              ? camera->layerCullDistances[static_cast<std::size_t>(farClipLayer)]
              : 0;
  settings.fogEndDistance = end;
  settings.fogStartDistance = ratio * end;
}

}  // namespace wx
