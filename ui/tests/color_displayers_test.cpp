/*
 * Checks where colours, sprites and textures end up when they are shown on an object, and what is
 * logged when there is nowhere to put them. GenericColorDisplayer picks one target from the
 * components beside it, and the first tests fix the order of that choice and whether a shared
 * asset or a copy is changed. The later tests cover what builds on it: a displayer for several
 * others, palette colours with an override, and the one-shot and syncing components. Tests set up
 * the components first, show a value, then read it back from the target component or from the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/testing/fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "transitions/color_displayer.h"
#include "ui/displayers/color_palette_color.h"
#include "ui/displayers/color_palette_color_displayers.h"
#include "ui/displayers/sprite_displayer.h"
#include "ui/displayers/texture_displayer.h"

namespace wx {
namespace {

using engine::Color;
using Type = GenericColorDisplayer::ColorType;

// Green is exactly 0.5, which becomes 127.5 in eight bits and so exercises the rounding. A colour
// parsed from "#FF8000" has 128/255, about 0.502, and is not equal to this one.
const Color kOrange(1, 0.5f, 0, 1);

class ColorDisplayersTest : public engine::testing::EngineTest {
 protected:
  engine::Material* NewMaterial(const char* name) { return world().resources().Create<engine::Material>(name); }
};

// Two possible targets on one object: the graphic wins and the sprite renderer keeps its white, so
// a displayer never tints both.
TEST_F(ColorDisplayersTest, AnImageWithASpriteRendererGetsOnlyTheImageTinted) {
  auto* object = Make("icon");
  auto* image = object->AddComponent<engine::Image>();
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  auto* displayer = object->AddComponent<GenericColorDisplayer>();
  EXPECT_EQ(displayer->MyColorType(), Type::GraphicColor);
  displayer->SetColor(kOrange);
  EXPECT_EQ(image->color(), kOrange);
  EXPECT_EQ(sprite->color(), Color::white);
  EXPECT_EQ(displayer->Color(), kOrange);
}

TEST_F(ColorDisplayersTest, TheTargetKindsInTheirOrder) {
  auto* sprite = Make("sprite")->AddComponent<engine::SpriteRenderer>();
  auto* spriteDisplayer = sprite->gameObject()->AddComponent<GenericColorDisplayer>();
  spriteDisplayer->SetColor(kOrange);
  EXPECT_EQ(spriteDisplayer->MyColorType(), Type::SpriteColor);
  EXPECT_EQ(sprite->color(), kOrange);

  // A renderer's own material copy, or the shared one; a named property it lacks falls through.
  engine::Material* shared = NewMaterial("paint");
  // Setting the colour gives the material a "_Tint" property. "_Glow" is never set on it, which is
  // what sends the last displayer on to another target.
  shared->SetColor("_Tint", Color::black);
  auto* object = Make("body");
  auto* renderer = object->AddComponent<engine::Renderer>();
  renderer->SetSharedMaterial(shared);
  // Stands beside the renderer as the next candidate; it is used only once the material has been
  // ruled out.
  auto* light = object->AddComponent<engine::Light>();
  auto* own = object->AddComponent<GenericColorDisplayer>();
  own->SetColor(kOrange);
  EXPECT_EQ(own->MyColorType(), Type::RendererMaterialColor);
  // By default the colour goes to the renderer's own copy of the material, so other users of the
  // shared one are not recoloured.
  EXPECT_EQ(renderer->material()->color(), kOrange);
  EXPECT_EQ(shared->color(), Color::white);
  auto* tint = object->AddComponent<GenericColorDisplayer>();
  tint->materialPropertyName = "_Tint";
  tint->tintSharedMaterial = true;
  // The displayer above left the renderer with its own copy. The shared material is put back so
  // that the next displayer has it to write to.
  renderer->SetSharedMaterial(shared);
  tint->SetColor(kOrange);
  EXPECT_EQ(shared->GetColor("_Tint"), kOrange);
  auto* missing = object->AddComponent<GenericColorDisplayer>();
  missing->materialPropertyName = "_Glow";
  // The renderer is still there, but its material lacks "_Glow", so the choice moves on to the
  // light.
  EXPECT_EQ(missing->MyColorType(), Type::LightColor);
  missing->SetColor(Color::black);
  EXPECT_EQ(light->color(), Color::black);
}

// The targets after the renderer's material, each alone on its object: written and read back.
TEST_F(ColorDisplayersTest, TextsInTheSceneParticlesFlaresAndCamerasTakeTheColour) {
  // A row holds how to add the target and how to read its colour straight from the component, so
  // the check does not rely on the displayer's own getter alone.
  const struct {
    const char* name;
    Type type;
    std::function<void(engine::GameObject&)> add;
    std::function<Color(engine::GameObject&)> shown;
  } cases[] = {
      {"sign", Type::TextMeshColor, [](engine::GameObject& o) { o.AddComponent<engine::TextMesh>(); },
       [](engine::GameObject& o) { return o.GetComponent<engine::TextMesh>()->color(); }},
      {"sparks", Type::ParticleSystemStartColor,
       [](engine::GameObject& o) { o.AddComponent<engine::ParticleSystem>(); },
       [](engine::GameObject& o) { return o.GetComponent<engine::ParticleSystem>()->main.startColor; }},
      {"glare", Type::LensFlareColor, [](engine::GameObject& o) { o.AddComponent<engine::LensFlare>(); },
       [](engine::GameObject& o) { return o.GetComponent<engine::LensFlare>()->color(); }},
      {"eye", Type::CameraBackgroundColor, [](engine::GameObject& o) { o.AddComponent<engine::Camera>(); },
       [](engine::GameObject& o) { return o.GetComponent<engine::Camera>()->backgroundColor(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = Make(c.name);
    // The target has to be on the object before the type is asked for, as the choice is made from
    // the components found there.
    c.add(*object);
    auto* displayer = object->AddComponent<GenericColorDisplayer>();
    // Asked before a colour is shown: finding the target does not depend on SetColor having run.
    EXPECT_EQ(displayer->MyColorType(), c.type);
    displayer->SetColor(kOrange);
    EXPECT_EQ(c.shown(*object), kOrange);
    EXPECT_EQ(displayer->Color(), kOrange);
  }
}

// A renderer whose material lacks the named property, beside a mesh filter: the colour goes to
// the vertices of the object's own copy of the mesh, in 8-bit channels; the shared mesh stays.
TEST_F(ColorDisplayersTest, VertexColoursGoToTheObjectsOwnCopyOfItsMeshInEightBitChannels) {
  auto* rock = world().resources().Create<engine::Mesh>("rock");
  rock->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  rock->uv = {{0, 0}, {1, 0}, {0, 1}};
  rock->triangles = {0, 1, 2};
  auto* object = Make("rock");
  object->AddComponent<engine::Renderer>()->SetSharedMaterial(NewMaterial("stone"));
  auto* filter = object->AddComponent<engine::MeshFilter>();
  filter->mesh = rock;
  auto* displayer = object->AddComponent<GenericColorDisplayer>();
  // The "stone" material has no such property, so the renderer is passed over and the mesh filter
  // becomes the target. Without this line the colour would go to the material.
  displayer->materialPropertyName = "_Glow";
  EXPECT_EQ(displayer->MyColorType(), Type::MeshVertexColor);
  // Before the first SetColor there is no copy to read, and the answer is opaque black rather than
  // the clear colour given when there is no target.
  EXPECT_EQ(displayer->Color(), Color(0, 0, 0, 1)) << "no copy yet";

  // The channels cover the cases of the conversion: 0.5 gives 127.5 and rounds to 128, 1.2 is
  // clamped to 255, -0.1 to 0, and 1 gives 255.
  displayer->SetColor(Color(0.5f, 1.2f, -0.1f, 1));
  // The filter now holds the copy, so the mesh has to be read from it again; the rock pointer
  // still names the shared one.
  engine::Mesh* own = filter->mesh.get();
  ASSERT_NE(own, rock);
  EXPECT_EQ(own, displayer->MeshInstance());
  EXPECT_EQ(own->vertices.size(), 3u);
  EXPECT_EQ(own->uv.size(), 3u);
  EXPECT_EQ(own->triangles, rock->triangles);
  EXPECT_TRUE(rock->colors32.empty()) << "the shared mesh is left alone";
  ASSERT_EQ(own->colors32.size(), 3u);
  for (const engine::Color32& c : own->colors32) {
    EXPECT_EQ(c.r, 128) << "127.5 rounds to the even neighbour";
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 255);
  }
  // A second colour is written into the same copy. Making a new one for every change would pile up
  // meshes.
  displayer->SetColor(kOrange);
  EXPECT_EQ(filter->mesh.get(), own) << "the copy is made once";
  EXPECT_EQ(own->colors32[2].g, 128);
}

TEST_F(ColorDisplayersTest, NothingToTintReadsClearAndWarnsUntilSomethingAppears) {
  auto* object = Make("empty");
  auto* displayer = object->AddComponent<GenericColorDisplayer>();
  // The enumerator is spelt this way in the type, so it has to be written the same here.
  EXPECT_EQ(displayer->MyColorType(), Type::Unkown);
  EXPECT_EQ(displayer->Color(), Color(0, 0, 0, 0));
  displayer->SetColor(kOrange);
  displayer->SetColor(kOrange);
  // One warning for each SetColor call, so two calls give two equal texts. Reading the colour or
  // the type adds none.
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>(2, "Cannot find valid DisplayColor method on empty (GameObject)!"));
  // Finding nothing is not remembered: the displayer looks again on the next SetColor, finds the
  // light, and the count of warnings stays at 2.
  auto* light = object->AddComponent<engine::Light>();
  displayer->SetColor(kOrange);
  EXPECT_EQ(light->color(), kOrange);
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 2);
}

TEST_F(ColorDisplayersTest, HtmlColoursAndTheMultiDisplayer) {
  auto* first = Make("a")->AddComponent<engine::Image>();
  auto* second = Make("b")->AddComponent<engine::Image>();
  auto* multi = Make("both")->AddComponent<MultiColorDisplayer>();
  // With an empty list there is nothing to read, and white is returned.
  EXPECT_EQ(multi->Color(), Color::white);
  // The null entry comes first on purpose: both showing and reading have to step over it.
  multi->colorDisplayers = {nullptr, first->gameObject()->AddComponent<GenericColorDisplayer>(),
                            second->gameObject()->AddComponent<GenericColorDisplayer>()};
  multi->DisplayHtmlColor("#FF8000");
  EXPECT_EQ(first->color(), Color(1, 128 / 255.f, 0, 1));
  EXPECT_EQ(second->color(), first->color());
  // Makes the two targets differ, which shows that the colour read back is that of the first
  // displayer that is not null, not of the last one.
  second->SetColor(Color::black);
  EXPECT_EQ(multi->Color(), first->color());
  // A string that does not parse is logged as a plain message, not as a warning, and names the
  // text that failed.
  for (const char* bad : {"", "#GG0000"}) multi->DisplayHtmlColor(bad);
  EXPECT_EQ(
      logs().Texts(engine::LogType::Log),
      (std::vector<std::string>{"DisplayHtmlColor failed to parse: ", "DisplayHtmlColor failed to parse: #GG0000"}));
}

TEST_F(ColorDisplayersTest, PaletteColoursTagTextAndOverride) {
  auto* fire = world().resources().Create<ColorPaletteColor>("fire");
  fire->color = kOrange;
  // The code includes alpha as its last pair of digits: 1, 0.5, 0, 1 becomes FF, 80, 00, FF.
  EXPECT_EQ(fire->ColorCode(), "#FF8000FF");
  EXPECT_EQ(fire->FormatTextWithColorCode("abc"), "<color=#FF8000FF>abc</color>");
  fire->SetOverrideColorByHtmlString("#0000FF");
  EXPECT_EQ(fire->Color(), Color(0, 0, 1, 1));
  // A failed parse leaves the earlier override in force; it neither clears it nor falls back to
  // the base colour.
  fire->SetOverrideColorByHtmlString("not a colour");
  EXPECT_EQ(fire->Color(), Color(0, 0, 1, 1));
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{"TryParseHtmlString failed: string = not a colour"});
  // The override never touched the base colour, so clearing it brings orange back.
  fire->ClearOverrideColor();
  EXPECT_EQ(fire->Color(), kOrange);
  fire->SetOverrideColor(Color::black);
  EXPECT_EQ(fire->Color(), Color::black);
}

TEST_F(ColorDisplayersTest, ThePaletteDisplayerAndSyncApplyTheEffectiveColour) {
  auto* fire = world().resources().Create<ColorPaletteColor>("fire");
  fire->color = kOrange;
  auto* object = Make("label");
  auto* text = object->AddComponent<engine::Text>();
  auto* displayer = object->AddComponent<ColorPaletteColorDisplayer>();
  displayer->SetPaletteColor(fire);
  EXPECT_EQ(text->color(), kOrange);
  // Changed behind the displayer's back, so that a repeated display would be noticed.
  text->SetColor(Color::white);
  displayer->SetPaletteColor(fire);
  EXPECT_EQ(text->color(), Color::white);  // the same asset shows nothing anew
  // An object of another type is taken as no palette colour, so the reference becomes null instead
  // of keeping the old one.
  displayer->SetPaletteColorByObject(world().resources().Create<engine::Texture>("grain"));
  EXPECT_EQ(displayer->PaletteColor(), nullptr);

  auto* oneShot = Make("once");
  // Kept inactive while the fields are filled in, because the display happens once the object is
  // activated and the component then removes itself.
  oneShot->SetActive(false);
  auto* image = oneShot->AddComponent<engine::Image>();
  auto* once = oneShot->AddComponent<ColorPaletteColorDisplayer>();
  once->paletteColor = fire;
  once->destroyAfterDisplay = true;
  // The reference turns false when the component is destroyed, which makes the removal testable;
  // the image keeps its colour.
  engine::Ref<ColorPaletteColorDisplayer> kept = once;
  oneShot->SetActive(true);
  Tick();
  EXPECT_EQ(image->color(), kOrange);
  EXPECT_FALSE(kept);

  auto* sync = Make("sync")->AddComponent<ColorPaletteColorSync>();
  std::vector<Color> raised;
  sync->onColorChanged.AddListener([&](Color c) { raised.push_back(c); });
  sync->SetActor(fire);
  sync->SetActor(nullptr);
  // Setting an actor raises its colour at once, and setting null raises white, so listeners are
  // not left with the old colour.
  EXPECT_EQ(raised, (std::vector<Color>{kOrange, Color::white}));
}

TEST_F(ColorDisplayersTest, SpriteAndTextureDisplayers) {
  auto* object = Make("icon");
  auto* image = object->AddComponent<engine::Image>();
  auto* sprites = object->AddComponent<SpriteDisplayerBehaviour>();
  auto* grain = world().resources().Create<engine::Texture>("grain");
  auto* leaf = world().resources().Create<engine::Sprite>("leaf", grain);
  sprites->SetSpriteByObject(leaf);
  EXPECT_EQ(image->sprite(), leaf);
  // A texture is not a sprite, so the displayed sprite is cleared rather than left at "leaf".
  sprites->SetSpriteByObject(grain);
  EXPECT_EQ(sprites->Sprite(), nullptr);

  auto* raw = Make("raw")->AddComponent<engine::RawImage>();
  auto* onRaw = raw->gameObject()->AddComponent<TextureDisplayer>();
  // The sprite was made from "grain", and it is that texture which reaches the raw image.
  onRaw->DisplaySpriteTexture(leaf);
  EXPECT_EQ(onRaw->DisplayTarget(), TextureDisplayer::DisplayTargetType::RawImage);
  EXPECT_EQ(raw->texture(), grain);

  auto* renderer = Make("quad")->AddComponent<engine::Renderer>();
  renderer->SetSharedMaterial(world().resources().Create<engine::Material>("skin"));
  auto* onMaterial = renderer->gameObject()->AddComponent<TextureDisplayer>();
  // Names the material property to write. The value is then read from the renderer's material
  // under the same name.
  onMaterial->materialTextureName = "_Detail";
  onMaterial->SetTexture(grain);
  EXPECT_EQ(renderer->material()->GetTexture("_Detail"), grain);
  EXPECT_EQ(onMaterial->Texture(), grain);

  auto* nowhere = Make("nowhere")->AddComponent<TextureDisplayer>();
  // With neither an image nor a renderer the texture is not kept: a warning is logged and reading
  // gives null.
  nowhere->SetTexture(grain);
  EXPECT_EQ(nowhere->Texture(), nullptr);
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{"Don't know how to display texture for nowhere (GameObject)."});
}

}  // namespace
}  // namespace wx
