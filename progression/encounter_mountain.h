#pragma once
// The encounters mountain chart: the reputation history as a range of peaks, one point per past
// encounter at the reputation before it and a last one for the reputation now, with an initial
// slope from 0 while the history is short; a path through the points carries the mountain's
// ribbon (a mesh the interface draws), and looping background tiles fill the width.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "media/paths/bezier_path.h"
#include "motion/scene/value_change_checker.h"

namespace wx {

class TemplateSpawner;

struct PathPointData {
  int height = 0;
};

class EncountersMountainPathPoints : public engine::Behaviour {
 public:
  // The most points of the initial slope, so that the chart's size never follows the heights.
  static constexpr int kMaxSlopePoints = 50;

  engine::Event<EncountersMountainPathPoints*> PointsUpdated;
  // One instance per chart point (a template asset or a scene object used as one).
  engine::Ref<engine::Object> pointTemplate;
  // x: the step between points; y: the height of one reputation point.
  engine::Vector2 pointOffset{50, 30};
  int maxVisiblePointsCount = 10;
  int hideInitialMountainBonusPointsCount = 5;
  engine::Ref<BoolBehaviour> initialMountainVisible;
  // Moved onto the last point (the present).
  engine::Ref<engine::Transform> waypointCurrent;
  engine::SceneEvent<void> onPointsUpdated;

  std::vector<PathPointData> pathPointDatas;
  std::vector<engine::Ref<engine::RectTransform>> pointInstances;
  float VisiblePointsWidth = 0;
  float InvisiblePointsWidth = 0;

  // True without the behaviour; writing does nothing then.
  bool InitialMountainVisible() const { return !initialMountainVisible || initialMountainVisible->Value(); }
  void SetInitialMountainVisible(bool value) {
    if (initialMountainVisible) initialMountainVisible->SetValue(value);
  }
  const std::vector<engine::Ref<engine::RectTransform>>& PointInstances() const { return pointInstances; }

  void UpdatePoints();

  void OnEnable() override;
  void Update() override;

 private:
  // The count of records the points were last laid out for.
  IntChangeChecker recordsCount_;
};

class EncountersMountainBezierPathUpdater : public engine::Behaviour {
 public:
  engine::Ref<EncountersMountainPathPoints> pathPoints;
  std::vector<engine::Ref<engine::Transform>> waypointsToInitialMountain;
  std::vector<engine::Ref<engine::Transform>> waypointsAfter;

  void UpdateBezierPath();

  void OnEnable() override;
  void OnDisable() override;
  // Subscribed to the path points' PointsUpdated while enabled.
  void HandlePointsUpdated(EncountersMountainPathPoints*) { UpdateBezierPath(); }

 private:
  engine::Ref<EncountersMountainPathPoints> subscribed_;
};

// The mountain's body: a ribbon along the path, rising from the path by the point's height.
class EncountersMountainGraphic : public engine::MeshGraphic {
 public:
  engine::Ref<engine::Sprite> sourceImage;
  engine::Ref<BezierPath> bezierPath;
  float heightByPointY = 1;
  float bonusHeight = 10;
  float heightOffset = 0;
  float meshSegsPerPathSeg = 10;
  engine::AnimationCurve vertAlphaFromEnd{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(2, 1, 0, 0)};
  engine::AnimationCurve vertAlphaFromStart{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(2, 1, 0, 0)};

  bool RedrawOnUpdate() const { return redrawOnUpdate_; }
  void SetRedrawOnUpdate(bool value) { redrawOnUpdate_ = value; }
  // ceil(meshSegsPerPathSeg x (points - 1)), at least 1; 1 without a path.
  int TotalMeshSegments() const;
  void Redraw() { SetVerticesDirty(); }

  engine::Texture* mainTexture() const override;
  void Update() override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  bool redrawOnUpdate_ = true;
};

// Every mountain graphic below it.
class EncountersMountain : public engine::Behaviour {
 public:
  // Filled on first use; inactive ones left out.
  const std::vector<engine::Ref<EncountersMountainGraphic>>& AllGraphics();
  // Two frames later, every graphic is marked for rebuilding.
  void RedrawAllGraphics();

 private:
  std::vector<engine::Ref<EncountersMountainGraphic>> graphics_;
  bool found_ = false;
};

// Background tiles side by side under the chart, from a little before the drawn points to a
// little after them.
class EncountersMountainLoopBackground : public engine::Behaviour {
 public:
  static constexpr float kDefaultBackgroundWidth = 500;

  engine::Ref<EncountersMountainPathPoints> mountainPathPoints;
  float startXRelativeToMountain = 0;
  bool ignoreStartXOnInitialMountainInvisible = true;
  float outsideMountainCoverage = 500;
  std::vector<engine::Ref<engine::GameObject>> backgrounds;

  // The width of the spawner's template rectangle; 500 without one.
  float BackgroundWidth() const;
  void GenerateBackgrounds();

  void OnEnable() override;
  void OnDisable() override;
  // Subscribed to the path points' PointsUpdated while enabled.
  void HandlePointsUpdated(EncountersMountainPathPoints*) { GenerateBackgrounds(); }

 private:
  engine::RectTransform* TemplateRect() const;
  engine::Ref<EncountersMountainPathPoints> subscribed_;
};

// Sizes the scroll content to the mountain's path with borders around it, and no smaller than the
// canvas by the given offsets; the mountains are moved to stand inside the borders.
class EncountersScrollContentSizeController : public engine::Behaviour {
 public:
  struct SizeParams {
    float leftBorder = 0;
    float rightBorder = 0;
    float topBorder = 0;
    float bottomBorder = 0;
    engine::Vector2 minSizeByOffsetToCanvasSize;
  };
  // The canvas size without a canvas above.
  static constexpr engine::Vector2 kDefaultCanvasSize{1080, 1920};

  engine::Ref<BezierPathOfTransformPoints> bezierPath;
  engine::Ref<engine::RectTransform> mountainsRectTransform;
  SizeParams portraitSizeParams;
  SizeParams landscapeSizeParams;
  engine::SceneEvent<void> onSizeUpdated;
  bool hasStarted = false;

  // Sizes anew when the path's number of points or the canvas size changed since the last look.
  void CheckAndUpdateSize();
  void UpdateSize();
  engine::Vector2 CanvasSize() const;

  void Start() override;
  void LateUpdate() override;

 private:
  int lastPointsCount_ = -1;
  engine::Vector2 lastCanvasSize_{-1, -1};
};

}  // namespace wx
