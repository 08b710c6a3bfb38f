/*
 * Checks the two flight formulas against worked numbers. Pressure altitude moves the elevation by
 * the altimeter setting's distance from standard and floors the result. The headwind is the part
 * of a wind that lies along a runway heading. Each table case runs as its own named test, and the
 * remaining tests pin down the tiny crosswind remainder and how 360 degrees wraps onto 0.
 */
#include "app/formulas.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// PrintTo makes gtest show only the case's name when a check fails, not its raw bytes.
struct PressAltCase {
  const char* name;
  double elevation;
  double altimeter;
  double expected;
  friend void PrintTo(const PressAltCase& c, std::ostream* os) { *os << c.name; }
};

class PressAlt : public ::testing::TestWithParam<PressAltCase> {};

// EXPECT_EQ compares exactly, which works because the floor leaves a whole number of feet.
TEST_P(PressAlt, IsTheFlooredFormula) {
  const auto& c = GetParam();
  EXPECT_EQ(ComputePressAlt(c.elevation, c.altimeter), c.expected);
}

// In inches each hundredth away from 29.92 is ten feet: 1000 + (29.92 - 30.12) * 1000 gives 800,
// and a setting of 0 adds the full 29920. A setting of exactly 100 still counts as inches, while
// 1013 is taken as hectopascals and gives 0 at sea level. 1013.25 lands just below zero and floors
// to -8, or to 492 at 500 feet.
INSTANTIATE_TEST_SUITE_P(WorkedNumbers, PressAlt,
                         ::testing::Values(PressAltCase{"StandardAtSeaLevel", 0, 29.92, 0},
                                           PressAltCase{"HighSettingLowers", 1000, 30.12, 800},
                                           PressAltCase{"LowSettingRaises", 5000, 29.42, 5500},
                                           PressAltCase{"NegativeFloorsDown", 0, 30.00, -80},
                                           PressAltCase{"HundredIsInches", 0, 100, -70080},
                                           PressAltCase{"Hpa1013", 0, 1013, 0},
                                           PressAltCase{"Hpa1013p25FloorsToMinus8", 0, 1013.25, -8},
                                           PressAltCase{"Hpa1013p25AtElevation500", 500, 1013.25,
                                                        492},
                                           PressAltCase{"ZeroSettingAddsStandard", 0, 0, 29920}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PressAlt, LeavesItsArgumentsAlone) {
  const double elevation = 1234.5;
  const double altimeter = 1001.7;
  ComputePressAlt(elevation, altimeter);
  EXPECT_EQ(elevation, 1234.5);
  EXPECT_EQ(altimeter, 1001.7);
}

struct HeadwindCase {
  const char* name;
  double direction;
  double speed;
  double heading;
  double expected;
  friend void PrintTo(const HeadwindCase& c, std::ostream* os) { *os << c.name; }
};

class Headwind : public ::testing::TestWithParam<HeadwindCase> {};

// The cases follow speed times the cosine of the angle between wind and heading. A wind from 120
// on heading 90 is 30 degrees off: 20 * cos 30 = 17.32, the same from either side.
TEST_P(Headwind, IsTheComponentAlongTheRunway) {
  const auto& c = GetParam();
  EXPECT_NEAR(ComputeHeadwind(c.direction, c.speed, c.heading), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, Headwind,
    ::testing::Values(HeadwindCase{"TailwindIsNegative", 270, 10, 90, -10},
                      HeadwindCase{"StraightHeadwind", 90, 10, 90, 10},
                      HeadwindCase{"ThirtyDegreesRight", 120, 20, 90, 17.320508075688775},
                      HeadwindCase{"ThirtyDegreesLeft", 60, 20, 90, 17.320508075688775},
                      HeadwindCase{"ReciprocalTailwind", 250, 15, 70, -15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Headwind, PureCrosswindLeavesOnlyATinyRemainder) {
  // The short pi leaves a remainder below 1e-13 of either sign; these two are tailwinds by
  // sign (about -1.6e-14 from 0 degrees, -8.3e-14 from 360 in double arithmetic).
  for (double direction : {0.0, 360.0}) {
    const double h = ComputeHeadwind(direction, 10, 90);
    EXPECT_LT(std::abs(h), 1e-13) << direction;
    EXPECT_LT(h, 0) << direction;
  }
  // The remainder from 0 degrees is pinned within 0.1e-14, so any change in how the angle is
  // computed shows up here.
  EXPECT_NEAR(ComputeHeadwind(0, 10, 90), -1.6e-14, 0.1e-14);
}

// The same wind given as 360 or 0 differs only by rounding, within 1e-12.
TEST(Headwind, NorthIsTheSameAsZero) {
  EXPECT_NEAR(ComputeHeadwind(360, 12, 40), ComputeHeadwind(0, 12, 40), 1e-12);
}

}  // namespace
}  // namespace tarvex
