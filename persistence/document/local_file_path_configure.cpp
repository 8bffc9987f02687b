#include "persistence/document/local_file_path_configure.h"

#include "engine/files.h"
#include "engine/log.h"

namespace wx {

const std::filesystem::path& LocalFilePathConfigure::FullPath() {
  if (computed_) return fullPath;
  std::filesystem::path path;
  if (pathType == PathType::SpecialFolder)
    path = engine::SpecialFolders::GetFolderPath(rootFolder);
  else if (pathType == PathType::PersistentDataPath)
    path = engine::Files::PersistentDataPath();
  for (const auto& child : childFolders)
    if (!child.empty()) path = engine::Files::Combine(path, child);
  if (pathType != PathType::Empty && path.empty()) {
    engine::Log::Warning("Calculated fullPath is empty! Persistent data path will be used.");
    path = engine::Files::PersistentDataPath();
  }
  fullPath = std::move(path);
  computed_ = true;
  return fullPath;
}

}  // namespace wx
