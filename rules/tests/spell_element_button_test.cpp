/*
 * Drives board tiles through their changes and movements: the element and the selected flag, the
 * slide to a new place, the arrival, and the departures that end in the tile's destruction.
 * Movements are tweens, so the tests run time in small steps and compare positions, scales and
 * colours with values worked out from the easing. Moves and arrivals put the root in place at once
 * and animate the icon inside it, while departures move the root itself. A departed tile is gone,
 * so its last position is caught by the handler that Follow installs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "rules/tests/board_test.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum ElementType;

class SpellElementButtonTest : public BoardTest {
 protected:
  // Heard when a tile destroys itself: where it stood then.
  void Follow(SpellElementButton* tile) {
    tile->Destructed.Add([this](SpellElementButton* gone) { endPoints.push_back(gone->transform()->localPosition()); });
  }
  static int IconTweens(SpellElementButton* tile) { return engine::TweenCount(tile->iconRectTransform->gameObject()); }

  std::vector<Vector3> endPoints;
};

TEST_F(SpellElementButtonTest, AnElementChangeIsAnnouncedOnceAndTheElementAgainWhenEnabled) {
  SpellElementButton* tile = LooseTile();
  std::vector<ElementType> heard;
  tile->onElementTypeChanged.AddListener([&heard](ElementType element) { heard.push_back(element); });
  // A loose tile is metal from the start, so this sets what it already has and is not announced.
  tile->SetElementType(Metal);
  tile->SetElementType(Water);
  tile->SetElementType(Water);
  EXPECT_THAT(heard, ElementsAre(Water));
  // Showing the tile again repeats its current element, though nothing changed meanwhile.
  tile->SetVisible(false);
  tile->SetVisible(true);
  EXPECT_THAT(heard, ElementsAre(Water, Water));
}

TEST_F(SpellElementButtonTest, TheSelectedFlagAnnouncesOnlyChanges) {
  SpellElementButton* tile = LooseTile();
  int changes = 0;
  tile->ActiveChanged.Add([&changes](SpellElementButton*) { ++changes; });
  tile->SetActive(true);
  tile->SetActive(true);
  EXPECT_TRUE(tile->Active());
  EXPECT_TRUE(tile->active->Value());
  tile->SetActive(false);
  EXPECT_EQ(changes, 2);
}

TEST_F(SpellElementButtonTest, ATileNamesItsSlotAndItsElementsTitle) {
  Build();
  Tile(3)->SetElementType(Wood);
  EXPECT_EQ(Tile(3)->ToString(), "[3]木");
  SpellElementButton* loose = LooseTile();
  EXPECT_EQ(loose->Board(), nullptr);
  EXPECT_EQ(loose->Index(), -1);
  EXPECT_EQ(loose->ToString(), "[-1]金");
}

TEST_F(SpellElementButtonTest, TheIconTakesAMaterialAndATileWithoutAnIconImageOnlyWarns) {
  SpellElementButton* tile = LooseTile();
  auto* marked = world().resources().Create<engine::Material>("marked");
  tile->SetIconMaterial(marked);
  EXPECT_EQ(tile->iconRectTransform->GetComponent<engine::Image>()->material(), marked);
  // A tile may lack its icon: the call warns and goes on.
  tile->iconRectTransform = nullptr;
  tile->SetIconMaterial(marked);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("SetIconMaterial failed: cannot get icon image."));
}

TEST_F(SpellElementButtonTest, AMoveSetsTheRootAtOnceAndFliesTheIconInWithItsEase) {
  SpellElementButton* tile = LooseTile();
  tile->MoveTo({0, 0}, 1, 0, EaseType::easeInQuad);
  EXPECT_EQ(IconTweens(tile), 0) << "the tile already stands there";
  EXPECT_EQ(engine::TweenCount(tile->gameObject()), 0);

  // The icon is set back by the 4 units the root has jumped, so the tile is still seen at its old
  // place until the delay ends.
  tile->MoveTo({4, 0}, 1, 0.5f, EaseType::easeInQuad);
  EXPECT_EQ(Rect(tile)->anchoredPosition(), Vector2(4, 0));
  EXPECT_EQ(IconAt(tile), Vector3(-4, 0, 0));
  RunFor(0.5f, 0.05f);
  EXPECT_EQ(IconAt(tile), Vector3(-4, 0, 0)) << "waits for its delay";
  // Half of the flight of 1 second: easeInQuad gives 0.5 * 0.5 = 0.25, and -4 * (1 - 0.25) = -3.
  RunFor(0.5f, 0.05f);
  EXPECT_NEAR(IconAt(tile).x, -3, 1e-4f) << "a quarter of the way at half the time";
  RunFor(0.5f, 0.05f);
  EXPECT_EQ(IconAt(tile), Vector3::zero);

  // Without an icon the root itself travels.
  SpellElementButton* bare = LooseTile();
  bare->iconRectTransform = nullptr;
  bare->MoveTo({4, 0}, 0.4f, 0, EaseType::linear);
  EXPECT_EQ(Rect(bare)->anchoredPosition(), Vector2(0, 0));
  RunFor(0.2f, 0.05f);
  EXPECT_NEAR(Rect(bare)->anchoredPosition().x, 2, 1e-4f);
  RunFor(0.2f, 0.05f);
  EXPECT_EQ(Rect(bare)->anchoredPosition(), Vector2(4, 0));
}

TEST_F(SpellElementButtonTest, AnArrivalWaitsUnseenGrowsJustBeforeItSetsOffAndThenFliesAndGrowsIn) {
  SpellElementButton* tile = LooseTile();
  tile->AppearTo({4, 0}, 0.4f, 0.2f, EaseType::linear, 0.5f, EaseType::linear, true, 0.1f, EaseType::linear);
  EXPECT_TRUE(tile->IsAppearing());
  // The flight lasts from 0.2 to 0.6, and the first growth, from 0 to 0.5, takes the 0.1 before
  // it. At 0.15 that growth is half done: 0.25. At 0.3 the flight is a quarter done: the scale is
  // 0.5 + 0.5 * 0.25 = 0.625 and the icon is at -4 * 0.75 = -3.
  struct Sample {
    float until, scale, iconX;
    bool appearing;
  };
  float now = 0;
  for (const Sample& s : {Sample{0.05f, 0, -4, true}, Sample{0.15f, 0.25f, -4, true}, Sample{0.3f, 0.625f, -3, true},
                          Sample{0.5f, 0.875f, -1, true}, Sample{0.65f, 1, 0, false}}) {
    // Runs only the time since the last sample, as until counts from the start.
    RunFor(s.until - now, 0.01f);
    now = s.until;
    EXPECT_NEAR(IconScale(tile), s.scale, 1e-4f) << "at " << now;
    EXPECT_NEAR(IconAt(tile).x, s.iconX, 1e-4f) << "at " << now;
    EXPECT_EQ(tile->IsAppearing(), s.appearing) << "at " << now;
  }

  // Without a delay there is nothing to wait unseen for.
  SpellElementButton* prompt = LooseTile();
  prompt->AppearTo({4, 0}, 0.4f, 0, EaseType::linear, 0.5f, EaseType::linear, true, 0.1f, EaseType::linear);
  // Starts at 0.5, the scale that the growth before the flight would have reached.
  EXPECT_EQ(IconScale(prompt), 0.5f);
}

TEST_F(SpellElementButtonTest, ADepartureTowardAPointShrinksTintsAndEndsTheTile) {
  SpellElementButton* tile = LooseTile();
  Follow(tile);
  GameObject* tint = tile->tintImage->gameObject();
  // At half time the linear position is at 2 * 0.5 = 1, the scale has gone only 0.5 * 0.5 = 0.25
  // of its way to 0, and the linear tint has alpha 0.5.
  tile->DisappearTo({2, 0}, 0.5f, EaseType::linear, 0, EaseType::easeInQuad, engine::Color::red, EaseType::linear);
  // The tile takes no presses from the moment it leaves, not only once it is gone.
  EXPECT_FALSE(tile->Button()->Interactable());
  EXPECT_EQ(tile->gameObject()->name(), "Tile(Clone) Disappear");
  EXPECT_FALSE(tint->activeSelf());

  RunFor(0.25f, 0.05f);
  EXPECT_NEAR(Rect(tile)->anchoredPosition().x, 1, 1e-4f);
  EXPECT_NEAR(tile->transform()->localScale().x, 0.75f, 1e-4f);
  EXPECT_NEAR(tile->tintImage->color().a, 0.5f, 1e-4f);
  EXPECT_EQ(tile->tintImage->color().r, 1);
  EXPECT_TRUE(tint->activeSelf()) << "shown once it has some colour";
  EXPECT_THAT(endPoints, IsEmpty());

  RunFor(0.25f, 0.05f);
  ASSERT_EQ(endPoints.size(), 1u);
  EXPECT_EQ(Vector2(endPoints[0]), Vector2(2, 0));
}

TEST_F(SpellElementButtonTest, ACurvedFlightFollowsItsTargetAndEndsOnTheLatestEndPoint) {
  // A main camera where a world unit is 100 screen pixels, looking at the world's origin.
  GameObject* eye = Make("Camera");
  eye->SetTag(std::string(engine::Camera::kMainCameraTag));
  eye->transform()->SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5.4f);
  Build();
  SpellElementButton* tile = Tile(0);  // at (-3, -1) on the board
  Follow(tile);
  head->transform()->SetPosition({2, 2, 0});  // (200, 200) on the board
  // A bend of 0 keeps the path straight, so halfway from (-3, -1) to (200, 200) is their mean,
  // (98.5, 99.5).
  tile->DisappearToTarget(head->transform(), 1, EaseType::linear, 0, EaseType::linear, 0, engine::Color::white,
                          EaseType::linear);
  RunFor(0.5f, 0.05f);
  const Vector3 midway = tile->transform()->localPosition();
  EXPECT_NEAR(midway.x, 98.5f, 1e-2f);
  EXPECT_NEAR(midway.y, 99.5f, 1e-2f);

  // The target jumps in mid-flight, and the path has to follow it rather than keep the end it set
  // off for.
  head->transform()->SetPosition({-2, 2, 0});
  // One step more than the half second left, so that the flight is over.
  RunFor(0.55f, 0.05f);
  ASSERT_EQ(endPoints.size(), 1u);
  EXPECT_NEAR(endPoints[0].x, -200, 1e-3f);
  EXPECT_NEAR(endPoints[0].y, 200, 1e-3f);
}

// A point of the interface on the overlay canvas is on the screen already, also when a main camera
// looks at the stage: the flight ends on it, not where the camera would place that point.
TEST_F(SpellElementButtonTest, AFlightToThePanelOfAnOverlayCanvasEndsOnItWhateverTheMainCamera) {
  GameObject* eye = Make("Camera");
  eye->SetTag(std::string(engine::Camera::kMainCameraTag));
  // With the camera 300 units aside, at 100 pixels a unit, a detour through it would miss the
  // panel by a wide margin.
  eye->transform()->SetPosition({300, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5.4f);
  Build();
  // Placed 200 right of and 100 above the board's centre, which are the coordinates the tile must
  // end on.
  GameObject* panel = Place("Panel", {kBoardCentre.x + 200, kBoardCentre.y + 100}, {50, 50});
  SpellElementButton* tile = Tile(0);
  Follow(tile);
  tile->DisappearToTarget(panel->transform(), 1, EaseType::linear, 0, EaseType::linear, 0, engine::Color::white,
                          EaseType::linear);
  RunFor(1.05f, 0.05f);
  ASSERT_EQ(endPoints.size(), 1u);
  EXPECT_NEAR(endPoints[0].x, 200, 1e-3f);
  EXPECT_NEAR(endPoints[0].y, 100, 1e-3f);
}

TEST_F(SpellElementButtonTest, CurvedFlightsBendUpToAQuarterOfTheirLengthAside) {
  Build();
  // Without a camera, the head (a point of the world) counts from the screen's middle: (200, 200)
  // from the board's centre.
  head->transform()->SetPosition({kBoardCentre.x - kScreenMiddle.x + 200, kBoardCentre.y - kScreenMiddle.y + 200, 0});
  // Each tile starts elsewhere, so each flight has its own length and its own limit for the bend.
  for (int slot = 0; slot < 4; ++slot) {
    SpellElementButton* tile = Tile(slot);
    const Vector2 start(tile->transform()->localPosition());
    const Vector2 flight = Vector2(200, 200) - start;
    tile->DisappearToTarget(head->transform(), 1, EaseType::linear, 0, EaseType::linear, 1, engine::Color::white,
                            EaseType::linear);
    RunFor(0.5f, 0.05f);
    // Distance of the midway point from the straight line, to one side or the other.
    const Vector2 off = Vector2(tile->transform()->localPosition()) - start;
    // The cross product divided by the flight's length is the distance from the line, with its
    // sign telling the side; a point on the line would give 0.
    const float aside = (off.x * flight.y - off.y * flight.x) / flight.magnitude();
    EXPECT_LE(std::fabs(aside), flight.magnitude() / 4 + 1e-2f) << slot;
    EXPECT_GT(std::fabs(aside), 0) << slot;
    // Finishes this flight before the next tile sets off.
    RunFor(0.55f, 0.05f);
  }
}

TEST_F(SpellElementButtonTest, AFlightWithoutATargetEndsAtOnce) {
  SpellElementButton* tile = LooseTile();
  Follow(tile);
  // No time is run afterwards: with nothing to fly to, the tile reports its end within the call.
  tile->DisappearToTarget(nullptr, 1, EaseType::linear, 0, EaseType::linear, 1, engine::Color::white, EaseType::linear);
  EXPECT_EQ(endPoints.size(), 1u);
}

}  // namespace
}  // namespace wx::board_test
