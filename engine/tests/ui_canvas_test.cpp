/*
 * Checks how canvases take their size, in which order their graphics are drawn and which of them a
 * pointer hits. The fixture supplies a screen canvas and an event system; the tests place images
 * on the same spot and compare the names drawn with the names hit. Drawing goes from back to front
 * and hits are listed from front to back, so the two lists mirror each other as long as every
 * graphic can be hit. Scaler and screen changes are followed by a tick before the canvas's size is
 * read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiCanvasTest : public testing::UiTest {
 protected:
  // The names of the drawn graphics' objects, canvas by canvas.
  std::vector<std::string> DrawnNames() const {
    // The cast is there because the world is needed as non-const from a const helper; the list
    // itself is only read.
    std::vector<std::string> names;
    for (const CanvasGraphics& group : GraphicsInDrawOrder(const_cast<UiCanvasTest*>(this)->world()))
      for (Graphic* graphic : group.graphics) names.push_back(graphic->name());
    return names;
  }
  std::vector<std::string> HitNames(Vector2 point) const {
    std::vector<std::string> names;
    for (const RaycastResult& hit : eventSystem()->RaycastAll(point)) names.push_back(hit.gameObject->name());
    return names;
  }
};

TEST_F(UiCanvasTest, AScreenCanvasCoversTheScreenInItsScaledUnits) {
  auto* rect = static_cast<RectTransform*>(canvasObject()->transform());
  const auto corners = rect->GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right, so these two give the whole extent.
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[2], Vector3(1920, 1080, 0));
  EXPECT_EQ(rect->rect().size(), Vector2(1920, 1080));

  auto* scaler = canvasObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({960, 1080});
  world().screen().width = 1920;
  world().screen().height = 1080;
  // The screen is 1920 / 960 = 2 times the reference in width and 1080 / 1080 = 1 times in height.
  // A match of 0 takes the first and 1 the second; 0.5 gives the square root of 2 * 1, not the
  // average of 1.5.
  const struct {
    float match;
    float factor;
  } matches[] = {{0, 2}, {1, 1}, {0.5f, 1.41421354f}};
  for (const auto& m : matches) {
    scaler->SetMatchWidthOrHeight(m.match);
    Tick();
    EXPECT_FLOAT_EQ(canvas()->scaleFactor(), m.factor) << m.match;
    EXPECT_EQ(rect->rect().size(), Vector2(1920 / m.factor, 1080 / m.factor));
    // The rect shrinks by the factor and the canvas scale makes up for it, so in world units the
    // canvas still ends at the corner of the screen.
    EXPECT_EQ(rect->GetWorldCorners()[2], Vector3(1920, 1080, 0));
  }

  // A screen resize reaches the canvas in the frame's late update.
  world().screen().width = 1000;
  world().screen().height = 500;
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2);
  Tick();
  // 1000 x 500 pixels at two pixels per unit; the reference resolution set earlier has no say in
  // this mode.
  EXPECT_EQ(rect->rect().size(), Vector2(500, 250));
  EXPECT_EQ(rect->GetWorldCorners()[2], Vector3(1000, 500, 0));
}

TEST_F(UiCanvasTest, ScaleSettingsThatGiveNoFactorScaleByOne) {
  auto& scaler = *canvasObject()->AddComponent<CanvasScaler>();
  Screen screen;
  // Zero, a negative number, NaN and infinity are all refused as factors, so that none of them
  // reaches the division that gives the canvas its size.
  for (float factor : {0.f, -2.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    scaler.SetScaleFactor(factor);
    EXPECT_EQ(scaler.ScaleFor(screen), 1.f) << factor;
  }
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // One unusable side is enough to fall back to 1, even when the other is valid.
  for (Vector2 reference : {Vector2(0, 600), Vector2(800, -1)}) {
    scaler.SetReferenceResolution(reference);
    EXPECT_EQ(scaler.ScaleFor(screen), 1.f) << reference.ToString();
  }
  Tick();
  EXPECT_EQ(static_cast<RectTransform*>(canvasObject()->transform())->rect().size(), Vector2(1920, 1080));
  scaler.SetReferenceResolution({960, 540});
  // The reference is valid again here, so it is the screen without a width alone that leads to 1.
  screen.width = 0;
  EXPECT_EQ(scaler.ScaleFor(screen), 1.f);
}

TEST_F(UiCanvasTest, CanvasesDrawInSortOrderThenInHierarchyOrder) {
  PlaceImage("Back", {100, 100}, {50, 50});
  GameObject* panel = PlaceImage("Panel", {100, 100}, {50, 50});
  panel->AddComponent<Text>();  // a second graphic on the same object comes after the first
  PlaceImage("Panel Child", {100, 100}, {50, 50}, panel);
  PlaceImage("Front", {100, 100}, {50, 50});

  GameObject* popupObject = world().CreateGameObject<RectTransform>("Popup Canvas");
  auto* popup = popupObject->AddComponent<Canvas>();
  popup->SetSortingOrder(5);
  PlaceImage("Popup", {100, 100}, {50, 50}, popupObject);
  GameObject* backgroundObject = world().CreateGameObject<RectTransform>("Background Canvas");
  // Created last but drawn first: the sort order outranks the order of creation.
  backgroundObject->AddComponent<Canvas>()->SetSortingOrder(-1);
  PlaceImage("Background", {100, 100}, {50, 50}, backgroundObject);

  // Panel appears twice, once for its Image and once for its Text, and its child follows both
  // before the next sibling is drawn.
  EXPECT_THAT(DrawnNames(), ElementsAre("Background", "Back", "Panel", "Panel", "Panel Child", "Front", "Popup"));
  // Pointers hit the topmost first.
  EXPECT_THAT(HitNames({100, 100}),
              ElementsAre("Popup", "Front", "Panel Child", "Panel", "Panel", "Back", "Background"));
}

TEST_F(UiCanvasTest, HiddenAndNonTargetGraphicsAreNotHit) {
  // All objects here are placed so that only their state or their canvas decides: the label is no
  // raycast target, the next is inactive, the third has its Image disabled, and the loose one has
  // no canvas above it.
  GameObject* label = PlaceImage("Label", {100, 100}, {50, 50});
  label->GetComponent<Image>()->SetRaycastTarget(false);
  GameObject* hidden = PlaceImage("Hidden", {100, 100}, {50, 50});
  hidden->SetActive(false);
  GameObject* off = PlaceImage("Off", {100, 100}, {50, 50});
  off->GetComponent<Image>()->SetEnabled(false);
  GameObject* nestedObject = Place("Nested Canvas", {100, 100}, {50, 50});
  auto* nested = nestedObject->AddComponent<Canvas>();
  PlaceImage("In Nested", {100, 100}, {50, 50}, nestedObject);
  GameObject* world3d = world().CreateGameObject<RectTransform>("World Canvas");
  world3d->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
  PlaceImage("In World", {100, 100}, {50, 50}, world3d);
  GameObject* loose = world().CreateGameObject<RectTransform>("Loose");
  loose->AddComponent<Image>();

  EXPECT_THAT(HitNames({100, 100}), ElementsAre("In Nested"));
  // Graphics under a disabled nested canvas vanish from both lists; they do not pass to the canvas
  // further up.
  nested->SetEnabled(false);
  EXPECT_THAT(HitNames({100, 100}), IsEmpty());
  // The label is still drawn, since being no raycast target affects hits only. The world canvas is
  // drawn too, and before the screen canvas, although without a camera nothing on it can be hit.
  EXPECT_THAT(DrawnNames(), ElementsAre("In World", "Label"));
}

TEST_F(UiCanvasTest, CameraAndWorldCanvasesAreSeenThroughACamera) {
  GameObject* eye = Make("Eye");
  eye->transform()->SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();

  GameObject* hudObject = world().CreateGameObject<RectTransform>("Hud");
  auto* hud = hudObject->AddComponent<Canvas>();
  hud->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  hud->SetSortingOrder(10);
  hud->SetPlaneDistance(10);
  hud->SetWorldCamera(camera);
  // It fills the camera's view, 10 in front of it.
  const auto corners = static_cast<RectTransform*>(hudObject->transform())->GetWorldCorners();
  const Vector3 lowerLeft = camera->WorldToScreenPoint(corners[0]);
  const Vector3 upperRight = camera->WorldToScreenPoint(corners[2]);
  EXPECT_NEAR(lowerLeft.x, 0, 1e-2);
  EXPECT_NEAR(lowerLeft.y, 0, 1e-2);
  // The depth equals the plane distance, measured from the camera at z = -10.
  EXPECT_NEAR(lowerLeft.z, 10, 1e-4);
  EXPECT_NEAR(upperRight.x, 1920, 1e-2);
  EXPECT_NEAR(upperRight.y, 1080, 1e-2);

  GameObject* badge = world().CreateGameObject<RectTransform>("Badge", hudObject);
  // The anchored position counts from the middle of the screen, hence the subtraction of half its
  // size. The badge then covers 75 to 125 on both axes, so (120, 120) hits it and (130, 100)
  // passes it by.
  static_cast<RectTransform*>(badge->transform())->SetAnchoredPosition(Vector2(100, 100) - Vector2(960, 540));
  static_cast<RectTransform*>(badge->transform())->SetSizeDelta({50, 50});
  badge->AddComponent<Image>();
  PlaceImage("Overlay", {100, 100}, {50, 50});
  // The overlay is on top whatever the sort orders.
  EXPECT_THAT(HitNames({120, 120}), ElementsAre("Overlay", "Badge"));
  EXPECT_THAT(HitNames({130, 100}), IsEmpty());

  // A world canvas: a 2 x 2 sign standing at x = 3, seen through the main camera.
  GameObject* signObject = world().CreateGameObject<RectTransform>("Sign Canvas");
  signObject->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
  auto* sign = static_cast<RectTransform*>(signObject->transform());
  sign->SetPosition({3, 0, 0});
  // 200 units at a scale of 0.01 make 2 world units, so the sign spans x from 2 to 4 and y from -1
  // to 1: the point at 3.5 lies on it, the one at 4.5 beside it.
  sign->SetLocalScale({0.01f, 0.01f, 0.01f});
  sign->SetSizeDelta({200, 200});
  signObject->AddComponent<Image>();
  const Vector3 onSign = camera->WorldToScreenPoint({3.5f, 0.5f, 0});
  // The sign's canvas was given no camera, so it depends on one tagged MainCamera; until the tag
  // is set below, the same point hits nothing.
  EXPECT_THAT(HitNames(onSign), IsEmpty());
  eye->SetTag("MainCamera");
  EXPECT_THAT(HitNames(onSign), ElementsAre("Sign Canvas"));
  EXPECT_THAT(HitNames(camera->WorldToScreenPoint({4.5f, 0.5f, 0})), IsEmpty());
}

TEST_F(UiCanvasTest, GraphicsKeepTheirLooksAndFindTheirCanvas) {
  GameObject* go = PlaceImage("Icon", {100, 100}, {50, 50});
  auto* image = go->GetComponent<Image>();
  EXPECT_EQ(image->color(), Color::white);
  EXPECT_TRUE(image->raycastTarget());
  EXPECT_EQ(image->canvas(), canvas());
  EXPECT_EQ(image->rectTransform(), go->transform());

  auto* fire = world().resources().Create<Sprite>("fire");
  auto* water = world().resources().Create<Sprite>("water");
  image->SetSprite(fire);
  // Without an override this getter answers the plain sprite; setting an override leaves sprite()
  // untouched, and setting null uncovers the plain sprite again.
  EXPECT_EQ(image->overrideSprite(), fire);
  image->SetOverrideSprite(water);
  EXPECT_EQ(image->sprite(), fire);
  EXPECT_EQ(image->overrideSprite(), water);
  image->SetOverrideSprite(nullptr);
  EXPECT_EQ(image->overrideSprite(), fire);

  auto* marked = world().resources().Create<Material>("marked");
  image->SetMaterial(marked);
  image->SetColor(Color::red);
  // The copy refers to the same material and sprite as the original; they are not duplicated with
  // it.
  auto* copy = Instantiate(go, canvasObject()->transform())->GetComponent<Image>();
  EXPECT_EQ(copy->material(), marked);
  EXPECT_EQ(copy->sprite(), fire);
  EXPECT_EQ(copy->color(), Color::red);
  world().DestroyImmediate(marked);
  // The image does not keep its material alive: once that is destroyed, the getter answers null
  // instead of a stale pointer.
  EXPECT_EQ(image->material(), nullptr);

  auto* raw = Place("Picture", {300, 100}, {50, 50})->AddComponent<RawImage>();
  auto* texture = world().resources().Create<Texture>("photo");
  raw->SetTexture(texture);
  EXPECT_EQ(raw->texture(), texture);
}

}  // namespace
}  // namespace engine
