#pragma once
// The saved values of one owner under one key prefix: children are asked for by short keys, made
// on the first request with the key saveKey + a type mark + the child key ("_i_" whole numbers,
// "_f_" floats, "_b_" flags, "_s_" texts, "_j_" records) and handed back again on later requests
// (the default of the first request stays the child's default). Children live in the root's
// document when it has one, else at its location.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "framework/containers/ordered_map.h"
#include "framework/random/save_location.h"
#include "persistence/document/save_data.h"
#include "persistence/values/savable_bool.h"
#include "persistence/values/savable_float.h"
#include "persistence/values/savable_int.h"
#include "persistence/values/savable_json_object.h"
#include "persistence/values/savable_string.h"

namespace wx {

class SavablesRoot {
 public:
  static constexpr std::string_view kIntMark = "_i_";
  static constexpr std::string_view kFloatMark = "_f_";
  static constexpr std::string_view kBoolMark = "_b_";
  static constexpr std::string_view kStringMark = "_s_";
  static constexpr std::string_view kJsonObjectMark = "_j_";

  // For SaveData, the save file's current document at each access.
  explicit SavablesRoot(std::string saveKey_ = "root", wx::SaveLocation saveLocation_ = wx::SaveLocation::SaveData)
      : saveKey(std::move(saveKey_)), saveLocation(saveLocation_) {}
  // Children live in the document; a none document means the save file's current one.
  SavablesRoot(std::string saveKey_, std::shared_ptr<wx::SaveData> saveData_)
      : saveKey(std::move(saveKey_)), saveData(std::move(saveData_)) {}

  std::string saveKey = "root";
  wx::SaveLocation saveLocation = wx::SaveLocation::SaveData;

  // The given document; none when the root was made with a location.
  const std::shared_ptr<wx::SaveData>& Data() const { return saveData; }
  // Another document forgets every child made so far, so that later requests make them in it.
  void SetData(std::shared_ptr<wx::SaveData> data);

  std::shared_ptr<SavableInt> GetChildInt(std::string_view childKey, int defaultValue) {
    return GetChild(childInts, kIntMark, childKey, defaultValue);
  }
  std::shared_ptr<SavableFloat> GetChildFloat(std::string_view childKey, float defaultValue) {
    return GetChild(childFloats, kFloatMark, childKey, defaultValue);
  }
  std::shared_ptr<SavableBool> GetChildBool(std::string_view childKey, bool defaultValue) {
    return GetChild(childBools, kBoolMark, childKey, defaultValue);
  }
  std::shared_ptr<SavableString> GetChildString(std::string_view childKey, std::optional<std::string> defaultValue) {
    return GetChild(childStrings, kStringMark, childKey, std::move(defaultValue));
  }
  // A child of another record type under the key is replaced by one of type T.
  template <class T>
  std::shared_ptr<SavableJsonObject<T>> GetChildJsonObject(std::string_view childKey);

 private:
  // A record child of any type.
  struct JsonChild {
    std::shared_ptr<void> savable;
    const std::type_info* type = nullptr;
  };

  std::string ChildSaveKey(std::string_view mark, std::string_view childKey) const {
    return saveKey + std::string(mark) + std::string(childKey);
  }
  template <class S, class... Default>
  std::shared_ptr<S> MakeChild(std::string key, Default&&... defaultValue) const {
    if (saveData) return std::make_shared<S>(std::move(key), std::forward<Default>(defaultValue)..., saveData);
    return std::make_shared<S>(std::move(key), std::forward<Default>(defaultValue)..., saveLocation);
  }
  template <class S, class V>
  std::shared_ptr<S> GetChild(OrderedMap<std::string, std::shared_ptr<S>>& table, std::string_view mark,
                              std::string_view childKey, V defaultValue) {
    const std::string name(childKey);
    if (const std::shared_ptr<S>* child = table.Find(name)) return *child;
    auto child = MakeChild<S>(ChildSaveKey(mark, childKey), std::move(defaultValue));
    table.Set(name, child);
    return child;
  }

  std::shared_ptr<wx::SaveData> saveData;
  OrderedMap<std::string, std::shared_ptr<SavableInt>> childInts;
  OrderedMap<std::string, std::shared_ptr<SavableFloat>> childFloats;
  OrderedMap<std::string, std::shared_ptr<SavableBool>> childBools;
  OrderedMap<std::string, std::shared_ptr<SavableString>> childStrings;
  OrderedMap<std::string, JsonChild> childJsonObjects;
};

template <class T>
std::shared_ptr<SavableJsonObject<T>> SavablesRoot::GetChildJsonObject(std::string_view childKey) {
  const std::string name(childKey);
  if (const JsonChild* child = childJsonObjects.Find(name); child && *child->type == typeid(T))
    return std::static_pointer_cast<SavableJsonObject<T>>(child->savable);
  auto child = MakeChild<SavableJsonObject<T>>(ChildSaveKey(kJsonObjectMark, childKey));
  childJsonObjects.Set(name, JsonChild{child, &typeid(T)});
  return child;
}

}  // namespace wx
