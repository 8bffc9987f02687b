#pragma once
// The PlayStation consoles' save data: directories that are mounted before use and released
// afterwards, and the one entry point that reads and writes named files in them. The console's
// save-data library is absent from every build this game makes, so every read fails and every
// write, existence test and delete answers false; the asynchronous forms keep the console's
// timing and answer once, on the next frame, never inside the call.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "framework/singletons/global_singleton_behaviour.h"

namespace wx {

class PS4SaveDataMounter : public engine::Behaviour {
 public:
  struct Settings {
    // The directory's name; it also names the mounter.
    std::string dirName;
    int sizeInMb = 0;
    // Seconds after which a read-only, or a read-write, mount is released again.
    float readOnlyAutoUnmountDelay = 0;
    float readWriteAutoUnmountDelay = 0;
  };
  enum class StateType { Unmounted = 0, ReadOnly = 1, ReadWrite = 2 };
  ENGINE_ENUM_NAMES(StateType, "PS4SaveDataMounter.StateType", Unmounted, ReadOnly, ReadWrite)

  Settings settings;
  // The console user whose save it is.
  int userId = -1;

  // The mounter of the directory the settings asset gives for the name (an unknown or empty name
  // gives the default directory's), made and registered on first use; none without the asset.
  static PS4SaveDataMounter* GetByDirName(const std::string& dirName);
  // A new object "PS4SaveDataMounter " + dirName, kept across scene loads, with its mounter.
  static PS4SaveDataMounter* CreateInstance(const Settings& settings);

  const std::string& DirName() const { return settings.dirName; }
  StateType CurrentStateType() const { return StateType::Unmounted; }
};

// The settings asset "ps4_save_data_proxy_settings".
class PS4SaveDataProxySettings : public engine::Asset {
 public:
  static constexpr std::string_view kResourcePath = "ps4_save_data_proxy_settings";

  using Asset::Asset;

  PS4SaveDataMounter::Settings defaultMounterSettings;
  std::vector<PS4SaveDataMounter::Settings> otherMounterSettings;

  // Loaded on first use, with the loader's warning and none when missing.
  static PS4SaveDataProxySettings* Instance();
  // The first of otherMounterSettings named exactly dirName, else the default.
  const PS4SaveDataMounter::Settings& GetMounterSettings(const std::string& dirName) const;
};

class PS4SaveDataProxy : public GlobalSingletonBehaviour<PS4SaveDataProxy> {
 public:
  using FileReadCompletedHandler =
      std::function<void(bool success, std::optional<std::vector<std::uint8_t>> bytesRead)>;
  using FileWriteCompletedHandler = std::function<void(bool success)>;

  bool logInfo = false;

  bool IsReady() const { return hasInitialized_; }
  // The console user id of the active user; -1 without the console.
  int ActiveUserId() const { return -1; }
  void InitializeIfNotYet();
  void Initialize();

  // The forms without a directory work in the default one (an empty name selects it too).
  std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& fileName);
  std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& mountDirName, const std::string& fileName);
  bool WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
  bool WriteFile(const std::string& mountDirName, const std::string& fileName, const std::vector<std::uint8_t>& bytes);
  bool FileExists(const std::string& fileName);
  bool FileExists(const std::string& mountDirName, const std::string& fileName);
  bool DeleteFile(const std::string& fileName);
  bool DeleteFile(const std::string& mountDirName, const std::string& fileName);

  // Start the routines and return at once; the handler (which may be empty) is called once, on
  // the game's thread, in a later frame.
  void ReadFileAsync(const std::string& fileName, FileReadCompletedHandler completedHandler);
  void ReadFileAsync(const std::string& mountDirName, const std::string& fileName,
                     FileReadCompletedHandler completedHandler);
  void WriteFileAsync(const std::string& fileName, std::vector<std::uint8_t> dataBytes,
                      FileWriteCompletedHandler completedHandler);
  void WriteFileAsync(const std::string& mountDirName, const std::string& fileName, std::vector<std::uint8_t> dataBytes,
                      FileWriteCompletedHandler completedHandler);

 private:
  engine::Routine DoReadFileAsync(std::string mountDirName, std::string fileName,
                                  FileReadCompletedHandler completedHandler);
  engine::Routine DoWriteFileAsync(std::string mountDirName, std::string fileName, std::vector<std::uint8_t> dataBytes,
                                   FileWriteCompletedHandler completedHandler);

  bool hasInitialized_ = false;
};

// Paths inside a mounted Nintendo Switch save.
struct NsFileUtilities {
  // mountName + ":/" + fileName ("save:/a.dat").
  static std::string FileNameToMountFilePath(const std::string& fileName, const std::string& mountName);
};

}  // namespace wx
