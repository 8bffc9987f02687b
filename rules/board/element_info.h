#pragma once
// The settings asset of one element, found in the resource folder "Elements". Which element an
// asset describes is read from its own name: the first element, in declaration order, whose
// lower-case name the asset's name contains ("water_fire" describes Water, "Fire" none).
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "localization/localized_text.h"
#include "media/audio/audio_clip_setting.h"
#include "rules/board/element_type.h"
#include "ui/displayers/color_palette_color.h"

namespace wx {

class ElementInfo : public engine::Asset {
 public:
  using Asset::Asset;

  LocalizedText title;
  // The element's symbol.
  engine::Ref<engine::Sprite> icon;
  // The element's colour.
  engine::Ref<ColorPaletteColor> paletteColor;
  // Played when a tile of this element is selected.
  AudioClipSetting activeSound;
  // Pitch added per further selected tile of this element.
  float activeSoundDeltaPitch = 0;
  // The element this asset describes, once known; -1 until then.
  int elementTypeId = -1;

  // The first asset of "Elements", in load order, that describes the element; none when none does.
  static ElementInfo* GetByElementType(wx::ElementType elementType);

  // -1 when the name names no element (then the name is read again on the next access).
  int ElementTypeId();
  wx::ElementType ElementType() { return static_cast<wx::ElementType>(ElementTypeId()); }
  // The palette colour's effective colour; opaque white without one.
  engine::Color Color() const { return paletteColor ? paletteColor->Color() : engine::Color::white; }

  // Authoring: names the title's text asset "element_" + this asset's name.
  void RenameTextAssets();
};

}  // namespace wx
