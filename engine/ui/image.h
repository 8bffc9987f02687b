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

 private:
  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
};

}  // namespace engine
