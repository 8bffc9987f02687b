#pragma once
// A saved value that a subclass turns into bytes and back (an image, say), kept either in a file
// of its own (the save key plus the kind's extension, inside directoryPath) or as the JSON object
// {"bytes":[...]} under the save key in a document or the preferences store. The decoded value is
// cached, so that it is decoded once per load and not read from disk on every access.
//
// Stored bytes that do not decode (FromBytes gives none), or that are more than the kind accepts,
// are damaged: they are kept aside (key + ".bad", in the folder or the document) with a warning
// and a notice to the player, and the value reads as nothing stored.
//
// Files are written atomically: an interrupted save leaves the previous file whole. A key that
// would name a file outside the folder (it holds a path separator or "..") is refused with a
// warning. A file that cannot be read, written or deleted is a warning; the cache is then
// emptied, so the next read shows what storage really holds.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/result.h"
#include "persistence/values/savable.h"
#include "persistence/values/savable_json_object.h"

namespace wx {

struct SavableBytesArray {
  std::vector<std::uint8_t> bytes;
};
ENGINE_JSON_FIELDS(SavableBytesArray, bytes);

namespace savable_bytes_detail {

inline constexpr int kMaxFileNameByteCount = 64;

// The key's file: key + "." + extension inside the folder, or the name alone without a folder.
// Refused (with a warning) for a key holding a path separator or ".."; a name above 64 UTF-8
// bytes draws a warning and is used all the same.
engine::Result<std::filesystem::path> GetFilePath(const std::string& directoryPath, const std::string& key,
                                                  std::string_view extension);
// False where the program has no file system of its own (a web-browser build): there the files
// are neither written nor deleted, and the cache alone follows the value for the run.
bool PlatformAllowFileReadWrite();
// The file's bytes; none when it is missing or cannot be read (a warning). `tooLarge` is set
// when the file holds more than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                  bool& tooLarge);
// Moves damaged stored bytes to a free name ("Unreadable saved bytes of ... are kept aside as
// ..."), telling the player; a move that fails is a warning.
void KeepAside(const std::string& name, const std::function<bool(const std::string&)>& exists,
               const std::function<engine::Status(const std::string&, const std::string&)>& move);
// Makes the folder when there is none ("Create directory: ..."), logs the size and writes; false
// after a warning. A savable without a folder writes nothing.
bool WriteFile(const std::string& directoryPath, const std::filesystem::path& path,
               const std::vector<std::uint8_t>& bytes);
// Deletes the file when there is one; false after a warning.
bool DeleteFile(const std::filesystem::path& path);

}  // namespace savable_bytes_detail

// T is a value that can be none (a shared pointer, say): its default-made value.
template <class T>
  requires std::default_initializable<T> && std::is_constructible_v<bool, const T&>
class SavableBytes : public Savable<T> {
  using Base = Savable<T>;

 public:
  using BytesArray = SavableBytesArray;
  static constexpr int MaxFileNameByteCount = savable_bytes_detail::kMaxFileNameByteCount;

  // File mode: one file per key in the folder.
  SavableBytes(std::string saveKey_, T defaultValue_, std::string directoryPath_)
      : Base(std::move(saveKey_), std::move(defaultValue_), wx::SaveLocation::Runtime),
        saveByFile(true),
        directoryPath(std::move(directoryPath_)) {}
  // JSON mode: a record {"bytes":[...]} under the same key.
  SavableBytes(std::string saveKey_, T defaultValue_, std::shared_ptr<wx::SaveData> saveData_)
      : Base(saveKey_, std::move(defaultValue_), saveData_),
        saveByFile(false),
        bytesArraySaver(std::make_shared<SavableJsonObject<BytesArray>>(saveKey_, saveData_)),
        recordSaver_([saveData_](const std::string& key) {
          return std::make_shared<SavableJsonObject<BytesArray>>(key, saveData_);
        }) {}
  SavableBytes(std::string saveKey_, T defaultValue_, wx::SaveLocation saveLocation_)
      : Base(saveKey_, std::move(defaultValue_), saveLocation_),
        saveByFile(false),
        bytesArraySaver(std::make_shared<SavableJsonObject<BytesArray>>(saveKey_, saveLocation_)),
        recordSaver_([saveLocation_](const std::string& key) {
          return std::make_shared<SavableJsonObject<BytesArray>>(key, saveLocation_);
        }) {}

  using Base::Delete;

  const bool saveByFile;
  const std::string directoryPath;
  const std::shared_ptr<SavableJsonObject<BytesArray>> bytesArraySaver;

  // The next read goes to the store.
  void ClearCache() { cachedValue_ = T{}; }

 protected:
  // Without the dot: "png".
  virtual std::string FileExtension() const = 0;
  // None when there is nothing to store.
  virtual std::optional<std::vector<std::uint8_t>> ToBytes(const T& value) const = 0;
  // None for bytes that do not make a value.
  virtual T FromBytes(const std::vector<std::uint8_t>& bytes) const = 0;
  // The most bytes a stored value may have.
  virtual std::uintmax_t MaxByteCount() const { return engine::Files::kMaxReadBytes; }

  bool HasBeenSavedWithKey(const std::string& key) const override {
    if (cachedValue_) return true;
    if (!saveByFile) return bytesArraySaver->HasBeenSaved();
    if (!savable_bytes_detail::PlatformAllowFileReadWrite()) return false;
    auto path = GetFilePath(key);
    return path && engine::Files::Exists(*path);
  }

  T Load(const std::string& key) const override {
    if (cachedValue_) return cachedValue_;
    if (!saveByFile) {
      if (auto record = bytesArraySaver->Value()) {
        if (record->bytes.size() <= MaxByteCount()) cachedValue_ = FromBytes(record->bytes);
        if (!cachedValue_ && !record->bytes.empty()) KeepRecordAside(key);
      }
    } else if (savable_bytes_detail::PlatformAllowFileReadWrite()) {
      if (auto path = GetFilePath(key)) {
        bool tooLarge = false;
        auto bytes = savable_bytes_detail::ReadFile(*path, MaxByteCount(), tooLarge);
        if (bytes && !bytes->empty()) cachedValue_ = FromBytes(*bytes);
        if (tooLarge || (bytes && !bytes->empty() && !cachedValue_)) KeepFileAside(*path);
      }
    }
    return cachedValue_;
  }

  void Save(const std::string& key, const T& value) override {
    std::optional<std::vector<std::uint8_t>> bytes = ToBytes(value);
    bool stored = true;
    if (!saveByFile) {
      bytesArraySaver->ValueNotNull()->bytes = bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
    } else if (savable_bytes_detail::PlatformAllowFileReadWrite()) {
      auto path = GetFilePath(key);
      stored = path && (bytes ? savable_bytes_detail::WriteFile(directoryPath, *path, *bytes)
                              : savable_bytes_detail::DeleteFile(*path));
    }
    cachedValue_ = stored ? value : T{};
  }

  void Delete(const std::string& key) override {
    if (!saveByFile) {
      bytesArraySaver->Delete();
    } else if (savable_bytes_detail::PlatformAllowFileReadWrite()) {
      if (auto path = GetFilePath(key)) savable_bytes_detail::DeleteFile(*path);
    }
    cachedValue_ = T{};
  }

 private:
  engine::Result<std::filesystem::path> GetFilePath(const std::string& key) const {
    return savable_bytes_detail::GetFilePath(directoryPath, key, FileExtension());
  }

  void KeepFileAside(const std::filesystem::path& path) const {
    savable_bytes_detail::KeepAside(
        path.string(), [](const std::string& name) { return engine::Files::Exists(name); },
        [](const std::string& from, const std::string& to) { return engine::Files::Move(from, to); });
  }
  void KeepRecordAside(const std::string& key) const {
    savable_bytes_detail::KeepAside(
        key, [this](const std::string& name) { return recordSaver_(name)->HasBeenSaved(); },
        [this](const std::string& from, const std::string& to) -> engine::Status {
          auto source = recordSaver_(from);
          recordSaver_(to)->SetValue(source->Value());
          source->Delete();
          return {};
        });
  }

  // The record saver of another key in the same store (JSON mode).
  std::function<std::shared_ptr<SavableJsonObject<BytesArray>>(const std::string&)> recordSaver_;

  // The last value saved or loaded; none when nothing is known.
  mutable T cachedValue_{};
};

}  // namespace wx
