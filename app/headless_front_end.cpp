/*
 * Formats each new storage notice as a prefixed line and prints it to the front end's output
 * stream.
 */
#include "app/headless_front_end.h"

namespace wx {

std::string NoticeLine(const engine::StorageNotice& notice) { return "wuxing: " + notice.Text(); }

void HeadlessFrontEnd::Draw() {
  for (const engine::StorageNotice& notice : notices_.TakeNew(world_)) std::fprintf(out_, "%s\n", NoticeLine(notice).c_str());
  std::fflush(out_);
}

}  // namespace wx
