#include "ui/displayers/text_mesh_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace wx {
namespace {

using engine::Vector3;

UIVertex At(float x, float y) {
  UIVertex vertex;
  vertex.position = Vector3(x, y, 0);
  return vertex;
}

// A line of letters, each a 10 x 20 quad (two triangles) starting at x = 10 i, left to right.
std::vector<UIVertex> Letters(int count) {
  std::vector<UIVertex> vertices;
  for (int i = 0; i < count; ++i) {
    const float x = 10.f * static_cast<float>(i);
    for (const auto& [dx, dy] : {std::pair{0, 0}, {0, 20}, {10, 20}, {10, 20}, {10, 0}, {0, 0}})
      vertices.push_back(At(x + static_cast<float>(dx), static_cast<float>(dy)));
  }
  return vertices;
}

int VisibleLetters(const std::vector<UIVertex>& vertices) {
  int visible = 0;
  for (std::size_t i = 0; i < vertices.size(); i += kVerticesPerLetter) visible += vertices[i].color.a != 0;
  return visible;
}

class TextMeshEffectsTest : public engine::testing::EngineTest {
 protected:
  engine::GameObject* Label(float width) {
    auto* object = world().CreateGameObject<engine::RectTransform>("label");
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetAnchorMin(engine::Vector2::zero);
    rect->SetAnchorMax(engine::Vector2::zero);
    rect->SetPivot(engine::Vector2(0.5f, 0.5f));
    rect->SetSizeDelta(engine::Vector2(width, 20));
    text = object->AddComponent<engine::Text>();
    return object;
  }
  engine::Text* text = nullptr;
};

TEST_F(TextMeshEffectsTest, TheMaskShowsTheLettersOfTheProgress) {
  auto* mask = Label(100)->AddComponent<MaskTextByProgress>();
  const struct {
    float progress;
    float stored;
    int shown;
  } cases[] = {{0.35f, 0.35f, 3}, {0.4f, 0.4f, 4}, {1.7f, 1, 10}, {0, 0, 0}};
  for (const auto& c : cases) {
    mask->SetProgress(c.progress);
    EXPECT_EQ(mask->Progress(), c.stored);
    std::vector<UIVertex> vertices = Letters(10);
    mask->ModifyMesh(vertices);
    EXPECT_EQ(VisibleLetters(vertices), c.shown) << c.progress;
  }
  const int version = text->verticesVersion();
  mask->SetProgress(0.5f);
  mask->SetProgress(0.5f);
  EXPECT_EQ(text->verticesVersion(), version + 1);
  // A disabled effect leaves the mesh alone.
  mask->SetEnabled(false);
  std::vector<UIVertex> vertices = Letters(10);
  mask->ModifyMesh(vertices);
  EXPECT_EQ(VisibleLetters(vertices), 10);
}

TEST_F(TextMeshEffectsTest, LettersTurnAboutTheirOwnCentres) {
  auto* rotate = Label(100)->AddComponent<RotateTextLetters>();
  std::vector<UIVertex> vertices = Letters(2);
  vertices.push_back(At(99, 99));  // an incomplete group stays
  rotate->ModifyMesh(vertices);
  // The second letter (centre 15, 10) turned a quarter: its corners span x 5..25, y 5..15.
  const Vector3 corner = vertices[kVerticesPerLetter + 0].position;  // was (10, 0)
  EXPECT_NEAR(corner.x, 25, 1e-4f);
  EXPECT_NEAR(corner.y, 5, 1e-4f);
  EXPECT_EQ(vertices.back().position, Vector3(99, 99, 0));
}

TEST_F(TextMeshEffectsTest, TheCurveSpansTheRectangleAndFollowsItsSize) {
  auto* object = Label(100);
  auto* curved = object->AddComponent<CurvedText>();
  EXPECT_EQ(curved->curveForText.keys().back().time, 100);
  // A vertex at the right edge (x = 50 from the centre pivot) rises by 10.
  std::vector<UIVertex> vertices{At(-50, 0), At(50, 0)};
  curved->ApplyCurve(vertices);
  EXPECT_NEAR(vertices[0].position.y, 0, 1e-4f);
  EXPECT_NEAR(vertices[1].position.y, 10, 1e-4f);

  static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(engine::Vector2(200, 20));
  vertices = {At(0, 0), At(100, 0)};
  curved->curveMultiplier = 2;
  curved->ModifyMesh(vertices);
  EXPECT_NEAR(vertices[0].position.y, 10, 1e-4f);
  EXPECT_NEAR(vertices[1].position.y, 20, 1e-4f);
}

// The effects beside a text change the mesh the text builds, each time it builds it.
TEST_F(TextMeshEffectsTest, TheEffectsChangeTheTextsOwnMeshWhenItIsRebuilt) {
  auto* object = Label(100);
  text->SetText("abcd");
  auto* mask = object->AddComponent<MaskTextByProgress>();
  mask->SetProgress(0.5f);
  EXPECT_EQ(VisibleLetters(text->GetMesh().vertices), 2);
  mask->SetProgress(1);
  EXPECT_EQ(VisibleLetters(text->GetMesh().vertices), 4);
  mask->SetEnabled(false);

  // The last letter's right edge stands at the rectangle's right edge when the text fills it; the
  // curve raises it by its full height, over the new width once the rectangle is resized.
  auto* curved = object->AddComponent<CurvedText>();
  text->SetAlignment(engine::TextAnchor::UpperRight);
  const auto rightTop = [&] {
    const std::vector<UIVertex>& vertices = text->GetMesh().vertices;
    return vertices[vertices.size() - kVerticesPerLetter + 1].position;  // the last letter's top right
  };
  const float flat = 10;  // the rectangle's top edge, the text standing in its top right corner
  EXPECT_NEAR(rightTop().y, flat + 10, 1e-3f);
  static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(engine::Vector2(300, 20));
  EXPECT_NEAR(rightTop().x, 150, 1e-3f);
  EXPECT_NEAR(rightTop().y, flat + 10, 1e-3f);
  EXPECT_EQ(curved->curveForText.keys().back().time, 300);
}

}  // namespace
}  // namespace wx
