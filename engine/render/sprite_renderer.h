#pragma once
// A renderer that draws one sprite in the scene (outside the user interface).
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;

  // None when it has none or the sprite was destroyed.
  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }

 private:
  Ref<Sprite> sprite_;
};

}  // namespace engine
