#include "localization/traditional_chinese.h"

#include <gtest/gtest.h>

#include <string>

namespace wx {
namespace {

TEST(TraditionalChinese, SimplifiedCharactersTakeTheirTraditionalFormsAndTheRestStays) {
  struct Case {
    std::string simplified;
    std::string traditional;
  };
  const Case cases[] = {
      {"对战电脑", "對戰電腦"},
      {"玩家: 受到12点伤害", "玩家: 受到12點傷害"},
      {"掀起<ImpactCount>道波浪，每道造成<ImpactSingle>点水属性伤害。",
       "掀起<ImpactCount>道波浪，每道造成<ImpactSingle>點水屬性傷害。"},
      {"{0}施放{1}（法术能量{2}）", "{0}施放{1}（法術能量{2}）"},
      // Words said otherwise.
      {"在线对战", "線上對戰"},
      {"登录失败：无法连接到大厅服务器。", "登入失敗：無法連接到大廳伺服器。"},
      {"{0} 无法保存", "{0} 無法儲存"},
      // The same in both, already traditional, or no Chinese at all.
      {"金木水火土", "金木水火土"},
      {"繁體中文", "繁體中文"},
      {"Takes {0} damage", "Takes {0} damage"},
      {"", ""},
      // Broken bytes stay as they are, and the characters around them are still turned.
      {"电\xff脑", "電\xff腦"},
      {"电\xe8", "電\xe8"},
  };
  for (const Case& c : cases) EXPECT_EQ(TraditionalChinese(c.simplified), c.traditional) << c.simplified;
}

}  // namespace
}  // namespace wx
