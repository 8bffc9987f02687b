#pragma once
// Where the local file engine keeps its files: the persistent data folder or a special folder of
// the system, with child folders below it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/special_folder.h"

namespace wx {

struct LocalFilePathConfigure {
  enum class PathType { PersistentDataPath = 0, SpecialFolder = 1, Empty = 10 };
  ENGINE_ENUM_NAMES(PathType, "LocalFilePathConfigure.PathType", PersistentDataPath, SpecialFolder, Empty)

  LocalFilePathConfigure() = default;
  explicit LocalFilePathConfigure(std::string childFolder) : childFolders{std::move(childFolder)} {}
  explicit LocalFilePathConfigure(std::vector<std::string> folders) : childFolders(std::move(folders)) {}

  PathType pathType = PathType::PersistentDataPath;
  // Used only with PathType::SpecialFolder.
  engine::SpecialFolder rootFolder = engine::SpecialFolder::MyDocuments;
  std::vector<std::string> childFolders;
  // The computed folder, empty until first computed.
  std::filesystem::path fullPath;

  // The folder, computed at the first call and reused afterwards. A computed folder that comes
  // out empty for a type other than Empty warns and is the persistent data folder instead.
  const std::filesystem::path& FullPath();

 private:
  bool computed_ = false;
};

}  // namespace wx
