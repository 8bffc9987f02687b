#pragma once
// The base of scene objects, components and assets, and Ref<T>, the weak handle through which
// one object holds another.
#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Object;
class World;

// Makes a world current on this thread for the scope's lifetime (defined with the world).
class WorldScope {
 public:
  explicit WorldScope(World& world);
  ~WorldScope();
  WorldScope(const WorldScope&) = delete;
  WorldScope& operator=(const WorldScope&) = delete;

 private:
  World* previous_;
};

namespace detail {
// Shared between an object and every Ref to it; outlives the object so that a Ref can tell that
// its object is gone and still keep its identity.
struct ObjectRecord {
  int instanceId = 0;
  bool alive = true;
  Object* object = nullptr;
  // The world that created the object, which it belongs to (read only while it is alive).
  World* world = nullptr;
  // Marks the object dead, once, and counts it among ObjectDeaths.
  void MarkDead();
};
// How many objects have died so far, in every world: whoever saw a set of objects alive at one
// count knows that they still are while the count stands.
inline std::atomic<std::uint64_t> objectDeaths{0};
inline std::uint64_t ObjectDeaths() { return objectDeaths.load(std::memory_order_relaxed); }
inline void ObjectRecord::MarkDead() {
  if (!alive) return;
  alive = false;
  objectDeaths.fetch_add(1, std::memory_order_relaxed);
}
// While Instantiate copies a hierarchy, every Ref that is copied registers here, so that a Ref
// to an object of the original hierarchy can be pointed at that object's copy afterwards.
class CloneScope {
 public:
  CloneScope();
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;
  static CloneScope* Active();
  // The copy of `original` (both fully constructed).
  void Map(const Object& original, Object& copy);
  void Track(void** pointerSlot, std::shared_ptr<ObjectRecord>* recordSlot);
  // Points every tracked Ref whose object was copied at the copy.
  void Apply();

 private:
  struct Fixup {
    void** pointerSlot;
    std::shared_ptr<ObjectRecord>* recordSlot;
  };
  CloneScope* previous_;
  std::vector<Fixup> fixups_;
  std::vector<std::pair<const ObjectRecord*, Object*>> map_;
};
// Readable type name without namespaces or template arguments' namespaces: "GameObject".
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // Non-zero and unique within the world that created the object.
  int GetInstanceID() const { return record_->instanceId; }
  // The world the object belongs to: the one that was current when it was made. Destroying or
  // copying the object acts on that world, whichever world is current.
  World& OwnerWorld() const { return *record_->world; }
  // False once the object has been destroyed (at the end of the frame of a Destroy call).
  bool IsAlive() const { return record_->alive; }
  // True between a Destroy call and the end of that frame.
  bool IsDestroyPending() const { return destroyPending_; }

  // The type as shown in logs: the most derived class's name without namespace.
  virtual std::string TypeName() const { return detail::ShortTypeName(typeid(*this)); }
  // "Name (TypeName)".
  std::string ToString() const { return name() + " (" + TypeName() + ")"; }

  const std::shared_ptr<detail::ObjectRecord>& record() const { return record_; }

  // Named messages: what SendMessage and the method bindings of scene events call. A handler
  // takes the receiving object and one untyped argument (empty when the caller passes none).
  // Handlers registered through member functions travel with copies of the object (Instantiate).
  using MessageHandler = std::function<void(Object& self, const std::any& arg)>;
  void RegisterMessage(std::string name, MessageHandler handler);
  // A handler bound to this one instance; it is not carried over to copies.
  void RegisterMessage(std::string name, std::function<void(const std::any&)> handler);
  // Registers a method that takes no argument or one argument of type A; the message's argument is
  // passed when it holds an A (an empty argument passes A{}), else the call is refused.
  template <class C>
  void RegisterMessage(std::string name, void (C::*method)()) {
    RegisterMessage(std::move(name),
                    MessageHandler([method](Object& self, const std::any&) { (static_cast<C&>(self).*method)(); }));
  }
  template <class C, class A>
  void RegisterMessage(std::string name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    RegisterMessage(std::move(name), MessageHandler([method](Object& self, const std::any& arg) {
                      if (!arg.has_value()) {
                        (static_cast<C&>(self).*method)(Arg{});
                      } else if (const Arg* value = std::any_cast<Arg>(&arg)) {
                        (static_cast<C&>(self).*method)(*value);
                      }
                    }));
  }
  bool HasMessage(std::string_view name) const;
  // Calls the handlers registered under the name, in registration order; false when there is none.
  bool ReceiveMessage(std::string_view name, const std::any& arg = {});

 protected:
  // A copy is a new object (new instance id, alive) with the same name and the message handlers
  // that are not bound to the original instance. Used by Instantiate.
  Object(const Object& other);
  // Called once, when the object is really destroyed, before handles read none. Components and
  // scene objects run their lifecycle here.
  virtual void OnObjectDestroyed() {}

 private:
  friend class World;
  friend void MarkDestroyed(Object&);
  std::string name_;
  std::shared_ptr<detail::ObjectRecord> record_;
  struct MessageEntry {
    std::string name;
    MessageHandler handler;
    bool perInstance;
  };
  std::unique_ptr<std::vector<MessageEntry>> messages_;
  bool destroyPending_ = false;
};

// A weak handle to an Object: reads as none once the object is destroyed, and keeps its identity
// (two Refs to one destroyed object still compare equal).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit on purpose
  Ref(T* object)          // NOLINT
      : ptr_(object), record_(object ? static_cast<const Object*>(object)->record() : nullptr) {}
  Ref(const Ref& other) : ptr_(other.ptr_), record_(other.record_) { TrackCopy(); }
  Ref(Ref&& other) noexcept = default;
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(Ref&& other) noexcept = default;
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other)  // NOLINT
      : ptr_(other.ptr_), record_(other.record_) {
    TrackCopy();
  }

  T* get() const { return record_ && record_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // The instance id the handle was made from (kept after destruction); 0 for an empty handle.
  int id() const { return record_ ? record_->instanceId : 0; }
  // Whether the handle was ever given an object (destroyed or not).
  bool IsAssigned() const { return record_ != nullptr; }
  // The object even when destroyed is not reachable; this is the object's last known name for
  // logs: "null" when none.
  std::string ToString() const { return get() ? get()->ToString() : std::string("null"); }

  template <class U>
  Ref<U> As() const {
    if (!record_) return {};
    Ref<U> out;
    out.ptr_ = dynamic_cast<U*>(get());
    out.record_ = out.ptr_ ? record_ : nullptr;
    return out;
  }

  void reset() {
    ptr_ = nullptr;
    record_.reset();
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return record_ == other.record_ || (!record_ && !other.get()) || (!other.record_ && !get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return other ? record_ == other->record() : get() == nullptr; }

  const std::shared_ptr<detail::ObjectRecord>& record() const { return record_; }

 private:
  template <class U>
  friend class Ref;
  void TrackCopy() {
    if (record_ && ptr_)
      if (auto* scope = detail::CloneScope::Active()) scope->Track(reinterpret_cast<void**>(&ptr_), &record_);
  }
  T* ptr_ = nullptr;
  std::shared_ptr<detail::ObjectRecord> record_;
};

// True when the object is present and alive: the test for "none" on raw pointers.
inline bool IsAlive(const Object* object) { return object && object->IsAlive(); }

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.record().get()); }
};
