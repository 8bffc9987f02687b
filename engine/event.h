#pragma once
// Event<Args...>: a list of handlers raised together. A raise calls the handlers registered when
// it began (a snapshot, as a multicast delegate does), so handlers may change the list, or destroy
// anything, the event's owner and other handlers' objects included, while it is being raised.
#include <algorithm>
#include <array>
#include <cstddef>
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

// What a connection reaches its event through. The event keeps it pointed at itself while it
// lives (and when it is moved) and clears it when it goes, so that a connection outliving its
// event removes nothing.
struct EventAnchor {
  void* event = nullptr;
  bool (*remove)(void* event, HandlerId id) = nullptr;
};

}  // namespace detail

// Owns one registration of an event: destroying or resetting it removes exactly that
// registration, and nothing once the event is gone (a component's connection to an event of an
// object destroyed before it). Movable, not copyable; the empty connection holds none.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : anchor_(std::move(other.anchor_)), id_(std::exchange(other.id_, {})) {}
  // Removes the registration held so far, then takes the other's.
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      anchor_ = std::move(other.anchor_);
      id_ = std::exchange(other.id_, {});
    }
    return *this;
  }
  ~Connection() { Reset(); }

  // Removes the registration (a raise under way still calls it, as with any removal).
  void Reset() {
    const std::shared_ptr<detail::EventAnchor> anchor = std::move(anchor_);
    const HandlerId id = std::exchange(id_, {});
    if (anchor && anchor->event && id) anchor->remove(anchor->event, id);
  }
  // Whether it holds a registration of an event that still exists.
  bool Connected() const { return id_ && anchor_ && anchor_->event; }
  HandlerId id() const { return id_; }

 private:
  template <class... Args>
  friend class Event;
  Connection(std::shared_ptr<detail::EventAnchor> anchor, HandlerId id) : anchor_(std::move(anchor)), id_(id) {}

  std::shared_ptr<detail::EventAnchor> anchor_;
  HandlerId id_;
};

namespace detail {

// A list that is walked over a snapshot: a walk takes the list as it stands when the walk begins
// and shares it (nothing is copied), and a change made while a walk still holds the list copies it
// first. So a walk sees exactly the items present when it began, whatever is added or removed
// meanwhile, and survives the list itself being destroyed (its owner destroyed by a handler).
template <class T>
class SnapshotList {
 public:
  using Items = std::vector<T>;
  // The items as they stood when taken; null when there were none.
  using Snapshot = std::shared_ptr<const Items>;

  SnapshotList() = default;
  // A copy owns its items from the start: each item is copied (so the handles inside a copied
  // scene event are copies that Instantiate can point into the copied hierarchy).
  SnapshotList(const SnapshotList& other) : items_(CopyOf(other.items_)) {}
  SnapshotList& operator=(const SnapshotList& other) {
    if (this != &other) items_ = CopyOf(other.items_);
    return *this;
  }
  SnapshotList(SnapshotList&&) noexcept = default;
  SnapshotList& operator=(SnapshotList&&) noexcept = default;

  Snapshot Take() const { return items_; }

  void Add(T value) { Mutable().push_back(std::move(value)); }

  template <class Pred>
  int CountIf(Pred pred) const {
    return items_ ? static_cast<int>(std::count_if(items_->begin(), items_->end(), pred)) : 0;
  }
  int Size() const { return items_ ? static_cast<int>(items_->size()) : 0; }

  // The item at the index, or nullptr when out of range.
  const T* At(int index) const { return InRange(index) ? &(*items_)[static_cast<std::size_t>(index)] : nullptr; }
  // For changing the item in place (a walk that holds the list keeps the unchanged item).
  T* At(int index) { return InRange(index) ? &Mutable()[static_cast<std::size_t>(index)] : nullptr; }

  bool RemoveAt(int index) {
    if (!InRange(index)) return false;
    Items& items = Mutable();
    items.erase(items.begin() + index);
    return true;
  }

  // Removes the last item matching the predicate; false when none matches.
  template <class Pred>
  bool RemoveLast(Pred pred) {
    if (!items_) return false;
    for (std::size_t i = items_->size(); i-- > 0;) {
      if (!pred((*items_)[i])) continue;
      Items& items = Mutable();
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }

  // Removes every item matching the predicate; copies nothing when none matches.
  template <class Pred>
  void RemoveIf(Pred pred) {
    if (!items_ || std::none_of(items_->begin(), items_->end(), pred)) return;
    std::erase_if(Mutable(), pred);
  }

  void Clear() { items_.reset(); }

 private:
  bool InRange(int index) const { return index >= 0 && index < Size(); }
  static std::shared_ptr<Items> CopyOf(const std::shared_ptr<Items>& items) {
    return items ? std::make_shared<Items>(*items) : nullptr;
  }
  // The list to change: a copy of its own while a walk (or another list) still shares it.
  Items& Mutable() {
    if (!items_)
      items_ = std::make_shared<Items>();
    else if (items_.use_count() > 1)
      items_ = std::make_shared<Items>(*items_);
    return *items_;
  }

  std::shared_ptr<Items> items_;
};

template <class... T>
struct TypeList {};

// A handler parameter accepts an event argument when it is the same type, by value or by
// reference that the raised (const) argument binds to. No conversions: a float event must not
// silently call an int method.
template <class Arg, class Param>
inline constexpr bool kPassesAs =
    std::is_same_v<std::remove_cvref_t<Param>, std::remove_cvref_t<Arg>> && std::is_convertible_v<const Arg&, Param>;

template <class Args, class Params>
struct ParamsMatch : std::false_type {};
template <class... Args, class... Params>
  requires(sizeof...(Args) == sizeof...(Params))
struct ParamsMatch<TypeList<Args...>, TypeList<Params...>> : std::bool_constant<(kPassesAs<Args, Params> && ...)> {};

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
  // The handlers move with their connections; those of the assigned-to event go.
  Event(Event&& other) noexcept
      : slots_(std::move(other.slots_)),
        lastId_(other.lastId_),
        seenAliveAt_(other.seenAliveAt_),
        anchor_(std::move(other.anchor_)) {
    if (anchor_) anchor_->event = this;
  }
  Event& operator=(Event&& other) noexcept {
    if (this == &other) return *this;
    if (anchor_) anchor_->event = nullptr;
    slots_ = std::move(other.slots_);
    lastId_ = other.lastId_;
    seenAliveAt_ = other.seenAliveAt_;
    anchor_ = std::move(other.anchor_);
    if (anchor_) anchor_->event = this;
    return *this;
  }
  ~Event() {
    if (anchor_) anchor_->event = nullptr;
  }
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
    return RemoveLastEqual(MethodSlot(target, method));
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
    return RemoveLastEqual(FunctionSlot(fn));
  }

  // A callable, removed through its id. With an owner, it goes once the owner is destroyed.
  HandlerId Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
    if (!fn) return {};
    NewSlot slot;
    auto stored = std::make_shared<const std::function<void(Args...)>>(std::move(fn));
    slot.call.call = &CallStored;
    slot.call.target = const_cast<std::function<void(Args...)>*>(stored.get());
    slot.rest.fn = std::move(stored);
    if (owner) slot.rest.life = owner->record();
    return Push(std::move(slot));
  }
  bool Remove(HandlerId id) {
    if (!id) return false;
    return RemoveLast(
        [&](const Slots& slots, std::size_t i) { return slots.rest[i].id == id.value && Live(slots.rest[i]); });
  }

  // Any registration that Add makes, owned by the connection returned: it is removed when the
  // connection is destroyed or reset.
  template <class... A>
  Connection Connect(A&&... handler) {
    const HandlerId id = Add(std::forward<A>(handler)...);
    if (!id) return {};
    if (!anchor_) anchor_ = std::make_shared<detail::EventAnchor>(detail::EventAnchor{this, &RemoveFrom});
    return Connection(anchor_, id);
  }

  void Clear() { slots_.reset(); }
  // Registrations whose target or owner is still alive.
  int Count() const {
    return slots_ ? static_cast<int>(std::count_if(slots_->rest.begin(), slots_->rest.end(), &Live)) : 0;
  }
  bool Empty() const { return Count() == 0; }

  // Calls the handlers registered when the raise begins, in the order they were added: one added
  // meanwhile first runs on the next raise, one removed meanwhile still runs in this one. A handler
  // whose object is destroyed (before or during the raise) is skipped, and dropped at the next
  // registration.
  void Invoke(const Args&... args) {
    // Handlers whose objects died since they were last seen go first, so that those in the
    // snapshot were all alive when it was taken: while no object dies meanwhile (the count of
    // deaths stands), none needs its life read.
    const std::uint64_t deaths = detail::ObjectDeaths();
    if (deaths != seenAliveAt_) {
      RemoveDead();
      seenAliveAt_ = deaths;
    }
    // The raise holds the handlers as they stand (a change meanwhile copies them first), and
    // nothing of the event is read past the first call: a handler may destroy it.
    const std::shared_ptr<const Slots> slots = slots_;
    if (!slots) return;
    const std::size_t count = slots->calls.size();
    const Callee* calls = slots->calls.data();
    for (std::size_t i = 0; i < count; ++i)
      if (detail::ObjectDeaths() == deaths || Live(slots->rest[i])) calls[i].call(calls[i], args...);
  }
  void operator()(const Args&... args) { Invoke(args...); }

 private:
  struct Callee;
  using Call = void (*)(const Callee&, const Args&...);
  // What a raise reads, in 32 bytes that never straddle two cache lines, kept apart from the rest
  // so that a raise walks one dense array: the call, the target (or the stored callable) and the
  // method or function pointer.
  struct alignas(32) Callee {
    Call call = nullptr;
    void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  };
  // The rest of a registration, read only to remove it or after an object died.
  struct Registration {
    const void* type = nullptr;  // the pointer's type; null for stored callables, which never match
    std::shared_ptr<detail::ObjectRecord> life;  // null when nothing it depends on can be destroyed
    std::uint64_t id = 0;
    std::shared_ptr<const std::function<void(Args...)>> fn;
  };
  struct NewSlot {
    Callee call;
    Registration rest;
  };
  // Both arrays hold one entry per registration, at the same index.
  struct Slots {
    std::vector<Callee> calls;
    std::vector<Registration> rest;
  };

  static bool Live(const Registration& r) { return !r.life || r.life->alive; }

  template <class Pointer>
  static NewSlot PointerSlot(void* target, Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(Callee::bytes), "pointer too large for an event handler");
    NewSlot slot;
    slot.call.target = target;
    slot.rest.type = &detail::kPointerTypeTag<Pointer>;
    std::memcpy(slot.call.bytes.data(), &pointer, sizeof(Pointer));
    return slot;
  }
  template <class Pointer>
  static Pointer PointerOf(const Callee& callee) {
    Pointer pointer = nullptr;
    std::memcpy(&pointer, callee.bytes.data(), sizeof(Pointer));
    return pointer;
  }

  template <class T, class C, class... P>
  static NewSlot MethodSlot(T* target, void (C::*method)(P...)) {
    using Method = void (C::*)(P...);
    NewSlot slot = PointerSlot(static_cast<void*>(static_cast<C*>(target)), method);
    slot.call.call = [](const Callee& c, const Args&... args) {
      (static_cast<C*>(c.target)->*PointerOf<Method>(c))(args...);
    };
    if constexpr (std::is_base_of_v<Object, T>) slot.rest.life = static_cast<const Object*>(target)->record();
    return slot;
  }

  template <class... P>
  static NewSlot FunctionSlot(void (*fn)(P...)) {
    using Function = void (*)(P...);
    NewSlot slot = PointerSlot(nullptr, fn);
    slot.call.call = [](const Callee& c, const Args&... args) { PointerOf<Function>(c)(args...); };
    return slot;
  }

  static bool RemoveFrom(void* event, HandlerId id) { return static_cast<Event*>(event)->Remove(id); }

  static void CallStored(const Callee& c, const Args&... args) {
    (*static_cast<const std::function<void(Args...)>*>(c.target))(args...);
  }

  // The handlers to change: a copy of their own while a raise (or a snapshot) still holds them.
  Slots& Mutable() {
    if (!slots_)
      slots_ = std::make_shared<Slots>();
    else if (slots_.use_count() > 1)
      slots_ = std::make_shared<Slots>(*slots_);
    return *slots_;
  }
  static void EraseAt(Slots& slots, std::size_t i) {
    slots.calls.erase(slots.calls.begin() + static_cast<std::ptrdiff_t>(i));
    slots.rest.erase(slots.rest.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Drops the registrations whose object died; copies nothing when none did.
  void RemoveDead() {
    if (!slots_ || std::all_of(slots_->rest.begin(), slots_->rest.end(), &Live)) return;
    Slots& slots = Mutable();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots.rest.size(); ++i) {
      if (!Live(slots.rest[i])) continue;
      if (kept != i) {
        slots.calls[kept] = slots.calls[i];
        slots.rest[kept] = std::move(slots.rest[i]);
      }
      ++kept;
    }
    slots.calls.resize(kept);
    slots.rest.resize(kept);
  }

  // Removes the last registration matching the predicate; false when none matches.
  template <class Pred>
  bool RemoveLast(Pred pred) {
    if (!slots_) return false;
    for (std::size_t i = slots_->rest.size(); i-- > 0;) {
      if (!pred(*slots_, i)) continue;
      EraseAt(Mutable(), i);
      return true;
    }
    return false;
  }

  HandlerId Push(NewSlot slot) {
    slot.rest.id = ++lastId_;
    const std::uint64_t deaths = detail::ObjectDeaths();
    RemoveDead();
    // The new handler's object may be dead already: the next raise looks again.
    seenAliveAt_ = Live(slot.rest) ? deaths : deaths - 1;
    Slots& slots = Mutable();
    slots.calls.push_back(slot.call);
    slots.rest.push_back(std::move(slot.rest));
    return HandlerId{lastId_};
  }

  bool RemoveLastEqual(const NewSlot& key) {
    return RemoveLast([&](const Slots& slots, std::size_t i) {
      const Callee& c = slots.calls[i];
      const Registration& r = slots.rest[i];
      return r.type && r.type == key.rest.type && c.target == key.call.target && c.bytes == key.call.bytes && Live(r);
    });
  }

  std::shared_ptr<Slots> slots_;
  std::uint64_t lastId_ = 0;
  // The count of deaths when every handler's object was last seen alive.
  std::uint64_t seenAliveAt_ = ~std::uint64_t{0};
  // Made by the first connection; the connections reach the event through it.
  std::shared_ptr<detail::EventAnchor> anchor_;

 public:
  // The handlers as they stand, for raising later together with other lists (a scene event's
  // bindings): each walk keeps its own snapshot, whatever the other's handlers do.
  class Snapshot {
    friend class Event;
    std::shared_ptr<const Slots> slots_;
  };
  Snapshot TakeSnapshot() {
    RemoveDead();
    Snapshot snapshot;
    snapshot.slots_ = slots_;
    return snapshot;
  }
  static void InvokeSnapshot(const Snapshot& snapshot, const Args&... args) {
    if (!snapshot.slots_) return;
    const Slots& slots = *snapshot.slots_;
    for (std::size_t i = 0; i < slots.calls.size(); ++i)
      if (Live(slots.rest[i])) slots.calls[i].call(slots.calls[i], args...);
  }
};

}  // namespace engine
