/*
 * Turns simplified Chinese into traditional in one pass from left to right. At each position the
 * word table is tried first, then the character table, and whatever neither holds is copied byte
 * for byte. Word entries thus win over the forms of their single characters, and output is never
 * converted again.
 */
#include "localization/traditional_chinese.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/text/utf8.h"

namespace wx {

namespace {

struct CharacterForms {
  char32_t simplified;
  char32_t traditional;
};

// Words that traditional Chinese says otherwise, as it is read in Taiwan, not only in other
// characters; before the characters.
constexpr std::pair<std::string_view, std::string_view> kWords[] = {
    {"登录", "登入"}, {"在线", "線上"},   {"服务器", "伺服器"}, {"网络", "網路"}, {"加载", "載入"},
    {"保存", "儲存"}, {"用户", "使用者"}, {"创建", "建立"},     {"运行", "執行"},
};

// By simplified character.
constexpr CharacterForms kForms[] = {
    {U'与', U'與'}, {U'东', U'東'}, {U'两', U'兩'}, {U'个', U'個'}, {U'为', U'為'}, {U'举', U'舉'}, {U'争', U'爭'},
    {U'于', U'於'}, {U'亏', U'虧'}, {U'云', U'雲'}, {U'们', U'們'}, {U'会', U'會'}, {U'伤', U'傷'}, {U'余', U'餘'},
    {U'关', U'關'}, {U'内', U'內'}, {U'冲', U'沖'}, {U'决', U'決'}, {U'冻', U'凍'}, {U'准', U'準'}, {U'减', U'減'},
    {U'凑', U'湊'}, {U'击', U'擊'}, {U'则', U'則'}, {U'创', U'創'}, {U'别', U'別'}, {U'剑', U'劍'}, {U'务', U'務'},
    {U'动', U'動'}, {U'势', U'勢'}, {U'勋', U'勳'}, {U'华', U'華'}, {U'卷', U'捲'}, {U'厅', U'廳'}, {U'历', U'歷'},
    {U'双', U'雙'}, {U'号', U'號'}, {U'后', U'後'}, {U'启', U'啟'}, {U'喷', U'噴'}, {U'图', U'圖'}, {U'场', U'場'},
    {U'坏', U'壞'}, {U'坚', U'堅'}, {U'声', U'聲'}, {U'处', U'處'}, {U'备', U'備'}, {U'复', U'復'}, {U'学', U'學'},
    {U'宁', U'寧'}, {U'对', U'對'}, {U'寻', U'尋'}, {U'将', U'將'}, {U'尽', U'盡'}, {U'属', U'屬'}, {U'岩', U'巖'},
    {U'岳', U'嶽'}, {U'巅', U'巔'}, {U'师', U'師'}, {U'并', U'並'}, {U'开', U'開'}, {U'归', U'歸'}, {U'录', U'錄'},
    {U'御', U'禦'}, {U'戏', U'戲'}, {U'战', U'戰'}, {U'户', U'戶'}, {U'扑', U'撲'}, {U'择', U'擇'}, {U'挡', U'擋'},
    {U'挥', U'揮'}, {U'损', U'損'}, {U'换', U'換'}, {U'数', U'數'}, {U'断', U'斷'}, {U'无', U'無'}, {U'时', U'時'},
    {U'暂', U'暫'}, {U'术', U'術'}, {U'机', U'機'}, {U'极', U'極'}, {U'树', U'樹'}, {U'毁', U'毀'}, {U'没', U'沒'},
    {U'涌', U'湧'}, {U'游', U'遊'}, {U'满', U'滿'}, {U'灭', U'滅'}, {U'灵', U'靈'}, {U'点', U'點'}, {U'烧', U'燒'},
    {U'环', U'環'}, {U'现', U'現'}, {U'电', U'電'}, {U'疗', U'療'}, {U'盖', U'蓋'}, {U'盘', U'盤'}, {U'着', U'著'},
    {U'矿', U'礦'}, {U'码', U'碼'}, {U'确', U'確'}, {U'离', U'離'}, {U'种', U'種'}, {U'积', U'積'}, {U'竞', U'競'},
    {U'纸', U'紙'}, {U'线', U'線'}, {U'终', U'終'}, {U'经', U'經'}, {U'结', U'結'}, {U'络', U'絡'}, {U'绝', U'絕'},
    {U'继', U'繼'}, {U'绪', U'緒'}, {U'续', U'續'}, {U'缠', U'纏'}, {U'网', U'網'}, {U'胜', U'勝'}, {U'脑', U'腦'},
    {U'脚', U'腳'}, {U'荆', U'荊'}, {U'获', U'獲'}, {U'虚', U'虛'}, {U'规', U'規'}, {U'认', U'認'}, {U'让', U'讓'},
    {U'语', U'語'}, {U'请', U'請'}, {U'败', U'敗'}, {U'赢', U'贏'}, {U'车', U'車'}, {U'转', U'轉'}, {U'轻', U'輕'},
    {U'载', U'載'}, {U'输', U'輸'}, {U'达', U'達'}, {U'过', U'過'}, {U'运', U'運'}, {U'还', U'還'}, {U'这', U'這'},
    {U'进', U'進'}, {U'连', U'連'}, {U'选', U'選'}, {U'里', U'裡'}, {U'锁', U'鎖'}, {U'锋', U'鋒'}, {U'键', U'鍵'},
    {U'长', U'長'}, {U'闭', U'閉'}, {U'间', U'間'}, {U'随', U'隨'}, {U'雾', U'霧'}, {U'静', U'靜'}, {U'页', U'頁'},
    {U'顶', U'頂'}, {U'额', U'額'}, {U'颠', U'顛'}, {U'风', U'風'}, {U'飞', U'飛'}, {U'验', U'驗'}, {U'鸣', U'鳴'},
    {U'鹤', U'鶴'},
};

// The binary search below needs this order, so an entry added out of place stops the build instead
// of being missed at run time. Equal neighbours pass the check, and the search would then use the
// first of them.
static_assert(std::is_sorted(std::begin(kForms), std::end(kForms),
                             [](const CharacterForms& a, const CharacterForms& b) {
                               return a.simplified < b.simplified;
                             }));

}  // namespace

std::string TraditionalChinese(std::string_view simplified) {
  std::string traditional;
  traditional.reserve(simplified.size());
  for (size_t at = 0; at < simplified.size();) {
    const std::string_view rest = simplified.substr(at);
    // Takes the first entry in table order that the rest of the text begins with, so if one word
    // began with another, the longer would have to come first. Word boundaries are not considered.
    const auto* word =
        std::find_if(std::begin(kWords), std::end(kWords), [rest](const auto& w) { return rest.starts_with(w.first); });
    if (word != std::end(kWords)) {
      traditional.append(word->second);
      // Steps over the whole word in bytes, so its characters are not looked up again. "在线对战"
      // takes "線上" for its first 6 bytes, then goes on at "对" and gives "線上對戰".
      at += word->first.size();
      continue;
    }
    const size_t length = engine::Utf8CharLength(simplified, at);
    // A single byte, such as ASCII, is not decoded. The replacement character stands in for it,
    // and as the table has no such entry the byte is copied unchanged.
    const char32_t character = length > 1 ? engine::DecodeUtf8At(simplified, at) : engine::kReplacementCharacter;
    const auto* form = std::lower_bound(std::begin(kForms), std::end(kForms), character,
                                        [](const CharacterForms& forms, char32_t c) { return forms.simplified < c; });
    // The search gives the first entry not below the character, which may be a different one or
    // the end, so both are checked before it is used.
    if (form != std::end(kForms) && form->simplified == character)
      engine::AppendUtf8(traditional, form->traditional);
    else
      traditional.append(simplified.substr(at, length));
    // The length must be at least 1, or the loop would not end.
    at += length;
  }
  return traditional;
}

}  // namespace wx
