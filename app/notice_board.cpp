#include "app/notice_board.h"

namespace wx {

std::string NoticeBoard::Shown(engine::World& world) {
  engine::WorldScope scope(world);
  const auto& notices = engine::StorageNotices::Current().notices();
  const double now = world.time().realtimeSinceStartup();
  if (!notices.empty() && notices.back().number != shownNumber_) {
    shownNumber_ = notices.back().number;
    shownSince_ = now;
    shownText_ = notices.back().Text();
  }
  if (!shownText_.empty() && now - shownSince_ >= kShownSeconds) shownText_.clear();
  return shownText_;
}

std::vector<engine::StorageNotice> NoticeBoard::TakeNew(engine::World& world) {
  engine::WorldScope scope(world);
  std::vector<engine::StorageNotice> taken;
  for (const engine::StorageNotice& notice : engine::StorageNotices::Current().notices())
    if (notice.number > takenNumber_) taken.push_back(notice);
  if (!taken.empty()) takenNumber_ = taken.back().number;
  return taken;
}

}  // namespace wx
