#pragma once
// One physical control as the player sees it (a key, a pad button, a touch control): its title,
// its glyph picture and label, and an optional glyph animation.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "framework/typed_events.h"
#include "localization/localized_text.h"

namespace wx {

class VinputElementAsset : public engine::Asset {
 public:
  using Asset::Asset;

  // One step of the glyph animation: wait, show the picture, wait again.
  struct GlyphAnimationFrame {
    float timeBefore = 0;
    engine::Ref<engine::Sprite> sprite;
    float timeAfter = 0;
  };

  LocalizedText title;
  engine::Ref<engine::Sprite> glyphSprite;
  std::vector<GlyphAnimationFrame> glyphAnimationFrames;
  LocalizedText glyphLabel;
};

WX_TYPED_EVENT(VinputElementAssetEvent, engine::Ref<VinputElementAsset>)

}  // namespace wx
