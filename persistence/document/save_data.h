#pragma once
// The save document: four string-keyed tables of typed values (whole numbers, floats, texts and
// the JSON texts of nested objects) plus a cache of live objects that stand for entries of the
// JSON-text table. A document turns into one compact JSON text and back; that text is what the
// save engines store.
//
//   {"ints":{"keys":[...],"values":[...]},"floats":{...},"strings":{...},"jsonStrings":{...}}
//
// While the game runs the tables' dictionaries and the cache are the truth; the tables' written
// lists are refilled at every write and may lag behind in between.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/result.h"
#include "framework/containers/ordered_map.h"
#include "framework/containers/serializable_dictionary.h"
#include "framework/containers/write_json.h"

namespace wx {

class SaveData;

// One live object of a document's cache: a record of any type (or a nested document), shared
// with whoever put it there or read it. It can write itself as JSON and take the values of a JSON
// text in place, which is all the document needs to know of it.
class SaveDataJsonObject {
 public:
  // Holds no object.
  SaveDataJsonObject() = default;
  // T is a record with ENGINE_JSON_FIELDS, or SaveData.
  template <class T>
  explicit SaveDataJsonObject(std::shared_ptr<T> object);

  bool HasObject() const { return object_ != nullptr; }
  template <class T>
  bool Holds() const {
    return object_ && *type_ == typeid(T);
  }
  // The object when it is a T; none otherwise.
  template <class T>
  std::shared_ptr<T> As() const {
    return Holds<T>() ? std::static_pointer_cast<T>(object_) : nullptr;
  }
  // The object's type as logs show it ("MetaData"); empty without an object.
  std::string TypeName() const { return type_ ? engine::detail::ShortTypeName(*type_) : std::string(); }
  // The object's compact JSON text (a nested document writes its own cache first).
  std::string ToJson() const { return object_ ? ops_->write(object_.get()) : std::string(); }
  // Takes the values present in the text; members absent from it keep theirs.
  engine::Status Overwrite(std::string_view text) const {
    if (!object_) return engine::Error{"no object"};
    return ops_->overwrite(object_.get(), text);
  }

 private:
  struct Ops {
    std::string (*write)(void* object);
    engine::Status (*overwrite)(void* object, std::string_view text);
  };
  template <class T>
  static const Ops kOps;

  std::shared_ptr<void> object_;
  const std::type_info* type_ = nullptr;
  const Ops* ops_ = nullptr;
};

class SaveData {
 public:
  class IntDictionary : public SerializableDictionary<std::string, int> {};
  class FloatDictionary : public SerializableDictionary<std::string, float> {};
  // Texts, each of which may be none ("no text", written as null), as a stored value can be.
  class StringDictionary : public SerializableDictionary<std::string, std::optional<std::string>> {};
  class JsonStringDictionary : public SerializableDictionary<std::string, std::string> {};
  using JsonObjectTable = OrderedMap<std::string, SaveDataJsonObject>;

  // The text of a document with nothing in it.
  static constexpr std::string_view kEmptyJson =
      R"({"ints":{"keys":[],"values":[]},"floats":{"keys":[],"values":[]},)"
      R"("strings":{"keys":[],"values":[]},"jsonStrings":{"keys":[],"values":[]}})";

  SaveData() = default;
  // An empty document, then the text read into it (bad text warns and leaves it empty).
  explicit SaveData(std::string_view json);
  SaveData(const SaveData&) = default;
  SaveData& operator=(const SaveData&) = default;
  virtual ~SaveData() = default;

  // A new document, emptied with Clear.
  static std::shared_ptr<SaveData> Empty();

  // Written in this order.
  IntDictionary ints;
  FloatDictionary floats;
  StringDictionary strings;
  JsonStringDictionary jsonStrings;

  // Typed entries: set adds or replaces; get gives the default (0, or no text) when absent. A key
  // that is not valid UTF-8 is refused with a warning (written out, it would come back as another
  // key), and a text has its invalid sequences replaced when it is set, so that what is read
  // before a save is what is read after a reload.
  void SetInt(std::string_view key, int value) {
    if (AcceptsKey(key)) ints.Dictionary().Set(std::string(key), value);
  }
  int GetInt(std::string_view key) const { return ValueOr(ints, key, 0); }
  bool HasInt(std::string_view key) const { return ints.Dictionary().ContainsKey(std::string(key)); }
  void DeleteInt(std::string_view key) { ints.Dictionary().Remove(std::string(key)); }

  void SetFloat(std::string_view key, float value) {
    if (AcceptsKey(key)) floats.Dictionary().Set(std::string(key), value);
  }
  float GetFloat(std::string_view key) const { return ValueOr(floats, key, 0.f); }
  bool HasFloat(std::string_view key) const { return floats.Dictionary().ContainsKey(std::string(key)); }
  void DeleteFloat(std::string_view key) { floats.Dictionary().Remove(std::string(key)); }

  // None stores "no text", which HasString tells from an absent entry.
  void SetString(std::string_view key, std::optional<std::string> value);
  // No text (not the empty text) when absent or when the entry holds no text.
  std::optional<std::string> GetString(std::string_view key) const;
  bool HasString(std::string_view key) const { return strings.Dictionary().ContainsKey(std::string(key)); }
  void DeleteString(std::string_view key) { strings.Dictionary().Remove(std::string(key)); }

  // Puts the object into the cache, replacing any cached one; its text is made at the next write.
  template <class T>
  void SetJsonObject(std::string_view key, std::shared_ptr<T> value) {
    if (AcceptsKey(key)) jsonObjects_.Set(std::string(key), SaveDataJsonObject(std::move(value)));
  }
  void SetJsonObject(std::string_view key, SaveDataJsonObject value) {
    if (AcceptsKey(key)) jsonObjects_.Set(std::string(key), std::move(value));
  }
  // The cached T under the key; else a new T read from the key's text, cached from then on
  // (replacing a cached object of another type); else none. Text that cannot be read as a T
  // warns and gives none, except for a nested document: that one is cached holding the text it
  // could not read, which it keeps writing unchanged (see SaveData::Json).
  template <class T>
  std::shared_ptr<T> GetJsonObject(std::string_view key);
  // True when the cache or the JSON texts have the key.
  bool HasJsonObject(std::string_view key) const;
  // Removes the key from the cache and from the JSON texts.
  void DeleteJsonObject(std::string_view key);

  // The compact JSON text (the before-write step runs first). A nested document read from text
  // that it could not read gives that text back byte for byte, with a warning, so saving never
  // replaces stored data with an empty document; Clear or a readable SetJson ends that.
  std::string Json();
  // Reads the text into the document, then empties the cache. The empty text changes no table.
  // Text that is not a document (or longer than a JSON text may be) changes nothing at all: it is
  // an error result and a warning.
  engine::Status SetJson(std::string_view text);
  // The text this document could not read and keeps for writing; empty when there is none.
  const std::string& UnreadableText() const { return unreadableText_; }
  // Every table and the cache emptied.
  virtual void Clear();

  // The UTF-8 size of the JSON text (each call writes the whole document).
  std::size_t BytesCount() { return Json().size(); }
  float SizeInKiloBytes() { return static_cast<float>(BytesCount()) / 1024.f; }
  // True when the written lists of all four tables are empty: values set since the last write or
  // read are not seen.
  bool IsEmpty() const;

  OrderedMap<std::string, int>& Ints() { return ints.Dictionary(); }
  OrderedMap<std::string, float>& Floats() { return floats.Dictionary(); }
  OrderedMap<std::string, std::optional<std::string>>& Strings() { return strings.Dictionary(); }
  OrderedMap<std::string, std::string>& JsonStrings() { return jsonStrings.Dictionary(); }
  JsonObjectTable& JsonObjects() { return jsonObjects_; }
  void SetJsonObjects(JsonObjectTable objects) { jsonObjects_ = std::move(objects); }

  // "SaveData (0.12 KB) Contents: 3" and, when there are entries, one section per table that has
  // any; computed after a fresh write.
  virtual std::string ToString();

 protected:
  // Before a write: every cached object's text goes into the JSON texts, then the tables refill
  // their lists.
  virtual void OnBeforeWrite();
  // After a read (the tables are already new): every cached object that has text now takes its
  // values in place.
  virtual void OnAfterRead();

 private:
  // Whether the key may name an entry; warns when it may not.
  static bool AcceptsKey(std::string_view key);

  template <class Table, class V>
  static V ValueOr(const Table& table, std::string_view key, V fallback) {
    const V* found = table.Dictionary().Find(std::string(key));
    return found ? *found : fallback;
  }

  JsonObjectTable jsonObjects_;
  std::string unreadableText_;
};

// Texts of documents as UTF-8 bytes, for engines that store bytes.
struct SaveDataUtils {
  static std::size_t GetByteCount(std::string_view dataString) { return dataString.size(); }
  static std::vector<std::uint8_t> DataStringToBytes(std::string_view dataString);
  // Invalid UTF-8 sequences become U+FFFD, as a UTF-8 decoder reads them.
  static std::string BytesToDataString(std::span<const std::uint8_t> bytes);
};

namespace save_data_detail {

template <class T>
concept JsonObjectType = std::is_same_v<T, SaveData> || engine::json_detail::Record<T>;

template <class T>
std::string Write(T& object) {
  if constexpr (std::is_same_v<T, SaveData>)
    return object.Json();
  else
    return WriteJson(object);
}

template <class T>
engine::Status Overwrite(T& object, std::string_view text) {
  if constexpr (std::is_same_v<T, SaveData>)
    return object.SetJson(text);
  else
    return engine::FromJsonOverwrite(text, object);
}

void WarnUnreadableObject(std::string_view key, std::string_view type, const std::string& error);

}  // namespace save_data_detail

template <class T>
inline const SaveDataJsonObject::Ops SaveDataJsonObject::kOps = {
    [](void* object) { return save_data_detail::Write(*static_cast<T*>(object)); },
    [](void* object, std::string_view text) { return save_data_detail::Overwrite(*static_cast<T*>(object), text); },
};

template <class T>
SaveDataJsonObject::SaveDataJsonObject(std::shared_ptr<T> object) {
  static_assert(save_data_detail::JsonObjectType<T>, "a JSON object is a record (ENGINE_JSON_FIELDS) or a SaveData");
  if (!object) return;
  object_ = std::move(object);
  type_ = &typeid(T);
  ops_ = &kOps<T>;
}

template <class T>
std::shared_ptr<T> SaveData::GetJsonObject(std::string_view key) {
  static_assert(save_data_detail::JsonObjectType<T>, "a JSON object is a record (ENGINE_JSON_FIELDS) or a SaveData");
  const std::string name(key);
  if (const SaveDataJsonObject* cached = jsonObjects_.Find(name))
    if (auto object = cached->As<T>()) return object;
  const std::string* text = jsonStrings.Dictionary().Find(name);
  if (!text || text->empty()) return nullptr;
  auto object = std::make_shared<T>();
  if (auto read = save_data_detail::Overwrite(*object, *text); !read) {
    save_data_detail::WarnUnreadableObject(name, engine::detail::ShortTypeName(typeid(T)), read.error());
    if constexpr (!std::is_same_v<T, SaveData>) {
      return nullptr;
    } else {
      // Handed out and cached like any nested document, but holding on to the stored text.
      object->unreadableText_ = *text;
    }
  }
  jsonObjects_.Set(name, SaveDataJsonObject(object));
  return object;
}

}  // namespace wx
