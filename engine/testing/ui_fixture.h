/*
 * Extends the engine fixture with what pointer and selection tests need: a canvas, an event system
 * with an input module, helpers that place rectangles by screen position, and helpers that drive
 * the mouse. A mouse helper first changes the world's input state and then ticks one frame, so the
 * effects of the input can be checked as soon as it returns. Recorders on any number of objects
 * append to one list owned by the fixture, which therefore shows the order of notifications across
 * objects.
 */
#pragma once
// A screen-covering canvas and an event system with its input module, and user-interface objects
// placed by the screen position of their centre.
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/world.h"

namespace engine::testing {

// Notes the notifications it gets as "<object> <notification>".
class NotificationRecorder : public Behaviour,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public ISelectHandler,
                             public IDeselectHandler,
                             public ISubmitHandler,
                             public ICancelHandler,
                             public IMoveHandler {
 public:
  // Not owned. While it is null, notifications are dropped; Record points it at the fixture's
  // list.
  std::vector<std::string>* notes = nullptr;

  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnSelect(BaseEventData&) override { Note("select"); }
  void OnDeselect(BaseEventData&) override { Note("deselect"); }
  void OnSubmit(BaseEventData&) override { Note("submit"); }
  void OnCancel(BaseEventData&) override { Note("cancel"); }
  void OnMove(AxisEventData& data) override { Note(std::string("move ") + std::string(EnumName(data.moveDir))); }

 private:
  void Note(const std::string& what) {
    if (notes) notes->push_back(name() + " " + what);
  }
};

class UiTest : public EngineTest {
 protected:
  UiTest() {
    canvasObject_ = world().CreateGameObject<RectTransform>("Canvas");
    canvas_ = canvasObject_->AddComponent<Canvas>();
    GameObject* system = Make("EventSystem");
    eventSystem_ = system->AddComponent<EventSystem>();
    module_ = system->AddComponent<StandaloneInputModule>();
  }

  InputDevices& input() { return world().input(); }
  Canvas* canvas() const { return canvas_; }
  GameObject* canvasObject() const { return canvasObject_; }
  EventSystem* eventSystem() const { return eventSystem_; }
  StandaloneInputModule* inputModule() const { return module_; }
  GameObject* selected() const { return eventSystem_->currentSelectedGameObject(); }

  // A rectangle whose centre is at `centre` on the screen (under the canvas: its lower-left
  // corner is the screen's).
  GameObject* Place(std::string name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
    // With no parent given, the object goes directly under the canvas.
    GameObject* go = world().CreateGameObject<RectTransform>(std::move(name), parent ? parent : canvasObject_);
    auto* rect = static_cast<RectTransform*>(go->transform());
    if (!parent || parent == canvasObject_) {
      // Both anchors at zero measure the position from the canvas's lower-left corner, so a centre
      // of (100, 50) is used unchanged.
      rect->SetAnchorMin(Vector2::zero);
      rect->SetAnchorMax(Vector2::zero);
      rect->SetAnchoredPosition(centre);
    } else {
      // Under another parent the anchors keep their defaults and the offset between the two
      // centres is used: a parent centred at (200, 100) and a wanted centre of (230, 90) give (30,
      // -10). This relies on the default anchors lying in the middle of the parent, and on the
      // parent being neither scaled nor rotated.
      rect->SetAnchoredPosition(centre - ScreenCentre(parent));
    }
    rect->SetSizeDelta(size);
    return go;
  }
  // The same with an image on it, which pointers hit.
  GameObject* PlaceImage(std::string name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
    GameObject* go = Place(std::move(name), centre, size, parent);
    go->AddComponent<Image>();
    return go;
  }
  static Vector2 ScreenCentre(GameObject* go) {
    auto* rect = static_cast<RectTransform*>(go->transform());
    // The centre of the local rectangle is transformed rather than the object's position being
    // read, because the position is that of the pivot, which need not be the centre.
    return rect->TransformPoint(rect->rect().center());
  }

  NotificationRecorder* Record(GameObject* go) {
    auto* recorder = go->AddComponent<NotificationRecorder>();
    recorder->notes = &notes_;
    return recorder;
  }
  std::vector<std::string>& notes() { return notes_; }

  // One frame with the mouse at a point, pressed or released in that frame when asked.
  void MouseAt(Vector2 point) {
    // The move has to come before the tick, or the frame would still see the old position.
    world().input().MoveMouseTo(point);
    Tick();
  }
  void PressAt(Vector2 point) {
    world().input().MoveMouseTo(point);
    world().input().PressMouseButton(0);
    Tick();
  }
  void ReleaseAt(Vector2 point) {
    world().input().MoveMouseTo(point);
    world().input().ReleaseMouseButton(0);
    Tick();
  }
  void ClickAt(Vector2 point) {
    // A click takes two frames, one for the press and one for the release, so whatever runs per
    // frame advances twice.
    PressAt(point);
    ReleaseAt(point);
  }

 private:
  GameObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
  EventSystem* eventSystem_ = nullptr;
  StandaloneInputModule* module_ = nullptr;
  // Recorders in the world point here. TearDown destroys the world before this member goes, so
  // notifications sent during destruction still find the list.
  std::vector<std::string> notes_;
};

}  // namespace engine::testing
