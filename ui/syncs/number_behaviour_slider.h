#pragma once
// Binds the slider on its object to a number, both ways: the slider shows the number's range and
// value, and moving the slider writes the number. Neither direction echoes: the slider's own
// notices while it is set from the number are ignored, and a value written from the slider is not
// written back to it.
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/numbers/number_behaviour.h"

namespace engine {
class Slider;
}  // namespace engine

namespace wx {

class NumberBehaviourSlider : public AgentBehaviour<NumberBehaviour> {
 public:
  bool hasUpdatedSliderByNumber = false;
  bool isSettingNumberBySlider = false;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnActorChanged(ActorType previous) override;

 private:
  engine::Slider* MySlider() const;
  void UpdateSliderByNumber();
  void HandleSliderValueChanged(float value);
  void HandleNumberChanged(NumberBehaviour* number, float amount);
  void Subscribe(NumberBehaviour* number);
  void Unsubscribe(NumberBehaviour* number);

  engine::Ref<engine::Slider> listenedSlider_;
};

}  // namespace wx
