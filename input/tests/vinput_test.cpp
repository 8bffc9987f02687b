/*
 * Tests the registry of virtual axes and buttons itself. Vinput is called statically but works on
 * the current world, where each player has separate dictionaries of names; calls without a player
 * id mean player 0. Writes within one frame combine, and a button's edges compare its value with
 * the one it had when the frame of its last write began. The tests mostly write directly, use Tick
 * to move to the next frame, and read back. Scene loads, player limits and the input source for
 * the UI are covered too.
 */
#include "input/vinput/vinput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "input/vinput/ui_vinput.h"

namespace wx {
namespace {

using engine::LogType;
using engine::Vector2;

class VinputTest : public engine::testing::EngineTest {
 protected:
  // The scenes are empty and only give the load tests a name to load. The Tick puts one frame
  // behind the world before a test makes its first write.
  VinputTest() {
    world().scenes().Register("Home", [] {});
    world().scenes().Register("Overlay", [] {});
    Tick();
  }
};

// Writes its names in every Update, the way input sources do.
class ConstantSource : public engine::Behaviour {
 public:
  std::string axisName = "Horizontal";
  float axisValue = 0;
  void Update() override { Vinput::SetAxis(axisName, axisValue); }
};

TEST_F(VinputTest, WritersOfOneAxisInAFrameAddUp) {
  auto* a = Make("stick")->AddComponent<ConstantSource>();
  auto* b = Make("keys")->AddComponent<ConstantSource>();
  a->axisValue = 1;
  b->axisValue = 0.5f;
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 1.5f);
  // The sum restarts with each frame: the stick's 1 replaces the old 1.5 and the keys add 0.5, so
  // it doesn't grow to 3.
  Tick();
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 1.5f) << "a new frame starts from the first writer again";

  Vinput::SetAxis("Horizontal", -3, true);
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), -3) << "an override replaces the frame's sum";
  Vinput::SetAxis("Horizontal", 0.25f);
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), -2.75f) << "and later writers add to it";
}

TEST_F(VinputTest, WritersOfOneButtonInAFrameCombineByOrUnlessOneOverrides) {
  struct Write {
    bool value;
    bool overrideValue;
    bool reads;
  };
  // The rows are writes to one button in one frame, so each builds on those before: true, then a
  // plain false that or leaves true, then an override that forces false, then a plain true that
  // counts again.
  const Write writes[] = {{true, false, true}, {false, false, true}, {false, true, false}, {true, false, true}};
  for (const Write& w : writes) {
    Vinput::SetButton("Jump", w.value, w.overrideValue);
    EXPECT_EQ(Vinput::GetButton("Jump"), w.reads) << w.value << " override " << w.overrideValue;
  }
}

TEST_F(VinputTest, AButtonIsDownOnlyInTheFrameItWentDownWhileWrittenEveryFrame) {
  Vinput::SetButton("Fire", true);
  // If the second write took the value of the first as its starting point, it would see true to
  // true and the down edge would be lost.
  Vinput::SetButton("Fire", true);
  EXPECT_TRUE(Vinput::GetButtonDown("Fire")) << "a second write keeps the start of the frame";
  Tick();
  Vinput::SetButton("Fire", true);
  EXPECT_TRUE(Vinput::GetButton("Fire"));
  EXPECT_FALSE(Vinput::GetButtonDown("Fire"));
  Tick();
  Vinput::SetButton("Fire", false);
  EXPECT_TRUE(Vinput::GetButtonUp("Fire"));
  Tick();
  // Writing false again in a new frame ends the up edge, just as the repeated true above ended the
  // down edge.
  Vinput::SetButton("Fire", false);
  EXPECT_FALSE(Vinput::GetButtonUp("Fire"));
}

TEST_F(VinputTest, AButtonNotWrittenKeepsItsValueAndItsEdge) {
  Vinput::SetButton("Fire", true);
  EXPECT_TRUE(Vinput::AnyButtonDown());
  Tick();
  Tick();
  // Two frames have passed, but nothing was written in them, so the entry still compares the same
  // two values. A source has to write in every frame for its edges to last just one.
  EXPECT_TRUE(Vinput::GetButtonDown("Fire"));
  EXPECT_TRUE(Vinput::AnyButtonDown());
  const VinputButton& entry = Vinput::PlayerInputDatas()[0].buttonDictionary.find("Fire")->second;
  EXPECT_FALSE(entry.HasBeenSetThisFrame());
  // Despite its name this goes by the frame of the last write, so it holds although the line above
  // says that nothing was set now.
  EXPECT_TRUE(entry.StateChangedThisFrame());
}

TEST_F(VinputTest, ReadingANameNobodyWritesGivesNothingAndCreatesTheEntry) {
  EXPECT_FALSE(Vinput::GetButton("Submit"));
  EXPECT_FALSE(Vinput::GetButtonUp("submit"));
  EXPECT_EQ(Vinput::GetAxis("Vertical"), 0);
  const auto& player = Vinput::PlayerInputDatas()[0];
  // Two entries for Submit and submit: a read adds the name it asks for.
  EXPECT_EQ(player.buttonDictionary.size(), 2u) << "names are case-sensitive";
  EXPECT_EQ(player.axisDictionary.count("Vertical"), 1u);
  // -1 marks an entry that was read but never written.
  EXPECT_EQ(player.axisDictionary.find("Vertical")->second.lastSetFrameCount(), -1);
  EXPECT_FALSE(Vinput::AnyButtonDown());
}

TEST_F(VinputTest, TwoAxesReadAsAVectorClampedToLengthOne) {
  struct Case {
    float x, y;
    bool clamp;
    Vector2 expected;
  };
  // Clamping only shortens: length 1 and length 0.3 pass unchanged. (3, 4) has length 5 and
  // becomes (0.6, 0.8), and (-6, 8) with length 10 keeps its signs. The zero vector checks that
  // nothing is divided by a length of 0.
  const Case cases[] = {{0.6f, 0.8f, true, {0.6f, 0.8f}},
                        {0.3f, 0, true, {0.3f, 0}},
                        {3, 4, true, {0.6f, 0.8f}},
                        {3, 4, false, {3, 4}},
                        {0, 0, true, {0, 0}},
                        {-6, 8, true, {-0.6f, 0.8f}}};
  for (const Case& c : cases) {
    // All cases run in one frame, so without the override each would add to the one before; the
    // second would read 0.9 for x.
    Vinput::SetAxis(2, "Move X", c.x, true);
    Vinput::SetAxis(2, "Move Y", c.y, true);
    const Vector2 v = Vinput::GetAxis2D(2, "Move X", "Move Y", c.clamp);
    EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.x << ", " << c.y;
  }
}

TEST_F(VinputTest, EachPlayerHasItsOwnNamesAndAskingForOneCreatesThoseBefore) {
  ASSERT_EQ(Vinput::PlayerInputDatas().size(), 1u);
  // Player ids index a list, so asking for player 3, even by a read, adds players 1 to 3 to the
  // one that exists.
  EXPECT_FALSE(Vinput::GetButton(3, "Jump"));
  EXPECT_EQ(Vinput::PlayerInputDatas().size(), 4u);
  Vinput::SetButton(1, "Jump", true);
  EXPECT_TRUE(Vinput::GetButton(1, "Jump"));
  EXPECT_FALSE(Vinput::GetButton("Jump"));
  EXPECT_TRUE(Vinput::AnyButtonDown()) << "any player counts";
}

TEST_F(VinputTest, PlayerIdsOutsideTheLimitAreRefusedWithAWarning) {
  // Just below the range, the first id past it, and a huge one that would otherwise make the list
  // grow to that size.
  const int ids[] = {-1, Vinput::kMaxPlayers, 2000000000};
  for (int id : ids) {
    Vinput::SetButton(id, "Jump", true);
    Vinput::SetAxis(id, "Horizontal", 1);
    EXPECT_FALSE(Vinput::GetButton(id, "Jump"));
    EXPECT_EQ(Vinput::GetAxis(id, "Horizontal"), 0);
  }
  EXPECT_EQ(Vinput::PlayerInputDatas().size(), 1u);
  // The highest id allowed. It extends the list to its full length and adds no warning to those
  // counted below.
  EXPECT_FALSE(Vinput::GetButton(Vinput::kMaxPlayers - 1, "Jump"));
  EXPECT_EQ(Vinput::PlayerInputDatas().size(), static_cast<size_t>(Vinput::kMaxPlayers));
  const auto warnings = logs().Texts(LogType::Warning);
  // 3 ids with 4 calls each: every refused call warns, reads as well as writes, and repeats aren't
  // merged.
  ASSERT_EQ(warnings.size(), 12u);
  EXPECT_EQ(warnings[0], "Vinput player id -1 is out of range (0 to 15); the input is ignored.");
  EXPECT_EQ(warnings[11], "Vinput player id 2000000000 is out of range (0 to 15); the input is ignored.");
}

TEST_F(VinputTest, ASingleSceneLoadReleasesEverything) {
  Vinput::SetButton("Fire", true);
  Vinput::SetButton(1, "Jump", true);
  Vinput::SetAxis("Horizontal", 0.7f);
  Tick();
  // Held across the frame change and written again, so the frame began with Fire down and the
  // release by the load shows as an up edge.
  Vinput::SetButton("Fire", true);
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  EXPECT_FALSE(Vinput::GetButton("Fire"));
  EXPECT_TRUE(Vinput::GetButtonUp("Fire"));
  // Jump wasn't written in this frame, and the load still releases it with an edge, for player 1
  // as well.
  EXPECT_TRUE(Vinput::GetButtonUp(1, "Jump"));
  EXPECT_EQ(Vinput::GetAxis("Horizontal"), 0);

  // Still the same frame, which began with Fire held. Released and pressed again, the button ends
  // where it started, so neither edge shows.
  Vinput::SetButton("Fire", true);
  Vinput::SetAxis("Horizontal", 0.2f);
  EXPECT_TRUE(Vinput::GetButton("Fire"));
  EXPECT_FALSE(Vinput::GetButtonDown("Fire")) << "written again in the frame: neither edge";
  EXPECT_FALSE(Vinput::GetButtonUp("Fire"));
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 0.2f) << "later writes add to 0";
}

TEST_F(VinputTest, AnAdditiveSceneLoadLeavesTheValues) {
  Vinput::SetButton("Fire", true);
  Vinput::SetAxis("Horizontal", 0.7f);
  ASSERT_TRUE(world().scenes().LoadScene("Overlay", engine::LoadSceneMode::Additive).ok());
  // Even the edge survives, since nothing was written or released.
  EXPECT_TRUE(Vinput::GetButtonDown("Fire"));
  EXPECT_FLOAT_EQ(Vinput::GetAxis("Horizontal"), 0.7f);
}

TEST_F(VinputTest, EachWorldHasItsOwnRegistry) {
  Vinput::SetButton("Fire", true);
  engine::World other;
  // Makes the other world the current one until the test ends. It is declared after that world, so
  // it is gone before the world is destroyed.
  engine::WorldScope scope(other);
  EXPECT_FALSE(Vinput::GetButton("Fire"));
}

TEST_F(VinputTest, TheUiInputSourceReadsNavigationFromItsPlayersVirtualInput) {
  auto* source = Make("EventSystem")->AddComponent<UiVinput>();
  source->playerId = 1;
  Vinput::SetAxis(1, "Vertical", -1);
  Vinput::SetButton(1, "Submit", true);
  // The engine's axis gets a different value, so that the -1 below can only come from the virtual
  // axis of player 1.
  world().input().SetAxis("Vertical", 0.5f);
  world().input().PressMouseButton(0);
  Tick();
  EXPECT_FLOAT_EQ(source->GetAxisRaw("Vertical"), -1);
  // Submit was written before the Tick and not since, so its down edge is still there to be read.
  EXPECT_TRUE(source->GetButtonDown("Submit"));
  EXPECT_FALSE(source->GetButtonDown("Cancel"));
  EXPECT_TRUE(source->GetMouseButtonDown(0)) << "the mouse stays the engine's";
}

}  // namespace
}  // namespace wx
