#pragma once
// A renderer that draws one sprite in the scene (outside the user interface).
#include "engine/math/color.h"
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
  // The tint the sprite is drawn with.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white;
};

}  // namespace engine
