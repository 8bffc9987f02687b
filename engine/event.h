#pragma once
// Event<Args...>: a list of handlers raised together. Handlers may change the list, or destroy
// the objects other handlers belong to, while the event is being raised.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

// Names one registration of an event, for removing it later. The empty id names none.
struct HandlerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const HandlerId&) const = default;
};

namespace detail {

// A list that may be changed while it is walked. Items added during a walk wait at the end of
// the list and are first walked once the outermost walk is over; items removed during a walk are
// only marked, so the walk skips them and nothing it holds moves. Adding never reallocates the
// storage under a walk, which is what lets a walk run without taking a copy.
// The list itself must outlive any walk over it.
template <class T>
class ChangeSafeList {
 public:
  void Add(T value) { (walking_ > 0 ? pending_ : items_).push_back(Entry{std::move(value)}); }

  // Live items matching the predicate.
  template <class Pred>
  int CountIf(Pred pred) const {
    int count = 0;
    ForEachLive(*this, [&](const Entry& e) {
      if (pred(e.value)) ++count;
      return false;
    });
    return count;
  }
  int Size() const {
    return CountIf([](const T&) { return true; });
  }

  // The live item at the index in list order, or nullptr when out of range.
  T* At(int index) {
    Entry* entry = NthLive(*this, index);
    return entry ? &entry->value : nullptr;
  }
  const T* At(int index) const {
    const Entry* entry = NthLive(*this, index);
    return entry ? &entry->value : nullptr;
  }

  bool RemoveAt(int index) { return Erase(NthLive(*this, index)); }

  // Removes the last live item matching the predicate; false when none matches.
  template <class Pred>
  bool RemoveLast(Pred pred) {
    for (auto* list : {&pending_, &items_}) {
      for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (!it->removed && pred(it->value)) return Erase(&*it);
    }
    return false;
  }

  void Clear() {
    for (auto* list : {&items_, &pending_})
      for (Entry& e : *list) e.removed = true;
    dirty_ = true;
    Settle();
  }

  // Calls visit(item) on each live item present when the walk starts, in order. An item removed
  // before its turn is not visited; visit returns false to remove the item it was given.
  template <class Visit>
  void Walk(Visit&& visit) {
    ++walking_;
    struct EndWalk {
      ChangeSafeList& list;
      ~EndWalk() {
        --list.walking_;
        list.Settle();
      }
    } endWalk{*this};
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = items_[i];
      if (!e.removed && !visit(e.value)) {
        e.removed = true;
        dirty_ = true;
      }
    }
  }

 private:
  struct Entry {
    T value;
    bool removed = false;
  };

  // Calls f on live entries in list order until it returns true. Self is the list, const or not.
  template <class Self, class F>
  static void ForEachLive(Self& self, F&& f) {
    for (auto* list : {&self.items_, &self.pending_})
      for (auto& e : *list)
        if (!e.removed && f(e)) return;
  }

  template <class Self>
  static auto* NthLive(Self& self, int index) {
    decltype(&self.items_[0]) found = nullptr;
    if (index < 0) return found;
    ForEachLive(self, [&](auto& e) {
      if (index-- == 0) found = &e;
      return found != nullptr;
    });
    return found;
  }

  bool Erase(Entry* entry) {
    if (!entry) return false;
    entry->removed = true;
    dirty_ = true;
    Settle();
    return true;
  }

  // Drops marked entries and moves waiting ones in, once no walk is running.
  void Settle() {
    if (walking_ > 0) return;
    if (dirty_) {
      std::erase_if(items_, [](const Entry& e) { return e.removed; });
      std::erase_if(pending_, [](const Entry& e) { return e.removed; });
      dirty_ = false;
    }
    for (Entry& e : pending_) items_.push_back(std::move(e));
    pending_.clear();
  }

  std::vector<Entry> items_;
  std::vector<Entry> pending_;
  int walking_ = 0;
  bool dirty_ = false;
};

template <class... T>
struct TypeList {};

// A handler parameter accepts an event argument when it is the same type, by value or by
// reference that the raised (const) argument binds to. No conversions: a float event must not
// silently call an int method.
template <class Arg, class Param>
inline constexpr bool kPassesAs = std::is_same_v<std::remove_cvref_t<Param>, std::remove_cvref_t<Arg>> &&
                                  std::is_convertible_v<const Arg&, Param>;

template <class Args, class Params>
struct ParamsMatch : std::false_type {};
template <class... Args, class... Params>
  requires(sizeof...(Args) == sizeof...(Params))
struct ParamsMatch<TypeList<Args...>, TypeList<Params...>>
    : std::bool_constant<(kPassesAs<Args, Params> && ...)> {};

// One address per pointer type, so that equal bytes of different pointer types never compare equal.
template <class Pointer>
inline constexpr char kPointerTypeTag = 0;

}  // namespace detail

template <class... Args>
class Event {
 public:
  Event() = default;
  // Handlers belong to the event they were added to: a copy (a component copied by Instantiate)
  // starts without any, and assigning keeps the handlers of the assigned-to event.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  template <class... P>
  static constexpr bool kAccepts = detail::ParamsMatch<detail::TypeList<Args...>, detail::TypeList<P...>>::value;

  // A method of a target. When the target's type derives from Object, the handler goes once the
  // target is destroyed; any other target must outlive the registration.
  template <class T, class C, class... P>
    requires std::is_base_of_v<C, T> && kAccepts<P...>
  HandlerId Add(T* target, void (C::*method)(P...)) {
    if (!target || !method) return {};
    return Push(MethodSlot(target, method));
  }
  template <class T, class C, class... P>
    requires std::is_base_of_v<C, T> && kAccepts<P...>
  bool Remove(T* target, void (C::*method)(P...)) {
    if (!target || !method) return false;
    return RemoveLastEqual(MethodSlot(target, method).key);
  }

  template <class... P>
    requires kAccepts<P...>
  HandlerId Add(void (*fn)(P...)) {
    if (!fn) return {};
    return Push(FunctionSlot(fn));
  }
  template <class... P>
    requires kAccepts<P...>
  bool Remove(void (*fn)(P...)) {
    if (!fn) return false;
    return RemoveLastEqual(FunctionSlot(fn).key);
  }

  // A callable, removed through its id. With an owner, it goes once the owner is destroyed.
  HandlerId Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
    if (!fn) return {};
    Slot slot;
    slot.call = &CallStored;
    slot.fn = std::move(fn);
    if (owner) slot.life = owner->record();
    return Push(std::move(slot));
  }
  bool Remove(HandlerId id) {
    if (!id) return false;
    return slots_.RemoveLast([&](const Slot& s) { return s.id == id.value && Live(s); });
  }

  void Clear() { slots_.Clear(); }
  // Registrations whose target or owner is still alive.
  int Count() const { return slots_.CountIf(&Live); }
  bool Empty() const { return Count() == 0; }

  // Calls the handlers in the order they were added. Handlers added meanwhile first run on the
  // next raise; handlers removed meanwhile, or whose object is destroyed meanwhile, do not run.
  void Invoke(const Args&... args) {
    slots_.Walk([&](const Slot& s) {
      if (!Live(s)) return false;  // destroyed: skip and drop
      s.call(s, args...);
      return true;
    });
  }
  void operator()(const Args&... args) { Invoke(args...); }

 private:
  // What makes two method or function registrations equal: the target and the pointer itself.
  struct Key {
    void* target = nullptr;
    const void* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const Key&) const = default;
  };
  struct Slot;
  using Call = void (*)(const Slot&, const Args&...);
  struct Slot {
    Call call = nullptr;
    Key key;
    std::function<void(Args...)> fn;
    std::shared_ptr<detail::ObjectRecord> life;  // null when nothing it depends on can be destroyed
    std::uint64_t id = 0;
  };

  static bool Live(const Slot& s) { return !s.life || s.life->alive; }

  template <class Pointer>
  static Key MakeKey(void* target, Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(Key::bytes), "pointer too large for an event key");
    Key key;
    key.target = target;
    key.type = &detail::kPointerTypeTag<Pointer>;
    std::memcpy(key.bytes.data(), &pointer, sizeof(Pointer));
    return key;
  }
  template <class Pointer>
  static Pointer KeyPointer(const Key& key) {
    Pointer pointer = nullptr;
    std::memcpy(&pointer, key.bytes.data(), sizeof(Pointer));
    return pointer;
  }

  template <class T, class C, class... P>
  static Slot MethodSlot(T* target, void (C::*method)(P...)) {
    using Method = void (C::*)(P...);
    Slot slot;
    slot.key = MakeKey(static_cast<void*>(static_cast<C*>(target)), method);
    slot.call = [](const Slot& s, const Args&... args) {
      (static_cast<C*>(s.key.target)->*KeyPointer<Method>(s.key))(args...);
    };
    if constexpr (std::is_base_of_v<Object, T>) slot.life = static_cast<const Object*>(target)->record();
    return slot;
  }

  template <class... P>
  static Slot FunctionSlot(void (*fn)(P...)) {
    using Function = void (*)(P...);
    Slot slot;
    slot.key = MakeKey(nullptr, fn);
    slot.call = [](const Slot& s, const Args&... args) { KeyPointer<Function>(s.key)(args...); };
    return slot;
  }

  static void CallStored(const Slot& s, const Args&... args) { s.fn(args...); }

  HandlerId Push(Slot slot) {
    slot.id = ++lastId_;
    slots_.Add(std::move(slot));
    return HandlerId{lastId_};
  }

  bool RemoveLastEqual(const Key& key) {
    // Callables have no pointer type in their key, so they never match.
    return slots_.RemoveLast([&](const Slot& s) { return s.key.type && s.key == key && Live(s); });
  }

  detail::ChangeSafeList<Slot> slots_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
