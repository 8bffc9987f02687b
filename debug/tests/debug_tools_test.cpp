// The debug functions and triggers, and the debug shapes of colliders and rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "debug/tools/debug_functions.h"
#include "debug/tools/gizmos_extended.h"
#include "engine/debug_draw.h"
#include "engine/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/log_switch.h"
#include "engine/physics/collider.h"
#include "engine/testing/fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace wx {
namespace {

using Kind = engine::DebugShape::Kind;

// Each test drives its own world through the engine fixture: it sets up components, ticks a frame
// and reads back what the debug draw, the log or the input devices then hold.
class DebugToolsTest : public engine::testing::EngineTest {
 protected:
  engine::DebugDraw& draw() { return engine::DebugDraw::Of(world()); }
  // The shapes a drawing call makes in one pass.
  std::vector<engine::DebugShape> ShapesOf(const std::function<void()>& drawShapes) {
    // The call is hooked into the drawing signal, one tick runs it, and the shapes are handed back
    // as a copy. The hook must end with this function: the ring test calls it several times, and a
    // call still connected from before would add its lines to the later counts.
    const auto connection = draw().drawing.Connect(drawShapes);
    Tick();
    return draw().shapes();
  }
  static int CountOf(const std::vector<engine::DebugShape>& shapes, Kind kind) {
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.kind == kind; }));
  }
};

// Holding any key counts as one press however many keys are down, and letting one of them go
// raises nothing. Only a trigger that names its key reports that key's release.
TEST_F(DebugToolsTest, AnyKeyRaisesOneKeyDownForTwoKeys) {
  auto* trigger = Make("Keys")->AddComponent<KeyboardEventTrigger>();
  trigger->anyKey = true;
  int downs = 0, ups = 0;
  trigger->onKeyDown.AddListener([&] { ++downs; });
  trigger->onKeyUp.AddListener([&] { ++ups; });
  // Both presses come before the one tick, so the trigger meets them in the same frame and must
  // raise a single key down.
  world().input().PressKey(engine::KeyCode::A);
  world().input().PressKey(engine::KeyCode::B);
  Tick();
  world().input().ReleaseKey(engine::KeyCode::A);
  Tick();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0) << "any key raises no key up";
  // B is still held from the first part, so its release is the first thing the trigger can report
  // once it watches that key alone.
  trigger->anyKey = false;
  trigger->key = engine::KeyCode::B;
  world().input().ReleaseKey(engine::KeyCode::B);
  Tick();
  EXPECT_EQ(ups, 1);
}

// The trigger obeys the input module unless activeByInputModule is turned off. Its button is left
// at the default, which the space key drives here.
TEST_F(DebugToolsTest, ButtonTriggerWaitsForAnEnabledInputModule) {
  auto* trigger = Make("Jump")->AddComponent<InputButtonEventTrigger>();
  std::vector<std::string> raised;
  trigger->onButtonDown.AddListener([&] { raised.push_back("down"); });
  trigger->onButtonUp.AddListener([&] { raised.push_back("up"); });
  engine::GameObject* events = Make("EventSystem");
  events->AddComponent<engine::EventSystem>();
  auto* module = events->AddComponent<engine::StandaloneInputModule>();
  module->SetEnabled(false);
  world().input().PressKey(engine::KeyCode::Space);
  Tick();
  EXPECT_TRUE(raised.empty()) << "the input module is disabled";
  // The press made while the module was disabled is lost and not raised later: the release comes
  // first in the list, then the new press, giving "up", "down".
  trigger->activeByInputModule = false;
  world().input().ReleaseKey(engine::KeyCode::Space);
  Tick();
  world().input().PressKey(engine::KeyCode::Space);
  Tick();
  EXPECT_EQ(raised, (std::vector<std::string>{"up", "down"}));
}

TEST_F(DebugToolsTest, DebugFunctionsLogAtTheirLevelWithTheirObject) {
  auto* functions = Make("Functions")->AddComponent<DebugFunctions>();
  // The cast picks the overload that takes an object. A null object is still logged, as the text
  // "Null", rather than skipped.
  functions->LogException(static_cast<const engine::Object*>(nullptr));
  functions->LogWarning(2.5f);
  functions->LogError(7);
  EXPECT_TRUE(logs().Has(engine::LogType::Exception, "Null"));
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "2.5"));
  EXPECT_TRUE(logs().Has(engine::LogType::Error, "7"));
  // The last entry carries the id of the component itself, which ties a logged line to the object
  // that raised it.
  EXPECT_EQ(logs().entries().back().contextId, functions->GetInstanceID());
  // What is logged while the switch is off is dropped, not held back: the switch is on again
  // before the check, and the line still has not turned up.
  functions->SetLogEnabled(false);
  functions->Log("dropped");
  functions->SetLogEnabled(true);
  EXPECT_FALSE(logs().Has(engine::LogType::Log, "dropped"));
}

TEST_F(DebugToolsTest, RingsHaveAtLeastFourSegments) {
  // (segments asked, lines drawn)
  const std::pair<int, int> cases[] = {{2, 4}, {4, 4}, {32, 32}};
  for (const auto& [asked, lines] : cases) {
    // Fewer than four segments are raised to four, so a request for 2 draws 4 lines; from four
    // upwards the request is kept.
    const auto shapes = ShapesOf([asked] { GizmosExtended::DrawWireRing({1, 2, 3}, 2, engine::Vector3::up, asked); });
    EXPECT_EQ(CountOf(shapes, Kind::Line), lines) << asked;
  }
  // Without a normal and a segment count the ring has 32 lines, one shape for each.
  const auto shapes = ShapesOf([] { GizmosExtended::DrawWireRing({1, 2, 3}, 2); });
  ASSERT_EQ(shapes.size(), 32u);
  // A shape's points are in the space of its own matrix, so they go through it before they are
  // compared with world positions. With centre (1, 2, 3) and radius 2 the first point has x 1 and
  // z 3 + 2 = 5.
  const engine::Vector3 first = shapes[0].matrix.MultiplyPoint3x4(shapes[0].a);
  EXPECT_NEAR(first.x, 1, 1e-4);
  EXPECT_NEAR(first.z, 5, 1e-4) << "the ring starts ahead of its centre";
  EXPECT_EQ(draw().matrix, engine::Matrix4x4::identity) << "the matrix is put back";
}

TEST_F(DebugToolsTest, CollidersAreDrawnByTheirShapeInTheirOwnSpace) {
  engine::GameObject* root = Make("Root");
  root->transform()->SetPosition({10, 0, 0});
  root->AddComponent<engine::BoxCollider>()->SetSize({2, 3, 4});
  engine::GameObject* child = Make("Child", root);
  auto* capsule = child->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(1);
  capsule->SetHeight(1.5f);  // less than twice the radius: both ends at the centre
  // The component sits on the root and reaches the child's capsule as well, because
  // includeChildren is on until the end of the test.
  auto* gizmos = root->AddComponent<DrawChildCollidersGizmos>();

  // (method, wire boxes, solid boxes, wire spheres, solid spheres, lines)
  struct Case {
    DrawChildCollidersGizmos::DrawMethod method;
    int wireBoxes, boxes, wireSpheres, spheres, lines;
  };
  // The box gives one shape in either drawn method. The capsule gives two spheres and four lines
  // as a wire frame, and a row of spheres when solid.
  const Case cases[] = {
      {DrawChildCollidersGizmos::DrawMethod::None, 0, 0, 0, 0, 0},
      {DrawChildCollidersGizmos::DrawMethod::WireFrame, 1, 0, 2, 0, 4},
      // n = round(1.5 x 5 / 1) + 1 = 9: ten spheres, all at the centre.
      {DrawChildCollidersGizmos::DrawMethod::Solid, 0, 1, 0, 10, 0},
  };
  for (const Case& c : cases) {
    gizmos->drawMethod = c.method;
    // The shapes are those of the latest pass, so the new method shows only after a tick.
    Tick();
    const auto& shapes = draw().shapes();
    EXPECT_EQ(CountOf(shapes, Kind::WireBox), c.wireBoxes);
    EXPECT_EQ(CountOf(shapes, Kind::Box), c.boxes);
    EXPECT_EQ(CountOf(shapes, Kind::WireSphere), c.wireSpheres);
    EXPECT_EQ(CountOf(shapes, Kind::Sphere), c.spheres);
    EXPECT_EQ(CountOf(shapes, Kind::Line), c.lines);
    for (const auto& shape : shapes) {
      if (shape.kind == Kind::Sphere) {
        // With a height of 1.5 and a radius of 1 nothing is left between the capsule's ends, since
        // 1.5 is less than 2 x 1. Each solid sphere therefore stands at the collider's local
        // origin.
        EXPECT_EQ(shape.a, engine::Vector3::zero);
      }
      // The place in the world comes from the matrix, not from the shape's own points. The child
      // has no offset from the root, so the box's and the capsule's origins both land at x 10.
      EXPECT_NEAR(shape.matrix.MultiplyPoint3x4(engine::Vector3::zero).x, 10, 1e-4);
    }
  }
  gizmos->includeChildren = false;
  gizmos->drawMethod = DrawChildCollidersGizmos::DrawMethod::WireFrame;
  Tick();
  EXPECT_EQ(draw().shapes().size(), 1u) << "the root's own box only";
}

// Without a canvas there is no size to scale the viewport rectangle by, and the call must draw
// nothing instead of failing.
TEST_F(DebugToolsTest, ViewportAreaNeedsACanvas) {
  EXPECT_TRUE(ShapesOf([] { GizmosExtended::DrawViewportArea(nullptr, {0, 0, 1, 1}, engine::Color::red); }).empty());
  auto* canvas = Make("Canvas")->AddComponent<engine::Canvas>();
  const auto shapes = ShapesOf([canvas] {
    GizmosExtended::DrawViewportArea(canvas, {0.5f, 0, 0.5f, 0.25f}, engine::Color::red);
  });
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, Kind::Box);
  // The rectangle's middle is at (0.75, 0.125) of a 1920 x 1080 canvas, which is (1440, 135). Its
  // size is 0.5 x 1920 = 960 by 0.25 x 1080 = 270.
  EXPECT_EQ(shapes[0].a, engine::Vector3(1440, 135, 0));
  EXPECT_EQ(shapes[0].size, engine::Vector3(960, 270, 0));
}

TEST_F(DebugToolsTest, MotionLineKeepsTheLastSecondOfPositions) {
  engine::GameObject* mover = Make("Mover");
  auto* trail = mover->AddComponent<HistoryMotionDebugLine>();
  // Frames of an eighth of a second: eight of them make the second exactly.
  for (int i = 0; i < 15; ++i) {
    // The position is set before the tick, so frame i records x = i.
    mover->transform()->SetPosition({static_cast<float>(i), 0, 0});
    Tick(0.125f);
  }
  // An eighth is a power of two, so sums of it carry no rounding and the recorded time can be
  // compared with 1 exactly.
  EXPECT_EQ(trail->recordedTime, 1);
  // Of the 15 positions the last eight stay, x 7 to 14, as older ones fall out at the front. Eight
  // points are joined by seven lines.
  ASSERT_EQ(trail->historyPositions.size(), 8u);
  EXPECT_EQ(trail->historyPositions.back().x, 14);
  EXPECT_EQ(trail->historyPositions.front().x, 7);
  EXPECT_EQ(CountOf(draw().shapes(), Kind::Line), 7);
}

// The checker lays out the texts it finds, active ones only, as its settings say; disabled it
// gives each found text that still exists its own layout back and leaves texts made since.
TEST_F(DebugToolsTest, TextCheckerShowsOverflowAndRestoresTheTextsItFound) {
  using Wrap = engine::VerticalWrapMode;
  struct Case {
    bool bestFit, overflow;
  };
  // The turns share one world, and the checker counts the active texts it finds there. Each turn
  // must therefore destroy its objects, or the next would find more than two.
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "best fit " << c.bestFit << ", overflow " << c.overflow);
    auto* plain = Make("Plain")->AddComponent<engine::Text>();
    plain->SetVerticalOverflow(Wrap::Truncate);
    auto* fitted = Make("Fitted")->AddComponent<engine::Text>();
    fitted->SetResizeTextForBestFit(true);
    fitted->SetVerticalOverflow(Wrap::Truncate);
    engine::GameObject* hiddenObject = Make("Hidden");
    auto* hidden = hiddenObject->AddComponent<engine::Text>();
    hidden->SetVerticalOverflow(Wrap::Truncate);
    hiddenObject->SetActive(false);
    engine::GameObject* checkerObject = Make("Checker");
    // The checker lays out the texts as soon as it is enabled, without a tick. Its object stays
    // inactive until the settings are assigned, otherwise it would run with the defaults.
    checkerObject->SetActive(false);
    auto* checker = checkerObject->AddComponent<TextDisplayChecker>();
    checker->uiTextCheckSettings = {c.bestFit, c.overflow};
    checkerObject->SetActive(true);

    EXPECT_EQ(checker->uiTextDefaultStates.size(), 2u) << "the active texts";
    EXPECT_EQ(plain->resizeTextForBestFit(), c.bestFit);
    EXPECT_EQ(plain->verticalOverflow(), c.overflow ? Wrap::Overflow : Wrap::Truncate);
    EXPECT_EQ(fitted->verticalOverflow(), plain->verticalOverflow());
    EXPECT_FALSE(hidden->resizeTextForBestFit());
    EXPECT_EQ(hidden->verticalOverflow(), Wrap::Truncate);

    // One found text goes while the checker still keeps its state, so restoring has to pass over
    // an entry whose text is gone.
    engine::DestroyImmediate(fitted->gameObject());
    auto* later = Make("Later")->AddComponent<engine::Text>();
    // Best fit is on and the overflow mode is left at its default, so a restore that wrongly
    // touched this text would show in either value.
    later->SetResizeTextForBestFit(true);
    checker->SetEnabled(false);
    EXPECT_FALSE(plain->resizeTextForBestFit());
    EXPECT_EQ(plain->verticalOverflow(), Wrap::Truncate);
    EXPECT_TRUE(later->resizeTextForBestFit()) << "made while it was enabled";
    EXPECT_EQ(later->verticalOverflow(), Wrap::Overflow);
    EXPECT_TRUE(checker->uiTextDefaultStates.empty());
    // The fitted text is not in the list because it was destroyed above.
    for (engine::GameObject* object : {plain->gameObject(), hiddenObject, checkerObject, later->gameObject()})
      engine::DestroyImmediate(object);
  }
}

// The recording cursor is the picture, drawn into the frame, while recording; the system's own
// cursor again after. The component leaves when the game starts it.
TEST_F(DebugToolsTest, RecorderCursorShowsThePictureWhileRecordingAndLeavesAtStart) {
  engine::Texture& picture =
      *world().resources().Create<engine::Texture>("Cursor", 16, 16, engine::TextureFormat::RGBA32, false);
  auto* fix = Make("Recorder")->AddComponent<FixRecorderNoCursor>();
  // Picture and hotspot are set before recording starts: the cursor is switched inside
  // SetIsRecording, with no tick between.
  fix->cursorTexture = &picture;
  fix->cursorHotspot = {3, 4};
  engine::InputDevices& input = world().input();
  fix->SetIsRecording(true);
  EXPECT_TRUE(fix->IsRecording());
  EXPECT_EQ(input.cursorTexture().get(), &picture);
  EXPECT_EQ(input.cursorHotspot(), engine::Vector2(3, 4));
  EXPECT_EQ(input.cursorMode(), engine::CursorMode::ForceSoftware);
  // The cursor is changed without the component's knowledge. If setting the same value applied the
  // picture again, it would come back here.
  input.SetCursor(nullptr, {0, 0}, engine::CursorMode::Auto);
  fix->SetIsRecording(true);
  EXPECT_EQ(input.cursorTexture().get(), nullptr) << "the same value again changes nothing";
  // The picture is put back by hand so that the end of recording has something to clear.
  input.SetCursor(&picture, {3, 4}, engine::CursorMode::ForceSoftware);
  fix->SetIsRecording(false);
  EXPECT_EQ(input.cursorTexture().get(), nullptr);
  EXPECT_EQ(input.cursorMode(), engine::CursorMode::Auto);
  // The ref turns false when the component is destroyed, while the plain pointer would be left
  // dangling and must not be read after the ticks.
  const engine::Ref<FixRecorderNoCursor> ref(fix);
  Tick();
  Tick();
  EXPECT_FALSE(ref) << "it removes itself when it starts";
}

}  // namespace
}  // namespace wx
