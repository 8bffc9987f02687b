#pragma once
// A dictionary the serializer can store: two parallel lists, `keys` and `values`, that are written
// and read, and the run-time Dictionary() that code uses. The lists are refilled from the
// dictionary just before every write and the dictionary is rebuilt from the lists just after
// every read, so while the game runs the dictionary is the truth. Named tables derive from it with
// fixed types (class IntDictionary : public SerializableDictionary<std::string, int> {};) and add
// no fields of their own.
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/format.h"
#include "engine/json.h"
#include "engine/object.h"
#include "framework/containers/ordered_map.h"

namespace wx {

namespace container_detail {

// A key that stands for no object (only object handles can be none; a destroyed one is none).
template <class K>
bool IsNoneKey(const K& key) {
  if constexpr (IsRef<K>::value)
    return !key;
  else
    return false;
}

// What "{0}" shows for the value; a record without a text of its own shows its type name, and an
// optional value without one shows "null".
template <class T>
std::string Text(const T& value) {
  if constexpr (engine::json_detail::IsOptional<T>::value)
    return value ? Text(*value) : std::string("null");
  else if constexpr (engine::FormatArgSource<T>)
    return engine::ToText(value);
  else
    return engine::detail::ShortTypeName(typeid(T));
}

}  // namespace container_detail

template <class K, class V>
class SerializableDictionary {
 public:
  using KeyType = K;
  using ValueType = V;
  using Map = OrderedMap<K, V>;

  SerializableDictionary() = default;
  SerializableDictionary(const SerializableDictionary&) = default;
  SerializableDictionary& operator=(const SerializableDictionary&) = default;
  virtual ~SerializableDictionary() = default;

  // Written first and second; pair i is keys[i] and values[i].
  std::vector<K> keys;
  std::vector<V> values;

  const Map& Dictionary() const { return dictionary_; }
  Map& Dictionary() { return dictionary_; }

  // Looks at the stored lists, so it tells the state of the last write or read.
  bool IsEmpty() const { return keys.empty(); }

  // Works on the lists, then rebuilds the dictionary from them: entries added to Dictionary()
  // since the last write and not in the lists are lost.
  void SetKeyValue(const K& key, const V& value) {
    ValidateKeyValuePairs();
    const std::size_t index = IndexOf(keys, key);
    if (index == keys.size()) {
      keys.push_back(key);
      values.push_back(value);
    } else {
      values[index] = value;
    }
    UpdateDictionary();
  }

  // The key of the first pair (in list order) holding the value.
  bool TryGetKey(const V& value, K& key) const {
    const std::size_t index = IndexOf(values, value);
    if (index < values.size() && index < keys.size()) {
      key = keys[index];
      return true;
    }
    key = K{};
    return false;
  }

  // "TypeName {\n\tkey: value\n...\n}", one line per stored key (a missing value shows the default).
  virtual std::string ToString() const {
    std::string text = engine::detail::ShortTypeName(typeid(*this)) + " {\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) text += "\n";
      text += '\t';
      text += container_detail::Text(keys[i]);
      text += ": ";
      text += container_detail::Text(i < values.size() ? values[i] : V{});
    }
    return text + "\n}";
  }

  // Before a write: the lists become the dictionary's content (the game always runs here; there
  // is no authoring mode in which the lists would be the master).
  virtual void OnBeforeWrite() { FillKeyValuesByDictionary(); }
  // After a read: the dictionary is rebuilt from the lists.
  virtual void OnAfterRead() { UpdateDictionary(); }

  // A new dictionary from the lists: pairs up to the shorter list; none keys are skipped and a
  // repeated key takes the later value. Surplus entries stay in the lists until the next write.
  void UpdateDictionary() {
    dictionary_.Clear();
    const std::size_t count = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (container_detail::IsNoneKey(keys[i])) continue;
      dictionary_.Set(keys[i], values[i]);
    }
  }

  // The hooks under the names the engine's JSON writer and reader call.
  void OnBeforeSerialize() { OnBeforeWrite(); }
  void OnAfterDeserialize() { OnAfterRead(); }

 private:
  template <class T>
  static std::size_t IndexOf(const std::vector<T>& list, const T& item) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (container_detail::SameValue{}(list[i], item)) return i;
    return list.size();
  }

  void FillKeyValuesByDictionary() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : dictionary_) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // Values follow the keys' count: surplus values go, missing ones are defaults.
  void ValidateKeyValuePairs() { values.resize(keys.size()); }

  Map dictionary_;
};

// The variant keyed by an enumeration.
template <class K, class V>
class SerializableEnumKeyDictionary : public SerializableDictionary<K, V> {
  static_assert(std::is_enum_v<K>, "the keys are an enumeration");
};

template <class D>
concept SerializableDictionaryType = requires {
  typename D::KeyType;
  typename D::ValueType;
} && std::derived_from<D, SerializableDictionary<typename D::KeyType, typename D::ValueType>>;

// The saved layout, wherever an owner is written as JSON: {"keys":[...],"values":[...]}.
template <class Self, class Visitor>
  requires SerializableDictionaryType<std::remove_const_t<Self>>
void EngineJsonFields(Self& self, Visitor&& visit) {
  visit("keys", self.keys);
  visit("values", self.values);
}

}  // namespace wx
