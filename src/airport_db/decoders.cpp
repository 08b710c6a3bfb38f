#include "airport_db/decoders.h"

#include <cmath>
#include <limits>

#include "airport_db/airport_records.h"
#include "app/numbers.h"

namespace tarvex {

double FieldValue(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  std::string number;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) number += field[i++];
  bool point = false;
  bool digits = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c >= '0' && c <= '9') {
      number += c;
      digits = true;
    } else if (c == '.' && !point) {
      number += c;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

namespace {

// Takes the first occurrence of `code` out of `text`; false when there is none.
bool TakeOut(std::string& text, std::string_view code) {
  const std::size_t at = text.find(code);
  if (at == std::string::npos) return false;
  text.erase(at, code.size());
  return true;
}

bool IsCodeCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Takes the first occurrence of `code` as a whole code out of `text`: one that no letter or
// digit continues on either side, so "-G" is not found in "-GRVL" nor "CONC" in "CONCRETE".
// False when there is none.
bool TakeOutWholeCode(std::string& text, std::string_view code) {
  for (std::size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
    const std::size_t end = at + code.size();
    const bool openBefore =
        at == 0 || !IsCodeCharacter(code.front()) || !IsCodeCharacter(text[at - 1]);
    const bool openAfter = end == text.size() || !IsCodeCharacter(text[end]);
    if (openBefore && openAfter) {
      text.erase(at, code.size());
      return true;
    }
  }
  return false;
}

}  // namespace

void ReadFuel(std::string& tBuffer) {
  adb.FuelAvailText.clear();
  if (tBuffer.empty()) return;
  struct Code {
    const char* code;
    bool jet;
  };
  static constexpr Code kCodes[] = {{"100LL", false}, {"A1+", true},  {"A1", true},   {"B+", true},
                                    {"B", true},      {"100", false}, {"115", false}, {"80", false},
                                    {"MOGAS", false}, {"A", true}};
  for (const Code& c : kCodes) {
    if (!TakeOut(tBuffer, c.code)) continue;
    if (!adb.FuelAvailText.empty()) adb.FuelAvailText += ", ";
    if (c.jet) adb.FuelAvailText += "Jet ";
    adb.FuelAvailText += c.code;
  }
}

void FindRWYsurface(std::string& Crap) {
  adb.SurfaceText.clear();
  if (Crap.empty()) return;
  static constexpr const char* kSurfaces[][2] = {
      {"CONC", "CONCRETE"}, {"ASPH", "ASPHALT"}, {"TURF", "TURF"}, {"DIRT", "DIRT"}};
  // Surface and condition codes are whole codes between dashes: ASPH-GRVL is asphalt and
  // gravel with no condition given, not asphalt in good condition.
  for (const auto& s : kSurfaces) {
    if (!TakeOutWholeCode(Crap, s[0])) continue;
    if (!adb.SurfaceText.empty()) adb.SurfaceText += ", ";
    adb.SurfaceText += s[1];
  }
  static constexpr const char* kConditions[][2] = {{"-E", "(Excellent) "},
                                                   {"-G", "(Good) "},
                                                   {"-F", "(Fair) "},
                                                   {"-P", "(Poor) "},
                                                   {"-L", "(Failed) "}};
  std::string condition;
  for (const auto& c : kConditions)
    if (TakeOutWholeCode(Crap, c[0])) condition = c[1];
  adb.SurfaceText += condition;
}

void FindMagHeading(int J, int B) {
  // The variation: its digits wherever they stand, westerly positive; the last of the
  // letters E and W decides the sign.
  const std::string& variation = adb.AirportRec[14];
  long number = 0;
  int sign = 1;
  for (char c : variation) {
    if (c >= '0' && c <= '9') {
      number = number * 10 + (c - '0');
      if (number > std::numeric_limits<Int16>::max()) number = std::numeric_limits<Int16>::max();
    } else if (c == 'E') {
      sign = -1;
    } else if (c == 'W') {
      sign = 1;
    }
  }
  adb.MagVariation = static_cast<Int16>(sign * number);

  const std::string& trueField = adb.RwyRec[J][B == 1 ? 6 : 13];
  adb.TrueHeading = ToInt16(FieldValue(trueField));
  // Brought into 0 to 360 whatever the data hold (360 and 0 stay as they are).
  int heading = static_cast<int>(adb.TrueHeading) + adb.MagVariation;
  while (heading > 360) heading -= 360;
  while (heading < 0) heading += 360;
  adb.MagHeading = static_cast<Int16>(heading);
  if (trueField.empty()) adb.MagHeading = -9999;
}

void ComputeEndSlope(int e) {
  const int k = (e + 1) / 2;
  const bool baseEnd = e % 2 == 1;
  const auto& runway = adb.RwyRec[k];
  const double length = FieldValue(runway[2]);
  double slope = 0;
  if (length != 0 && !runway[7].empty() && !runway[14].empty()) {
    const double base = FieldValue(runway[7]);
    const double recip = FieldValue(runway[14]);
    const double rise = baseEnd ? recip - base : base - recip;
    slope = rise * 100 / length;
    slope = RoundHalfUpHundredth(slope);
    if (std::fabs(slope) < 0.02 || !std::isfinite(slope)) slope = 0;
  }
  adb.ThisEndSlope = slope;
}

}  // namespace tarvex
