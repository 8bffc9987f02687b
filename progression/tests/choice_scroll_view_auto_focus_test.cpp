/*
 * Checks how the auto focus reacts, within one tick, when the chooser's focused entry lies outside
 * the scroll viewport. The fixture lays out a fixed row of entries, and each test sets the focus
 * by hand, ticks and reads the focus back from the chooser.
 */
#include "progression/choice_scroll_view_auto_focus.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/ui_fixture.h"
#include "framework/numbers/bool_behaviour.h"
#include "progression/choice_ui.h"

namespace wx {
namespace {

class ChoicesScrollViewAutoFocusTest : public engine::testing::UiTest {
 protected:
  // A viewport from x 350 to 650 over a row of entries centred at x 200, 400, 600 and 700, each
  // 100 wide.
  ChoicesScrollViewAutoFocusTest() {
    engine::GameObject* view = Place("view", {500, 500}, {300, 100});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = Place("content", {500, 500}, {1000, 100}, view);
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetEnabled(false);  // the entries stay where they are put
    for (float x : {200.f, 400.f, 600.f, 700.f}) {
      engine::GameObject* entry = Place("entry", {x, 500}, {100, 100}, content);
      auto* choiceUi = entry->AddComponent<ChoiceUi>();
      choiceUi->isFocused = entry->AddComponent<BoolBehaviour>();
      entries.push_back(choiceUi);
    }
    chooser = content->AddComponent<ChoiceUiChooserForLockableObjects>();
    // The entries already exist here, so the chooser can gather them in one go.
    chooser->ReloadAllChoiceUis();
    autoFocus = Make("auto focus")->AddComponent<ChoicesScrollViewAutoFocus>();
    autoFocus->scrollRect = scroll;
    autoFocus->contentLayout = layout;
  }

  std::vector<ChoiceUi*> entries;
  ChoiceUiChooserForLockableObjects* chooser = nullptr;
  ChoicesScrollViewAutoFocus* autoFocus = nullptr;
};

TEST_F(ChoicesScrollViewAutoFocusTest, AFocusOutOfViewMovesToTheNearestVisibleEntry) {
  chooser->SetFocusedChoiceUi(entries[0]);
  Tick();
  // Entry 0 spans 150 to 250, left of the viewport; entry 1 spans 350 to 450 and is the closest
  // one inside.
  EXPECT_EQ(chooser->FocusedChoiceUi(), entries[1]);
}

TEST_F(ChoicesScrollViewAutoFocusTest, AnEntryTouchingTheViewportKeepsTheFocusUnlessItsBoundsAreShrunk) {
  chooser->SetFocusedChoiceUi(entries[3]);
  Tick();
  // Entry 3 spans 650 to 750 and shares just the edge at 650, which still counts as in view.
  EXPECT_EQ(chooser->FocusedChoiceUi(), entries[3]);
  // Half the width leaves 675 to 725, clear of the edge, so the focus moves to entry 2 at 600.
  autoFocus->inViewportTestBoundsScale = {0.5f, 1, 1};
  Tick();
  EXPECT_EQ(chooser->FocusedChoiceUi(), entries[2]);
}

}  // namespace
}  // namespace wx
