/*
 * Turns a progress into a value between two ends and applies it to what the type selects: an
 * event, a number component, an audio source or the transform. LerpsTransition gathers the lerps
 * of its object once and passes each progress update on to them. CurrentValue reads the same
 * targets back, so that the present state can be stored as either end.
 */
#include "transitions/lerps_transition.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/float_behaviour.h"

namespace wx {

void LerpFloat::Lerp(float t) {
  const float value = from + (to - from) * t;
  switch (type) {
    case Types::Generic:
      onValueChange.Invoke(value);
      break;
    case Types::FloatBehaviour:
      // Without the component the value is dropped and no event is raised in its place.
      if (auto* number = GetComponent<wx::FloatBehaviour>()) number->SetValue(value);
      break;
    case Types::AudioVolume: {
      auto* audio = GetComponent<engine::AudioSource>();
      if (!audio) break;
      audio->SetVolume(value);
      // Play and Stop are called only when the playing state has to change, so a fade from 0.2 to
      // 0.8 does not restart the sound at each step. The tests use the volume the source reports
      // after the write.
      if (audio->isPlaying() && audio->volume() == 0)
        audio->Stop();
      else if (!audio->isPlaying() && audio->volume() > 0)
        audio->Play();
      break;
    }
  }
}

float LerpFloat::CurrentValue() const {
  switch (type) {
    case Types::FloatBehaviour:
      if (auto* number = GetComponent<wx::FloatBehaviour>()) return number->ValueAsFloat();
      return 0;
    case Types::AudioVolume:
      if (auto* audio = GetComponent<engine::AudioSource>()) return audio->volume();
      return 0;
    case Types::Generic:
      break;
  }
  return 0;
}

void LerpVector2::Lerp(float t) { onValueChange.Invoke(from + (to - from) * t); }

void LerpVector3::Lerp(float t) {
  const engine::Vector3 value = from + (to - from) * t;
  engine::Transform* transform = this->transform();
  switch (type) {
    case Types::Generic:
      onValueChange.Invoke(value);
      break;
    case Types::Position:
      // Tested first, so a UI rectangle ignores isLocal, and the z of the value is not used.
      if (auto* rect = dynamic_cast<engine::RectTransform*>(transform))
        rect->SetAnchoredPosition({value.x, value.y});
      else if (isLocal)
        transform->SetLocalPosition(value);
      else
        transform->SetPosition(value);
      break;
    case Types::Scale:
      transform->SetLocalScale(value);
      break;
    case Types::EulerAngles:
      if (isLocal)
        transform->SetLocalEulerAngles(value);
      else
        transform->SetEulerAngles(value);
      break;
  }
}

engine::Vector3 LerpVector3::CurrentValue() const {
  const engine::Transform* transform = this->transform();
  switch (type) {
    case Types::Position:
      if (const auto* rect = dynamic_cast<const engine::RectTransform*>(transform)) {
        const engine::Vector2 at = rect->anchoredPosition();
        // An anchored position has no z, so an end read from a rectangle gets 0 there.
        return {at.x, at.y, 0};
      }
      return isLocal ? transform->localPosition() : transform->position();
    case Types::Scale:
      return transform->localScale();
    case Types::EulerAngles:
      return isLocal ? transform->localEulerAngles() : transform->eulerAngles();
    case Types::Generic:
      break;
  }
  return {};
}

// The flag is kept apart from the list so that an object without lerps is not searched again at
// each update. Lerps added after the first call are not picked up.
const std::vector<engine::Ref<LerpBase>>& LerpsTransition::Lerps() {
  Gathered& gathered = lerps_.value;
  if (!gathered.done) {
    gathered.done = true;
    for (LerpBase* lerp : gameObject()->GetComponents<LerpBase>()) gathered.list.emplace_back(lerp);
  }
  return gathered.list;
}

void LerpsTransition::OnProgressValueUpdated(float progress) {
  // The list is kept from its first use, so each reference is tested again before the call.
  for (const engine::Ref<LerpBase>& lerp : Lerps())
    if (lerp) lerp->Lerp(progress);
}

}  // namespace wx
