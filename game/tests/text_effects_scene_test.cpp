/*
 * Checks the text effects on the story page and in Home by the geometry they leave in the mesh,
 * not by their settings. The game is run to the scene in question, the text's mesh is cut into one
 * quad per letter in world space, and the quads' places and visibility are compared. Because quads
 * are copies of one moment, a test takes them again after a frame or a change to the effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menu_scenes.h"
#include "game/story_map_scene.h"
#include "game/tests/game_start.h"
#include "ui/displayers/text_mesh_effects.h"

namespace wx {
namespace text_effects_scene_test {

// The letters of a text as its mesh places them in the world: each quad's corners (top left, top
// right, bottom right, bottom left as laid out) and whether it is seen.
struct Quad {
  engine::Vector3 corners[4];
  bool seen = false;
  // The mean of the corners stays the glyph's middle however the glyph is turned.
  engine::Vector3 Centre() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }
};

// A letter takes six vertices, two triangles, of which 0, 1, 2 and 4 are the four different
// corners. With 12 vertices the second letter starts at 6 and its corners are 6, 7, 8 and 10. An
// empty mesh gives no quads.
std::vector<Quad> QuadsOf(engine::Text& text) {
  const engine::MeshGraphic::Mesh& mesh = text.GetMesh();
  std::vector<Quad> quads;
  for (std::size_t at = 0; at + 6 <= mesh.vertices.size(); at += 6) {
    Quad quad;
    const std::size_t corners[] = {at, at + 1, at + 2, at + 4};
    for (int c = 0; c < 4; ++c) quad.corners[c] = text.transform()->TransformPoint(mesh.vertices[corners[c]].position);
    // One vertex with some alpha is enough to be seen. A hidden letter keeps its quad, so the
    // number of quads does not depend on how much is written.
    for (std::size_t v = at; v < at + 6; ++v) quad.seen = quad.seen || mesh.vertices[v].color.a > 0;
    quads.push_back(quad);
  }
  return quads;
}

class TextEffectsSceneTest : public engine::testing::EngineTest {
 protected:
  TextEffectsSceneTest() { InstallGame(world()); }
  bool RunUntil(const std::function<bool()>& condition, int seconds = 60) {
    for (int frame = 0; frame < seconds * 10; ++frame) {
      if (condition()) return true;
      Tick(0.1f);
    }
    return condition();
  }
  bool InScene(const std::string& name) { return world().scenes().GetActiveScene().name() == name; }
  // Null if the object is missing or has no Text of its own; children are not searched.
  engine::Text* TextOn(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    return object ? object->GetComponent<engine::Text>() : nullptr;
  }
  void ReachHome() {
    ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
    ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene); }));
    RunFor(1);
  }
};

TEST_F(TextEffectsSceneTest, TheStoryPageWritesItsTextOutLetterByLetter) {
  ReachHome();
  world().Find("Story")->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] {
    engine::GameObject* page = world().Find("Page");
    return page && page->activeInHierarchy();
  }));
  // Found by its place under the page, not by its name in the whole world.
  engine::Text* text = world().Find("Page")->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->gameObject()->GetComponent<MaskTextByProgress>(), nullptr);
  // Frame by frame more letters show, always the first ones, until the whole text stands.
  std::size_t seenBefore = 0;
  // Growth counts only from a number above zero: going from 0 to 12 letters does not set it, going
  // from 12 to 15 does. A text that appears all at once therefore fails.
  bool grew = false, whole = false;
  for (int frame = 0; frame < 200 && !whole; ++frame) {
    const std::vector<Quad> quads = QuadsOf(*text);
    ASSERT_FALSE(quads.empty());
    // Counts the unbroken run of seen letters from the start, and the loop after it wants the rest
    // unseen. If letters 0 to 2 and 4 were seen, the count would stop at 3 and letter 4 would
    // fail.
    std::size_t seen = 0;
    while (seen < quads.size() && quads[seen].seen) ++seen;
    for (std::size_t i = seen; i < quads.size(); ++i) EXPECT_FALSE(quads[i].seen) << "letter " << i;
    EXPECT_GE(seen, seenBefore);
    grew = grew || (seen > seenBefore && seenBefore > 0);
    if (frame == 0) {
      // The quarter is rounded down: of 42 letters at most 9 may show in the first frame.
      EXPECT_LT(seen, quads.size() / 4) << "the page opens with its text still to be written";
    }
    whole = seen == quads.size();
    seenBefore = seen;
    Tick(0.1f);
  }
  EXPECT_TRUE(grew);
  EXPECT_TRUE(whole);
  // The whole text shown is the text itself, as a screen of characters reads it.
  EXPECT_EQ(text->ShownText(), text->text());
}

TEST_F(TextEffectsSceneTest, HomesTitleIsBentIntoAnArch) {
  ReachHome();
  engine::Text* title = TextOn("Title");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->gameObject()->GetComponent<CurvedText>(), nullptr);
  const std::vector<Quad> quads = QuadsOf(*title);
  ASSERT_GE(quads.size(), 5u);
  // The middle letter is at half the count, index 2 of 5. An arch lifts it above both ends, so a
  // line that merely slopes fails one of the two checks.
  const float first = quads.front().Centre().y, middle = quads[quads.size() / 2].Centre().y;
  const float last = quads.back().Centre().y;
  EXPECT_GT(middle - first, 10.f);
  EXPECT_GT(middle - last, 10.f);
  // Without the bend the letters stand on one line.
  title->gameObject()->GetComponent<CurvedText>()->SetEnabled(false);
  // No frame is run in between: the mesh asked for here must already be without the bend.
  const std::vector<Quad> straight = QuadsOf(*title);
  EXPECT_FLOAT_EQ(straight.front().Centre().y, straight[straight.size() / 2].Centre().y);
}

TEST_F(TextEffectsSceneTest, HomesElementsBannerReadsDownwardsWithItsGlyphsUpright) {
  ReachHome();
  engine::Text* banner = TextOn("Elements Banner");
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->gameObject()->GetComponent<RotateTextLetters>(), nullptr);
  const std::vector<Quad> quads = QuadsOf(*banner);
  ASSERT_EQ(quads.size(), 5u);
  for (std::size_t i = 0; i < quads.size(); ++i) {
    // The top edge runs from the top left corner to the top right one. On an upright glyph it
    // points along x; on one lying on its side it would run along y.
    const engine::Vector3 top = quads[i].corners[1] - quads[i].corners[0];
    EXPECT_GT(top.x, 10.f) << "glyph " << i << " stands upright";
    EXPECT_NEAR(top.y, 0.f, 0.01f) << "glyph " << i;
    if (i > 0) {
      EXPECT_LT(quads[i].Centre().y, quads[i - 1].Centre().y - 10.f) << "glyph " << i << " below the one before";
      // Compared with the first glyph, not the one before, so small shifts cannot add up down the
      // column.
      EXPECT_NEAR(quads[i].Centre().x, quads[0].Centre().x, 0.01f);
    }
  }
}

}  // namespace text_effects_scene_test
}  // namespace wx
