/*
 * Checks small components that adjust UI objects: layout groups and elements, canvas camera,
 * materials, masks, sliders, scroll views and popups. The tests place objects on the fixture's
 * canvas, call a component's setters or let frames pass, then read the engine components it
 * changed. Some components work once and remove themselves, so these tests also look for their
 * absence. Where work is spread over frames, the number of Tick calls is part of what is checked.
 */
#include "ui/layout/layout_agents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/resources.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "motion/spawn/auto_destruct.h"
#include "ui/layout/hint_text_popup_controller.h"

namespace wx {
namespace {

using engine::RectTransform;
using ::testing::ElementsAre;

// The cast is unchecked, so pass only objects created with a RectTransform.
RectTransform* RectOf(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

class LayoutAgentsTest : public engine::testing::UiTest {};

TEST_F(LayoutAgentsTest, AChildsNewScaleLaysTheGroupOutAgain) {
  engine::GameObject* go = Place("Row", {500, 500}, {400, 100});
  auto* row = go->AddComponent<engine::HorizontalLayoutGroup>();
  // Widths are neither controlled nor stretched, but scale counts. A cell of 50 at scale 2 then
  // takes 100, which moves its neighbour by 50.
  row->SetChildControlWidth(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildScaleWidth(true);
  std::vector<engine::GameObject*> cells;
  for (int i = 0; i < 2; ++i) {
    cells.push_back(world().CreateGameObject<RectTransform>("Cell", go));
    RectOf(cells.back())->SetSizeDelta({50, 50});
  }
  auto* rebuild = go->AddComponent<RebuildLayoutOnChildScale>();
  Tick();
  EXPECT_EQ(rebuild->childScales.size(), 2u);
  const float before = RectOf(cells[1])->localPosition().x;
  cells[0]->transform()->SetLocalScale({2, 2, 1});
  Tick();
  Tick();
  EXPECT_FLOAT_EQ(RectOf(cells[1])->localPosition().x, before + 50);
  // The remembered scales have to follow the children: with one cell gone, its entry goes too.
  engine::DestroyImmediate(cells[1]);
  Tick();
  EXPECT_EQ(rebuild->childScales.size(), 1u);
}

TEST_F(LayoutAgentsTest, TheUiCameraIsLookedForUntilItComesAndAnObjectWithoutCameraIsReported) {
  auto* screenCanvas = canvas();
  screenCanvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
  auto* finder = canvasObject()->AddComponent<FindCanvasUiCamera>();
  int found = 0;
  finder->onFound.AddListener([&] { ++found; });
  // Several frames without a camera: the finder must keep looking and not give up after the first
  // try.
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(screenCanvas->worldCamera(), nullptr);
  engine::GameObject* cameraObject = Make("Interface Camera");
  // The finder's tag was not set above, so this has to equal its default. The object's name plays
  // no part.
  cameraObject->SetTag("UI Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  Tick();
  Tick();
  EXPECT_EQ(screenCanvas->worldCamera(), camera);
  EXPECT_EQ(found, 1);
  // Once the camera is found the finder removes itself, which also keeps onFound from being raised
  // again.
  EXPECT_EQ(canvasObject()->GetComponent<FindCanvasUiCamera>(), nullptr);

  engine::GameObject* other = Place("Other Canvas", {0, 0}, {10, 10});
  other->AddComponent<FindCanvasUiCamera>()->uiCameraTag = "Bare";
  // The tag is found but there is no camera on the object. That ends the search with a warning,
  // unlike a missing tag, which keeps it going.
  Make("Bare Marker")->SetTag("Bare");
  Tick();
  Tick();
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot find camera on: Bare Marker (GameObject)"));
  EXPECT_EQ(other->GetComponent<FindCanvasUiCamera>(), nullptr);
}

TEST_F(LayoutAgentsTest, TheDepthTestIsSetOnCopiesOfTheGraphicsMaterials) {
  engine::GameObject* go = PlaceImage("Badge", {100, 100}, {10, 10});
  engine::GameObject* child = PlaceImage("Star", {100, 100}, {5, 5}, go);
  // An inactive child has to be treated as well, or it would appear with the wrong depth test when
  // shown later.
  child->SetActive(false);
  auto* shared = world().resources().Create<engine::Material>("shared");
  go->GetComponent<engine::Image>()->SetMaterial(shared);
  auto* setter = go->AddComponent<SetUiDepthTestMode>();
  (void)setter;
  // Read before any Tick: the copies are made as soon as the component is added. The shared
  // material keeps its 0, so other graphics using it are unaffected.
  const engine::Material* own = go->GetComponent<engine::Image>()->material();
  ASSERT_NE(own, shared);
  EXPECT_FLOAT_EQ(own->GetFloat(SetUiDepthTestMode::kDepthTestProperty), 8);
  EXPECT_FLOAT_EQ(shared->GetFloat(SetUiDepthTestMode::kDepthTestProperty), 0);
  ASSERT_NE(child->GetComponent<engine::Image>()->material(), nullptr);
  EXPECT_FLOAT_EQ(child->GetComponent<engine::Image>()->material()->GetFloat(SetUiDepthTestMode::kDepthTestProperty),
                  8);
  // The component has done its work and is gone after the next frame.
  Tick();
  EXPECT_EQ(go->GetComponent<SetUiDepthTestMode>(), nullptr);
}

TEST_F(LayoutAgentsTest, TheMaskAndSliderAgentsChangeTheirComponents) {
  engine::GameObject* go = Place("Window", {500, 500}, {200, 100});
  auto* mask = go->AddComponent<engine::RectMask2D>();
  auto* agent = go->AddComponent<RectMask2DAgent>();
  // Called before a mask is assigned, where it must simply do nothing.
  agent->SetPaddingLeft(5);
  agent->rectMask2d = mask;
  agent->SetPaddingLeft(5);
  agent->SetPaddingTop(7);
  // Percentages are fractions of the object's size: 0.25 x 200 = 50 on the right and 0.5 x 100 =
  // 50 at the bottom. In the expected vector left comes first and top last.
  agent->SetPaddingRightByWidthPercentage(0.25f);
  agent->SetPaddingBottomByHeightPercentage(0.5f);
  EXPECT_EQ(mask->padding(), engine::Vector4(5, 50, 50, 7));

  auto* slider = go->AddComponent<engine::Slider>();
  auto* direction = go->AddComponent<SetSliderDirection>();
  direction->SetDirectionTopToBottom();
  EXPECT_EQ(slider->direction(), engine::Slider::Direction::TopToBottom);
  direction->SetDirectionRightToLeft();
  EXPECT_EQ(slider->direction(), engine::Slider::Direction::RightToLeft);
}

TEST_F(LayoutAgentsTest, TheLayoutElementsOfTheChildrenAloneOrOfTheWholeSubtreeAreSetOnce) {
  engine::GameObject* root = Place("List", {500, 500}, {200, 200});
  engine::GameObject* child = world().CreateGameObject<RectTransform>("Entry", root);
  auto* near = child->AddComponent<engine::LayoutElement>();
  engine::GameObject* grandchild = world().CreateGameObject<RectTransform>("Icon", child);
  auto* deep = grandchild->AddComponent<engine::LayoutElement>();
  auto* agent = root->AddComponent<LayoutElementsAgent>();
  agent->SetPreferredHeight(30);
  agent->SetMinWidth(12);
  EXPECT_FLOAT_EQ(near->preferredHeight(), 30);
  EXPECT_FLOAT_EQ(near->minWidth(), 12);
  // The default method takes direct children only, so the grandchild keeps -1, the value of an
  // element that was never set.
  EXPECT_FLOAT_EQ(deep->preferredHeight(), -1);

  auto* everything = root->AddComponent<LayoutElementsAgent>();
  // Chosen before the first setter call, since the elements are gathered then and the list is
  // kept.
  everything->getMethod = LayoutElementsAgent::GetMethod::GetComponentsInChildren;
  everything->SetPreferredWidth(40);
  EXPECT_FLOAT_EQ(deep->preferredWidth(), 40);
  // Elements added later are not picked up.
  auto* late = world().CreateGameObject<RectTransform>("Late", root)->AddComponent<engine::LayoutElement>();
  everything->SetMinHeight(9);
  EXPECT_FLOAT_EQ(late->minHeight(), -1);
  // The two are "Entry" and "Icon"; "Late" came after the list was made.
  EXPECT_EQ(everything->LayoutElements().size(), 2u);
}

TEST_F(LayoutAgentsTest, TheLayoutGroupAgentSetsAlignmentPaddingAndGridSpacing) {
  engine::GameObject* go = Place("Grid", {500, 500}, {200, 200});
  auto* grid = go->AddComponent<engine::GridLayoutGroup>();
  auto* agent = go->AddComponent<LayoutGroupAgent>();
  // Only has to be harmless: the left padding is set to 6 further down, so this 3 cannot show in
  // the result.
  agent->SetPaddingLeft(3);
  agent->Reset();
  agent->SetChildAlignment(4);
  // The anchors run from 0 to 8, so 9 is ignored and the 4 set before, MiddleCenter, stays.
  agent->SetChildAlignment(9);
  agent->SetPaddingLeftRight(6);
  agent->SetPaddingTop(2);
  agent->SetPaddingBottom(1);
  agent->SetGridSpacingX(4);
  agent->SetGridSpacingY(8);
  EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(grid->padding(), (engine::RectOffset{6, 6, 2, 1}));
  EXPECT_EQ(grid->spacing(), engine::Vector2(4, 8));
}

TEST_F(LayoutAgentsTest, TheScrollAgentMovesTheContentAtItsSpeedAndLogsWhereItIs) {
  engine::GameObject* view = PlaceImage("View", {500, 500}, {200, 100});
  engine::GameObject* content = world().CreateGameObject<RectTransform>("Content", view);
  RectOf(content)->SetSizeDelta({200, 300});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(RectOf(content));
  // Without limits on the movement the content is not pulled back, so the position depends on the
  // speed alone.
  scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
  auto* agent = view->AddComponent<ScrollRectAgent>();
  EXPECT_EQ(agent->Actor().get(), scroll);
  agent->SetSpeedVertical(60);
  agent->SetScrollSensitivity(12);
  EXPECT_FLOAT_EQ(scroll->scrollSensitivity(), 12);
  Tick(0.5f);
  // 60 units a second for half a second.
  EXPECT_FLOAT_EQ(RectOf(content)->anchoredPosition().y, 30);
  // Stopped before logging, so that the logged position is still the 30 reached above.
  agent->SetSpeed({});
  agent->logInfo = true;
  Tick();
  // The content is 200 taller than the view and starts centred at 0.5. Moved up by 30 it stands at
  // 0.5 - 30/200 = 0.35.
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("contentSize = (200.0, 300.0), normalizedPos = (0.00, 0.35), velocity =(0.00, 0.00)"));
}

TEST_F(LayoutAgentsTest, PopupsStackUpToTheirLimitAndGoByThemselvesWhenAsked) {
  auto* popupTemplate = world().resources().Create<engine::Prefab>("Hint", [](engine::GameObject& root) {
    root.AddComponent<engine::Text>();
    // Added disabled, so a popup stays until the controller asks for its removal by time.
    root.AddComponent<AutoDestruct>()->SetEnabled(false);
  });
  engine::GameObject* go = Place("Hints", {500, 500}, {200, 200});
  auto* hints = go->AddComponent<HintTextPopupController>();
  // Without a template nothing is spawned and nothing fails.
  hints->Popup("nothing without a template");
  hints->popupTemplate = popupTemplate;
  hints->popupPivotTarget = go->transform();
  // Three popups against a limit of two: the oldest, "one", is dropped. The child count below
  // shows that its object is gone too, not just its entry in the list.
  for (const char* text : {"one", "two", "three"}) hints->Popup(text);
  Tick();
  ASSERT_EQ(hints->PopupSpawned.size(), 2u);
  EXPECT_EQ(hints->PopupSpawned[0]->GetComponent<engine::Text>()->text(), "two");
  EXPECT_EQ(hints->PopupSpawned[1]->GetComponent<engine::Text>()->text(), "three");
  EXPECT_EQ(go->transform()->childCount(), 2);

  hints->textAutoDestruct = true;
  hints->maxStayTime = 0.5f;
  hints->Popup("brief");
  // The newest popup is last in the list. The reference turns false once the object is destroyed.
  const engine::Ref<engine::GameObject> brief = hints->PopupSpawned.back();
  // At 0.4 s the popup is still within its 0.5 s; the next 0.2 s take it past the limit.
  RunFor(0.4f, 0.1f);
  EXPECT_TRUE(brief);
  RunFor(0.2f, 0.1f);
  EXPECT_FALSE(brief);
}

}  // namespace
}  // namespace wx
