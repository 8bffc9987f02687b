/*
 * Remembers by number which storage notices were told, and either lays the recent ones out for the
 * screen or prints them. Shown and PrintUntold both draw on TakeUntold, so a notice that one of
 * them took does not come up in the other.
 */
#include "app/notice_board.h"

#include <algorithm>
#include <vector>

#include "game/screen_texts.h"

namespace wx {

std::string NoticeBoard::Shown(engine::World& world) {
  const double now = world.time().realtimeSinceStartup();
  for (const engine::StorageNotice& notice : TakeUntold(world)) {
    engine::WorldScope scope(world);  // in the world's language
    shown_.push_back({now, NoticeText(notice)});
  }
  std::erase_if(shown_, [now](const ShownNotice& notice) { return now - notice.since >= kShownSeconds; });
  // The oldest go first: with five still within their time, the first two are dropped for good.
  if (shown_.size() > kShownAtOnce) shown_.erase(shown_.begin(), shown_.end() - kShownAtOnce);
  std::string text;
  for (const ShownNotice& notice : shown_) text += (text.empty() ? "" : "\n") + notice.text;
  return text;
}

std::vector<engine::StorageNotice> NoticeBoard::TakeUntold(engine::World& world) {
  engine::WorldScope scope(world);
  std::vector<engine::StorageNotice> taken;
  for (const engine::StorageNotice& notice : engine::StorageNotices::Current().notices())
    if (notice.number > toldNumber_) taken.push_back(notice);
  // Counts on the notices standing in ascending number: the last one taken marks those before it
  // as told.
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
