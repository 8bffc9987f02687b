#pragma once
// The notices a front end shows the player about their stored data (engine/storage_notices.h):
// the latest one stays on the screen for a while of real time; a front end without a screen
// takes each new one once, to print it.
#include <string>
#include <vector>

#include "engine/storage_notices.h"
#include "engine/world.h"

namespace wx {

class NoticeBoard {
 public:
  // Seconds of real time a notice stays on the screen after it is first shown.
  static constexpr double kShownSeconds = 10;

  // The text to show now: the latest notice of the world, from the first call that sees it until
  // kShownSeconds later; empty when there is none to show.
  std::string Shown(engine::World& world);
  // The notices that came since the last call, oldest first.
  std::vector<engine::StorageNotice> TakeNew(engine::World& world);

 private:
  int shownNumber_ = 0;
  double shownSince_ = 0;
  std::string shownText_;
  int takenNumber_ = 0;
};

}  // namespace wx
