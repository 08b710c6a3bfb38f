// Fuel, surface, heading and slope decoders of the airport report.
#include "airport_db/decoders.h"

#include <gtest/gtest.h>

#include <ostream>

#include "airport_db/airport_records.h"

namespace tarvex::testing {
namespace {

// `left` is what the decoder leaves in the buffer after it removes each code it recognised.
struct TextCase {
  const char* name;
  const char* field;
  const char* expected;
  const char* left;  // what remains of the field
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
// Test names come from `name`, so each name must be a valid GoogleTest identifier.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class Fuel : public ::testing::TestWithParam<TextCase> {};

TEST_P(Fuel, ListsTheCodesAsWords) {
  std::string buffer = GetParam().field;
  // ReadFuel edits the buffer in place and writes the words to adb.FuelAvailText; the test checks
  // both.
  ReadFuel(buffer);
  EXPECT_EQ(adb.FuelAvailText, GetParam().expected);
  EXPECT_EQ(buffer, GetParam().left);
}

// "100LLA" must give "100LL, Jet A" and not "100" followed by a leftover, so longer codes win over
// their prefixes. "A+" is no code: "A" is read and "+" is left behind.
INSTANTIATE_TEST_SUITE_P(
    Codes, Fuel,
    ::testing::Values(
        TextCase{"AvgasAndJetA", "100LLA", "100LL, Jet A", ""},
        TextCase{"JetA1Plus", "A1+", "Jet A1+", ""}, TextCase{"Avgas100", "100", "100", ""},
        TextCase{"AvgasAndMogas", "100LLMOGAS", "100LL, MOGAS", ""},
        TextCase{"JetBThenJetA", "BA", "Jet B, Jet A", ""},
        TextCase{"UnknownPlusLeftOver", "A+", "Jet A", "+"}, TextCase{"Empty", "", "", ""},
        TextCase{"EveryCode", "100LLA1+A1B+B10011580MOGASA",
                 "100LL, Jet A1+, Jet A1, Jet B+, Jet B, 100, 115, 80, MOGAS, Jet A", ""},
        TextCase{"Avgas80", "80", "80", ""}),
    CaseName);

class Surface : public ::testing::TestWithParam<TextCase> {};

TEST_P(Surface, NamesTheSurfacesAndTheCondition) {
  std::string field = GetParam().field;
  // FindRWYsurface edits the field in place and writes adb.SurfaceText; a condition code is
  // removed together with its dash, as in "ASPH-G", which leaves "".
  FindRWYsurface(field);
  EXPECT_EQ(adb.SurfaceText, GetParam().expected);
  EXPECT_EQ(field, GetParam().left);
}

// When a surface is followed by a condition, it is written as "NAME(Condition) " with a trailing
// space. Several surfaces are joined with ", " in table order, so "ASPH-CONC" gives "CONCRETE,
// ASPHALT" and leaves the "-" between them. With "ASPH-E-L" both conditions are removed and the
// later one, Failed, is shown.
INSTANTIATE_TEST_SUITE_P(
    Codes, Surface,
    ::testing::Values(TextCase{"AsphaltGood", "ASPH-G", "ASPHALT(Good) ", ""},
                      TextCase{"TurfDirt", "TURF-DIRT", "TURF, DIRT", "-"},
                      TextCase{"SurfacesInTableOrder", "ASPH-CONC", "CONCRETE, ASPHALT", "-"},
                      TextCase{"UnknownSurfaceFair", "GRVL-F", "(Fair) ", "GRVL"},
                      TextCase{"Concrete", "CONC", "CONCRETE", ""},
                      TextCase{"LaterConditionWins", "ASPH-E-L", "ASPHALT(Failed) ", ""},
                      TextCase{"Empty", "", "", ""},
                      // Codes are whole codes: a longer code that begins with a condition
                      // or surface code names neither.
                      TextCase{"GravelIsNoGoodCondition", "ASPH-GRVL", "ASPHALT", "-GRVL"},
                      TextCase{"GravelThenCondition", "ASPH-GRVL-F", "ASPHALT(Fair) ", "-GRVL"},
                      TextCase{"PoorInsideAnotherCode", "CONC-PEM", "CONCRETE", "-PEM"},
                      TextCase{"LongerSurfaceWord", "CONCRETE-TURFX", "", "CONCRETE-TURFX"},
                      TextCase{"TreatedAsphaltGood", "ASPH-TRTD-G", "ASPHALT(Good) ", "-TRTD"},
                      TextCase{"SecondOccurrenceIsWhole", "GRVL-ETC-E", "(Excellent) ",
                               "GRVL-ETC"}),
    CaseName);

// `variation` is the airport's text field; `variationValue` is the signed number expected from it:
// east is negative and west, or no letter, is positive.
struct HeadingCase {
  const char* name;
  const char* trueHeading;
  const char* variation;
  int magnetic;
  int variationValue;
};
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class MagHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(MagHeading, AddsTheVariation) {
  ResetAirportDbState();
  // The variation is read from airport field 14, and the true headings from runway fields 6 and
  // 13.
  adb.AirportRec[14] = GetParam().variation;
  adb.RwyRec[1][6] = GetParam().trueHeading;
  // Putting 999 in the field that should not be read makes a read from the wrong end show up as a
  // wrong heading.
  adb.RwyRec[1][13] = "999";
  FindMagHeading(1, 1);
  EXPECT_EQ(adb.MagHeading, GetParam().magnetic);
  EXPECT_EQ(adb.MagVariation, GetParam().variationValue);
  // The reciprocal end reads field 13.
  adb.RwyRec[1][13] = GetParam().trueHeading;
  adb.RwyRec[1][6] = "999";
  FindMagHeading(1, 0);
  EXPECT_EQ(adb.MagHeading, GetParam().magnetic);
}

// Magnetic is true heading plus the signed variation, brought back into 1..360. East12: 90 - 12 =
// 78. WestPast360: 355 + 10 = 365, so 5. EastBelowZero: 5 - 10 = -5, so 355. West360Stays: 360,
// not 0. "1E2" reads as 12 east, so 100 - 12 = 88. A variation of 1000 west gives 1100, so 20. An
// empty heading gives -9999 while the variation is still set.
INSTANTIATE_TEST_SUITE_P(
    Ends, MagHeading,
    ::testing::Values(HeadingCase{"East12", "90", "12E", 78, -12},
                      HeadingCase{"WestPast360", "355", "10W", 5, 10},
                      HeadingCase{"EastBelowZero", "5", "10E", 355, -10},
                      HeadingCase{"West360Stays", "350", "10W", 360, 10},
                      HeadingCase{"NoLetterIsWest", "100", "7", 107, 7},
                      HeadingCase{"LastLetterDecides", "100", "E5W", 105, 5},
                      HeadingCase{"DigitsWhereverTheyStand", "100", "1E2", 88, -12},
                      HeadingCase{"HalfToEvenDegree", "90.5", "0", 90, 0},
                      HeadingCase{"HugeVariationStaysInRange", "100", "1000W", 20, 1000},
                      HeadingCase{"EmptyHeadingUnknown", "", "10E", -9999, -10}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  const char* length;
  const char* baseElev;
  const char* recipElev;
  double base;
  double recip;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class EndSlope : public ::testing::TestWithParam<SlopeCase> {};

// The runway's length is in field 2, the base end's elevation in field 7 and the reciprocal end's
// in field 14.
TEST_P(EndSlope, RisesTowardsTheOtherEnd) {
  ResetAirportDbState();
  // Runway 2, ends 3 (base) and 4 (reciprocal).
  adb.RwyRec[2][2] = GetParam().length;
  adb.RwyRec[2][7] = GetParam().baseElev;
  adb.RwyRec[2][14] = GetParam().recipElev;
  ComputeEndSlope(3);
  EXPECT_DOUBLE_EQ(adb.ThisEndSlope, GetParam().base);
  ComputeEndSlope(4);
  EXPECT_DOUBLE_EQ(adb.ThisEndSlope, GetParam().recip);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndSlope,
    ::testing::Values(SlopeCase{"OnePercent", "10000", "7800", "7900", 1, -1},
                      SlopeCase{"FlatBelowTwoHundredths", "10000", "7800", "7801", 0, 0},
                      SlopeCase{"TwoHundredthsStays", "10000", "7800", "7802", 0.02, -0.02},
                      SlopeCase{"RoundedHalfUp", "8000", "100", "145", 0.56, -0.56},
                      SlopeCase{"EmptyElevation", "10000", "", "7900", 0, 0},
                      SlopeCase{"ZeroLength", "0", "7800", "7900", 0, 0},
                      SlopeCase{"LengthNotANumber", "N/A", "7800", "7900", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Leading spaces are skipped, and the number ends at the first character that cannot continue it,
// so "1.2.3" gives 1.2 and "7 800" gives 7; when no number starts the text, the result is 0.
TEST(FieldValue, ReadsTheNumberAtTheStart) {
  EXPECT_EQ(FieldValue("  7820"), 7820);
  EXPECT_EQ(FieldValue("-12.5ft"), -12.5);
  EXPECT_EQ(FieldValue("1.2.3"), 1.2);
  EXPECT_EQ(FieldValue("7 800"), 7);
  EXPECT_EQ(FieldValue("E12"), 0);
  EXPECT_EQ(FieldValue(""), 0);
  EXPECT_EQ(FieldValue("-"), 0);
}

}  // namespace
}  // namespace tarvex::testing
