#pragma once
// Turns a message of the bus into an event field that scenes bind: while enabled it listens to
// its key (the asset's name when an asset is set, else `message`) and raises `onReceive` with the
// message's data.
#include <any>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_event.h"
#include "framework/messaging/messenger_message_asset.h"

namespace wx {

class MessengerMessageEventTrigger : public engine::Behaviour {
 public:
  // An event field with one untyped argument.
  class ObjectEvent : public engine::SceneEvent<std::any> {};

  engine::Ref<MessengerMessageAsset> messageAsset;
  std::string message = "message_string";
  ObjectEvent onReceive;
  bool logInfo = false;

  std::string Message() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Listen();
  void StopListening();
  void OnReceive(const std::any& data);
  // A single-mode load has destroyed the helper and with it every listener: listen again.
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

}  // namespace wx
