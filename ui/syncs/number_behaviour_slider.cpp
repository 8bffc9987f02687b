/*
 * Keeps a slider and a number in step through two callbacks, each guarded by a flag. Number to
 * slider runs with hasUpdatedSliderByNumber down, which makes the slider's callback return early;
 * slider to number runs with isSettingNumberBySlider up, which makes the number's callback do
 * nothing. Both listeners are added in OnEnable and removed in OnDisable, and a new actor moves
 * the number's subscription.
 */
#include "ui/syncs/number_behaviour_slider.h"

#include "engine/game_object.h"
#include "engine/ui/slider.h"

namespace wx {

engine::Slider* NumberBehaviourSlider::MySlider() const { return GetComponent<engine::Slider>(); }

void NumberBehaviourSlider::UpdateSliderByNumber() {
  hasUpdatedSliderByNumber = false;
  NumberBehaviour* number = Actor().get();
  engine::Slider* slider = MySlider();
  if (number && slider) {
    // Range before value: a slider still at 0..10 that clamps would show a number of 50 in 0..100
    // as 10.
    slider->SetMinValue(number->MinValueAsFloat());
    slider->SetMaxValue(number->MaxValueAsFloat());
    slider->SetValue(number->ValueAsFloat());
  }
  hasUpdatedSliderByNumber = true;
}

void NumberBehaviourSlider::HandleSliderValueChanged(float value) {
  if (!hasUpdatedSliderByNumber) return;
  NumberBehaviour* number = Actor().get();
  if (!number || !MySlider()) return;
  isSettingNumberBySlider = true;
  number->SetValueAsFloat(value);
  isSettingNumberBySlider = false;
}

void NumberBehaviourSlider::HandleNumberChanged(NumberBehaviour*, float) {
  if (!isSettingNumberBySlider) UpdateSliderByNumber();
}

void NumberBehaviourSlider::Subscribe(NumberBehaviour* number) {
  if (number) number->ValueAsFloatChanged.Add(this, &NumberBehaviourSlider::HandleNumberChanged);
}

void NumberBehaviourSlider::Unsubscribe(NumberBehaviour* number) {
  if (number) number->ValueAsFloatChanged.Remove(this, &NumberBehaviourSlider::HandleNumberChanged);
}

void NumberBehaviourSlider::OnEnable() {
  UpdateSliderByNumber();
  // Remembered so that OnDisable takes the listener off this very slider, without looking it up
  // again.
  listenedSlider_ = MySlider();
  if (listenedSlider_)
    listenedSlider_->onValueChanged.AddListener(this, &NumberBehaviourSlider::HandleSliderValueChanged);
  Subscribe(Actor().get());
}

void NumberBehaviourSlider::OnDisable() {
  hasUpdatedSliderByNumber = false;
  if (listenedSlider_)
    listenedSlider_->onValueChanged.RemoveListener(this, &NumberBehaviourSlider::HandleSliderValueChanged);
  listenedSlider_ = nullptr;
  Unsubscribe(Actor().get());
}

void NumberBehaviourSlider::OnActorChanged(ActorType previous) {
  AgentBehaviour<NumberBehaviour>::OnActorChanged(previous);
  Unsubscribe(previous.get());
  // While disabled nothing is subscribed; OnEnable does that later for the actor set by then.
  if (isActiveAndEnabled()) Subscribe(Actor().get());
  UpdateSliderByNumber();
}

}  // namespace wx
