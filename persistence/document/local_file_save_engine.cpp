#include "persistence/document/local_file_save_engine.h"

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

using engine::Files;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void WarnFileError(const std::string& message) { engine::Log::Warning("IOException! Message = " + message); }

}  // namespace

std::filesystem::path LocalFileSaveEngine::FilePath(std::string_view fileName) {
  return Files::Combine(pathConfig.FullPath(), std::string(fileName) + "." + fileSuffix);
}

void LocalFileSaveEngine::DoInstall() {
  if (logInfo) engine::Log::Info("LocalFileSaveEngine path: " + pathConfig.FullPath().string(), this);
  OnInstallationCompleted(true);
}

void LocalFileSaveEngine::Save(SaveFile* saveFile, std::string_view saveDataString) {
  OnSaveStarted();
  SaveFileOperationResult result(saveFile, false, "");
  if (!saveFile) {
    result.FailWithMessageOfNullSaveFile();
    OnSaveCompleted(result);
    return;
  }
  const std::string& fileName = saveFile->name();
  if (fileName.empty()) {
    engine::Log::Warning("Invalid arguments: fileName = " + fileName +
                         ", saveDataString = " + std::string(saveDataString));
    result.FailWithMessage("The save file has no name.");
    OnSaveCompleted(result);
    return;
  }
  const std::filesystem::path& folder = pathConfig.FullPath();
  if (!folder.empty() && !Files::DirectoryExists(folder)) {
    if (logInfo) engine::Log::Info("Create save file folder: " + folder.string(), this);
    if (auto created = Files::CreateDirectory(folder); !created) {
      WarnFileError(created.error());
      result.FailWithMessage(created.error());
      OnSaveCompleted(result);
      return;
    }
  }
  const std::filesystem::path path = FilePath(fileName);
  if (logInfo) engine::Log::Info("Write text to save file: " + path.string(), this);
  // Atomic: the text goes to a temporary file beside the target, which then replaces it.
  // A failed write says why, so that whoever saved can tell the player.
  if (auto written = Files::WriteAllText(path, saveDataString); !written) {
    WarnFileError(written.error());
    result.FailWithMessage(written.error());
  } else {
    result.Succeed();
  }
  OnSaveCompleted(result);
}

void LocalFileSaveEngine::Load(SaveFile* saveFile) {
  SaveFileOperationResult result(saveFile, false, "");
  std::string text;
  if (!saveFile) {
    result.FailWithMessageOfNullSaveFile();
  } else if (saveFile->name().empty()) {
    engine::Log::Warning("Invalid arguments: fileName = " + saveFile->name());
  } else {
    const std::filesystem::path path = FilePath(saveFile->name());
    // What a write that was cut short left beside the file goes (the first load comes at start-up).
    Files::RemoveLeftoverTemporaries(path);
    if (!Files::Exists(path)) {
      if (logInfo) engine::Log::Info("Save file not exists: " + path.string(), this);
    } else {
      if (logInfo) engine::Log::Info("Read from save file: " + path.string(), this);
      // A text too long to parse is refused here, before it fills memory; the save file keeps it
      // aside like any other unreadable file.
      if (auto read = Files::ReadAllText(path, engine::kMaxJsonTextBytes); !read) {
        WarnFileError(read.error());
      } else {
        text = std::move(*read);
        if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
        result.Succeed();
      }
    }
  }
  OnLoadCompleted(result, text);
}

engine::Status LocalFileSaveEngine::KeepUnreadableDataAside(SaveFile* saveFile) {
  if (!saveFile || saveFile->name().empty()) return {};
  auto exists = [](const std::string& path) { return Files::Exists(path) || Files::DirectoryExists(path); };
  auto move = [](const std::string& from, const std::string& to) { return Files::Move(from, to); };
  return KeepAside(saveFile, FilePath(saveFile->name()).string(), exists, move);
}

std::string LocalFileSaveEngine::StoredName(const SaveFile* saveFile) const {
  if (!saveFile || saveFile->name().empty()) return SaveEngine::StoredName(saveFile);
  return saveFile->name() + "." + fileSuffix;
}

bool LocalFileSaveEngine::DeleteFile(std::string_view fileName) {
  if (fileName.empty()) {
    engine::Log::Warning("Invalid arguments: fileName = " + std::string(fileName));
    return false;
  }
  const std::filesystem::path path = FilePath(fileName);
  if (!Files::Exists(path)) {
    if (logInfo) engine::Log::Info("Save file not exists: " + path.string(), this);
    return false;
  }
  if (logInfo) engine::Log::Info("Delete save file: " + path.string(), this);
  if (auto deleted = Files::Delete(path); !deleted) {
    WarnFileError(deleted.error());
    return false;
  }
  return true;
}

}  // namespace wx
