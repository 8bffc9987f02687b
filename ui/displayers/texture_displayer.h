#pragma once
// Shows a texture on what its object draws with: a raw user-interface image, else a renderer's
// material (its texture property, the main texture when unnamed). Chosen on first use and kept.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace wx {

class TextureDisplayer : public engine::Behaviour {
 public:
  enum class DisplayTargetType { Unkown = 0, RendererMaterial = 1, RawImage = 2 };

  std::string materialTextureName;
  // Writes the renderer's shared material rather than its own copy.
  bool useSharedMaterial = false;

  DisplayTargetType DisplayTarget();
  // None when there is nothing to show it on (or no material).
  engine::Texture* Texture();
  void SetTexture(engine::Texture* texture);
  virtual void Display(engine::Texture* texture) { SetTexture(texture); }
  // The sprite's whole texture; none for no sprite.
  void DisplaySpriteTexture(engine::Sprite* sprite) { Display(sprite ? sprite->texture() : nullptr); }

 private:
  engine::Material* TargetMaterial();

  bool chosen_ = false;
  DisplayTargetType target_ = DisplayTargetType::Unkown;
};

}  // namespace wx
