#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/sdl/tests/window_test_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu_scenes.h"
#include "ui/displayers/text_mesh_effects.h"

namespace wx {
namespace window_test {
namespace {

// The red pixels of the frame inside an area, as the box around them (empty when there are none).
WindowRect RedInk(const Png& shot, const WindowRect& area) {
  float left = 0, top = 0, right = -1, bottom = -1;
  for (float y = std::max(0.f, std::floor(area.y)); y < area.y + area.height; ++y)
    for (float x = std::max(0.f, std::floor(area.x)); x < area.x + area.width; ++x) {
      const engine::Color32 c = shot.At({x, y});
      if (c.r < 150 || c.g > 90 || c.b > 90) continue;
      if (right < left) {
        left = right = x;
        top = bottom = y;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < left) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The box around a letter's quad (its neighbours' letters stand outside it).
WindowRect AroundLetter(const LetterQuad& letter) {
  float left = letter.corners[0].x, right = left, top = letter.corners[0].y, bottom = top;
  for (const engine::Vector2& corner : letter.corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  return {left, top, right - left, bottom - top};
}

class WindowLettersTest : public WindowTest {
 protected:
  // Over Home, on a black ground, a red text of that size at a place of the screen's middle.
  engine::Text* RedText(const std::string& name, const std::string& content, engine::Vector2 position,
                        engine::Vector2 size, int fontSize) {
    if (!ground) {
      ground = world().CreateGameObject<engine::RectTransform>("Black Ground", world().Find("Canvas"));
      auto* rect = static_cast<engine::RectTransform*>(ground->transform());
      rect->SetAnchorMin(engine::Vector2::zero);
      rect->SetAnchorMax(engine::Vector2::one);
      rect->SetSizeDelta(engine::Vector2::zero);
      ground->AddComponent<engine::Image>()->SetColor(engine::Color::black);
    }
    engine::GameObject* object = world().CreateGameObject<engine::RectTransform>(name, ground);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    auto* text = object->AddComponent<engine::Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetColor(engine::Color::red);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
  }
  const DrawItem* Drawn(const engine::Text* text) {
    for (const DrawItem& item : frontEnd->drawList().items)
      if (item.object == text->gameObject()) return &item;
    return nullptr;
  }
  engine::GameObject* ground = nullptr;
};

// Texts whose meshes a mask, a turn and a curve changed are drawn letter by letter: each letter's
// ink stands in the middle of its quad, a masked letter has none, a turned one lies on its side,
// and a curved line climbs as its mesh does.
TEST_F(WindowLettersTest, ATextsLettersAreDrawnWhereItsChangedMeshPutsThem) {
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && frontEnd->drawList().FindText("Versus the computer"); }));
  engine::Text* masked = RedText("Masked", "HHHH", {-500, 250}, {400, 120}, 72);
  masked->gameObject()->AddComponent<MaskTextByProgress>()->SetProgress(0.5f);
  engine::Text* turned = RedText("Turned", "I", {0, 250}, {200, 200}, 140);
  turned->gameObject()->AddComponent<RotateTextLetters>();
  engine::Text* curved = RedText("Curved", "HHHH", {500, 250}, {400, 120}, 72);
  auto* curve = curved->gameObject()->AddComponent<CurvedText>();
  curve->curveForText = engine::AnimationCurve{engine::Keyframe(0, 0), engine::Keyframe(400, 100)};
  engine::Text* plain = RedText("Plain", "HHHH", {0, -250}, {400, 120}, 72);
  RunFrames(world(), 2, frontEnd.get());
  const auto shot = Shot("text_letters");
  ASSERT_TRUE(shot->ok());

  // Without a modifier, the text stays one item drawn by whole lines.
  ASSERT_TRUE(Drawn(plain));
  EXPECT_EQ(Drawn(plain)->kind, DrawItem::Kind::Text);
  for (engine::Text* text : {masked, turned, curved}) {
    SCOPED_TRACE(text->gameObject()->name());
    const DrawItem* item = Drawn(text);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->kind, DrawItem::Kind::Letters);
    for (const LetterQuad& letter : item->letters) {
      const WindowRect ink = RedInk(*shot, AroundLetter(letter));
      ASSERT_GT(ink.width * ink.height, 20.f) << "the letter is drawn";
      EXPECT_NEAR(ink.Centre().x, letter.Centre().x, 4.f);
      EXPECT_NEAR(ink.Centre().y, letter.Centre().y, 4.f);
    }
  }
  // Half the mask's letters are shown: nothing is drawn right of the second.
  const DrawItem* maskedItem = Drawn(masked);
  ASSERT_EQ(maskedItem->letters.size(), 2u);
  const WindowRect maskedInk = RedInk(*shot, maskedItem->rect);
  const LetterQuad& second = maskedItem->letters[1];
  EXPECT_LE(maskedInk.x + maskedInk.width, second.corners[1].x + 2);
  // The upright stroke lies on its side.
  const WindowRect turnedInk = RedInk(*shot, AroundLetter(Drawn(turned)->letters.at(0)));
  EXPECT_GT(turnedInk.width, 3 * turnedInk.height);
  EXPECT_NEAR(Drawn(turned)->letters[0].Angle(), -90, 0.01f);
  // The last letter of the curved line stands well above its first.
  const std::vector<LetterQuad>& climbing = Drawn(curved)->letters;
  ASSERT_EQ(climbing.size(), 4u);
  EXPECT_LT(RedInk(*shot, AroundLetter(climbing[3])).Centre().y,
            RedInk(*shot, AroundLetter(climbing[0])).Centre().y - 25);
}

}  // namespace
}  // namespace window_test
}  // namespace wx
