#pragma once
// Lets the pointer drive the selection: entering selects (its own object, or the object the
// pointer entered), and with deselectOnExit leaving lets go of it, but never while the pointer is
// pressing something.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"

namespace wx {

class SelectOnPointerEnter : public engine::Behaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
 public:
  enum class SelectTargetTypes { Self = 0, PointerEnter = 1 };
  ENGINE_ENUM_NAMES(SelectTargetTypes, "SelectOnPointerEnter.SelectTargetTypes", Self, PointerEnter)

  SelectTargetTypes selectTargetType = SelectTargetTypes::Self;
  bool deselectOnExit = false;
  bool logInfo = false;

  bool DeselectOnExit() const { return deselectOnExit; }
  void SetDeselectOnExit(bool value) { deselectOnExit = value; }

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 private:
  engine::GameObject* Target(const engine::PointerEventData& eventData) const;
  void LogPointer(const char* what, const engine::PointerEventData& eventData) const;
};

}  // namespace wx
