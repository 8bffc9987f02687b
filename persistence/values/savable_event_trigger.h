#pragma once
// The base of components that turn a savable's changes into events that scenes bind. While
// enabled it raises its events at every change of the savable and, for a savable kept in the save
// file's document, whenever the save file's data is replaced; and once on every enable when
// invokeEventWhenEnabled is set (with or without a savable).
#include <memory>

#include "engine/component.h"
#include "persistence/values/savable.h"
#include "persistence/values/savable_listening.h"

namespace wx {

template <class T>
class SavableEventTrigger : public engine::Behaviour {
 public:
  bool invokeEventWhenEnabled = true;

  // Raises the subclass's bound events.
  virtual void InvokeEvent() = 0;

  void OnEnable() override {
    listening_.Start(
        Savable(), true, [this] { InvokeEvent(); }, this);
    if (invokeEventWhenEnabled) InvokeEvent();
  }
  void OnDisable() override { listening_.Stop(); }

 protected:
  // The watched savable; may be none.
  virtual std::shared_ptr<wx::Savable<T>> Savable() const = 0;

 private:
  SavableListening<T> listening_;
};

}  // namespace wx
