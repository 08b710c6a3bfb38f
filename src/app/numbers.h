// One home for the number conventions of every screen, report and chart:
// how a box's text reads as a number, how a number is written, display rounding, the
// storing of a double into a 16-bit value, and twips.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex {

// The number the text begins with: blanks (spaces, tabs, line breaks) anywhere in it are
// ignored; an optional sign, digits with at most one "." as decimal point, and an optional
// exponent (E or D, as "1e3") form the number; it ends at the first character that cannot
// continue it. A text that does not begin with a number reads 0, and so does a number too
// large for a double.
double LeadingNumber(std::string_view text);

// The leading number rounded to the nearest whole number, a half to the even neighbour.
double LeadingWholeNumber(std::string_view text);

// A number as written into a result text, box or file: plain decimal, "." as the decimal
// point, no leading blank, no thousands separator, at most 15 significant digits, no
// trailing zeros and no decimal point for a whole number; "-" for a negative number.
std::string FormatNumber(double value);

// Display rounding, half up: floor(x + 0.5), for weights, distances, speeds, altitude, wind.
double RoundHalfUp(double x);
// floor(10 x + 0.5) / 10, for gradients, thrust, attitude, CG and CG limits.
double RoundHalfUpTenth(double x);
// floor(100 x + 0.5) / 100, for the field lengths and required obstacle gradient the takeoff
// computation rounds, and runway slopes read from the airport data.
double RoundHalfUpHundredth(double x);

// A double stored into a 16-bit value: rounded to the nearest integer, a half to the even
// integer. A value beyond the 16-bit range is held at its end (-32768 or 32767) instead of
// wrapping; a value that is not a number stores 0.
std::int16_t ToInt16(double x);

// Window sizes and places are kept in twips (1440 an inch).
inline constexpr double kTwipsPerInch = 1440.0;
int TwipsToPixels(double twips, double dotsPerInch);
double PixelsToTwips(int pixels, double dotsPerInch);

}  // namespace tarvex
