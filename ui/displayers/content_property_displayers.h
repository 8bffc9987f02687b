#pragma once
// Content displayers that show one aspect of the content as a text or a texture, on the text or
// texture displayer of their object (added when there is none).
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "framework/content/content_displayer.h"
#include "framework/finders/component_getter.h"
#include "ui/displayers/text_displayer.h"
#include "ui/displayers/texture_displayer.h"

namespace wx {

template <class T>
class ContentTextPropertyDisplayer : public ContentDisplayerChildBehavior<T> {
 public:
  RequiredComponentGetter<TextDisplayer> displayerGetter;

  TextDisplayer* Displayer() { return displayerGetter.template GetComponent<GenericTextDisplayer>(this->gameObject()); }
  void UpdateDisplay(T content) override { Displayer()->SetText(GetTextToDisplay(content)); }
  virtual std::string GetTextToDisplay(T content) = 0;
};

template <class T>
class ContentTexturePropertyDisplayer : public ContentDisplayerChildBehavior<T> {
 public:
  // Shows a missing texture too (clearing the shown one); off, a missing texture keeps it.
  bool displayNullTexture = false;
  engine::Ref<TextureDisplayer> textureDisplayer;

  void UpdateDisplay(T content) override {
    engine::Texture* texture = GetTextureToDisplay(content);
    if (texture || displayNullTexture) Displayer()->SetTexture(texture);
  }
  virtual engine::Texture* GetTextureToDisplay(T content) = 0;

 private:
  TextureDisplayer* Displayer() {
    if (!textureDisplayer) {
      textureDisplayer = this->template GetComponent<TextureDisplayer>();
      if (!textureDisplayer) textureDisplayer = this->gameObject()->template AddComponent<TextureDisplayer>();
    }
    return textureDisplayer.get();
  }
};

}  // namespace wx
