/*
 * Turns a pattern with numbered placeholders and its captured arguments into text. TryFormat runs
 * FormatPattern over the pattern, which hands an argument and its format text to ValueText;
 * numbers go on through NumberText to the default, standard or custom writer. The decimal writers
 * share one form, a digit string with a power of ten, so a percent or thousands factor only moves
 * the scale, and rounding works on decimal characters. Scaling has to come before rounding, and
 * rounding before layout, because a carry can raise the scale. Malformed placeholders come back as
 * errors that give their position, and TryFormat and ToText also stop standard exceptions.
 */
#include "engine/format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>

namespace engine {

namespace {

// Formatting works on a decimal digit string: value = 0.<digits> x 10^scale.
struct Digits {
  // Kept apart from the digits, so a zero can be negative: -0.001 rounded to two decimals has no
  // digits left but keeps the flag. Standard formats then write "-0.00", while custom formats drop
  // the sign.
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero
  // 1234.5 is "12345" with scale 4, and 0.05 is "5" with scale -1. Above zero it is the number of
  // integer digits.
  int scale = 0;
};

// The scale is measured from the front, so dropping zeros at the end leaves the value alone:
// "1200" and "12", both with scale 4, are 1200. Resetting the scale when nothing remains gives
// zero a single form.
void StripTrailingZeros(Digits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

// Keeps the first `count` digits, rounding half away from zero (the digits are exact, so a 5
// followed by nothing is a true midpoint).
void RoundDigits(Digits& d, int count) {
  // With a negative count the value is below a tenth of the last kept place, so it rounds to zero:
  // 0.05 without decimals has scale -1 and gives count -1. A count of 0 still looks at the first
  // digit.
  if (count < 0) {
    d.digits.clear();
  } else if (static_cast<std::size_t>(count) < d.digits.size()) {
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    // A nine that is rounded up becomes a trailing zero, which this form does not store, so nines
    // are removed and the digit before them goes up: "1996" cut to three digits becomes "199",
    // then "2".
    if (up) {
      while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
      // Either every kept digit was a nine or none was kept, so the result is the next power of
      // ten: "9996" with scale 1 (9.996) becomes "1" with scale 2, which is 10, and 0.6 cut to no
      // digits becomes 1.
      if (d.digits.empty()) {
        d.digits.assign(1, '1');
        ++d.scale;
      } else {
        ++d.digits.back();
      }
    }
  }
  StripTrailingZeros(d);
}

std::uint64_t Magnitude(const FormatArg::Integer& n, bool& negative) {
  negative = n.isSigned && static_cast<std::int64_t>(n.bits) < 0;
  // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude 2^63
  // does not fit the signed type.
  return negative ? ~n.bits + 1 : n.bits;
}

Digits IntegerDigits(const FormatArg::Integer& n) {
  Digits d;
  const std::uint64_t magnitude = Magnitude(n, d.negative);
  if (magnitude == 0) return d;
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  d.digits.assign(buffer, end);
  // Must be read before the zeros are stripped: 1200 needs scale 4, although only "12" stays.
  d.scale = static_cast<int>(d.digits.size());
  StripTrailingZeros(d);
  return d;
}

// Reads the scientific text of std::to_chars ("-1.25e+02", "7e-05").
Digits FromScientific(std::string_view text) {
  Digits d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view exp = text.substr(e + 1);
    const bool negativeExponent = !exp.empty() && exp.front() == '-';
    // std::from_chars accepts no leading plus and would leave the exponent at 0 for "+02", so the
    // sign is cut off here and applied afterwards.
    if (!exp.empty() && (exp.front() == '-' || exp.front() == '+')) exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    if (negativeExponent) exponent = -exponent;
  }
  if (d.digits.find_first_not_of('0') == std::string::npos) d.digits.clear();
  // The text has its point after the first digit and Digits has it before, hence the one:
  // "1.25e+02" becomes "125" with scale 3.
  d.scale = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

template <class F>
Digits ShortestDigits(F value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  return FromScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// Every digit of the binary value: a double has at most 767 significant decimal digits.
Digits ExactDigits(double value) {
  // Room for the sign, the first digit, the point, 766 decimals and an exponent such as "e-308",
  // 774 characters in all.
  char buffer[800];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 766).ptr;
  return FromScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// A numeric argument, whichever its type.
struct Number {
  bool isInteger = false;
  bool isFloat = false;  // single precision
  FormatArg::Integer integer;
  double value = 0;  // a float is widened exactly

  Digits Exact() const { return isInteger ? IntegerDigits(integer) : ExactDigits(value); }
  Digits Shortest() const {
    if (isInteger) return IntegerDigits(integer);
    // The shortest text depends on the type: 0.1f gives "0.1" as a float, but its widened value
    // would need about 17 digits to read back as a double. Narrowing is exact because the value
    // came from a float.
    return isFloat ? ShortestDigits(static_cast<float>(value)) : ShortestDigits(value);
  }
  // How many digits always read back to the same value.
  int RoundTripDigits() const { return isFloat ? 9 : 17; }
  // How many significant digits custom formats show.
  int CustomDigits() const { return isFloat ? 7 : 15; }
};

Error FormatError(std::string message) { return Error{std::move(message)}; }

std::string Grouped(const std::string& integerPart) {
  std::string out;
  const std::size_t size = integerPart.size();
  for (std::size_t i = 0; i < size; ++i) {
    // A comma goes before a digit when the digits still to come, itself included, are a multiple
    // of three: in "1234567" that is at 6 and 3 left.
    if (i > 0 && (size - i) % 3 == 0) out += ',';
    out += integerPart[i];
  }
  return out;
}

// Places outside the stored digits read as zero on both sides. That supplies the stripped zeros of
// 1200 and also the zeros after the point: 0.05 has scale -1, so its two decimals are read at -1
// and 0, giving "05".
char DigitAt(const Digits& d, long long index) {
  return index >= 0 && static_cast<std::size_t>(index) < d.digits.size() ? d.digits[static_cast<std::size_t>(index)]
                                                                         : '0';
}

// "1234.50": the integer part (grouped on request), then `decimals` digits.
std::string FixedText(const Digits& d, int decimals, bool grouped) {
  std::string integerPart;
  for (int i = 0; i < d.scale; ++i) integerPart += DigitAt(d, i);
  if (integerPart.empty()) integerPart.assign(1, '0');
  std::string out = grouped ? Grouped(integerPart) : integerPart;
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, static_cast<long long>(d.scale) + i);
  }
  return out;
}

// Leading zeros up to minDigits digits (none for minDigits <= 0).
void PadWithZeros(std::string& digits, int minDigits) {
  if (minDigits > 0 && digits.size() < static_cast<std::size_t>(minDigits))
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
  out += letter;
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
  PadWithZeros(digits, minDigits);
  out += digits;
}

// The general form: fixed while the decimal point stays within maxDigits of the first digit and
// the value is not below 0.0001, else "1.5E+20".
std::string GeneralText(const Digits& d, int maxDigits, bool fixedOnly, char exponentLetter) {
  std::string out = d.negative ? "-" : "";
  int position = d.scale;
  const bool scientific = !fixedOnly && (position > maxDigits || position < -3);
  // One digit goes before the point and the exponent takes up the rest: "15" with scale 21 becomes
  // "1.5E+20".
  if (scientific) position = 1;
  std::size_t next = 0;
  if (position > 0) {
    for (; position > 0; --position) out += next < d.digits.size() ? d.digits[next++] : '0';
  } else {
    out += '0';
  }
  if (next < d.digits.size() || position < 0) {
    out += '.';
    for (; position < 0; ++position) out += '0';
    out.append(d.digits, next);
  }
  if (scientific) AppendExponent(out, d.scale - 1, exponentLetter, 2);
  return out;
}

std::string DefaultText(const Number& n) {
  const Digits d = n.Shortest();
  if (n.isInteger) return GeneralText(d, 0, true, 'E');
  // The limit is at least the round-trip digit count, so a short digit string does not force an
  // exponent: the double 1e16 has scale 17 and is written out in full, while 1e17 has scale 18 and
  // becomes "1E+17".
  return GeneralText(d, std::max(static_cast<int>(d.digits.size()), n.RoundTripDigits()), false, 'E');
}

std::string HexText(const FormatArg::Integer& n, bool upper, int minDigits) {
  std::uint64_t bits = n.bits;
  // A negative value was sign-extended to 64 bits, so the extra high bits are cut off: -1 from a
  // one-byte type gives "ff", not sixteen digits. Eight bytes need no mask, and a shift by 64
  // would be undefined.
  if (n.bytes < 8) bits &= (std::uint64_t{1} << (n.bytes * 8)) - 1;
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
  std::string out(buffer, end);
  if (upper)
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
  PadWithZeros(out, minDigits);
  return out;
}

// A standard format: one letter and an optional precision of up to two digits.
struct StandardFormat {
  char letter = 0;
  int precision = -1;  // -1: the format's default
};

// Only a letter followed by nothing but digits counts as standard, whether or not StandardText
// knows the letter. "F2" is standard, "Z" is too and ends as an error, while "0.00" and "abc"
// return nullopt and are handled as custom formats.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
  if (format.empty()) return std::nullopt;
  const char letter = format.front();
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
  const std::string_view digits = format.substr(1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  StandardFormat standard{letter, -1};
  if (!digits.empty()) {
    // Longer precisions count as too long rather than as a custom format.
    standard.precision = 100;
    if (digits.size() <= 2) std::from_chars(digits.data(), digits.data() + digits.size(), standard.precision);
  }
  return standard;
}

Result<std::string> StandardText(const Number& n, StandardFormat format) {
  const char upper = format.letter >= 'a' ? static_cast<char>(format.letter - 'a' + 'A') : format.letter;
  const bool lower = upper != format.letter;
  const int precision = format.precision;
  if (precision > 99)
    return FormatError("the precision of format \"" + std::string(1, format.letter) + "\" is above 99");
  auto sign = [](const Digits& d) { return std::string(d.negative ? "-" : ""); };
  switch (upper) {
    case 'D':
    case 'X': {
      if (!n.isInteger) return FormatError("format \"" + std::string(1, format.letter) + "\" is for integers only");
      if (upper == 'X') return HexText(n.integer, !lower, precision);
      const Digits d = n.Exact();
      std::string digits = FixedText(d, 0, false);
      // Padding comes before the sign, so the precision counts digits only: -5 with "D3" gives
      // "-005".
      PadWithZeros(digits, precision);
      return sign(d) + digits;
    }
    case 'F':
    case 'N':
    case 'P': {
      Digits d = n.Exact();
      if (upper == 'P' && !d.digits.empty()) d.scale += 2;
      const int decimals = precision < 0 ? 2 : precision;
      // The scale covers the integer digits and the decimals follow: 12.5 without decimals has
      // "125" and scale 2, so two digits are kept and the half rounds up to 13.
      RoundDigits(d, d.scale + decimals);
      std::string text = sign(d) + FixedText(d, decimals, upper != 'F');
      return upper == 'P' ? text + " %" : text;
    }
    case 'E': {
      Digits d = n.Exact();
      const int decimals = precision < 0 ? 6 : precision;
      RoundDigits(d, decimals + 1);
      std::string text = sign(d) + DigitAt(d, 0);
      if (decimals > 0) {
        text += '.';
        for (int i = 1; i <= decimals; ++i) text += DigitAt(d, i);
      }
      // Read after rounding, since a carry changes the exponent: 9.999 with "E2" becomes
      // "1.00E+001". Zero has scale 0, which would otherwise give an exponent of -1.
      AppendExponent(text, d.digits.empty() ? 0 : d.scale - 1, lower ? 'e' : 'E', 3);
      return text;
    }
    case 'G':
    case 'R': {
      if (upper == 'R' || precision <= 0) {
        std::string text = DefaultText(n);
        if (lower) std::replace(text.begin(), text.end(), 'E', 'e');
        return text;
      }
      Digits d = n.Exact();
      // The precision is both the digits kept and the limit for fixed notation: 1234.5 with "G2"
      // keeps "12" at scale 4, and as 4 is above 2 the text is "1.2E+03".
      RoundDigits(d, precision);
      return GeneralText(d, precision, false, lower ? 'e' : 'E');
    }
    default:
      return FormatError("unknown numeric format \"" + std::string(1, format.letter) + "\"");
  }
}

// A custom format such as "#,##0.00" or "0.0%": "0" shows a digit or a zero, "#" a digit when
// there is one, the first "." the decimal point, "," groups thousands between digit placeholders
// (and divides by 1000 for each one right before the point), "%" multiplies by 100.
std::string CustomText(const Number& n, std::string_view format) {
  // Far beyond any double; keeps the scale arithmetic of absurd formats from overflowing.
  constexpr int kMaxScaleSteps = 10'000;
  // The first pass over the format only measures; the second writes. Both must step over quoted
  // and escaped text alike, or a "0" inside a literal would be counted as a placeholder and shift
  // the digits.
  int digitCount = 0;
  int decimalPos = -1;
  int firstDigit = INT_MAX;
  int lastDigit = 0;
  int scaleAdjust = 0;
  int thousandPos = -1;
  int thousandCount = 0;
  bool thousandSeps = false;
  auto skipQuoted = [&](std::size_t& i) {
    const char quote = format[i];
    while (++i < format.size() && format[i] != quote) {
    }
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    switch (format[i]) {
      case '#':
        ++digitCount;
        break;
      case '0':
        // For now these are placeholder counts from the left: firstDigit is the number before the
        // first "0", lastDigit the number up to and including the last "0". INT_MAX means that no
        // "0" was seen.
        if (firstDigit == INT_MAX) firstDigit = digitCount;
        lastDigit = ++digitCount;
        break;
      case '.':
        if (decimalPos < 0) decimalPos = digitCount;
        break;
      case ',':
        if (digitCount > 0 && decimalPos < 0) {
          // A comma at the same count as the previous one extends a run; one at a later count
          // shows that the previous comma stood between placeholders, which asks for grouping.
          // What the last run means depends on the position of the point, so that is settled after
          // the loop.
          if (thousandPos >= 0) {
            if (thousandPos == digitCount) {
              thousandCount = std::min(thousandCount + 1, kMaxScaleSteps);
              break;
            }
            thousandSeps = true;
          }
          thousandPos = digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        scaleAdjust = std::min(scaleAdjust + 2, kMaxScaleSteps);
        break;
      case '\'':
      case '"':
        skipQuoted(i);
        break;
      case '\\':
        ++i;
        break;
      default:
        break;
    }
  }
  if (decimalPos < 0) decimalPos = digitCount;
  if (thousandPos >= 0) {
    // In "0,," the run ends at the point, so the scale drops by 6 and 1234567 shows as "1". In
    // "#,##0" the comma is at 1 and the point at 4, so it groups.
    if (thousandPos == decimalPos)
      scaleAdjust -= thousandCount * 3;
    else
      thousandSeps = true;
  }

  Digits d = n.Exact();
  // Hides binary noise before the real rounding: the double 1.005 is slightly below its decimal
  // text, so "F2" gives "1.00", but 15 digits restore 1.005 and "0.00" gives "1.01". Integers keep
  // all their digits.
  if (!n.isInteger) RoundDigits(d, n.CustomDigits());
  if (!d.digits.empty()) {
    d.scale += scaleAdjust;
    RoundDigits(d, d.scale + digitCount - decimalPos);
  }
  // Positions count down: integer places > 0, the decimal point at 0, decimals < 0.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  // For "#,##0.00" firstDigit is now 1 and lastDigit is -2. The position drops after each
  // placeholder, so the point and the first decimal are both met at 0 and the second decimal at
  // -1; both decimals are above lastDigit and so are filled with zeros.
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int position = std::max(d.scale, decimalPos);
  int extra = d.scale - decimalPos;  // > 0: integer digits beyond the placeholders
  std::size_t next = 0;
  bool decimalWritten = false;

  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  auto groupAfter = [&](int place) {
    if (thousandSeps && place > 1 && (place - 1) % 3 == 0) out += ',';
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char ch = format[i];
    // Integer digits without a placeholder are written before the first placeholder or the point,
    // so none is lost: 1234 with "0" puts out "123" here and the placeholder adds the "4".
    if (extra > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      for (; extra > 0; --extra, --position) {
        out += next < d.digits.size() ? d.digits[next++] : '0';
        groupAfter(position);
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char digit = 0;
        // The number has fewer places than the format here. From the first "0" onwards such places
        // show a zero, earlier ones nothing: 5 with "#00" gives "05".
        if (extra < 0) {
          ++extra;
          if (position <= firstDigit) digit = '0';
        } else if (next < d.digits.size()) {
          digit = d.digits[next++];
        } else if (position > lastDigit) {
          // The stored digits have run out, but places above lastDigit still need a zero: the end
          // of 1200, whose zeros were stripped, or the second decimal of 1.5 with "0.00".
          digit = '0';
        }
        if (digit != 0) {
          out += digit;
          groupAfter(position);
        }
        --position;
        break;
      }
      case '.':
        // The point appears when a "0" follows it or digits remain for the decimals, so 3 with
        // "0.##" gives "3" and not "3.".
        if (position == 0 && !decimalWritten &&
            (lastDigit < 0 || (decimalPos < digitCount && next < d.digits.size()))) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case ',':
        break;
      case '\'':
      case '"': {
        const std::size_t start = i + 1;
        skipQuoted(i);
        // An unclosed quote leaves i at the end of the format, and the literal then runs to the
        // end.
        out.append(format.substr(start, std::min(i, format.size()) - start));
        break;
      }
      case '\\':
        if (++i < format.size()) out += format[i];
        break;
      default:
        out += ch;
        break;
    }
  }
  return out;
}

Result<std::string> NumberText(const Number& n, std::string_view format) {
  if (!n.isInteger) {
    // Handled before any digit work, because std::to_chars writes these values as words, which
    // FromScientific cannot read. The format is ignored for them.
    if (std::isnan(n.value)) return std::string("NaN");
    if (std::isinf(n.value)) return std::string(n.value < 0 ? "-Infinity" : "Infinity");
  }
  if (format.empty()) return DefaultText(n);
  if (std::optional<StandardFormat> standard = ParseStandard(format)) return StandardText(n, *standard);
  return CustomText(n, format);
}

Number IntegerNumber(const FormatArg::Integer& integer) {
  Number n;
  n.isInteger = true;
  n.integer = integer;
  return n;
}

Result<std::string> ValueText(const FormatArg& arg, std::string_view format) {
  struct Visitor {
    std::string_view format;
    Result<std::string> operator()(std::nullptr_t) const { return std::string("null"); }
    Result<std::string> operator()(bool value) const { return std::string(value ? "True" : "False"); }
    Result<std::string> operator()(const std::string& text) const { return text; }
    Result<std::string> operator()(const FormatArg::Integer& value) const {
      return NumberText(IntegerNumber(value), format);
    }
    Result<std::string> operator()(float value) const {
      Number n;
      n.isFloat = true;
      n.value = value;
      return NumberText(n, format);
    }
    Result<std::string> operator()(double value) const {
      Number n;
      n.value = value;
      return NumberText(n, format);
    }
    Result<std::string> operator()(const FormatArg::Enumerator& value) const {
      // "G" and "F" (and no format) give the member name, "D" and "X" the number.
      std::optional<StandardFormat> standard = ParseStandard(format);
      const char letter = standard ? standard->letter : 0;
      // A precision rules the name out, so "G2" ends as an error, while "D3" and "X4" go on to the
      // number. A value without a name shows its number instead.
      if (format.empty() ||
          (standard && standard->precision < 0 && (letter == 'G' || letter == 'g' || letter == 'F' || letter == 'f'))) {
        if (!value.name.empty()) return std::string(value.name);
        return NumberText(IntegerNumber(value.number), {});
      }
      if (letter == 'D' || letter == 'd' || letter == 'X' || letter == 'x')
        return StandardText(IntegerNumber(value.number), *standard);
      return FormatError("format \"" + std::string(format) + "\" is not valid for an enumeration");
    }
  };
  return std::visit(Visitor{format}, arg.value());
}

// Characters as the reader sees them: UTF-8 continuation bytes do not count.
std::size_t TextWidth(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits below `limit`; nullopt when there is none or it reaches the limit.
std::optional<int> ReadNumber(std::string_view pattern, std::size_t& i, int limit) {
  if (i >= pattern.size() || !IsDigit(pattern[i])) return std::nullopt;
  long long value = 0;
  for (; i < pattern.size() && IsDigit(pattern[i]); ++i) {
    value = value * 10 + (pattern[i] - '0');
    // Testing the limit after each digit keeps the value far from overflow however long the run
    // is. On failure i stays on the offending digit.
    if (value >= limit) return std::nullopt;
  }
  return static_cast<int>(value);
}

void SkipSpaces(std::string_view pattern, std::size_t& i) {
  while (i < pattern.size() && pattern[i] == ' ') ++i;
}

std::string At(std::size_t position) { return "at position " + std::to_string(position); }

Error TooLong() {
  return FormatError("the formatted text would be longer than " + std::to_string(kMaxFormattedBytes) + " bytes");
}

Result<std::string> FormatPattern(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (out.size() >= kMaxFormattedBytes) return TooLong();
    const char c = pattern[i];
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    // Braces pair from the left: in "{0}}}" the first closing brace ends the placeholder and the
    // next two give one literal brace.
    if (c == '}') {
      if (!doubled) return FormatError("unmatched '}' " + At(i) + " (write \"}}\" for a brace)");
      out += '}';
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (doubled) {
      out += '{';
      i += 2;
      continue;
    }
    const std::size_t start = i++;
    const std::optional<int> index = ReadNumber(pattern, i, kMaxIndex);
    if (!index) {
      if (i >= pattern.size()) return FormatError("unmatched '{' " + At(start));
      return FormatError("the placeholder " + At(start) + " needs an argument index below " +
                         std::to_string(kMaxIndex));
    }
    SkipSpaces(pattern, i);
    int alignment = 0;
    if (i < pattern.size() && pattern[i] == ',') {
      ++i;
      SkipSpaces(pattern, i);
      const bool left = i < pattern.size() && pattern[i] == '-';
      if (left) ++i;
      const std::optional<int> width = ReadNumber(pattern, i, kMaxAlignment);
      if (!width)
        return FormatError("the placeholder " + At(start) + " has a bad alignment (a whole number below " +
                           std::to_string(kMaxAlignment) + " is expected)");
      alignment = left ? -*width : *width;
      SkipSpaces(pattern, i);
    }
    std::string_view format;
    if (i < pattern.size() && pattern[i] == ':') {
      // The format ends at the first brace of either kind, even inside quotes, so a custom format
      // cannot contain one. Spaces after the colon belong to it.
      const std::size_t formatStart = ++i;
      while (i < pattern.size() && pattern[i] != '}' && pattern[i] != '{') ++i;
      format = pattern.substr(formatStart, i - formatStart);
    }
    if (i >= pattern.size()) return FormatError("unmatched '{' " + At(start));
    if (pattern[i] != '}')
      return FormatError("unexpected '" + std::string(1, pattern[i]) + "' " + At(i) + " in a placeholder");
    ++i;
    if (static_cast<std::size_t>(*index) >= args.size())
      return FormatError("the placeholder {" + std::to_string(*index) + "} " + At(start) + " has no argument (" +
                         std::to_string(args.size()) + " given)");
    Result<std::string> text = ValueText(args[static_cast<std::size_t>(*index)], format);
    if (!text) return FormatError(text.error() + " (placeholder " + At(start) + ")");
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // The width counts characters, while the size limit below counts bytes. A positive alignment
    // pads in front and a negative one behind: 42 with ",5" gets three spaces before it, with
    // ",-5" three after. Longer text is not cut.
    const std::size_t pad = width > TextWidth(*text) ? width - TextWidth(*text) : 0;
    // Checked before anything is added: the limit bounds memory, not only the result.
    if (out.size() + pad + text->size() > kMaxFormattedBytes) return TooLong();
    if (alignment > 0) out.append(pad, ' ');
    out += *text;
    if (alignment < 0) out.append(pad, ' ');
  }
  return out;
}

}  // namespace

Result<std::string> TryFormat(std::string_view pattern, std::span<const FormatArg> args) {
  // Covers failures such as running out of memory while the text grows, so callers get an Error
  // instead of an exception.
  try {
    return FormatPattern(pattern, args);
  } catch (const std::exception& e) {
    return Error{std::string("cannot format: ") + e.what()};
  }
}

std::string ToText(const FormatArg& value) {
  try {
    Result<std::string> text = ValueText(value, {});
    // An empty result can mean a failure or simply an empty string argument; callers cannot tell
    // the two apart here.
    return text.ok() ? std::move(text).value() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace engine
