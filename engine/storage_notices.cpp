#include "engine/storage_notices.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/world.h"

namespace engine {

namespace {

const PerWorld<StorageNotices> kNotices;

std::string FileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? path : name;
}

}  // namespace

std::string StorageNotice::Text() const {
  if (kind == Kind::KeptAside) return name + " was damaged: kept as " + detail;
  if (kind == Kind::Refused) return name + " could not be read (" + detail + ")";
  return name + " could not be saved" + (detail.empty() ? std::string() : " (" + detail + ")");
}

StorageNotice::Cause StorageNotice::cause() const {
  if (kind != Kind::SaveFailed) return Cause::Other;
  // A file's error ends with the system's message for it.
  auto says = [this](int error) { return detail.find(std::strerror(error)) != std::string::npos; };
  if (says(EACCES) || says(EPERM) || says(EROFS) || says(ENOTDIR)) return Cause::NotWritable;
  if (says(ENOSPC) || says(EDQUOT)) return Cause::Full;
  return Cause::Other;
}

StorageNotices& StorageNotices::Current() { return *kNotices; }

void StorageNotices::ReportSaveFailed(const std::string& name, const std::string& reason) {
  // A folder that cannot be written fails every save: the player hears of it once.
  if (!failing_.insert(FileName(name)).second) return;
  Report({StorageNotice::Kind::SaveFailed, FileName(name), reason});
}

void StorageNotices::ReportSaved(const std::string& name) { failing_.erase(FileName(name)); }

void StorageNotices::ReportKeptAside(const std::string& name, const std::string& keptAs) {
  Report({StorageNotice::Kind::KeptAside, FileName(name), FileName(keptAs)});
}

void StorageNotices::ReportRefused(const std::string& name, const std::string& reason) {
  Report({StorageNotice::Kind::Refused, FileName(name), reason});
}

void StorageNotices::Report(StorageNotice notice) {
  // Several writers of one file may fail in one frame (a save of the save file writes the
  // preferences too): the player hears of it once.
  notice.frame = Time().frameCount();
  for (auto it = notices_.rbegin(); it != notices_.rend() && it->frame == notice.frame; ++it)
    if (it->kind == notice.kind && it->name == notice.name && it->detail == notice.detail) return;
  notice.number = ++reported_;
  if (notices_.size() >= kKept) notices_.erase(notices_.begin());
  notices_.push_back(std::move(notice));
  Reported.Invoke(notices_.back());
}

}  // namespace engine
