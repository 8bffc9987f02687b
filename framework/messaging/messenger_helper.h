#pragma once
// The scene object "MESSENGER HELPER" that ties the message bus to a scene: the bus creates it in
// the active scene when a listener is added and there is none, and when it is destroyed (its
// scene unloads, or it is destroyed directly) every listener of every key is dropped.
#include "engine/component.h"

namespace wx {

class MessengerHelper : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "MESSENGER HELPER";

  // True once the application has started quitting; from then on no helper is created, though
  // listeners are still added.
  static bool isQuitingApplication();

  void OnDestroy() override;
};

}  // namespace wx
