// The window's drawing model: what a frame draws from the canvases, and how texts are laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/draw_list.h"
#include "app/window/particle_draw.h"
#include "app/window/text_layout.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "presentation/creature_model.h"

namespace wx {
namespace window_draw_list_test {

using engine::Color;
using engine::Vector2;

class WindowDrawListTest : public engine::testing::UiTest {
 protected:
  WindowDrawListTest() {
    world().screen().width = 800;
    world().screen().height = 600;
    Tick();
  }
  engine::Text* MakeText(const std::string& text, Vector2 centre, engine::GameObject* parent = nullptr) {
    auto* label = Place("Text " + text, centre, {200, 40}, parent)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }
};

TEST_F(WindowDrawListTest, GraphicsAreDrawnInOrderWhereTheirRectanglesAreFadedByTheirGroups) {
  engine::GameObject* panel = PlaceImage("Panel", {400, 300}, {400, 200});
  panel->GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
  panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  MakeText("Inside", {400, 300}, panel)->SetColor({0, 1, 0, 1});
  engine::GameObject* hidden = PlaceImage("Hidden", {100, 100}, {50, 50});
  hidden->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  Tick();

  const DrawList list = BuildDrawList(world());
  EXPECT_EQ(list.width, 800);
  EXPECT_EQ(list.height, 600);
  ASSERT_EQ(list.items.size(), 2u);
  const DrawItem& fill = list.items[0];
  EXPECT_EQ(fill.kind, DrawItem::Kind::Fill);
  // From the top left: the panel's top edge is 200 pixels below the screen's.
  EXPECT_FLOAT_EQ(fill.rect.x, 200);
  EXPECT_FLOAT_EQ(fill.rect.y, 200);
  EXPECT_FLOAT_EQ(fill.rect.width, 400);
  EXPECT_FLOAT_EQ(fill.rect.height, 200);
  EXPECT_EQ(fill.color, Color(1, 0, 0, 0.5f));
  const DrawItem& text = list.items[1];
  EXPECT_EQ(text.kind, DrawItem::Kind::Text);
  EXPECT_EQ(text.Text(), "Inside");
  ASSERT_EQ(text.runs.size(), 1u);
  EXPECT_EQ(text.runs[0].color, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(list.FindText("Insi"), &list.items[1]);
  EXPECT_EQ(list.FindText("Outside"), nullptr);
}

// A bar's fill is an image filled in part: it covers that share of its rectangle, from the left.
TEST_F(WindowDrawListTest, AnImageFilledInPartCoversThatShareOfItsWidthFromTheLeft) {
  engine::GameObject* bar = PlaceImage("Bar", {400, 300}, {400, 20});
  bar->GetComponent<engine::Image>()->SetFillAmount(0.25f);
  Tick();
  const DrawList list = BuildDrawList(world());
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_FLOAT_EQ(list.items[0].rect.x, 200);
  EXPECT_FLOAT_EQ(list.items[0].rect.width, 100);
  EXPECT_FLOAT_EQ(list.items[0].rect.height, 20);
}

// A button without a graphic of its own gets a backdrop behind its label, and an outline over
// it while it is selected.
TEST_F(WindowDrawListTest, AButtonIsDrawnAsABackdropOutlinedWhileSelected) {
  engine::GameObject* first = Place("First", {400, 400}, {300, 60});
  first->AddComponent<engine::Button>();
  MakeText("One", {400, 400}, first);
  engine::GameObject* second = Place("Second", {400, 200}, {300, 60});
  second->AddComponent<engine::Button>();
  MakeText("Two", {400, 200}, second);
  eventSystem()->SetSelectedGameObject(second);
  Tick();

  const DrawList list = BuildDrawList(world());
  std::vector<std::string> order;
  for (const DrawItem& item : list.items)
    order.push_back(item.object->name() + (item.kind == DrawItem::Kind::Fill      ? " fill"
                                           : item.kind == DrawItem::Kind::Outline ? " outline"
                                                                                  : " text"));
  EXPECT_EQ(order, (std::vector<std::string>{"First fill", "Text One text", "Second fill", "Text Two text",
                                             "Second outline"}));
  EXPECT_EQ(list.items.back().color, kFocusColor);

  // The pointer over the other one outlines it faintly: the selection stays the one plain outline.
  world().input().MoveMouseTo({400, 400});
  Tick();
  const DrawList hovered = BuildDrawList(world());
  std::vector<engine::Color> outlines;
  for (const DrawItem& item : hovered.items)
    if (item.kind == DrawItem::Kind::Outline) outlines.push_back(item.color);
  EXPECT_EQ(outlines, (std::vector<engine::Color>{kHoverColor, kFocusColor}));
}

// A mask clips what lies below it to its rectangle, less its padding, and leaves out what it hides
// whole; its own graphic is not clipped.
TEST_F(WindowDrawListTest, WhatLiesBelowAMaskIsClippedToItOrLeftOut) {
  engine::GameObject* view = PlaceImage("View", {400, 300}, {200, 100});
  view->AddComponent<engine::RectMask2D>()->SetPadding({10, 0, 0, 20});
  PlaceImage("Straddling", {400, 350}, {100, 60}, view);
  PlaceImage("Below", {400, 100}, {100, 60}, view);
  engine::GameObject* inner = PlaceImage("Inner", {450, 300}, {100, 100}, view);
  inner->AddComponent<engine::RectMask2D>();
  MakeText("Deep", {500, 300}, inner);
  Tick();

  const DrawList list = BuildDrawList(world());
  std::vector<std::string> names;
  for (const DrawItem& item : list.items) names.push_back(item.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"View", "Straddling", "Inner", "Text Deep"}));
  EXPECT_FALSE(list.items[0].clipped);
  // The view spans 300..500 across and 250..350 down the screen; its padding takes 10 on the left
  // and 20 at the top.
  const WindowRect& clip = list.items[1].clip;
  EXPECT_TRUE(list.items[1].clipped);
  EXPECT_FLOAT_EQ(clip.x, 310);
  EXPECT_FLOAT_EQ(clip.y, 270);
  EXPECT_FLOAT_EQ(clip.width, 190);
  EXPECT_FLOAT_EQ(clip.height, 80);
  // Within both masks: the inner one spans 400..500 across.
  const WindowRect& deep = list.items[3].clip;
  EXPECT_FLOAT_EQ(deep.x, 400);
  EXPECT_FLOAT_EQ(deep.width, 100);
  EXPECT_FLOAT_EQ(deep.y, 270);
  EXPECT_FLOAT_EQ(deep.height, 80);
}

// A truncating text is cut off at the top and bottom of its rectangle; an overflowing one (the
// game's texts) runs on past them.
TEST_F(WindowDrawListTest, ATruncatingTextIsClippedToItsRectanglesHeightOnly) {
  MakeText("Runs on", {400, 300})->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  MakeText("Cut off", {400, 100})->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  Tick();
  const DrawList list = BuildDrawList(world());
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_FALSE(list.FindText("Runs on")->clipped);
  const DrawItem* cut = list.FindText("Cut off");
  ASSERT_TRUE(cut->clipped);
  EXPECT_FLOAT_EQ(cut->clip.y, 480) << "from the top";
  EXPECT_FLOAT_EQ(cut->clip.height, 40);
  EXPECT_LE(cut->clip.x, 0);
  EXPECT_GE(cut->clip.x + cut->clip.width, 800);
}

TEST_F(WindowDrawListTest, RichTextTagsColourTheirRunsAndOtherTagsStayText) {
  const Color white = Color::white;
  struct Case {
    std::string text;
    bool rich;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"HP <color=#ff0000>5</color>/30", true, {{"HP ", white}, {"5", Color::red}, {"/30", white}}},
      {"<b>Bold</b> <i>and</i> <size=20>big</size>", true, {{"Bold and big", white}}},
      {"<color=#00ff00>open", true, {{"open", Color::green}}},
      {"a <unknown> tag", true, {{"a <unknown> tag", white}}},
      {"</color>extra", true, {{"</color>extra", white}}},
      {"<color=#ff0000>kept</color>", false, {{"<color=#ff0000>kept</color>", white}}},
      {"", true, {{"", white}}},
  };
  for (const Case& c : cases) {
    const std::vector<TextRun> runs = ParseRichText(c.text, white, c.rich);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_EQ(runs[i].color, c.runs[i].color) << c.text;
    }
  }
}

// Every character is 10 pixels wide and a line 20 high.
TEST(WindowTextLayout, LinesBreakAtSpacesOrBetweenChineseCharactersAndFollowTheAlignment) {
  const MeasureText measure = [](std::string_view text, int) {
    float width = 0;
    for (size_t at = 0; at < text.size(); ++at)
      if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) width += 10;
    return width;
  };
  auto item = [](std::string text, engine::TextAnchor alignment) {
    DrawItem made;
    made.kind = DrawItem::Kind::Text;
    made.rect = {100, 50, 100, 100};
    made.runs = ParseRichText(text, Color::white, true);
    made.alignment = alignment;
    return made;
  };
  struct Placed {
    std::string text;
    float x, y;
  };
  struct Case {
    std::string text;
    engine::TextAnchor alignment;
    std::vector<Placed> placed;
  };
  using engine::TextAnchor;
  const Case cases[] = {
      {"short", TextAnchor::UpperLeft, {{"short", 100, 50}}},
      {"short", TextAnchor::MiddleCenter, {{"short", 125, 90}}},
      {"short", TextAnchor::LowerRight, {{"short", 150, 130}}},
      {"eleven char words", TextAnchor::UpperLeft, {{"eleven ", 100, 50}, {"char words", 100, 70}}},
      {"one\ntwo", TextAnchor::UpperRight, {{"one", 170, 50}, {"two", 170, 70}}},
      {"第一回合玩家的回合", TextAnchor::UpperLeft, {{"第一回合玩家的回合", 100, 50}}},
      {"第一回合玩家的回合对战", TextAnchor::UpperLeft, {{"第一回合玩家的回合对", 100, 50}, {"战", 100, 70}}},
      {"a <color=#ff0000>red</color> word",
       TextAnchor::UpperLeft,
       {{"a ", 100, 50}, {"red", 120, 50}, {" word", 150, 50}}},
  };
  for (const Case& c : cases) {
    const std::vector<PlacedRun> placed = LayOutText(item(c.text, c.alignment), 20, measure);
    ASSERT_EQ(placed.size(), c.placed.size()) << c.text;
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].text, c.placed[i].text) << c.text;
      EXPECT_FLOAT_EQ(placed[i].x, c.placed[i].x) << c.text << " " << placed[i].text;
      EXPECT_FLOAT_EQ(placed[i].y, c.placed[i].y) << c.text << " " << placed[i].text;
    }
  }
}

}  // namespace window_draw_list_test
}  // namespace wx

namespace wx::window_draw_list_test {

// A creature's model: each part a quad of its renderer, sized by its scale, turned with it,
// around the middle of the screen, behind the canvases; a flash tints it.
TEST_F(WindowDrawListTest, AModelsPartsAreQuadsAroundTheMiddleTintedByTheirFlash) {
  PlaceImage("Panel", {400, 300}, {100, 100});
  engine::GameObject* model = Make("model");
  model->AddComponent<CreatureModel>();
  model->transform()->SetLocalPosition({100, 50, 0});
  engine::GameObject* arm = Make("arm", model);
  arm->transform()->SetLocalScale({40, 20, 1});
  arm->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* material = world().resources().Create<engine::Material>("robe");
  material->SetColor(Color(0, 0, 1));
  material->SetColor(kFlashColor, Color(1, 0, 0, 0.5f));
  arm->AddComponent<engine::Renderer>()->SetSharedMaterial(material);
  engine::GameObject* hidden = Make("hidden", model);
  hidden->transform()->SetLocalScale({10, 10, 1});
  hidden->AddComponent<engine::Renderer>();
  hidden->SetActive(false);
  engine::GameObject* switchedOff = Make("switched off", model);
  switchedOff->transform()->SetLocalScale({10, 10, 1});
  switchedOff->AddComponent<engine::Renderer>()->SetEnabled(false);
  Tick();

  const DrawList list = BuildDrawList(world());
  ASSERT_EQ(list.items.size(), 2u);
  const DrawItem& part = list.items[0];
  EXPECT_EQ(part.kind, DrawItem::Kind::Mesh);
  EXPECT_EQ(part.object, arm);
  // Turned upright: 20 wide and 40 tall, centred 100 right of and 50 above the middle.
  EXPECT_NEAR(part.rect.x, 490, 1e-3);
  EXPECT_NEAR(part.rect.y, 230, 1e-3);
  EXPECT_NEAR(part.rect.width, 20, 1e-3);
  EXPECT_NEAR(part.rect.height, 40, 1e-3);
  EXPECT_EQ(part.indices.size(), 6u);
  EXPECT_EQ(part.color, Color(0.5f, 0, 0.5f));
  EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Fill) << "the canvas over the model";
}

// What a part wears over its material (a glow, ice) is drawn over it, in its own colour, in the
// order worn; a clear one is not drawn.
TEST_F(WindowDrawListTest, WhatAModelsPartWearsIsDrawnOverItInItsColour) {
  engine::GameObject* model = Make("model");
  model->AddComponent<CreatureModel>();
  engine::GameObject* arm = Make("arm", model);
  arm->transform()->SetLocalScale({40, 20, 1});
  auto* robe = world().resources().Create<engine::Material>("robe");
  robe->SetColor(Color(0, 0, 1));
  auto* ice = world().resources().Create<engine::Material>("ice");
  ice->SetColor(Color(0.8f, 0.9f, 1, 0.4f));
  auto* clear = world().resources().Create<engine::Material>("faded glow");
  clear->SetColor(Color::clear);
  auto* light = world().resources().Create<engine::Material>("light");
  light->SetColor(Color(1, 1, 0.7f, 0.2f));
  arm->AddComponent<engine::Renderer>()->SetSharedMaterials({robe, ice, clear, light});
  Tick();

  const DrawList list = BuildDrawList(world());
  ASSERT_EQ(list.items.size(), 3u);
  const Color expected[] = {robe->color(), ice->color(), light->color()};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list.items[i].object, arm);
    EXPECT_EQ(list.items[i].color, expected[i]) << i;
    EXPECT_EQ(list.items[i].points.front().color, expected[i]) << i;
    EXPECT_EQ(list.items[i].rect.width, list.items[0].rect.width);
  }
}

// Particles are drawn while their renderer is on; switched off, they move on unseen.
TEST_F(WindowDrawListTest, ParticlesOfASwitchedOffRendererAreNotDrawn) {
  engine::GameObject* sparks = Make("sparks");
  auto* system = sparks->AddComponent<engine::ParticleSystem>();
  auto* renderer = sparks->AddComponent<engine::ParticleSystemRenderer>();
  system->main.startSize = 20.0f;
  system->Emit(3);
  auto meshes = [&] {
    std::vector<DrawItem> items;
    AddParticleMeshes(world(), nullptr, world().screen(), items);
    return items.size();
  };
  EXPECT_EQ(meshes(), 1u);
  renderer->SetEnabled(false);
  EXPECT_EQ(meshes(), 0u);
  EXPECT_EQ(system->particleCount(), 3);
}

// Below the highest quality level a share of each system's particles is drawn, spread over them.
TEST_F(WindowDrawListTest, ALowerQualityLevelDrawsFewerParticles) {
  engine::GameObject* sparks = Make("sparks");
  auto* system = sparks->AddComponent<engine::ParticleSystem>();
  sparks->AddComponent<engine::ParticleSystemRenderer>();
  system->main.startSize = 20.0f;
  system->Emit(12);
  struct Case {
    int level;
    std::size_t discs;
  };
  engine::QualitySettings& quality = engine::QualitySettings::Of(world());
  ASSERT_EQ(quality.levelCount(), 6);
  for (const Case c : {Case{5, 12}, Case{3, 8}, Case{2, 6}, Case{0, 2}}) {
    quality.SetQualityLevel(c.level);
    std::vector<DrawItem> items;
    AddParticleMeshes(world(), nullptr, world().screen(), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].points.size(), c.discs * (1 + DrawItem::kDiscRimPoints)) << c.level;
  }
}

// Through the main camera the stage moves as the camera does, and stays within the camera's
// part of the screen: outside it are bars.
TEST_F(WindowDrawListTest, TheStageIsDrawnThroughTheMainCameraWithinItsPartOfTheScreen) {
  engine::GameObject* model = Make("model");
  model->AddComponent<CreatureModel>();
  engine::GameObject* body = Make("body", model);
  body->transform()->SetLocalScale({40, 40, 1});
  body->AddComponent<engine::Renderer>();
  engine::GameObject* eye = Make("Main Camera");
  eye->SetTag(std::string(engine::Camera::kMainCameraTag));
  eye->transform()->SetPosition({10, 0, -100});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(300);
  Tick();
  DrawList list = BuildDrawList(world());
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_NEAR(list.items[0].rect.x, 400 - 10 - 20, 1e-3) << "the camera 10 to the right: the stage 10 to the left";
  EXPECT_NEAR(list.items[0].rect.y, 300 - 20, 1e-3);

  // Bands above and below: the stage at the camera's scale, inside them.
  camera->SetRect({0, 0.25f, 1, 0.5f});
  list = BuildDrawList(world());
  ASSERT_EQ(list.items.size(), 3u);
  const DrawItem& top = list.items[0];
  const DrawItem& bottom = list.items[1];
  EXPECT_EQ(top.color, kBarColor);
  EXPECT_NEAR(top.rect.height, 150, 1e-3);
  EXPECT_NEAR(bottom.rect.y, 450, 1e-3);
  const DrawItem& part = list.items[2];
  EXPECT_NEAR(part.rect.width, 20, 1e-3);
  EXPECT_NEAR(part.rect.y, 300 - 10, 1e-3);
  EXPECT_TRUE(part.clipped);
  EXPECT_NEAR(part.clip.y, 150, 1e-3);
  EXPECT_NEAR(part.clip.height, 300, 1e-3);
}

}  // namespace wx::window_draw_list_test
