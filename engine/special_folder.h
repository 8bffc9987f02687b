#pragma once
// The system's special folders (documents, application data...), numbered as the platform
// numbers them in stored settings. Each world may override what a folder gives, so that tests
// can play a system without one.
#include <filesystem>
#include <optional>

#include "engine/enum_names.h"

namespace engine {

enum class SpecialFolder {
  Desktop = 0,
  MyDocuments = 5,
  ApplicationData = 26,
  LocalApplicationData = 28,
  UserProfile = 40,
};
ENGINE_NAMESPACE_ENUM_NAMES(SpecialFolder, "SpecialFolder", Desktop, MyDocuments, ApplicationData, LocalApplicationData,
                            UserProfile)

struct SpecialFolders {
  // The folder's path; empty when the system has none (no home folder, say).
  static std::filesystem::path GetFolderPath(SpecialFolder folder);
  // What GetFolderPath gives for the folder in the current world; none puts back the system's.
  static void Override(SpecialFolder folder, std::optional<std::filesystem::path> path);
};

}  // namespace engine
