#pragma once
// Keeps texts in memory for the run: saving works, nothing lasts.
#include <string>
#include <string_view>

#include "framework/containers/ordered_map.h"
#include "persistence/document/save_engine.h"

namespace wx {

class TempSaveEngine : public SaveEngine {
 public:
  using SaveEngine::SaveEngine;

  // Save-file name to text.
  OrderedMap<std::string, std::string> dataStringDict;

  bool Available() const override { return true; }
  void Save(SaveFile* saveFile, std::string_view saveDataString) override;
  void Load(SaveFile* saveFile) override;
  engine::Status KeepUnreadableDataAside(SaveFile* saveFile) override;

 protected:
  void DoInstall() override { OnInstallationCompleted(true); }
  void DoUninstall() override { OnUninstallationCompleted(true); }
};

}  // namespace wx
