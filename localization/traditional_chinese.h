#pragma once
// The traditional Chinese form of a text written in simplified Chinese, character by character,
// with the few words of the game's texts that read otherwise in Taiwan (登入 for 登录, 伺服器
// for 服务器). The table holds the characters of the game's texts whose traditional forms
// differ, each form checked in the words the texts use it in; a character outside it (most are
// the same in both forms, and every character of another script) stays as it is. A simplified
// character that reads otherwise in other words (后 in 皇后, 冲 as 衝, 游 in 游泳) is given its
// form for the words the texts have: a text that uses it otherwise needs its traditional form of
// its own.
#include <string>
#include <string_view>

namespace wx {

std::string TraditionalChinese(std::string_view simplified);

}  // namespace wx
