#pragma once
// The base of scene objects, components and assets, and Ref<T>, the weak handle through which
// one object holds another.
#include <any>
#include <cstddef>
#include <utility>
#include <vector>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; outlives the object so that a Ref can tell that
// its object is gone and still keep its identity.
struct ObjectRecord {
  int instanceId = 0;
  bool alive = true;
  Object* object = nullptr;
};
// Next instance id of the current world (defined with the world).
int NextInstanceId();
// Readable type name without namespaces or template arguments' namespaces: "GameObject".
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Non-zero and unique within the world that created the object.
  int GetInstanceID() const { return record_->instanceId; }
  // False once the object has been destroyed (at the end of the frame of a Destroy call).
  bool IsAlive() const { return record_->alive; }
  // True between a Destroy call and the end of that frame.
  bool IsDestroyPending() const { return destroyPending_; }

  // The type as shown in logs: the most derived class's name without namespace.
  virtual std::string TypeName() const { return detail::ShortTypeName(typeid(*this)); }
  // "Name (TypeName)".
  std::string ToString() const { return name_ + " (" + TypeName() + ")"; }

  const std::shared_ptr<detail::ObjectRecord>& record() const { return record_; }

  // Named messages: what SendMessage and the method bindings of scene events call. A handler
  // takes one untyped argument (empty when the caller passes none).
  using MessageHandler = std::function<void(const std::any&)>;
  void RegisterMessage(std::string name, MessageHandler handler);
  // Registers a method that takes no argument or one argument of type A; the message's argument is
  // passed when it holds an A (an empty argument passes A{}), else the call is refused.
  template <class C>
  void RegisterMessage(std::string name, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    RegisterMessage(std::move(name), [self, method](const std::any&) { (self->*method)(); });
  }
  template <class C, class A>
  void RegisterMessage(std::string name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    C* self = static_cast<C*>(this);
    RegisterMessage(std::move(name), [self, method](const std::any& arg) {
      if (!arg.has_value()) {
        (self->*method)(Arg{});
      } else if (const Arg* value = std::any_cast<Arg>(&arg)) {
        (self->*method)(*value);
      }
    });
  }
  bool HasMessage(std::string_view name) const;
  // Calls the handlers registered under the name, in registration order; false when there is none.
  bool ReceiveMessage(std::string_view name, const std::any& arg = {});

 protected:
  // Called once, when the object is really destroyed, before handles read none. Components and
  // scene objects run their lifecycle here.
  virtual void OnObjectDestroyed() {}

 private:
  friend class World;
  friend void MarkDestroyed(Object&);
  std::string name_;
  std::shared_ptr<detail::ObjectRecord> record_;
  std::unique_ptr<std::vector<std::pair<std::string, MessageHandler>>> messages_;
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
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other)  // NOLINT
      : ptr_(other.ptr_), record_(other.record_) {}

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
  T* ptr_ = nullptr;
  std::shared_ptr<detail::ObjectRecord> record_;
};

// True when the object is present and alive: the test for "none" on raw pointers.
inline bool IsAlive(const Object* object) { return object && object->IsAlive(); }

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<const void*>()(r.record().get());
  }
};
