#pragma once
// The game's controls over the engine's quality levels: level, vertical sync and detail changes
// bound from scenes; components that follow the level (a camera's view distance); a step down
// after a sustained low frame rate; linear fog kept to the main camera's view distance.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "framework/typed_events.h"

namespace wx {

class QualitySettingsAgent : public engine::Behaviour {
 public:
  void IncreaseLevel(bool applyExpensiveChanges);
  void DecreaseLevel(bool applyExpensiveChanges);
  void SetQualityLevel(int index);
  void SetQualityLevelExpensive(int index) { SetQualityLevel(index); }
  // Frames per vertical blank: 0 no sync, 1 every blank, 2 every second one.
  void SetVSyncCount(int vSyncCount);
  void SetVSyncCount(float vSyncCount);
  void SetVSyncCountToDontSync() { SetVSyncCount(0); }
  void SetVSyncCountToEveryVBlank() { SetVSyncCount(1); }
  void SetVSyncCountToEverySecondVBlank() { SetVSyncCount(2); }
  // Below 0 gives 0.
  void SetLodBias(float lodBias);
};

// Follows the current level: once when enabled, then at each change.
class QualityLevelChangeAwared : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void UpdateByQualityLevel(int qualityLevel) = 0;

 private:
  void OnQualityLevelChanged(int previousLevel, int level);
};

class CameraFarClipByQualityLevel : public QualityLevelChangeAwared {
 public:
  // The view distance at each level from 0; levels beyond use defaultFarClip.
  std::vector<float> farClipByQualityLevels{30};
  // Per-layer cull distances instead of the far clip plane.
  bool setLayerCullDistances = false;
  // Layers left without a per-layer distance.
  std::vector<int> excludedLayers{9};
  // The camera's own far clip plane when the component was made.
  float defaultFarClip = 100;
  // The camera on the own object, else the scene's main camera, found on first use and kept.
  engine::Ref<engine::Camera> targetCamera;

  void Awake() override;
  void UpdateByQualityLevel(int qualityLevel) override;

 private:
  engine::Camera* TargetCamera();
};

class DecreaseQualityLevelOnLowFps : public engine::Behaviour {
 public:
  float lowFps = 20;
  // Seconds of low frame rate before the level goes down.
  float durationToDecreaseQuality = 5;
  // Seconds of each measurement.
  float fpsUpdateInterval = 0.5f;
  // With the new level.
  IntEvent onQualityDecreased;
  bool logInfo = false;

  float lowFpsDuration = 0;
  float timeElapsedSinceLastFpsUpdate = 0;
  float frameCountSinceLastFpsUpdate = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void ResetCounters();
};

class FogByCameraFarClip : public engine::Behaviour {
 public:
  // The main camera's cull distance of that layer instead of its far clip plane.
  bool getFarClipFromLayer = false;
  int farClipLayer = 0;
  // Also while scenes are edited (the game itself always runs it).
  bool activeInEditMode = false;

  void Update() override;
};

}  // namespace wx
