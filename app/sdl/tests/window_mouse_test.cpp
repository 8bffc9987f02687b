// The window's mouse presses what the window draws: on every page, a press in the middle of the
// rectangle drawn for a selectable presses that selectable and no other.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/sdl/tests/window_test_fixture.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "game/match_result_screen.h"
#include "game/medals_screen.h"
#include "game/menu_scenes.h"
#include "progression/lockable_object.h"

namespace wx {
namespace window_test {

namespace {

using State = engine::Selectable::SelectionState;

// A selectable as the frame drew it: the first rectangle drawn for it (its backdrop, or its own
// graphic).
struct DrawnSelectable {
  engine::Selectable* selectable = nullptr;
  WindowRect rect;
};

std::string NameOf(const engine::Selectable* selectable) {
  std::string name = selectable->gameObject()->name();
  if (const engine::Transform* parent = selectable->transform()->parent())
    name = parent->gameObject()->name() + "/" + name;
  return name;
}

}  // namespace

class WindowMouseTest : public WindowTest {
 protected:
  // The selectables the last frame drew that a player may press.
  std::vector<DrawnSelectable> DrawnSelectables() {
    std::vector<DrawnSelectable> found;
    for (const DrawItem& item : frontEnd->drawList().items) {
      if (item.kind == DrawItem::Kind::Outline || !item.object) continue;
      auto* selectable = item.object->GetComponent<engine::Selectable>();
      if (!selectable || !selectable->isActiveAndEnabled() || !selectable->IsInteractable()) continue;
      if (std::any_of(found.begin(), found.end(),
                      [&](const DrawnSelectable& each) { return each.selectable == selectable; }))
        continue;
      found.push_back({selectable, item.rect});
    }
    return found;
  }

  // Presses the mouse in the middle of each selectable drawn, checks that it is the one pressed,
  // then lets go away from everything, so that nothing is clicked. `least` selectables at least
  // are drawn.
  void PressEachDrawn(const std::string& page, size_t least) {
    SCOPED_TRACE(page);
    RunFrames(world(), 1, frontEnd.get());
    const std::vector<DrawnSelectable> drawn = DrawnSelectables();
    ASSERT_GE(drawn.size(), least);
    // A corner of the screen where nothing is drawn to press.
    const engine::Vector2 away{2, 2};
    for (const DrawnSelectable& each : drawn) ASSERT_FALSE(each.rect.Contains(away)) << NameOf(each.selectable);
    for (const DrawnSelectable& each : drawn) {
      MouseEvent(SDL_MOUSEBUTTONDOWN, ScreenPoint(each.rect.Centre()));
      std::vector<std::string> pressed;
      for (const DrawnSelectable& other : drawn)
        if (other.selectable->currentSelectionState() == State::Pressed) pressed.push_back(NameOf(other.selectable));
      EXPECT_EQ(pressed, std::vector<std::string>{NameOf(each.selectable)})
          << "a press in the middle of " << NameOf(each.selectable);
      MouseEvent(SDL_MOUSEMOTION, ScreenPoint(away));
      MouseEvent(SDL_MOUSEBUTTONUP, ScreenPoint(away));
    }
  }

  // A mouse event as the window reports it, and two frames that read it without drawing.
  void MouseEvent(Uint32 type, engine::Vector2 screenPoint) {
    struct EventsOnly : FrontEnd {
      explicit EventsOnly(WindowFrontEnd& window) : window(window) {}
      void BeginFrame() override { window.BeginFrame(); }
      void Draw() override {}
      WindowFrontEnd& window;
    } eventsOnly(*frontEnd);
    PushMouse(type, screenPoint);
    RunFrames(world(), 2, &eventsOnly);
  }

  // Clicks the button whose label shows the text, by its click event (not the mouse), and lets
  // the page that opens come in.
  void Open(const std::string& label, const std::function<bool()>& opened) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->drawList().FindText(label) != nullptr; }, 600));
    const DrawItem* text = frontEnd->drawList().FindText(label);
    auto* button = text->object->GetComponentInParent<engine::Button>();
    ASSERT_TRUE(button);
    button->onClick.Invoke();
    ASSERT_TRUE(RunUntil(opened, 3000));
    // The page's fade in.
    RunFrames(world(), 40, nullptr);
  }
  bool Shows(const std::string& text) { return frontEnd->drawList().FindText(text) != nullptr; }
};

TEST_F(WindowMouseTest, EveryPageBelowHomePressesWhatIsDrawnWhereItIsDrawn) {
  ASSERT_TRUE(frontEnd);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && Shows("Versus the computer"); }));
  RunFrames(world(), 30, nullptr);
  ASSERT_NO_FATAL_FAILURE(PressEachDrawn("Home", 9));
  // Each page, opened from the one before; then back as far as the next page's opener.
  struct Back {
    const char* button;
    const char* shows;  // on the page it goes back to
  };
  struct Page {
    const char* opener;  // on the page before
    const char* shown;   // on the page
    size_t least;        // selectables drawn at least
    std::vector<Back> backs;
  };
  const Back home{"Back", "Versus the computer"};
  const Page pages[] = {
      {"Rules", "Front row: at the opponent", 14, {}},
      {"Shield", "A metal shield", 4, {{"Close", "Versus the computer"}}},
      {"Medals", "Choices for", 10, {}},
      {"Gestures", "What your mage does when it wins a duel.", 4, {}},
      {"Expressions",
       "Your mage makes the gesture at once.",
       2,
       {{"Back", "What your mage does when it wins a duel."}, {"Back", "Choices for"}, home}},
      {"Language", "Language", 3, {home}},
      {"Online", "Random match", 3, {}},
      {"Match by code", "Open a lobby with a new code", 3, {{"Back", "Random match"}, home}},
      {"Encounters", "Meet an opponent", 3, {}},
      {"Stamps", "Stamps won", 1, {}},
  };
  for (const Page& page : pages) {
    ASSERT_NO_FATAL_FAILURE(Open(page.opener, [&] { return Shows(page.shown) && !Shows("Versus the computer"); }));
    ASSERT_NO_FATAL_FAILURE(PressEachDrawn(page.shown, page.least));
    for (const Back& back : page.backs) ASSERT_NO_FATAL_FAILURE(Open(back.button, [&] { return Shows(back.shows); }));
  }
}

TEST_F(WindowMouseTest, TheStorysMapAndTheDuelPressWhatIsDrawnWhereItIsDrawn) {
  ASSERT_TRUE(frontEnd);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && Shows("Story"); }));
  ASSERT_NO_FATAL_FAILURE(Open("Story", [&] { return InScene("CS Mountains") && Shows("Continue"); }));
  ASSERT_NO_FATAL_FAILURE(PressEachDrawn("the story's map", 1));
  ASSERT_NO_FATAL_FAILURE(Open("Continue", [&] {
    VsGameRoundController* rounds = VsGameRoundController::Instance();
    return InScene(kDuelScene) && rounds && rounds->CurrentCreature() && !rounds->IsChangingRound();
  }));
  RunFrames(world(), 60, nullptr);
  // The way home and the player's fourteen tiles.
  ASSERT_NO_FATAL_FAILURE(PressEachDrawn("the duel", 15));
  VsGameRoundController::Instance()->CreatureSequence()[1]->Stats()->Kill();
  ASSERT_TRUE(RunUntil([&] { return world().FindObjectOfType<MatchResultScreen>() != nullptr; }, 600));
  RunFrames(world(), 30, nullptr);
  ASSERT_NO_FATAL_FAILURE(PressEachDrawn("the result", 1));
}

// On the Medals page the mouse switches the mode the choices are for, and chooses an arena and a
// robe.
TEST_F(WindowMouseTest, TheMedalsPageChoosesByMouse) {
  ASSERT_TRUE(frontEnd);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && Shows("Medals"); }));
  ASSERT_NO_FATAL_FAILURE(Open("Medals", [&] { return Shows("Choices for: versus the computer"); }));
  Click(*frontEnd->drawList().FindText("Choices for: versus the computer"));
  EXPECT_TRUE(RunUntil([&] { return Shows("Choices for: two players on this machine"); }, 30));
  ASSERT_TRUE(Shows("Lake"));
  Click(*frontEnd->drawList().FindText("Lake"));
  EXPECT_TRUE(RunUntil([&] { return Shows("Lake *"); }, 30));
  EXPECT_FALSE(Shows("Valley *"));
  // A robe unlocked is chosen the same way.
  for (auto* lockable : world().FindObjectsOfType<MedalChoiceEntry>())
    if (lockable->Lockable() && lockable->Lockable()->name() == "lockable_skin_2") lockable->Lockable()->Unlock();
  RunFrames(world(), 2, frontEnd.get());
  const DrawItem* jade = frontEnd->drawList().FindText("Jade Robe");
  ASSERT_TRUE(jade);
  Click(*jade);
  EXPECT_TRUE(RunUntil(
      [&] { return Shows("Jade Robe") && frontEnd->drawList().FindText("Jade Robe")->Text().ends_with(" *"); }, 30));
  EXPECT_FALSE(Shows("Plain Robe *"));
}

}  // namespace window_test
}  // namespace wx
