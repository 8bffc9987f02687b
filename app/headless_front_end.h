#pragma once
// The front end of the game run headless: it takes no input and draws nothing, but prints each
// notice about the player's stored data as a line of its own ("wuxing: save.dat could not be
// saved (...)"), the last ones as it goes.
#include <cstdio>

#include "app/front_end.h"
#include "app/notice_board.h"
#include "engine/world.h"

namespace wx {

class HeadlessFrontEnd : public FrontEnd {
 public:
  HeadlessFrontEnd(engine::World& world, std::FILE* out) : world_(world), out_(out) {}
  // Prints what came since the last drawing pass (as the game quit, say).
  ~HeadlessFrontEnd() override { Draw(); }

  void BeginFrame() override {}
  // Prints the notices that came since the last drawing pass.
  void Draw() override { notices_.PrintUntold(world_, out_); }

 private:
  engine::World& world_;
  std::FILE* out_;
  NoticeBoard notices_;
};

}  // namespace wx
