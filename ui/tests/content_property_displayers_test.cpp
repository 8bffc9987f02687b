/*
 * Checks that a content object handed to a root reaches the displayers on its children as text or
 * texture. NameText and Picture only say what to show for a content; their base classes put it on
 * the component beside them.
 */
#include "ui/displayers/content_property_displayers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture.h"
#include "engine/testing/fixture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace wx {
namespace {

class NameText : public ContentTextPropertyDisplayer<engine::Texture*> {
 public:
  // Null content reaches this method too, so it has to be handled here.
  std::string GetTextToDisplay(engine::Texture* content) override { return content ? content->name() : "none"; }
};

class Picture : public ContentTexturePropertyDisplayer<engine::Texture*> {
 public:
  engine::Texture* GetTextureToDisplay(engine::Texture* content) override { return content; }
};

class ContentPropertyDisplayersTest : public engine::testing::EngineTest {};

TEST_F(ContentPropertyDisplayersTest, TextsAndTexturesOfTheContent) {
  auto* top = Make("card");
  auto* root = top->AddComponent<ContentDisplayerRootBehavior<engine::Texture*>>();
  auto* text = Make("title", top)->AddComponent<engine::Text>();
  text->gameObject()->AddComponent<NameText>();
  auto* image = Make("picture", top)->AddComponent<engine::RawImage>();
  auto* keeps = image->gameObject()->AddComponent<Picture>();
  auto* clearsObject = Make("cleared", top);
  auto* cleared = clearsObject->AddComponent<engine::RawImage>();
  // By default a null texture leaves the old picture standing; this flag makes the displayer clear
  // it instead.
  clearsObject->AddComponent<Picture>()->displayNullTexture = true;

  auto* grain = world().resources().Create<engine::Texture>("grain");
  root->UpdateDisplay(grain);
  EXPECT_EQ(text->text(), "grain");
  EXPECT_EQ(image->texture(), grain);
  EXPECT_EQ(cleared->texture(), grain);
  root->UpdateDisplay(nullptr);
  EXPECT_EQ(text->text(), "none");
  EXPECT_EQ(image->texture(), grain);
  EXPECT_EQ(cleared->texture(), nullptr);
  // The test never added a TextureDisplayer, so Picture must have brought its own.
  EXPECT_NE(keeps->gameObject()->GetComponent<TextureDisplayer>(), nullptr);
}

}  // namespace
}  // namespace wx
