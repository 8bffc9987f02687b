#pragma once
// One save engine per further store and console, so that the hybrid engine's settings can list an
// engine for each platform. None of those stores' or consoles' storage exists in the builds this
// game makes: each engine answers as fixed here, falling back on the engine it derives from or
// completing with failure, so that a hybrid engine configured with them behaves the same on every
// machine. The two console engines are available only on their console.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/document/preferences_save_engine.h"
#include "persistence/document/save_engine.h"
#include "persistence/document/temp_save_engine.h"

namespace wx {

// Mobile cloud services: never available; saves store nothing.
class MobileCloudSaveEngine : public SaveEngine {
 public:
  // Keeps its object across scene loads to the end of the frame, then removes it. Nothing in the
  // game makes one.
  class Installer : public engine::Behaviour {
   public:
    static constexpr float kTimeOutSeconds = 5;
    engine::Ref<MobileCloudSaveEngine> mobileCloudSaveEngine;
    void Start() override;

   private:
    engine::Routine WaitAndRemove();
  };

  using SaveEngine::SaveEngine;

  bool Available() const override { return false; }
  // Raises the save start; succeeds with a save file, fails without one; stores nothing.
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;
  void SaveStringToCloud(std::string_view key, std::string_view value);

 protected:
  void DoInstall() override { OnInstallationCompleted(false); }
  void DoUninstall() override { OnUninstallationCompleted(true); }
};

// Xbox GameCore: never available; keeps the saves in memory.
class GameCoreSaveEngine : public TempSaveEngine {
 public:
  using TempSaveEngine::TempSaveEngine;
  std::string containerName = "save";
  // The store id of another application whose save is read when this one has none.
  std::string fallbackSaveDataAppScid;
  bool Available() const override { return false; }
};

// The Huawei store's cloud database: never available, and it never completes anything.
class HuaWeiSaveEngine : public SaveEngine {
 public:
  using SaveEngine::SaveEngine;

  // The Android package of the store's side of the save.
  std::string packageName = "com.example.wuxingduel";

  bool Available() const override { return false; }
  void Save(SaveFile* /*saveFile*/, std::string_view /*saveDataString*/) override {}
  void Load(SaveFile* /*saveFile*/) override {}

  std::string SaveDataJavaClassName() const { return packageName + ".SaveData"; }
  std::string ObjectTypeInfoHelperJavaClassName() const { return packageName + ".ObjectTypeInfoHelper"; }
  // The hybrid engine's active engine when it is this kind, else none.
  static HuaWeiSaveEngine* Instance();
  // That instance's SaveDataJavaClassName, else empty.
  static std::string InstanceSaveDataJavaClassName();

 protected:
  void DoInstall() override {}
  void DoUninstall() override {}
};

// The Nintendo Switch's save data: available only on that console, where every save and load
// fails (its install and uninstall never complete).
class NsSaveEngine : public SaveEngine {
 public:
  using SaveEngine::SaveEngine;

  // Keep the preferences store's raw data with the save, so that preferences work on the console.
  bool includePreferences = true;
  // The application id, in hexadecimal, of another application whose save is read when this one
  // has none.
  std::string fallbackSaveDataAppIdHexString;

  bool Available() const override;
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;

  bool LoadLocalFile(const std::string& fileName, std::string& data);
  bool SaveLocalFile(const std::string& fileName, std::string_view data);
  bool FileExists(const std::string& fileName);
  bool DeleteFile(const std::string& fileName);

 protected:
  void DoInstall() override {}
  void DoUninstall() override {}
};

// The PlayStation 4's save data, through the console save-data proxy: available only on that
// console. One asynchronous save or load at a time.
class PS4SaveEngine : public SaveEngine {
 public:
  using SaveEngine::SaveEngine;

  // Read and write through the proxy's asynchronous calls. Not for release builds: that mode
  // handles neither a full storage nor a damaged save.
  bool asyncReadWrite = true;

  bool Available() const override;
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;

  // The save file of the asynchronous operation in progress (not saved with the asset).
  SaveFile* AsyncTargetSaveFile() const { return asyncTargetSaveFile_.get(); }

 protected:
  void DoInstall() override;
  void DoUninstall() override { OnUninstallationCompleted(true); }

 private:
  engine::Ref<SaveFile> asyncTargetSaveFile_;
  std::uint64_t asyncRequestId_ = 0;
};

// The TapTap store: never available; the local file engine's saves.
class TaptapSaveEngine : public LocalFileSaveEngine {
 public:
  using LocalFileSaveEngine::LocalFileSaveEngine;
  // The summary shown with a cloud archive.
  std::string archiveSummary;
  bool Available() const override { return false; }
};

// Steam's cloud: never available; the preferences engine's saves.
class SteamCloudSaveEngine : public PreferencesSaveEngine {
 public:
  using PreferencesSaveEngine::PreferencesSaveEngine;
  bool asyncSave = true;
  bool Available() const override { return false; }
};

// WeGame: never available; the local file engine's saves, in the folder "WeGameSaves".
class WeGameSaveEngine : public LocalFileSaveEngine {
 public:
  explicit WeGameSaveEngine(std::string name = {});
  bool Available() const override { return false; }
  // The asset's reset: its path configuration becomes the one folder "WeGameSaves".
  void Reset();
};

}  // namespace wx
