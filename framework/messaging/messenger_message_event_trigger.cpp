/*
 * Connects a component to the bus for as long as it is enabled and forwards what it receives to
 * onReceive. Enabling registers two listeners, one on the bus for the message and one on the
 * world's scene-loaded event; the second renews the first after a load that emptied the bus.
 * Disabling removes both.
 */
#include "framework/messaging/messenger_message_event_trigger.h"

#include "engine/event.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/messaging/messenger.h"

namespace wx {

namespace {

engine::Event<engine::Scene, engine::LoadSceneMode>& SceneLoaded() {
  return engine::World::Current().scenes().sceneLoaded;
}

}  // namespace

std::string MessengerMessageEventTrigger::Message() const { return messageAsset ? messageAsset->Message() : message; }

void MessengerMessageEventTrigger::Listen() {
  Messenger::AddListener(Message(), this, &MessengerMessageEventTrigger::OnReceive);
}

void MessengerMessageEventTrigger::StopListening() {
  Messenger::RemoveListener(Message(), this, &MessengerMessageEventTrigger::OnReceive);
}

void MessengerMessageEventTrigger::OnEnable() {
  // The bus calls a listener once per registration, so removing before adding keeps a single one;
  // removing under a key the bus does not hold does nothing.
  StopListening();
  Listen();
  SceneLoaded().Remove(this, &MessengerMessageEventTrigger::OnSceneLoaded);
  SceneLoaded().Add(this, &MessengerMessageEventTrigger::OnSceneLoaded);
}

void MessengerMessageEventTrigger::OnDisable() {
  StopListening();
  SceneLoaded().Remove(this, &MessengerMessageEventTrigger::OnSceneLoaded);
}

void MessengerMessageEventTrigger::OnSceneLoaded(engine::Scene, engine::LoadSceneMode mode) {
  // Loads in another mode return here and keep the existing registration.
  if (mode != engine::LoadSceneMode::Single) return;
  StopListening();
  Listen();
}

void MessengerMessageEventTrigger::OnReceive(const std::any& data) {
  onReceive.Invoke(data);
  if (logInfo)
    engine::Log::InfoFormat(this, "Messenger message received: {0}, data = {1}", Message(), Messenger::DataText(data));
}

}  // namespace wx
