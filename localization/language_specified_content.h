#pragma once
// Content chosen by language: a component holds one row per language and applies the first row
// of the current language when it is enabled and at every change; a language without a row
// changes nothing (the last applied row stays). The rows here set a 3D text's character and font
// size, the object's local position, or the main texture of the object's own material.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "localization/language_change_aware_behavior.h"

namespace wx {

struct ContentByLanguage {
  LocalizationLanguageTypes language = LocalizationLanguageTypes::Chinese;
};

template <class T>
class LanguageSpecifiedContent : public LanguageChangeAwareBehavior {
 public:
  std::vector<T> contentByLanguages;

 protected:
  void ResponseToLanguage(LocalizationLanguageTypes language) override {
    for (const T& row : contentByLanguages)
      if (row.language == language) {
        ActivateContent(row);
        return;
      }
  }
  virtual void ActivateContent(const T& contentByLanguage) = 0;
};

struct CharacterSizeByLanguage : ContentByLanguage {
  float characterSize = 0.01f;
  int fontSize = 0;
};

struct PositionByLanguage : ContentByLanguage {
  engine::Vector3 localPosition;
};

// Spelled as the scenes know it.
struct TextureByLangauge : ContentByLanguage {
  engine::Ref<engine::Texture> texture;
};

// The 3D text on the object; nothing without one.
class ChangeCharacterSizeByLanguage : public LanguageSpecifiedContent<CharacterSizeByLanguage> {
 protected:
  void ActivateContent(const CharacterSizeByLanguage& row) override;
};

class ChangePositionByLanguage : public LanguageSpecifiedContent<PositionByLanguage> {
 protected:
  void ActivateContent(const PositionByLanguage& row) override;
};

// The renderer on the object, through its own material; nothing without one.
class ChangeTextureByLanguage : public LanguageSpecifiedContent<TextureByLangauge> {
 protected:
  void ActivateContent(const TextureByLangauge& row) override;
};

}  // namespace wx
