#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/world.h"

namespace engine {
namespace {

// Every character as wide as its bytes times ten; lines 20 apart.
class TenPerByte : public TextMetrics {
 public:
  std::function<float(std::string_view, int)> Measurer(const Font*, std::string_view) const override {
    return [](std::string_view part, int) { return 10.f * static_cast<float>(part.size()); };
  }
  float LineHeight(const Font*, std::string_view, int) const override { return 20; }
};

// Records the meshes it is handed, and raises every vertex by `lift`.
class Recorder : public Behaviour, public MeshModifier {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string name;
  float lift = 0;
  int vertexCount = -1;
  void ModifyMesh(std::vector<UIVertex>& vertices) override {
    if (calls) calls->push_back(name);
    vertexCount = static_cast<int>(vertices.size());
    for (UIVertex& vertex : vertices) vertex.position.y += lift;
  }
  bool ModifiesMesh() const override { return isActiveAndEnabled(); }
};

class UiTextMeshTest : public testing::EngineTest {
 protected:
  UiTextMeshTest() { SetTextMetrics(world(), std::make_shared<TenPerByte>()); }
  Text* MakeText(const std::string& content, Vector2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
    GameObject* object = world().CreateGameObject<RectTransform>("Label");
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetSizeDelta(size);
    auto* text = object->AddComponent<Text>();
    text->SetText(content);
    text->SetAlignment(alignment);
    return text;
  }
};

TEST_F(UiTextMeshTest, EachLetterIsAQuadOfTwoTrianglesWhereTheLayoutPutsIt) {
  // A 100 x 60 rectangle round its middle: from (-50, -30) to (50, 30).
  Text* text = MakeText("<color=#FF0000>AB</color>\nC", {100, 60});
  const MeshGraphic::Mesh& mesh = text->GetMesh();
  ASSERT_EQ(mesh.vertices.size(), 18u);
  ASSERT_EQ(mesh.indices.size(), 18u);
  ASSERT_EQ(text->letters().size(), 3u);
  struct Case {
    const char* letter;
    int line;
    float left, top;
    Color color;
  };
  const Case cases[] = {{"A", 0, -50, 30, Color::red}, {"B", 0, -40, 30, Color::red}, {"C", 1, -50, 10, Color::white}};
  for (std::size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(text->letters()[i].text, c.letter);
    EXPECT_EQ(text->letters()[i].line, c.line);
    const UIVertex* quad = mesh.vertices.data() + i * 6;
    // Top left, top right, bottom right; bottom right, bottom left, top left.
    const Vector3 expected[] = {{c.left, c.top, 0},           {c.left + 10, c.top, 0}, {c.left + 10, c.top - 20, 0},
                                {c.left + 10, c.top - 20, 0}, {c.left, c.top - 20, 0}, {c.left, c.top, 0}};
    for (int v = 0; v < 6; ++v) {
      EXPECT_EQ(quad[v].position, expected[v]) << c.letter << " corner " << v;
      EXPECT_EQ(quad[v].color, c.color) << c.letter;
    }
  }
}

TEST_F(UiTextMeshTest, LettersStandWhereTheWholeLinesDo) {
  // Centred and wrapped: each line's first letter starts where its run does, and the letters
  // follow one another to the run's end.
  const TextLayoutInput input{{{"one two three", Color::white}}, {0, 0, 80, 100}, 14, TextAnchor::MiddleCenter, 20};
  const MeasureText measure = [](std::string_view part, int) { return 10.f * static_cast<float>(part.size()); };
  const std::vector<PlacedRun> runs = LayOutText(input, measure);
  const std::vector<PlacedLetter> letters = LayOutLetters(input, measure);
  std::size_t at = 0;
  for (const PlacedRun& run : runs) {
    float x = run.x;
    for (char c : run.text) {
      ASSERT_LT(at, letters.size());
      EXPECT_EQ(letters[at].text, std::string(1, c));
      EXPECT_FLOAT_EQ(letters[at].x, x);
      EXPECT_FLOAT_EQ(letters[at].y, run.y);
      x += letters[at].width;
      ++at;
    }
  }
  EXPECT_EQ(at, letters.size());
  EXPECT_GT(runs.size(), 1u);
}

TEST_F(UiTextMeshTest, TheModifiersBesideTheTextChangeItsMeshInComponentOrderWhenItIsRebuilt) {
  Text* text = MakeText("Hi", {100, 40});
  std::vector<std::string> calls;
  auto* first = text->gameObject()->AddComponent<Recorder>();
  first->calls = &calls;
  first->name = "first";
  first->lift = 5;
  auto* second = text->gameObject()->AddComponent<Recorder>();
  second->calls = &calls;
  second->name = "second";
  second->lift = 1;
  const float top = text->GetMesh().vertices[0].position.y;
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(first->vertexCount, 12);
  // A mesh asked for again unchanged is not rebuilt; a changed text, a moved size, a disabled
  // modifier and a graphic marked dirty rebuild it.
  text->GetMesh();
  EXPECT_EQ(calls.size(), 2u);
  text->SetText("Hey");
  EXPECT_EQ(text->GetMesh().vertices.size(), 18u);
  EXPECT_EQ(calls.size(), 4u);
  static_cast<RectTransform*>(text->transform())->SetSizeDelta({120, 40});
  text->GetMesh();
  EXPECT_EQ(calls.size(), 6u);
  second->SetEnabled(false);
  EXPECT_FLOAT_EQ(text->GetMesh().vertices[0].position.y, top - 1);
  EXPECT_EQ(calls.back(), "first");
  text->SetVerticesDirty();
  text->GetMesh();
  EXPECT_EQ(calls.size(), 8u);
  // Without modifiers the shown text is the text itself; with one that hides nothing, its letters.
  first->SetEnabled(false);
  text->SetText("<b>Hey</b>");
  EXPECT_EQ(text->ShownText(), "<b>Hey</b>");
  first->SetEnabled(true);
  EXPECT_EQ(text->ShownText(), "Hey");
}

TEST_F(UiTextMeshTest, AWorldWithoutAFrontEndThatMeasuresEstimatesItsTexts) {
  SetTextMetrics(world(), nullptr);
  Text* text = MakeText("a五", {200, 40});
  text->SetFontSize(20);
  const MeshGraphic::Mesh& mesh = text->GetMesh();
  ASSERT_EQ(mesh.vertices.size(), 12u);
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.x - mesh.vertices[0].position.x, 10);
  EXPECT_FLOAT_EQ(mesh.vertices[7].position.x - mesh.vertices[6].position.x, 20);
  EXPECT_FLOAT_EQ(mesh.vertices[0].position.y - mesh.vertices[2].position.y, 24);
}

}  // namespace
}  // namespace engine
