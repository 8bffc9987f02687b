#pragma once
// The user interface's event system: one per world. It keeps the current selection, runs its
// input module every frame (which turns the world's input into notifications for the selected
// object and the objects under pointers), and finds the graphics under a screen point.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace engine {

class BaseInputModule;
class World;

class EventSystem : public Behaviour {
 public:
  EventSystem() = default;

  // The first enabled event system of the current world (of `world`), or none.
  static EventSystem* current();
  static EventSystem* current(World& world);

  // The selected object (none when nothing is selected; it may have been deactivated since).
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // The old selection gets a deselect notification, then the new one a select notification.
  // Selecting from inside those notifications is refused with an error.
  void SetSelectedGameObject(GameObject* selected);
  void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
  bool alreadySelecting() const { return selecting_; }

  // How far (in screen pixels) a pressed pointer moves before a drag begins.
  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

  // The module that turns input into notifications: the first enabled one on this object, kept
  // (switched off) while it is disabled and no other is enabled.
  BaseInputModule* currentInputModule() const { return currentModule_.get(); }

  // The raycast targets under a screen point, topmost first. A world canvas is hit only through a
  // camera (its own or the main camera).
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
  // Whether the pointer (-1 the mouse, else a finger id) is over a user-interface object.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Ref<GameObject> selected_;
  Ref<BaseInputModule> currentModule_;
  bool selecting_ = false;
  int pixelDragThreshold_ = 10;
};

}  // namespace engine
