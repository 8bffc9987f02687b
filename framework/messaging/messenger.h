#pragma once
// The game-wide message bus: a table, one per world, from a message key to the listeners of that
// key. Any code adds or removes a listener and broadcasts a message with one untyped argument
// ("creature_killed" with the dead creature's stats, "social_authenticate_completed" with a bool).
// Main thread only.
//
//   Messenger::AddListener("creature_killed", this, &MatchSaver::OnCreatureKilled);
//   Messenger::Broadcast("creature_killed", engine::Ref<engine::Object>(stats),
//                        MessengerMode::DONT_REQUIRE_LISTENER);
//
// Objects travel as engine::Ref<engine::Object>, texts as std::string. Listeners run in the order
// they were added, synchronously; a listener added twice runs twice and needs two removals. A
// listener whose object has been destroyed is never called: it is skipped and dropped. Where a
// broadcast requires a listener and finds none, the error is logged and the broadcast returns.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/object.h"

namespace wx {

class MessengerHelper;

enum class MessengerMode { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(MessengerMode, "MessengerMode", DONT_REQUIRE_LISTENER, REQUIRE_LISTENER)

class Messenger {
 public:
  // A listener: one untyped argument, empty when the broadcast carries no data.
  using Callback = void(const std::any& data);
  using Listeners = engine::Event<std::any>;
  using EventTable = std::map<std::string, std::shared_ptr<Listeners>, std::less<>>;

  // The mode of every broadcast that names none.
  static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

  // A message key: a text, or an enumeration value standing for the name of that value.
  class Key {
   public:
    Key(std::string_view text) : text_(text) {}  // NOLINT: implicit on purpose
    Key(const char* text) : text_(text ? text : "") {}  // NOLINT
    Key(const std::string& text) : text_(text) {}  // NOLINT
    template <class E>
      requires std::is_enum_v<E>
    Key(E value) : text_(engine::EnumToString(value)) {}  // NOLINT
    const std::string& text() const { return text_; }

   private:
    std::string text_;
  };

  // Adding makes sure the helper object exists (see MessengerHelper). A method is matched by its
  // object and method, so removing with the same pair takes out one registration; an object's
  // listener goes once the object is destroyed.
  template <class T, class C>
    requires std::is_base_of_v<C, T>
  static void AddListener(const Key& key, T* target, void (C::*handler)(const std::any&)) {
    Combine(key, [&](Listeners& listeners) { listeners.Add(target, handler); });
  }
  template <class T, class C>
    requires std::is_base_of_v<C, T>
  static void RemoveListener(const Key& key, T* target, void (C::*handler)(const std::any&)) {
    Separate(key, [&](Listeners& listeners) { listeners.Remove(target, handler); });
  }
  static void AddListener(const Key& key, Callback* handler);
  static void RemoveListener(const Key& key, Callback* handler);
  // A callable, removed by the id returned; with an owner it goes once the owner is destroyed.
  static engine::HandlerId AddListener(const Key& key, std::function<Callback> handler, const engine::Object* owner);
  static void RemoveListener(const Key& key, engine::HandlerId handler);

  static void Broadcast(const Key& key, MessengerMode mode = DEFAULT_MODE);
  static void Broadcast(const Key& key, const std::any& data, MessengerMode mode = DEFAULT_MODE);

  // Removes every key and its listeners.
  static void CleanUp();

  // The current helper component, or none.
  static MessengerHelper* helper();
  // The keys that have listeners.
  static const EventTable& eventTable();

  // The text of a message's data for log lines: "null" when empty; texts, numbers, bools and
  // objects (engine::Ref<engine::Object>) as they format; other values by their type's name.
  static std::string DataText(const std::any& data);

 private:
  static Listeners& EntryForAdding(const std::string& key);
  static Listeners* Find(const std::string& key);
  // Keeps a key only while it has a listener whose object is alive.
  static void DropIfEmpty(const std::string& key);

  template <class F>
  static void Combine(const Key& key, F&& add) {
    add(EntryForAdding(key.text()));
    DropIfEmpty(key.text());
  }
  template <class F>
  static void Separate(const Key& key, F&& remove) {
    if (Listeners* listeners = Find(key.text())) {
      remove(*listeners);
      DropIfEmpty(key.text());
    }
  }
};

}  // namespace wx
