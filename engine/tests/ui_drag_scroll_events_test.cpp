/*
 * Drives drags and the mouse wheel through the UI event system and checks which object hears of
 * them and in what order. An icon that records its pointer events lies on a panel whose recorder
 * takes drag and scroll. Both append to the fixture's one list of notes, so a test can compare the
 * whole sequence across objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ui_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Notes the drag and wheel notifications it gets, with the pointer's position or the wheel's turn.
class DragRecorder : public Behaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  std::vector<std::string>* notes = nullptr;
  void OnBeginDrag(PointerEventData& data) override { Note("begin", data.position); }
  void OnDrag(PointerEventData& data) override { Note("drag", data.position); }
  void OnEndDrag(PointerEventData& data) override { Note("end", data.position); }
  void OnScroll(PointerEventData& data) override { Note("scroll", data.scrollDelta); }

 private:
  void Note(const std::string& what, Vector2 at) {
    // The casts drop fractions, so a note reads like "Panel drag 530,510".
    notes->push_back(name() + " " + what + " " + std::to_string(static_cast<int>(at.x)) + "," +
                     std::to_string(static_cast<int>(at.y)));
  }
};

class DragScrollEventsTest : public testing::UiTest {
 protected:
  DragScrollEventsTest() {
    panel_ = PlaceImage("Panel", {500, 500}, {400, 400});
    auto* recorder = panel_->AddComponent<DragRecorder>();
    recorder->notes = &notes();
    icon_ = PlaceImage("Icon", {500, 500}, {50, 50}, panel_);
    Record(icon_);
  }
  GameObject* panel_ = nullptr;
  GameObject* icon_ = nullptr;
};

// The move to 505,505 is about 7 units from the press and starts nothing; 510,510 is about 14 away
// and does. The icon spans 475 to 525, so 530 leaves it while the drag goes on.
TEST_F(DragScrollEventsTest, APressDragsTheNearestDragHandlerOnlyPastTheThreshold) {
  PressAt({500, 500});
  MouseAt({505, 505});
  MouseAt({510, 510});
  MouseAt({530, 510});
  ReleaseAt({540, 510});
  // Past the threshold the press goes from the icon to the drag: no click.
  EXPECT_THAT(notes(), ElementsAre("Icon enter", "Icon down", "Panel begin 510,510", "Icon up", "Panel drag 510,510",
                                   "Icon exit", "Panel drag 530,510", "Panel drag 540,510", "Panel end 540,510"));
}

TEST_F(DragScrollEventsTest, AShortMoveStaysAClick) {
  PressAt({500, 500});
  MouseAt({505, 502});
  ReleaseAt({505, 502});
  EXPECT_THAT(notes(), ElementsAre("Icon enter", "Icon down", "Icon up", "Icon click"));
}

TEST_F(DragScrollEventsTest, TheWheelGoesToTheNearestScrollHandlerUnderTheMouse) {
  MouseAt({500, 500});
  // One turn gives one note though two frames pass. The later turn at 900,900 gives none, as the
  // panel ends at 700.
  input().ScrollMouse({0, -3});
  Tick();
  Tick();
  MouseAt({900, 900});
  input().ScrollMouse({0, 1});
  Tick();
  EXPECT_THAT(notes(), ElementsAre("Icon enter", "Panel scroll 0,-3", "Icon exit"));
}

}  // namespace
}  // namespace engine
