/*
 * Checks that AltimeterWithPoint puts a decimal point into a typed altimeter reading only when its
 * value lies above 1700, so that four digits of hundredths become inches. Readings at or below
 * 1700 stay as typed, and so does any text that already holds a point. Each case prints and names
 * itself by its name field.
 */
#include "ui/common/input_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvex {
namespace {

struct AltimeterCase {
  const char* name;
  const char* typed;
  const char* becomes;
  friend void PrintTo(const AltimeterCase& c, std::ostream* os) { *os << c.name; }
};
class AltimeterPoint : public ::testing::TestWithParam<AltimeterCase> {};
TEST_P(AltimeterPoint, IsSuppliedAboveSeventeenHundred) {
  EXPECT_EQ(AltimeterWithPoint(GetParam().typed), GetParam().becomes);
}
// The cases straddle the bound: 1700 stays, while 1701 becomes 17.01. In 30125 only four digits
// are kept, giving 30.12.
INSTANTIATE_TEST_SUITE_P(Texts, AltimeterPoint,
                         ::testing::Values(AltimeterCase{"Inches2992", "2992", "29.92"},
                                           AltimeterCase{"FifthDigitDropped", "30125", "30.12"},
                                           AltimeterCase{"Hectopascal1013Stays", "1013", "1013"},
                                           AltimeterCase{"Exactly1700Stays", "1700", "1700"},
                                           AltimeterCase{"Just1701", "1701", "17.01"},
                                           AltimeterCase{"Eighteen00", "1800", "18.00"},
                                           AltimeterCase{"WithPointStays", "2992.", "2992."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
