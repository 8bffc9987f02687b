#pragma once
// One branch of a wood spell's tree: it scales with its effect's power, sprouts leaves from
// random leaf templates, may carry a flower and a fruit, and breaks, burns, withers, turns
// yellow or sheds a healing burst from its leaves when the scene says so.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace engine {
class ParticleSystem;
}

namespace wx {

class BodyUnitController;
class FlowerController;
class NumberBehaviour;
class ScaleByEffectPower;
class ScaleTransitionWidget;
class TreeLeaf;
class WidgetTransitionManager;

class TreeBranch : public engine::Behaviour {
 public:
  std::vector<engine::Ref<TreeLeaf>> LeavesTemplates;
  engine::Ref<engine::Transform> leavesRoot;
  engine::Ref<engine::Transform> fruitRoot;
  bool flowerAndFruit = false;
  engine::Ref<FlowerController> flowerTemplate;
  engine::Ref<engine::GameObject> fruitTemplate;
  bool changeFruitRateByEffect = false;
  float fruitRate = 1;
  engine::AnimationCurve fruitRateByEffect{{0, 0}, {9, 0.5f}, {16, 1}};
  int leavesCount = 2;
  float GrowLeavesThresholdScale = 0.1f;
  bool canBurn = false;
  engine::Ref<engine::GameObject> fireTemplate;
  engine::Ref<NumberBehaviour> effectPower;
  bool hasInitialized = false;
  engine::Ref<engine::GameObject> fruitBranch;
  std::vector<engine::Ref<TreeLeaf>> Leaves;

  FlowerController* GetFlowerController() const { return flower_.get(); }
  void SetFlowerController(FlowerController* flower);
  BodyUnitController* BodyUnit() const;
  ScaleByEffectPower* ScaleByEffect() const;
  WidgetTransitionManager* TransitionManager() const;
  ScaleTransitionWidget* ScaleWidget() const;
  engine::ParticleSystem* MyParticle() const;
  float FruitRate() const;

  void SetLeaves(int count);
  void CheckIfLeavesGrow();
  void LeavesGrow();
  void HealLeafBreakOut();
  void LeavesTurnYellow();
  void LeavesBreak();
  void LeavesWither();
  void SetFlowerBone();
  void GrowFlowerBone();
  void FlowerBackToOrigin();
  void Flowering();
  void FlowerWither();
  void Fruition();
  void FruitFall();
  void BranchBreakOff();
  void BranchBreak();
  void BranchBurn();
  void UpdateFlowerState();
  void HandleEffectPowerChanged(NumberBehaviour* number, float delta);
  engine::Routine StepByStepStart();
  engine::Routine DelayUpdateTreeDisplay(float delayTime, bool instance);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void PlayBurst();
  // Updates the visual's size at once, then gives its switch back the value it had.
  void UpdateDisplayInstantly();
  engine::Ref<FlowerController> flower_;
};

}  // namespace wx
