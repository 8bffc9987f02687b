#pragma once
// The parts the wood spells' plants are made of: the body unit that shows a part of the plant
// from a smallest effect power on, the elements below it, the leaf (also a petal or a spike),
// the flower with its bud and petals, the fruit the creature sucks in, and the flower rule every
// plant host applies when its power changes. They show the effect; they never change the duel.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace wx {

class AutoDestruct;
class ColorTransitionManager;
class Creature;
class EffectNumberSync;
class NumberBehaviour;
class TransitionManager;
class WidgetTransitionManager;

class BodyUnitElement;

class BodyUnitController : public engine::Behaviour {
 public:
  bool isActive = false;
  int minDisplayLevel = 1;
  engine::SceneEvent<void> onUnitActived;
  engine::SceneEvent<void> onUnitInActived;

  EffectNumberSync* EffectPower() const;
  TransitionManager* MyTran() const;
  Creature* GetCreature() const;
  std::vector<BodyUnitElement*> Elements() const;

  void DisplayUnitByEffectNumber(float amount);
  void Active();
  void InActive();
  void HandleEffectNumberChange(NumberBehaviour* number, float delta);

 protected:
  void Start() override;
  void OnEnable() override;
};

class BodyUnitElement : public engine::Behaviour {
 public:
  engine::SceneEvent<void> onElementActive;
  engine::SceneEvent<void> onElementInActive;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  BodyUnitController* Controller() const;
  void ElementActivedHandler() { onElementActive.Invoke(); }
  void ElementInActivedHandler() { onElementInActive.Invoke(); }

 protected:
  void Awake() override;
  // The handlers are added on enable and removed on disable (and so once the element goes).
  void OnEnable() override;
};

class TreeLeaf : public engine::Behaviour {
 public:
  engine::Ref<ColorTransitionManager> colorTransition;
  engine::Ref<engine::ParticleSystem> myParticle;
  engine::Ref<engine::MeshRenderer> myMeshRenderer;
  engine::Ref<engine::ParticleSystem> healAdditionParticle;
  bool hideMeshOnAwake = true;
  float scaleOnGrown = 0;
  bool isGrown = false;

  WidgetTransitionManager* TransitionManager() const;
  AutoDestruct* Destruct() const;
  ColorTransitionManager* GetColorTransitionManager() const { return colorTransition.get(); }
  engine::ParticleSystem* MyParticle() const { return myParticle.get(); }
  engine::MeshRenderer* MeshRenderer() const { return myMeshRenderer.get(); }
  float ScaleOnGrown() const { return scaleOnGrown; }
  void SetScaleOnGrown(float scale) { scaleOnGrown = scale; }

  void LeafGrow();
  void LeafShrink();
  void LeafBreak(bool disableRenderer);
  void LeafWither();
  void LeafTureYellow();
  void HealLeafBreakOut();
  void RecordScaleOnGrown();

 protected:
  void Awake() override;

 private:
  float MeshScaleX() const;
};

class FlowerController : public engine::Behaviour {
 public:
  engine::Ref<WidgetTransitionManager> FlowerTransition;
  std::vector<engine::Ref<TreeLeaf>> FlowerPetals;
  bool hasFlowerBone = false;
  bool flowered = false;
  float FloweringWaitTime = 0.5f;
  float BackFloweringWaitTime = 0.5f;

  float GrowFlowerBoneWaitTime() const;
  AutoDestruct* Destructor() const;

  void GrowFlowerBone();
  engine::Routine Flowering();
  engine::Routine BackToOriginState();
  engine::Routine Wither();

 protected:
  void Awake() override;
  // Its routines stop with it.
  void OnDisable() override { StopAllRoutines(); }

 private:
  void ShrinkPetals();
};

// What a plant host does with its flowers at `power`: from 8 the bud grows, below 8 each flower
// goes back to nothing grown, and from 9 each flower opens. The flowers' routines run on the
// flowers themselves.
void ApplyFlowerState(const std::vector<FlowerController*>& flowers, float power);

// Where the flower rule stands at a power: the bud grown (else back to nothing grown), and open.
struct FlowerStage {
  bool budGrown;
  bool open;
};
FlowerStage FlowerStageAt(float power);

class FruitController : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> fruitParticle;
  std::string triggerBodyPartName = "fruitSuckPoint";

  Creature* GetCreature() const { return creature_.get(); }
  void SetCreature(Creature* creature);
  engine::MeshRenderer* MeshRenderer() const;
  void Mature();

 private:
  engine::Ref<Creature> creature_;
};

}  // namespace wx
