#pragma once
// A full-screen colour fade: while its progress is above 0 it covers the whole screen in the
// overlay with its colour, the colour's alpha scaled by the progress.
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class ColorScreenTransition : public ValueTransitionManager {
 public:
  engine::Color color{0, 0, 0, 1};

  void OnEnable() override;
  void OnDisable() override;

  // The overlay drawing of one frame.
  virtual void OnGUI();

 protected:
  // Nothing: the drawing reads the progress.
  void OnProgressValueUpdated(float) override {}

 private:
  engine::Ref<engine::Texture> whiteTexture_;
};

}  // namespace wx
