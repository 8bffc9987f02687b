#pragma once
// A typed saved value: one named entry of saved state with a default and a place where it lives.
// Value reads the stored entry, or the default when nothing is stored; writing the default
// removes the entry, so a default is never stored. Nothing is cached: every read asks the store
// again, so a savable follows a reloaded save file or a newly selected slot at its next read.
// Setting a value changes only the in-memory document or preferences store; the document reaches
// disk when the save file is saved.
//
// Each kind says, through five operations, how its value is tested, read, written, deleted and
// compared in the store.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/event.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "framework/random/save_location.h"
#include "persistence/document/save_data.h"

namespace wx {

namespace savable_detail {
// The save file's current document (the root's or the active slot's), looked up anew.
std::shared_ptr<SaveData> CurrentSaveFileData();
}  // namespace savable_detail

template <class T>
class Savable {
 public:
  using ValueChangedEventHandler = std::function<void(Savable<T>* savable, T oldValue)>;

  // Kept in the document; a none document means the save file's current document.
  Savable(std::string saveKey_, T defaultValue_, std::shared_ptr<wx::SaveData> saveData_)
      : saveKey(std::move(saveKey_)), defaultValue(std::move(defaultValue_)), saveData(std::move(saveData_)) {}
  Savable(std::string saveKey_, T defaultValue_, wx::SaveLocation saveLocation_)
      : saveKey(std::move(saveKey_)), defaultValue(std::move(defaultValue_)), saveLocation(saveLocation_) {}
  virtual ~Savable() = default;
  // A savable stands for its entry; its handlers belong to it.
  Savable(const Savable&) = delete;
  Savable& operator=(const Savable&) = delete;

  // The document of the run-time location for this value type: made at the first use in the
  // world, never written anywhere.
  static std::shared_ptr<wx::SaveData> RuntimeTempSaveData() {
    static const engine::PerWorld<std::shared_ptr<wx::SaveData>> documents;
    std::shared_ptr<wx::SaveData>& document = *documents;
    if (!document) document = wx::SaveData::Empty();
    return document;
  }

  // (the savable, the value it had before the change)
  engine::Event<Savable<T>*, T> ValueChanged;

  const std::string saveKey;
  const T defaultValue;

  // The stored entry, or defaultValue when there is none.
  T Value() const { return HasBeenSavedWithKey(saveKey) ? Load(saveKey) : defaultValue; }
  // An equal value changes nothing; the default removes the entry; every change raises
  // ValueChanged with the old value.
  void SetValue(T value) {
    T old = Value();
    if (IsSameValue(old, value)) return;
    if (IsSameValue(defaultValue, value))
      Delete(saveKey);
    else
      Save(saveKey, value);
    ValueChanged.Invoke(this, old);
  }
  bool HasBeenSaved() const { return HasBeenSavedWithKey(saveKey); }
  wx::SaveLocation SaveLocation() const { return saveLocation; }
  // Removes the entry and raises ValueChanged, even when nothing was stored.
  void Delete() {
    T old = Value();
    Delete(saveKey);
    ValueChanged.Invoke(this, old);
  }

 protected:
  // The document of the value; none for the preferences store (every location but Runtime and
  // SaveData).
  std::shared_ptr<wx::SaveData> Data() const {
    switch (saveLocation) {
      case wx::SaveLocation::SaveData:
        return saveData ? saveData : savable_detail::CurrentSaveFileData();
      case wx::SaveLocation::Runtime:
        return RuntimeTempSaveData();
      default:
        return nullptr;
    }
  }

  virtual bool HasBeenSavedWithKey(const std::string& key) const = 0;
  virtual T Load(const std::string& key) const = 0;
  virtual void Save(const std::string& key, const T& value) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual bool IsSameValue(const T& valueA, const T& valueB) const = 0;

 private:
  wx::SaveLocation saveLocation = wx::SaveLocation::SaveData;
  std::shared_ptr<wx::SaveData> saveData;
};

namespace savable_detail {

engine::Preferences& Prefs();

// One table of a document (ints, floats or strings), or, without a document, the preferences
// store's values of that type (one key space for all types there). Texts may be none.
template <class Stored>
struct Table {
  static_assert(std::is_same_v<Stored, int> || std::is_same_v<Stored, float> ||
                std::is_same_v<Stored, std::optional<std::string>>);

  static bool Has(const SaveData* data, const std::string& key) {
    if (!data) return Prefs().HasKey(key);
    if constexpr (std::is_same_v<Stored, int>)
      return data->HasInt(key);
    else if constexpr (std::is_same_v<Stored, float>)
      return data->HasFloat(key);
    else
      return data->HasString(key);
  }
  static Stored Get(const SaveData* data, const std::string& key) {
    if constexpr (std::is_same_v<Stored, int>)
      return data ? data->GetInt(key) : Prefs().GetInt(key);
    else if constexpr (std::is_same_v<Stored, float>)
      return data ? data->GetFloat(key) : Prefs().GetFloat(key);
    else
      return data ? data->GetString(key) : Prefs().GetText(key);
  }
  static void Set(SaveData* data, const std::string& key, Stored value) {
    if constexpr (std::is_same_v<Stored, int>)
      data ? data->SetInt(key, value) : Prefs().SetInt(key, value);
    else if constexpr (std::is_same_v<Stored, float>)
      data ? data->SetFloat(key, value) : Prefs().SetFloat(key, value);
    else
      data ? data->SetString(key, std::move(value)) : Prefs().SetString(key, std::move(value));
  }
  static void Delete(SaveData* data, const std::string& key) {
    if (!data) return Prefs().DeleteKey(key);
    if constexpr (std::is_same_v<Stored, int>)
      data->DeleteInt(key);
    else if constexpr (std::is_same_v<Stored, float>)
      data->DeleteFloat(key);
    else
      data->DeleteString(key);
  }
};

}  // namespace savable_detail

// The kinds kept in one typed table: the value is turned into the table's type to be stored and
// back when read, and values are the same when they compare equal (a NaN equals nothing).
template <class T, class Stored>
class TableSavable : public Savable<T> {
 public:
  using Savable<T>::Savable;
  using Savable<T>::Delete;

 protected:
  using Store = savable_detail::Table<Stored>;

  bool HasBeenSavedWithKey(const std::string& key) const override { return Store::Has(this->Data().get(), key); }
  T Load(const std::string& key) const override { return FromStored(Store::Get(this->Data().get(), key)); }
  void Save(const std::string& key, const T& value) override { Store::Set(this->Data().get(), key, ToStored(value)); }
  void Delete(const std::string& key) override { Store::Delete(this->Data().get(), key); }
  bool IsSameValue(const T& valueA, const T& valueB) const override { return valueA == valueB; }

  virtual T FromStored(Stored stored) const = 0;
  virtual Stored ToStored(const T& value) const = 0;
};

}  // namespace wx
