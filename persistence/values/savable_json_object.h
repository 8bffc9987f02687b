#pragma once
// A saved record (a type with ENGINE_JSON_FIELDS and a constructor without arguments), held as a
// live object: in a document's JSON objects, or in the preferences JSON object store for the
// Preferences location. The default is always none. Changes made to the stored object's fields
// are written with it later (when the document is written, or at the preferences write-back)
// without a new write and without ValueChanged.
//
// Two values are the same when both are none, or when they are the same object; a record with
// its own == compares by that instead.
#include <concepts>
#include <memory>
#include <string>
#include <utility>

#include "persistence/values/preferences_json_object_saver.h"
#include "persistence/values/savable.h"

namespace wx {

template <class T>
  requires std::default_initializable<T> && save_data_detail::JsonObjectType<T>
class SavableJsonObject : public Savable<std::shared_ptr<T>> {
  using Base = Savable<std::shared_ptr<T>>;

 public:
  SavableJsonObject(std::string saveKey_, wx::SaveLocation saveLocation_)
      : Base(std::move(saveKey_), nullptr, saveLocation_) {}
  SavableJsonObject(std::string saveKey_, std::shared_ptr<wx::SaveData> saveData_)
      : Base(std::move(saveKey_), nullptr, std::move(saveData_)) {}

  using Base::Delete;

  // The stored object; when there is none, a new one, stored first (which raises ValueChanged
  // with none as the old value).
  std::shared_ptr<T> ValueNotNull() {
    std::shared_ptr<T> value = this->Value();
    if (!value) {
      value = std::make_shared<T>();
      this->SetValue(value);
    }
    return value;
  }

 protected:
  bool HasBeenSavedWithKey(const std::string& key) const override {
    if (auto data = this->Data()) return data->HasJsonObject(key);
    return PreferencesJsonObjectSaver::HasJsonObject(key);
  }
  std::shared_ptr<T> Load(const std::string& key) const override {
    if (auto data = this->Data()) return data->template GetJsonObject<T>(key);
    return PreferencesJsonObjectSaver::GetJsonObject<T>(key);
  }
  void Save(const std::string& key, const std::shared_ptr<T>& value) override {
    if (auto data = this->Data())
      data->SetJsonObject(key, value);
    else
      PreferencesJsonObjectSaver::SetJsonObject(key, value);
  }
  void Delete(const std::string& key) override {
    if (auto data = this->Data())
      data->DeleteJsonObject(key);
    else
      PreferencesJsonObjectSaver::DeleteJsonObject(key);
  }
  bool IsSameValue(const std::shared_ptr<T>& valueA, const std::shared_ptr<T>& valueB) const override {
    if (!valueA || !valueB) return !valueA && !valueB;
    if constexpr (std::equality_comparable<T>)
      return *valueA == *valueB;
    else
      return valueA == valueB;
  }
};

}  // namespace wx
