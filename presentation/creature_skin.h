#pragma once
// A skin a creature can wear: a settings asset with its id (255 stands for no skin), its name and
// picture for the menus, and the material put on the creature's model.
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "localization/i_localized_texts_source.h"
#include "localization/localized_text.h"
#include "progression/i_choice.h"

namespace wx {

enum class CreatureSkinType { Default = 0, None = 255 };
ENGINE_NAMESPACE_ENUM_NAMES(CreatureSkinType, "CreatureSkinType", Default, None)

class CreatureSkin : public engine::Asset, public IChoice, public ILocalizedTextsSource {
 public:
  using Asset::Asset;

  int id = 0;
  LocalizedText title;
  engine::Ref<engine::Sprite> preview;
  engine::Ref<engine::Material> material;

  int Id() const override { return id; }
  std::vector<LocalizedText*> GetAllLocalizedTexts() override { return {&title}; }
};

}  // namespace wx
