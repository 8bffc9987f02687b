#pragma once
// A graphic that shows a texture: the part of it its texture rectangle names (the whole of it,
// (0, 0, 1, 1), by default).
#include "engine/math/rect.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  RawImage() = default;

  Texture* texture() const { return texture_.get(); }
  void SetTexture(Texture* texture) { texture_ = texture; }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect rect) { uvRect_ = rect; }

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
