/*
 * Reads numbers from what the pilot types and lays them out again for display, with the roundings,
 * the clamp to 16 bits and the twip and pixel conversions. LeadingNumber takes the number at the
 * start of the text, ignoring blanks even between digits, and gives 0 for anything it cannot read;
 * FormatNumber writes a value as plain decimal with up to 15 significant digits and no exponent.
 */
#include "app/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tarvex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double LeadingNumber(std::string_view text) {
  // Collect the characters of the number, skipping blanks, into a small buffer that strtod
  // can read with its "C" rules.
  std::string number;
  number.reserve(text.size());
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  // A plus sign is dropped because from_chars does not accept one.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool anyDigit = false;
  bool seenPoint = false;
  for (;;) {
    // Blanks are skipped between digits too, so " 1 2.5" reads 12.5; a second point ends the
    // number, so "1.2.3" reads 1.2.
    skipBlanks();
    if (i >= text.size()) break;
    const char c = text[i];
    if (IsDigit(c)) {
      number += c;
      anyDigit = true;
    } else if (c == '.' && !seenPoint) {
      number += c;
      seenPoint = true;
    } else {
      break;
    }
    ++i;
  }
  if (!anyDigit) return 0;
  // An exponent counts only when digits follow it ("1e" reads 1).
  skipBlanks();
  // Both e and d mark an exponent and are written as e, so "1.5d2" reads 150.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigit = false;
    for (;;) {
      while (j < text.size() && IsBlank(text[j])) ++j;
      if (j >= text.size() || !IsDigit(text[j])) break;
      exponent += text[j++];
      expDigit = true;
    }
    if (expDigit) number += exponent;
  }
  // from_chars reads "." whatever the process locale says.
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  // An out-of-range value such as "1e400" makes from_chars report an error and reads 0, like text
  // with no number.
  if (error != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

// nearbyint uses the current rounding mode; in the default one a half goes to the even neighbour,
// so "2.5" gives 2.
double LeadingWholeNumber(std::string_view text) { return std::nearbyint(LeadingNumber(text)); }

std::string FormatNumber(double value) {
  if (!std::isfinite(value)) return "0";
  // Also catches -0, so it never prints as "-0".
  if (value == 0) return "0";
  // 15 significant digits in scientific form, then laid out as plain decimal.
  char buf[64];
  const auto result =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string s(buf, result.ptr);
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const std::size_t ePos = s.find('e');
  const int exponent = std::atoi(s.c_str() + ePos + 1);
  std::string digits;
  for (std::size_t k = 0; k < ePos; ++k)
    if (IsDigit(s[k])) digits += s[k];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  // Continuing 1234.5: digits "12345" once trailing zeros go, exponent 3, pointPos 4, giving
  // "1234.5"; 0.000125 gives digits "125", pointPos -3 and "0.000125"; 1e20 gives "1" and 20
  // zeros.
  const int pointPos = exponent + 1;  // digits before the decimal point
  if (pointPos <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
  } else if (static_cast<std::size_t>(pointPos) >= digits.size()) {
    out = digits + std::string(static_cast<std::size_t>(pointPos) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<std::size_t>(pointPos)) + "." +
          digits.substr(static_cast<std::size_t>(pointPos));
  }
  return negative ? "-" + out : out;
}

// floor(x + 0.5) sends halves toward plus infinity: 2.5 gives 3, -2.5 gives -2.
double RoundHalfUp(double x) { return std::floor(x + 0.5); }

// Scaled before rounding: 1.25 gives floor(13.0) / 10 = 1.3.
double RoundHalfUpTenth(double x) { return std::floor(10 * x + 0.5) / 10; }

double RoundHalfUpHundredth(double x) { return std::floor(100 * x + 0.5) / 100; }

std::int16_t ToInt16(double x) {
  if (std::isnan(x)) return 0;
  // Rounded before clamping, so 40000 gives 32767 and -1e9 gives -32768.
  const double r = std::nearbyint(x);
  if (r <= std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (r >= std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(r);
}

int TwipsToPixels(double twips, double dotsPerInch) {
  // lround takes halves away from zero.
  return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

double PixelsToTwips(int pixels, double dotsPerInch) {
  return pixels * kTwipsPerInch / dotsPerInch;
}

}  // namespace tarvex
