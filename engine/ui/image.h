#pragma once
// A graphic that shows a sprite (or, while one is set, the override sprite in its place).
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  Image() = default;

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  // What is shown: the override sprite while one is set, else the sprite.
  Sprite* overrideSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite(); }
  // None goes back to showing the sprite.
  void SetOverrideSprite(Sprite* sprite) { overrideSprite_ = sprite; }
  // How much of the image is drawn, 0 (nothing) to 1 (all); kept within 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

 private:
  float fillAmount_ = 1;
  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
};

}  // namespace engine
