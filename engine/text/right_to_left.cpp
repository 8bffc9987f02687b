#include "engine/text/right_to_left.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/utf8.h"

namespace engine {

namespace {

// How a letter connects: to the letter before it in reading order (right), to both sides
// (dual), or it connects its neighbours without changing itself (causing: the tatweel).
enum class Joining { None, Right, Dual, Causing };

struct Letter {
  char32_t isolated;  // the isolated presentation form; final is +1, initial +2, medial +3
  Joining joining;
};

// Marks a character that shaping took away (the alef of a lam-alef ligature); past the last code
// point, so no character of the text, NUL included, is ever taken for it.
constexpr char32_t kDropped = 0x110000;

constexpr char32_t kFirstLetter = 0x0621;
constexpr char32_t kLam = 0x0644;
// U+0621 to U+064A, in code point order.
constexpr Letter kLetters[] = {
    {0xFE80, Joining::None},  {0xFE81, Joining::Right}, {0xFE83, Joining::Right}, {0xFE85, Joining::Right},
    {0xFE87, Joining::Right}, {0xFE89, Joining::Dual},  {0xFE8D, Joining::Right}, {0xFE8F, Joining::Dual},
    {0xFE93, Joining::Right}, {0xFE95, Joining::Dual},  {0xFE99, Joining::Dual},  {0xFE9D, Joining::Dual},
    {0xFEA1, Joining::Dual},  {0xFEA5, Joining::Dual},  {0xFEA9, Joining::Right}, {0xFEAB, Joining::Right},
    {0xFEAD, Joining::Right}, {0xFEAF, Joining::Right}, {0xFEB1, Joining::Dual},  {0xFEB5, Joining::Dual},
    {0xFEB9, Joining::Dual},  {0xFEBD, Joining::Dual},  {0xFEC1, Joining::Dual},  {0xFEC5, Joining::Dual},
    {0xFEC9, Joining::Dual},  {0xFECD, Joining::Dual},  {0, Joining::None},       {0, Joining::None},
    {0, Joining::None},       {0, Joining::None},       {0, Joining::None},       {0x0640, Joining::Causing},
    {0xFED1, Joining::Dual},  {0xFED5, Joining::Dual},  {0xFED9, Joining::Dual},  {0xFEDD, Joining::Dual},
    {0xFEE1, Joining::Dual},  {0xFEE5, Joining::Dual},  {0xFEE9, Joining::Dual},  {0xFEED, Joining::Right},
    {0xFEEF, Joining::Right}, {0xFEF1, Joining::Dual},
};
constexpr char32_t kLastLetter = kFirstLetter + sizeof(kLetters) / sizeof(kLetters[0]) - 1;

const Letter* FindLetter(char32_t c) {
  if (c < kFirstLetter || c > kLastLetter) return nullptr;
  const Letter& letter = kLetters[c - kFirstLetter];
  return letter.isolated ? &letter : nullptr;
}

Joining JoiningOf(char32_t c) {
  if (const Letter* letter = FindLetter(c)) return letter->joining;
  return c == 0x200D ? Joining::Causing : Joining::None;  // the zero-width joiner
}
bool JoinsToNext(Joining j) { return j == Joining::Dual || j == Joining::Causing; }
bool JoinsToPrevious(Joining j) { return j != Joining::None; }

// Combining marks: skipped when letters look for their neighbours, kept after their letter.
bool IsMark(char32_t c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
         (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

// The isolated lam-alef ligature of lam followed by this alef (final is +1); 0 for none.
char32_t LamAlef(char32_t alef) {
  switch (alef) {
    case 0x0622:
      return 0xFEF5;
    case 0x0623:
      return 0xFEF7;
    case 0x0625:
      return 0xFEF9;
    case 0x0627:
      return 0xFEFB;
    default:
      return 0;
  }
}

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLeftToRight(char32_t c) { return IsAsciiDigit(c) || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

char32_t Mirrored(char32_t c) {
  switch (c) {
    case U'(':
      return U')';
    case U')':
      return U'(';
    case U'[':
      return U']';
    case U']':
      return U'[';
    case U'{':
      return U'}';
    case U'}':
      return U'{';
    case U'\u00AB':
      return U'\u00BB';
    case U'\u00BB':
      return U'\u00AB';
    default:
      return c;
  }
}

}  // namespace

class RightToLeftShaper::Work {
 public:
  void Shape(std::string_view text, const RightToLeftOptions& options, std::string& out) {
    options_ = options;
    out.clear();
    characters_.clear();
    DecodeUtf8(text, characters_);
    const std::u32string_view all = characters_;
    for (std::size_t start = 0;;) {
      std::size_t end = all.find(U'\n', start);
      const bool last = end == std::u32string_view::npos;
      if (last) end = all.size();
      std::size_t lineEnd = end;
      if (lineEnd > start && all[lineEnd - 1] == U'\r') --lineEnd;  // a Windows line end stays last
      ShapeLine(all.substr(start, lineEnd - start), out);
      for (std::size_t i = lineEnd; i < end; ++i) AppendUtf8(out, all[i]);
      if (last) break;
      out.push_back('\n');
      start = end + 1;
    }
  }

 private:
  enum class UnitKind { Character, LeftToRight, Tag };

  // A piece of a line that moves as a whole when the line is reversed.
  struct Unit {
    std::size_t begin, end;  // in the line's shaped characters
    UnitKind kind;
    std::size_t partner;  // a tag's matching tag (itself when unmatched)
  };

  // The name of a tag: "<color=#f00>" and "</color>" both give "color".
  static std::u32string_view TagName(std::u32string_view tag, bool& closing) {
    std::size_t at = 1;
    closing = at < tag.size() && tag[at] == U'/';
    if (closing) ++at;
    std::size_t end = at;
    while (end < tag.size() && tag[end] != U'=' && tag[end] != U' ' && tag[end] != U'>') ++end;
    return tag.substr(at, end - at);
  }

  void ShapeLine(std::u32string_view line, std::string& out) {
    line_ = line;
    shaped_.assign(line.begin(), line.end());
    FindTags();
    JoinLetters();
    CutUnits();
    PairTags();
    for (std::size_t u = units_.size(); u-- > 0;) Emit(units_[units_[u].partner], out);
  }

  void FindTags() {
    inTag_.assign(line_.size(), false);
    if (!options_.fixTextTags) return;
    for (std::size_t i = 0; i < line_.size(); ++i) {
      if (line_[i] != U'<') continue;
      std::size_t end = i + 1;
      while (end < line_.size() && line_[end] != U'>' && line_[end] != U'<') ++end;
      if (end >= line_.size() || line_[end] != U'>') continue;
      for (std::size_t k = i; k <= end; ++k) inTag_[k] = true;
      i = end;
    }
  }

  // Replaces letters by their joined forms; the alef of a lam-alef is dropped.
  void JoinLetters() {
    visible_.clear();
    for (std::size_t i = 0; i < line_.size(); ++i)
      if (!inTag_[i] && !IsMark(line_[i])) visible_.push_back(i);
    for (std::size_t k = 0; k < visible_.size(); ++k) {
      const std::size_t i = visible_[k];
      const Letter* letter = FindLetter(line_[i]);
      if (!letter || letter->joining == Joining::Causing || shaped_[i] == kDropped) continue;
      const bool afterJoiner = k > 0 && JoinsToNext(JoiningOf(line_[visible_[k - 1]]));
      if (line_[i] == kLam && i + 1 < line_.size()) {
        if (const char32_t ligature = LamAlef(line_[i + 1])) {
          shaped_[i] = ligature + (afterJoiner ? 1 : 0);
          shaped_[i + 1] = kDropped;
          continue;
        }
      }
      const bool joinsBack = afterJoiner && JoinsToPrevious(letter->joining);
      const bool joinsOn =
          JoinsToNext(letter->joining) && k + 1 < visible_.size() && JoinsToPrevious(JoiningOf(line_[visible_[k + 1]]));
      char32_t form = letter->isolated;
      if (letter->joining == Joining::Dual) {
        if (joinsBack && joinsOn)
          form += 3;
        else if (joinsOn)
          form += 2;
        else if (joinsBack)
          form += 1;
      } else if (letter->joining == Joining::Right && joinsBack) {
        form += 1;
      }
      shaped_[i] = form;
    }
  }

  void CutUnits() {
    units_.clear();
    for (std::size_t i = 0; i < line_.size();) {
      const std::size_t begin = i;
      UnitKind kind = UnitKind::Character;
      if (inTag_[i]) {
        kind = UnitKind::Tag;
        while (i < line_.size() && inTag_[i] && !(i > begin && line_[i] == U'<')) ++i;
      } else if (IsLeftToRight(line_[i])) {
        kind = UnitKind::LeftToRight;
        while (i < line_.size() && !inTag_[i] &&
               (IsLeftToRight(line_[i]) || (IsNumberSeparator(i) && IsAsciiDigit(line_[i - 1]))))
          ++i;
      } else {
        ++i;
        while (i < line_.size() && !inTag_[i] && IsMark(line_[i])) ++i;
      }
      units_.push_back({begin, i, kind, units_.size()});
    }
  }

  bool IsNumberSeparator(std::size_t i) const {
    return (line_[i] == U'.' || line_[i] == U',') && i > 0 && i + 1 < line_.size() && IsAsciiDigit(line_[i + 1]);
  }

  // Matches each closing tag with the nearest open tag of its name, so that after the reversal
  // the pair can trade places and still enclose its text; the open tags above the match stay
  // unmatched. Each tag is looked at a bounded number of times, so the time grows with the text.
  void PairTags() {
    open_.clear();
    for (std::size_t u = 0; u < units_.size(); ++u) {
      if (units_[u].kind != UnitKind::Tag) continue;
      bool closing = false;
      const std::u32string_view name = TagName(Text(units_[u]), closing);
      // The open tags of this name: (place in open_, tag), latest last.
      auto [entry, added] = openByName_.try_emplace(name);
      if (added) names_.push_back(name);
      std::vector<std::pair<std::size_t, std::size_t>>& named = entry->second;
      if (!closing) {
        named.emplace_back(open_.size(), u);
        open_.push_back(u);
        continue;
      }
      // Tags that an earlier match left unmatched are no longer in their place.
      while (!named.empty() && !(named.back().first < open_.size() && open_[named.back().first] == named.back().second))
        named.pop_back();
      if (named.empty()) continue;
      const auto [k, partner] = named.back();
      named.pop_back();
      units_[u].partner = partner;
      units_[partner].partner = u;
      open_.resize(k);
    }
    // Emptied name by name while the names still read as they did (they view this line), since
    // clearing the whole table would cost its bucket count on every line.
    for (const std::u32string_view name : names_) openByName_.erase(name);
    names_.clear();
  }

  // Digits with separators between them: a number, whose digits may take the local forms (the
  // digits of a Latin word such as "MP3" stay as they are).
  bool IsNumber(const Unit& unit) const {
    for (std::size_t i = unit.begin; i < unit.end; ++i)
      if (!IsAsciiDigit(line_[i]) && line_[i] != U'.' && line_[i] != U',') return false;
    return true;
  }

  std::u32string_view Text(const Unit& unit) const { return line_.substr(unit.begin, unit.end - unit.begin); }

  void Emit(const Unit& unit, std::string& out) const {
    if (unit.kind == UnitKind::Tag) {
      for (std::size_t i = unit.begin; i < unit.end; ++i) AppendUtf8(out, line_[i]);
      return;
    }
    const bool single = unit.end - unit.begin == 1;
    const bool localDigits = unit.kind == UnitKind::LeftToRight && !options_.preserveNumbers && IsNumber(unit);
    for (std::size_t i = unit.begin; i < unit.end; ++i) {
      char32_t c = shaped_[i];
      if (c == kDropped) continue;
      if (localDigits && IsAsciiDigit(c)) c = (options_.farsi ? 0x06F0 : 0x0660) + (c - U'0');
      if (single && unit.kind == UnitKind::Character) c = Mirrored(c);
      AppendUtf8(out, c);
    }
  }

  RightToLeftOptions options_;
  std::u32string characters_;
  std::u32string_view line_;
  std::u32string shaped_;
  std::vector<bool> inTag_;
  std::vector<std::size_t> visible_;
  std::vector<Unit> units_;
  std::vector<std::size_t> open_;
  std::unordered_map<std::u32string_view, std::vector<std::pair<std::size_t, std::size_t>>> openByName_;
  std::vector<std::u32string_view> names_;  // the keys of openByName_ while a line is paired
};

RightToLeftShaper::RightToLeftShaper() : work_(std::make_unique<Work>()) {}
RightToLeftShaper::~RightToLeftShaper() = default;

void RightToLeftShaper::Shape(std::string_view text, const RightToLeftOptions& options, std::string& out) {
  work_->Shape(text, options, out);
}

void ShapeRightToLeft(std::string_view text, const RightToLeftOptions& options, std::string& out) {
  RightToLeftShaper().Shape(text, options, out);
}

}  // namespace engine
