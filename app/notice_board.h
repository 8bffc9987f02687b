#pragma once
// The notices a front end gives the player about their stored data (engine/storage_notices.h):
// each stays on the screen for a while of real time, beside those that came with it (a damaged
// save and damaged preferences found at one start are both told); those never shown (a front end
// without a screen, or the notices of the game's last moments) are taken to be printed.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/storage_notices.h"
#include "engine/world.h"

namespace wx {

class NoticeBoard {
 public:
  // Seconds of real time a notice stays on the screen after it is first shown.
  static constexpr double kShownSeconds = 10;
  // The most notices on the screen at once: the latest.
  static constexpr size_t kShownAtOnce = 3;

  // The texts to show now, one a line, oldest first: each notice of the world from the first call
  // that sees it until kShownSeconds later; empty when there is none to show. Seen, a notice is
  // told.
  std::string Shown(engine::World& world);
  // The notices that came after the last one told (shown or taken), oldest first; told now.
  std::vector<engine::StorageNotice> TakeUntold(engine::World& world);
  // Prints those, a NoticeLine each.
  void PrintUntold(engine::World& world, std::FILE* out);

 private:
  struct ShownNotice {
    double since = 0;
    std::string text;
  };
  int toldNumber_ = 0;
  std::vector<ShownNotice> shown_;
};

// "wuxing: " and the notice's text.
std::string NoticeLine(const engine::StorageNotice& notice);

}  // namespace wx
