#include "app/notice_board.h"

#include "game/screen_texts.h"

namespace wx {

std::string NoticeBoard::Shown(engine::World& world) {
  engine::WorldScope scope(world);
  const auto& notices = engine::StorageNotices::Current().notices();
  const double now = world.time().realtimeSinceStartup();
  if (!notices.empty() && notices.back().number > toldNumber_) {
    toldNumber_ = notices.back().number;
    shownSince_ = now;
    shownText_ = NoticeText(notices.back());
  }
  if (!shownText_.empty() && now - shownSince_ >= kShownSeconds) shownText_.clear();
  return shownText_;
}

std::vector<engine::StorageNotice> NoticeBoard::TakeUntold(engine::World& world) {
  engine::WorldScope scope(world);
  std::vector<engine::StorageNotice> taken;
  for (const engine::StorageNotice& notice : engine::StorageNotices::Current().notices())
    if (notice.number > toldNumber_) taken.push_back(notice);
  if (!taken.empty()) toldNumber_ = taken.back().number;
  return taken;
}

void NoticeBoard::PrintUntold(engine::World& world, std::FILE* out) {
  const std::vector<engine::StorageNotice> untold = TakeUntold(world);
  // In the world's language.
  engine::WorldScope scope(world);
  for (const engine::StorageNotice& notice : untold) std::fprintf(out, "%s\n", NoticeLine(notice).c_str());
  std::fflush(out);
}

std::string NoticeLine(const engine::StorageNotice& notice) { return "wuxing: " + NoticeText(notice); }

}  // namespace wx
