#pragma once
// References to objects (or lists of them) stored as strings, through a pair of conversions that a
// subclass supplies.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace wx {

template <class T>
class ObjectRefByString {
  static_assert(std::is_base_of_v<engine::Object, T>, "references are to engine objects");

 public:
  using ObjectType = T;
  virtual ~ObjectRefByString() = default;
  virtual std::string ObjectRefToString(const engine::Ref<T>& obj) const = 0;
  virtual engine::Ref<T> StringToObjectRef(const std::string& key) const = 0;

  // The hooks under the names the engine's JSON writer and reader call.
  void OnBeforeSerialize() { OnBeforeWrite(); }
  void OnAfterDeserialize() { OnAfterRead(); }
  virtual void OnBeforeWrite() = 0;
  virtual void OnAfterRead() = 0;

 protected:
  ObjectRefByString() = default;
  ObjectRefByString(const ObjectRefByString&) = default;
  ObjectRefByString& operator=(const ObjectRefByString&) = default;
};

// One reference, written as `key`.
template <class T>
class SerializableObjectRefByString : public ObjectRefByString<T> {
 public:
  std::string key;

  const engine::Ref<T>& Object() const { return object_; }
  void SetObject(engine::Ref<T> object) { object_ = std::move(object); }

  // The conversion runs for none too.
  void OnBeforeWrite() override { key = this->ObjectRefToString(object_); }
  void OnAfterRead() override { object_ = this->StringToObjectRef(key); }

 private:
  engine::Ref<T> object_;
};

// A list of references, written as `keys`; a key that gives none keeps its place as none.
template <class T>
class SerializableObjectListByStrings : public ObjectRefByString<T> {
 public:
  std::vector<std::string> keys;

  const std::vector<engine::Ref<T>>& Objects() const { return objects_; }
  std::vector<engine::Ref<T>>& Objects() { return objects_; }

  void OnBeforeWrite() override {
    keys.clear();
    for (const auto& object : objects_) keys.push_back(this->ObjectRefToString(object));
  }
  void OnAfterRead() override {
    objects_.clear();
    for (const auto& k : keys) objects_.push_back(this->StringToObjectRef(k));
  }

 private:
  std::vector<engine::Ref<T>> objects_;
};

template <class D>
concept SerializableObjectRefType =
    requires { typename D::ObjectType; } && std::derived_from<D, SerializableObjectRefByString<typename D::ObjectType>>;
template <class D>
concept SerializableObjectListType = requires { typename D::ObjectType; } &&
                                     std::derived_from<D, SerializableObjectListByStrings<typename D::ObjectType>>;

// The saved layouts: {"key":"..."} and {"keys":[...]}.
template <class Self, class Visitor>
  requires SerializableObjectRefType<std::remove_const_t<Self>>
void EngineJsonFields(Self& self, Visitor&& visit) {
  visit("key", self.key);
}
template <class Self, class Visitor>
  requires SerializableObjectListType<std::remove_const_t<Self>>
void EngineJsonFields(Self& self, Visitor&& visit) {
  visit("keys", self.keys);
}

}  // namespace wx
