#pragma once
// The component that the UI event system asks for raw input. By default it answers from the
// world's devices; a subclass replaces the queries it answers differently (navigation from
// virtual input, say) and keeps the others.
#include <string_view>

#include "engine/component.h"
#include "engine/input/input_devices.h"
#include "engine/world.h"

namespace engine {

class BaseInput : public Behaviour {
 public:
  virtual float GetAxisRaw(std::string_view axisName) { return devices().GetAxisRaw(axisName); }
  virtual bool GetButtonDown(std::string_view buttonName) { return devices().GetButtonDown(buttonName); }
  virtual bool GetMouseButton(int button) { return devices().GetMouseButton(button); }
  virtual bool GetMouseButtonDown(int button) { return devices().GetMouseButtonDown(button); }
  virtual bool GetMouseButtonUp(int button) { return devices().GetMouseButtonUp(button); }
  virtual Vector2 mousePosition() { return devices().mousePosition(); }
  virtual Vector2 mouseScrollDelta() { return devices().mouseScrollDelta(); }
  virtual bool mousePresent() { return devices().mousePresent(); }
  virtual int touchCount() { return devices().touchCount(); }
  virtual Touch GetTouch(int index) { return devices().GetTouch(index); }

 protected:
  InputDevices& devices() const { return world().input(); }
};

}  // namespace engine
