/*
 * Looks up the target's image and sprite renderer once, in the constructor, and then reads and
 * writes through those two references, so one added to the target later goes unnoticed. The
 * component form passes its calls to such a displayer.
 */
#include "ui/displayers/sprite_displayer.h"

namespace wx {

SpriteDisplayer::SpriteDisplayer(engine::GameObject* target, bool setImageOverrideSprite_)
    : setImageOverrideSprite(setImageOverrideSprite_) {
  if (!engine::IsAlive(target)) return;
  targetImage = target->GetComponent<engine::Image>();
  targetSpriteRenderer = target->GetComponent<engine::SpriteRenderer>();
}

engine::Sprite* SpriteDisplayer::Sprite() const {
  // The image decides the answer even when it shows no sprite; the renderer is asked only without
  // an image.
  if (targetImage) return setImageOverrideSprite ? targetImage->overrideSprite() : targetImage->sprite();
  return targetSpriteRenderer ? targetSpriteRenderer->sprite() : nullptr;
}

void SpriteDisplayer::SetSprite(engine::Sprite* sprite) {
  if (targetImage) {
    if (setImageOverrideSprite)
      targetImage->SetOverrideSprite(sprite);
    else
      targetImage->SetSprite(sprite);
  }
  if (targetSpriteRenderer) targetSpriteRenderer->SetSprite(sprite);
}

void SpriteDisplayerBehaviour::SetSpriteByObject(engine::Object* spriteObject) {
  SetSprite(dynamic_cast<engine::Sprite*>(spriteObject));
}

SpriteDisplayer& SpriteDisplayerBehaviour::Displayer() {
  // Target and flag are read only here, so changing them after the first use has no effect.
  if (!spriteDisplayer_) spriteDisplayer_.emplace(target ? target.get() : gameObject(), setImageOverrideSprite);
  return *spriteDisplayer_;
}

}  // namespace wx
