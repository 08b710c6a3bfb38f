/*
 * Pins down how numbers are read from text and written back as text. It also covers rounding for
 * display and for sixteen-bit storage, and how twips convert to pixels. Reading takes the number
 * the text begins with, skipping blanks even between digits, and gives 0 where there is none.
 * Writing gives plain decimals of at most fifteen significant digits, and both directions ignore
 * the process's numeric locale.
 */
#include "app/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace tarvex {
namespace {

struct ReadCase {
  const char* name;
  const char* text;
  double expected;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadNumber : public ::testing::TestWithParam<ReadCase> {};

// EXPECT_DOUBLE_EQ allows a few units in the last place, so a parsed 2.5E-2 need not equal the
// literal 0.025 bit for bit.
TEST_P(ReadNumber, TakesTheNumberTheTextBeginsWith) {
  EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

// Reading stops at the first character that cannot continue the number, so '1,5' gives 1 and
// '1.2.3' gives 1.2. An exponent without digits is dropped, so '1e' gives 1, and a value too large
// for a double reads as 0.
INSTANTIATE_TEST_SUITE_P(
    AwkwardTexts, ReadNumber,
    ::testing::Values(
        ReadCase{"LeadingBlanksAndTrailingLetters", "  12.5abc", 12.5}, ReadCase{"Empty", "", 0},
        ReadCase{"SignAlone", "-", 0}, ReadCase{"Exponent", "1e3", 1000},
        ReadCase{"ExponentWithSign", "2.5E-2", 0.025}, ReadCase{"ExponentWithoutDigits", "1e", 1},
        ReadCase{"BarePoint", ".5", 0.5}, ReadCase{"CommaIsNoDecimalPoint", "1,5", 1},
        ReadCase{"Negative", "-7.25", -7.25}, ReadCase{"PlusSign", "+15", 15},
        ReadCase{"BlanksInside", "1 2 3", 123}, ReadCase{"SecondPointEnds", "1.2.3", 1.2},
        ReadCase{"Letters", "abc", 0}, ReadCase{"PointAlone", ".", 0},
        ReadCase{"TooLargeReadsZero", "1e999", 0}, ReadCase{"DegreeSignEnds", "15\xB0", 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadNumber, IgnoresTheProcessLocale) {
  // The name setlocale returns may be overwritten by a later call, so it is copied into a string
  // before the locale changes and restored at the end.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // German writes a decimal comma, so a reader or writer that followed the locale would fail the
  // checks below. Where that locale is absent, the test is skipped with the locale unchanged.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  EXPECT_DOUBLE_EQ(LeadingNumber("12.5"), 12.5);
  EXPECT_EQ(FormatNumber(0.25), "0.25");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Halves go to the even neighbour for either sign. Trailing text is dropped before rounding, so
// '2.6x' reads as 2.6 and rounds to 3.
TEST(ReadNumber, WholeNumberRoundsHalfToEven) {
  EXPECT_EQ(LeadingWholeNumber("2.5"), 2);
  EXPECT_EQ(LeadingWholeNumber("3.5"), 4);
  EXPECT_EQ(LeadingWholeNumber("-2.5"), -2);
  EXPECT_EQ(LeadingWholeNumber("2.6x"), 3);
}

struct WriteCase {
  const char* name;
  double value;
  const char* expected;
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class WriteNumber : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteNumber, IsPlainDecimal) {
  EXPECT_EQ(FormatNumber(GetParam().value), GetParam().expected);
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored just above 0.3 yet prints as
// 0.3, and 1/3 keeps fifteen threes. Negative zero prints without its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, WriteNumber,
    ::testing::Values(WriteCase{"Zero", 0, "0"}, WriteCase{"NegativeZero", -0.0, "0"},
                      WriteCase{"Whole", 42200, "42200"}, WriteCase{"Quarter", 0.25, "0.25"},
                      WriteCase{"Negative", -3.5, "-3.5"}, WriteCase{"Small", 0.000001, "0.000001"},
                      WriteCase{"Large", 1e17, "100000000000000000"},
                      WriteCase{"FifteenDigits", 1.0 / 3.0, "0.333333333333333"},
                      WriteCase{"BinaryNoise", 0.1 + 0.2, "0.3"},
                      WriteCase{"RoundsAtFifteen", 4219.0625000000001, "4219.0625"},
                      WriteCase{"NineNineRollsOver", 9.9999999999999999, "10"}),
    [](const auto& info) { return std::string(info.param.name); });

// Half-up here means toward positive infinity, so -2.5 gives -2, and -0.05 rounded to the tenth
// gives 0 rather than -0.1.
TEST(Rounding, DisplayRoundingIsHalfUp) {
  EXPECT_EQ(RoundHalfUp(2.5), 3);
  EXPECT_EQ(RoundHalfUp(-2.5), -2);
  EXPECT_EQ(RoundHalfUp(4219.49), 4219);
  EXPECT_DOUBLE_EQ(RoundHalfUpTenth(2.25), 2.3);
  EXPECT_DOUBLE_EQ(RoundHalfUpTenth(-0.05), 0.0);
  EXPECT_DOUBLE_EQ(RoundHalfUpTenth(93.44), 93.4);
}

// Values past the int16 range clamp to its ends, and NaN stores as 0.
TEST(Rounding, SixteenBitStoreRoundsHalfToEvenAndHoldsItsRange) {
  EXPECT_EQ(ToInt16(2.5), 2);
  EXPECT_EQ(ToInt16(3.5), 4);
  EXPECT_EQ(ToInt16(-1.5), -2);
  EXPECT_EQ(ToInt16(1234.4), 1234);
  EXPECT_EQ(ToInt16(40000), 32767);
  EXPECT_EQ(ToInt16(-40000), -32768);
  EXPECT_EQ(ToInt16(std::nan("")), 0);
}

// Every case fits pixels = twips * dpi / 1440: 975 twips at 96 dpi is 65 pixels, and 11100 at 120
// dpi is 925.
TEST(Twips, ConvertAtTheScreenResolution) {
  EXPECT_EQ(TwipsToPixels(1440, 96), 96);
  EXPECT_EQ(TwipsToPixels(975, 96), 65);
  EXPECT_EQ(TwipsToPixels(11100, 120), 925);
  EXPECT_DOUBLE_EQ(PixelsToTwips(96, 96), 1440);
}

}  // namespace
}  // namespace tarvex
