#pragma once
// Plays the glyph animation of a virtual input element on the image or sprite renderer of its
// own object: the element's glyph, then each frame's picture between its waits, over and over.
// An element without frames is not shown by this component.
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "input/vinput/vinput_element_asset.h"
#include "ui/displayers/sprite_displayer.h"

namespace wx {

class VinputElementGlyphAnimationPlayer : public engine::Behaviour {
 public:
  VinputElementGlyphAnimationPlayer();

  engine::Ref<VinputElementAsset> vinputElement;
  // Waits count real time rather than game time.
  bool ignoreTimeScale = true;
  bool setImageOverrideSprite = true;

  const engine::Ref<VinputElementAsset>& VinputElement() const { return vinputElement; }
  // A different element is stored and, while the component is active and enabled, played when it
  // has frames and stopped otherwise.
  void SetVinputElement(engine::Ref<VinputElementAsset> element);
  // An element is set and it has at least one animation frame.
  bool HasAnimationToPlay() const;
  // Starts the animation anew.
  void Play();
  void Stop();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Animate();
  engine::detail::TimedWait Wait(float seconds) const;
  // Made on first use with this component's object.
  SpriteDisplayer& Displayer();

  std::optional<SpriteDisplayer> displayer_;
  engine::RoutineHandle routine_;
};

}  // namespace wx
