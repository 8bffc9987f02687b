#pragma once
// The vine effects' plant: a tube along a bone path over the creature that grows as far as its
// mesh points are pushed along the bone (or follows the bone points themselves), carries rings of
// spikes, flowers, bears fruit, and breaks, burns, shrinks or sinks into the ground as its effect
// weakens or ends. Its plant parts are the leaves, flowers and fruits the trees use too.
#include <array>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/finders/component_getter.h"

namespace engine {
class MeshRenderer;
class ParentConstraint;
class ParticleSystem;
}  // namespace engine

namespace wx {

class BezierPath;
class BezierPathTubeRenderer;
class BodyUnitController;
class FlowerController;
class FruitController;
class NumberBehaviour;
class SpikyRing;
class TemplateSpawner;
class TransitionManager;
class TransformRingLayout;
class VineSpikeController;

// Its operations are bound by name from the scenes (messages named as the methods).
class VineController : public engine::Behaviour {
 public:
  VineController();

  bool vineGrowProgressByEffectPower = false;
  engine::AnimationCurve progressByEffectPower{{0, 0}, {1, 0.1f}, {9, 1}};
  float vineGrowDuration = 1;
  bool randomVine = true;
  std::array<int, 3> randomAxis{0, 0, 0};
  engine::AnimationCurve pointRandomRange = engine::AnimationCurve::Linear(0, 0.1f, 1, 0.1f);
  int fruitNumber = 1;
  engine::Ref<engine::GameObject> fruitTemplate;
  int flowerNumber = 1;
  engine::Ref<engine::GameObject> flowerTemplate;
  engine::AnimationCurve fruitRateByEffectPower{{0, 0}, {10, 0.2f}, {16, 0.9f}};
  int breakOutPointGap = 1;
  engine::SceneEvent<void> onVineGrowStart;
  engine::SceneEvent<void> onVineGrowEnd;
  engine::SceneEvent<void> onVineGrowProgressChange;
  engine::SceneEvent<void> onFlowerBoneGrow;
  engine::SceneEvent<void> onFlowering;
  engine::SceneEvent<void> onFlowerWither;
  engine::SceneEvent<void> onFruition;
  engine::SceneEvent<void> onVineBreak;
  engine::SceneEvent<void> onVineSink;
  engine::Ref<BezierPath> vineBone;
  engine::Ref<BezierPathTubeRenderer> vineMesh;
  engine::Ref<NumberBehaviour> effectPower;
  std::vector<engine::Ref<VineSpikeController>> spikeControllers;
  bool hasInitialized = false;
  float lastVineGrowProgress = 0;
  // The mesh points follow the bone points (set by ConstraintOnBone only).
  bool isMeshConstraintOnBone = false;
  std::vector<engine::Ref<FlowerController>> Flowers;
  std::vector<engine::Ref<FruitController>> Fruits;

  float FruitRate() const;
  float VineGrowProgress() const;
  NumberBehaviour* EffectPower() const { return effectPower.get(); }
  BezierPath* VineBone() const { return vineBone.get(); }
  BezierPathTubeRenderer* VineMesh() const { return vineMesh.get(); }
  // The renderer that draws the tube, on the vine mesh's object.
  engine::MeshRenderer* MeshRenderer() const;
  TemplateSpawner* MeshPointSpawn() const;
  // The path through the mesh points, on the vine mesh's object.
  BezierPath* MeshPath() const;
  BodyUnitController* BodyUnit();
  // The mesh points, in order: the vine mesh's children.
  std::vector<engine::Transform*> MeshPoints() const;
  // Whether mesh point i bursts when the vine breaks.
  bool IsBreakOutPoint(int index) const;

  void SetVineMeshPoints();
  void SetVineSpikes();
  void RandomizedVine();
  void SetVineByGrowProgress();
  void VineGrow();
  void GrowFlowerBone();
  void FlowerBackToOrigin();
  void Flowering();
  void FlowerWither();
  void Fruition();
  void FruitFall();
  void VineShrink();
  void VineReverseShrink();
  // The bone points drop to their sunk places (their move widgets' in ends).
  void VineSink();
  // Mesh point i follows bone point i through its parent constraint.
  void ConstraintOnBone();
  void DeconstraintFromBone();
  void CheckVineDisplay();
  void SetFlowerBone();
  float GetVineRadiusByProgress(float pathProgress) const;
  void VineBreakOff();
  void VineBreak();
  // The break-out points catch fire and the tube is gone.
  void VineBurn();
  void UpdateFlowerState();
  void HandleEffectPowerChanged(NumberBehaviour* number, float delta);
  engine::Routine DelayStart();
  engine::Routine VineGrowTime();
  engine::Routine DelayResetVineMeshPoints();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ShowMesh(bool shown);
  bool MeshShown() const;
  // Each mesh point that has a parent constraint, with its bone point.
  void ForEachBoneFollower(const std::function<void(engine::ParentConstraint&, engine::Transform*)>& act);
  // Each break-out point that has a burst, the burst turned along the tube first.
  void ForEachBreakOutBurst(const std::function<void(engine::Transform*, engine::ParticleSystem*)>& act);
  void PlayBreakOutBursts();
  // The mesh hides, the spikes break off and onVineBreak is raised.
  void BreakAway();
  // Turns a break-out point's burst to the mesh path's heading there.
  void RotateBurst(engine::ParticleSystem* burst, int index) const;
  // Releases the mesh from the bone if it follows it.
  void EndBoneFollowing();
  // Each mesh point from its last in place to `progress` / (n - 1) x i, instantly or animated.
  void PushMeshPoints(bool instant);
  engine::ParticleSystem* BurstOf(engine::Transform* meshPoint) const;
  ComponentGetter<BodyUnitController> bodyUnitGetter_;
};

// Its ring operations are bound by name from the scenes, as the vine's are.
class VineSpikeController : public engine::Behaviour {
 public:
  static constexpr int kMaxSpikeRings = 100;

  VineSpikeController();

  engine::Ref<engine::Transform> spikeParent;
  engine::Ref<SpikyRing> SpikeRingTemplate;
  bool displaySpikesByVineGrowProgress = false;
  bool autoActiveSpike = true;
  // The share of the vine between two rings; the rings are at most kMaxSpikeRings.
  float interval = 0.1f;
  int circleSpikeCount = 1;
  std::vector<engine::Ref<SpikyRing>> spikyRings;
  float spikeHitScaleWeight = 2.5f;

  VineController* MyVine() const { return GetComponentInParent<VineController>(); }
  float VineProgress() const;

  void SetSpikes();
  void DisplaySpikesByVineProgress();
  // Ring k stands on the vine mesh's path at `interval` x (k + 1), riding the growing tube.
  void SpikyRingsFollowVine();
  void ActiveSpikes();
  void InActiveSpikes();
  // Destroys the rings' SpikyRing components (the ring objects stay) and forgets the rings.
  void ClearSpikes();
  // Every spike with a scale widget and a transition command swells by `spikeHitScaleWeight`
  // from its current scale, as the command plays.
  void SpikesHit();
  void SpikesBreakOff();
  void SpikesBreak();

 protected:
  void Update() override;
};

class SpikyRing : public engine::Behaviour {
 public:
  // Lays the spikes out once, then goes.
  engine::Ref<TransformRingLayout> ringLayout;
  engine::Ref<TransitionManager> transitionManager;
  float progressPositionOnVine = 0;
  std::vector<engine::Ref<engine::GameObject>> spikes;
  // Turn about the ring's up axis by a random whole number of degrees when it starts.
  bool randomInitialRotation = true;
  bool radiusAffectSpikeScale = true;
  // The ring radius at which spikes have scale 1.
  float standardRadius = 0.1f;

  float ProgressPositionOnVine() const { return progressPositionOnVine; }
  void SetProgressPositionOnVine(float progress) { progressPositionOnVine = progress; }
  TemplateSpawner* Spawner() const;
  const std::vector<engine::Ref<engine::GameObject>>& Spikes() const { return spikes; }
  // The ring layout's radius: 0 without a layout, where setting it does nothing.
  float Radius() const;
  void SetRadius(float radius);

  void SpawnSpikes(int spikeCount);
  void ActiveSpikes();
  void InActiveSpikes();
  void BreakOff();
  void Break();

 protected:
  void Start() override;
};

}  // namespace wx
