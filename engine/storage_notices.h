#pragma once
// What the player is to be told about their stored data: a save that could not be written,
// damaged data kept aside under another name instead of being lost, and a copy refused as damaged
// while another copy is used. The layers that store data
// report here besides logging; a front end reads its world's notices and shows them.
#include <set>
#include <string>
#include <vector>

#include "engine/event.h"

namespace engine {

struct StorageNotice {
  enum class Kind { SaveFailed = 0, KeptAside = 1, Refused = 2 };
  // Why a save failed, as far as the player can act on it; Other for any reason but these.
  enum class Cause { Other = 0, NotWritable = 1, Full = 2 };
  Kind kind = Kind::SaveFailed;
  // The file (or the saved entry) concerned, without its folder.
  std::string name;
  // Why the save failed; for data kept aside, the name it is kept under; for a refused copy, which
  // copy was refused and what is used instead.
  std::string detail;
  // Counts from 1 in each world, so that a reader can tell the notices it has seen.
  int number = 0;
  // The world's frame it came in.
  int frame = 0;

  // "save.dat could not be saved (permission denied)", "save.dat was damaged: kept as save.dat.bad",
  // "save could not be read (the cloud copy is damaged; the local backup is used)".
  std::string Text() const;
  // Read from the system's message in the detail: a folder or disk that cannot be written (no
  // permission, mounted read-only, a file where a folder should be), or one with no room left (the
  // disk, or the player's quota).
  Cause cause() const;
};

class StorageNotices {
 public:
  // A world keeps the latest this many.
  static constexpr size_t kKept = 16;

  // The current world's notices.
  static StorageNotices& Current();

  // The name and the detail are cut to their file names when they are paths. A notice the same
  // as one of the same frame is one already told. A file that could not be saved is told once:
  // its later failures are not, until a save of it succeeds (ReportSaved).
  void ReportSaveFailed(const std::string& name, const std::string& reason);
  void ReportKeptAside(const std::string& name, const std::string& keptAs);
  void ReportRefused(const std::string& name, const std::string& reason);
  // The file was saved: its next failure is told again.
  void ReportSaved(const std::string& name);

  // Oldest first.
  const std::vector<StorageNotice>& notices() const { return notices_; }
  // After each report.
  Event<const StorageNotice&> Reported;

 private:
  void Report(StorageNotice notice);

  std::vector<StorageNotice> notices_;
  int reported_ = 0;
  // The files whose failure to save was told, and that have not been saved since.
  std::set<std::string> failing_;
};

}  // namespace engine
