#pragma once
// Keeps each save file's text in a file of its own: the save file's name with the suffix
// `fileSuffix`, in the folder of `pathConfig` ("Saves" under the persistent data folder by
// default). Files are written atomically, so an interrupted save leaves the previous file whole.
#include <filesystem>
#include <string>
#include <string_view>

#include "persistence/document/local_file_path_configure.h"
#include "persistence/document/save_engine.h"

namespace wx {

class LocalFileSaveEngine : public SaveEngine {
 public:
  using SaveEngine::SaveEngine;

  LocalFilePathConfigure pathConfig{"Saves"};
  std::string fileSuffix = "dat";

  bool Available() const override { return true; }
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;
  // Renames the file beside itself ("save.dat.bad", then "save.dat.bad.1"...).
  engine::Status KeepUnreadableDataAside(SaveFile* saveFile) override;
  // The file's name ("save.dat").
  std::string StoredName(const SaveFile* saveFile) const override;

  // Deletes the file of the save file with this name; whether it did. For tools.
  bool DeleteFile(std::string_view fileName);

  // The file of the save file with this name.
  std::filesystem::path FilePath(std::string_view fileName);

 protected:
  void DoInstall() override;
  void DoUninstall() override { OnUninstallationCompleted(true); }
};

}  // namespace wx
