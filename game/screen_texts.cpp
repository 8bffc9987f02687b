/*
 * Words the front ends' messages for the player. Each public function picks a key and hands its
 * values to Shown, which pairs the key with its English wording and lets FilledSceneText find the
 * translation and fill the placeholders. One table feeds both the registration and the English
 * fallback, so the two cannot drift apart.
 */
#include "game/screen_texts.h"

#include <span>
#include <string_view>

#include "engine/format.h"
#include "engine/world.h"
#include "game/scene_building.h"
#include "localization/localization.h"
#include "localization/localization_text_asset.h"

namespace wx {

namespace {

constexpr const char* kScreenTextsFolder = "Texts/Screen/";

// Placeholders go by argument position, so a translation may reorder them but not renumber them:
// in too_small_sizes, {0}x{1} is the needed size and {2}x{3} the present one.
constexpr SceneText kScreenTexts[] = {
    {"too_small", "Terminal too small", "终端太小"},
    {"too_small_sizes", "needs {0}x{1}, is {2}x{3}", "需要{0}x{1}，现为{2}x{3}"},
    {"save_failed", "{0} could not be saved", "{0} 无法保存"},
    {"save_failed_not_writable", "{0} could not be saved: its folder cannot be written",
     "{0} 无法保存：所在文件夹不可写入", "{0} 無法儲存：所在資料夾不可寫入"},
    {"save_failed_full", "{0} could not be saved: the disk is full", "{0} 无法保存：磁盘已满",
     "{0} 無法儲存：磁碟已滿"},
    {"kept_aside", "{0} was damaged: kept as {1}", "{0} 已损坏：另存为 {1}"},
};

// The text in the current language, filled with the arguments.
template <class... A>
std::string Shown(std::string_view name, const A&... args) {
  // Stays empty for a name that is not in the table, which leaves no wording to fall back on.
  std::string english;
  for (const SceneText& text : kScreenTexts)
    if (name == text.name) english = text.english;
  return FilledSceneText(kScreenTextsFolder, std::string(name), english, args...);
}

}  // namespace

void RegisterScreenTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kScreenTextsFolder, kScreenTexts);
}

std::string TooSmallTitle() { return Shown("too_small"); }

std::string TooSmallSizes(int neededColumns, int neededRows, int columns, int rows) {
  return Shown("too_small_sizes", neededColumns, neededRows, columns, rows);
}

std::string NoticeText(const engine::StorageNotice& notice) {
  // Settled before the cause is looked at, which matters only to failed saves.
  if (notice.kind == engine::StorageNotice::Kind::KeptAside) return Shown("kept_aside", notice.name, notice.detail);
  // The system's own words are English and name whole paths: the player reads the cause in the
  // game's words; the log has the rest.
  switch (notice.cause()) {
    case engine::StorageNotice::Cause::NotWritable:
      return Shown("save_failed_not_writable", notice.name);
    case engine::StorageNotice::Cause::Full:
      return Shown("save_failed_full", notice.name);
    case engine::StorageNotice::Cause::Other:
      break;
  }
  // A cause without a case of its own above also ends here, in the general wording.
  return Shown("save_failed", notice.name);
}

}  // namespace wx
