#pragma once
// A graphic that shows a whole texture.
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  RawImage() = default;

  Texture* texture() const { return texture_.get(); }
  void SetTexture(Texture* texture) { texture_ = texture; }

 private:
  Ref<Texture> texture_;
};

}  // namespace engine
