/*
 * Delivers messages by text key to lists of listeners kept in a per-world table. Adding creates
 * the key's list on demand and makes sure the helper object exists; a broadcast looks the list up,
 * invokes it and discards it once empty. Adding and removing go through Combine and Separate,
 * which receive the change to make as a callback.
 */
#include "framework/messaging/messenger.h"

#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/messaging/messenger_helper.h"

namespace wx {

namespace {

struct MessengerState {
  Messenger::EventTable table;
  engine::Ref<MessengerHelper> helper;
};

const engine::PerWorld<MessengerState> kState;

void EnsureHelper() {
  MessengerState& state = *kState;
  // A helper destroyed meanwhile reads as none and is replaced by the next addition, except while
  // the application is quitting, when no new object is created.
  if (state.helper || MessengerHelper::isQuitingApplication()) return;
  state.helper = engine::GameObject::Create(MessengerHelper::kObjectName)->AddComponent<MessengerHelper>();
}

}  // namespace

Messenger::Listeners& Messenger::EntryForAdding(const std::string& key) {
  EnsureHelper();
  auto& entry = kState->table[key];
  // The table slot starts as a null pointer, so the list must be made before it is dereferenced.
  // It stays empty until the caller adds a listener.
  if (!entry) entry = std::make_shared<Listeners>();
  return *entry;
}

Messenger::Listeners* Messenger::Find(const std::string& key) {
  auto& table = kState->table;
  auto it = table.find(key);
  return it != table.end() ? it->second.get() : nullptr;
}

void Messenger::DropIfEmpty(const std::string& key) {
  auto& table = kState->table;
  auto it = table.find(key);
  if (it != table.end() && it->second->Empty()) table.erase(it);
}

void Messenger::AddListener(const Key& key, Callback* handler) {
  Combine(key, [&](Listeners& listeners) { listeners.Add(handler); });
}

void Messenger::RemoveListener(const Key& key, Callback* handler) {
  Separate(key, [&](Listeners& listeners) { listeners.Remove(handler); });
}

engine::HandlerId Messenger::AddListener(const Key& key, std::function<Callback> handler, const engine::Object* owner) {
  engine::HandlerId id;
  // The handler is moved into the list, so this callback must not run twice. The returned id is
  // what the matching RemoveListener overload takes.
  Combine(key, [&](Listeners& listeners) { id = listeners.Add(std::move(handler), owner); });
  return id;
}

void Messenger::RemoveListener(const Key& key, engine::HandlerId handler) {
  Separate(key, [&](Listeners& listeners) { listeners.Remove(handler); });
}

void Messenger::Broadcast(const Key& key, MessengerMode mode) { Broadcast(key, std::any(), mode); }

void Messenger::Broadcast(const Key& key, const std::any& data, MessengerMode mode) {
  // Listeners whose objects are all gone leave no listener behind.
  DropIfEmpty(key.text());
  auto& table = kState->table;
  auto it = table.find(key.text());
  if (it == table.end()) {
    // Without a listener the broadcast ends here in either mode; the mode only decides whether an
    // error is logged.
    if (mode == MessengerMode::REQUIRE_LISTENER)
      engine::Log::ErrorFormat("Broadcasting message {0} but no listener found.", key.text());
    return;
  }
  // Held here, so that a listener may remove listeners or clean the table up meanwhile.
  std::shared_ptr<Listeners> listeners = it->second;
  listeners->Invoke(data);
  // Looks the key up afresh, because a listener may have erased the entry and left the iterator
  // above invalid.
  DropIfEmpty(key.text());
}

void Messenger::CleanUp() {
  auto& table = kState->table;
  std::vector<std::string> keys;
  // Keys are copied first, since erasing entries inside this loop would invalidate its iterator.
  for (const auto& [key, listeners] : table) keys.push_back(key);
  for (const auto& key : keys) table.erase(key);
}

// None before the first listener is added in this world, or once the helper has been destroyed.
MessengerHelper* Messenger::helper() { return kState->helper.get(); }

const Messenger::EventTable& Messenger::eventTable() { return kState->table; }

std::string Messenger::DataText(const std::any& data) {
  if (!data.has_value()) return "null";
  // The pointer form of any_cast yields null on a mismatch instead of throwing, and it matches
  // exact types only. An unsigned int, for example, passes every test and is shown as its type
  // name.
  if (const auto* text = std::any_cast<std::string>(&data)) return *text;
  if (const auto* text = std::any_cast<const char*>(&data)) return engine::ToText(*text);
  if (const auto* value = std::any_cast<bool>(&data)) return engine::ToText(*value);
  if (const auto* value = std::any_cast<int>(&data)) return engine::ToText(*value);
  if (const auto* value = std::any_cast<float>(&data)) return engine::ToText(*value);
  if (const auto* value = std::any_cast<double>(&data)) return engine::ToText(*value);
  if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&data)) return object->ToString();
  return engine::detail::ShortTypeName(data.type());
}

}  // namespace wx
