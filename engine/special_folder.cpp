/*
 * Answers folder lookups from the current world's overrides first, then from environment
 * variables, which are read again on each call.
 */
#include "engine/special_folder.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/world.h"

namespace engine {

namespace {

PerWorld<std::map<SpecialFolder, std::filesystem::path>> gOverrides;

std::filesystem::path Variable(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// Below the home folder; empty without one.
std::filesystem::path InHome(const char* relative) {
  std::filesystem::path home = Variable("HOME");
  // Joining onto an empty home would give a relative path such as "Desktop", which would resolve
  // against the working directory.
  return home.empty() ? home : home / relative;
}

}  // namespace

std::filesystem::path SpecialFolders::GetFolderPath(SpecialFolder folder) {
  const auto& overrides = *gOverrides;
  // An override that holds an empty path is returned too, so a world can act as if the folder were
  // missing.
  if (auto it = overrides.find(folder); it != overrides.end()) return it->second;
  switch (folder) {
    case SpecialFolder::Desktop:
      return InHome("Desktop");
    case SpecialFolder::MyDocuments:
    case SpecialFolder::UserProfile:
      return Variable("HOME");
    case SpecialFolder::ApplicationData:
      if (auto config = Variable("XDG_CONFIG_HOME"); !config.empty()) return config;
      return InHome(".config");
    case SpecialFolder::LocalApplicationData:
      if (auto data = Variable("XDG_DATA_HOME"); !data.empty()) return data;
      return InHome(".local/share");
  }
  return {};
}

void SpecialFolders::Override(SpecialFolder folder, std::optional<std::filesystem::path> path) {
  auto& overrides = *gOverrides;
  if (path)
    overrides[folder] = std::move(*path);
  else
    overrides.erase(folder);
}

}  // namespace engine
