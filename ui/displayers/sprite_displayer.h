#pragma once
// Shows a sprite on whatever its target object carries: a user-interface image (its sprite, or
// its override sprite when so set) and a sprite renderer, both when both are there. A plain
// object that components keep, made with the target object.
#include <optional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace wx {

class SpriteDisplayer {
 public:
  SpriteDisplayer() = default;
  // Takes the target's image and sprite renderer, each when present (none for no target).
  SpriteDisplayer(engine::GameObject* target, bool setImageOverrideSprite);

  engine::Ref<engine::Image> targetImage;
  engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;
  bool setImageOverrideSprite = false;

  // With an image: its override sprite when that is what is written and one is set, else its
  // sprite. Without one: the sprite renderer's sprite, or none.
  engine::Sprite* Sprite() const;
  // Writes the image (its override sprite or its sprite) and the sprite renderer, each when there.
  void SetSprite(engine::Sprite* sprite);
};

// A sprite displayer as a component: of the target (none: its own object), made on first use.
class SpriteDisplayerBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  bool setImageOverrideSprite = false;

  engine::Sprite* Sprite() { return Displayer().Sprite(); }
  void SetSprite(engine::Sprite* sprite) { Displayer().SetSprite(sprite); }
  // Anything that is not a sprite clears the sprite.
  void SetSpriteByObject(engine::Object* spriteObject);

 private:
  SpriteDisplayer& Displayer();

  std::optional<SpriteDisplayer> spriteDisplayer_;
};

}  // namespace wx
