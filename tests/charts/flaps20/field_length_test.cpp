// Flaps-20 dry-runway takeoff field length and its altitude-band corrections: the flight
// manual's worked values, the altitude interpolation, the 14000-ft boundary weight and its two
// weight sets, the values printed in the tables, and every correction step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <utility>

#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace fl = fieldlength20;

// Tests in this fixture reach the chart only through the shared gs fields. Each helper below
// writes its inputs there, makes one call, and reads the output back from gs.
class FieldLength20 : public tarvex::testing::SharedStateTest {};

// Runs the whole flaps-20 computation at one pressure altitude and returns gs.TOFL. Anti-ice,
// slope and wind are not written here, so they keep whatever the test put in gs first. The
// interpolation tests rely on this to get corrected lines.
double TOFLAt(double pressAlt, double oat, double weight) {
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  DryTOFLFlaps20();
  return gs.TOFL;
}

// Reads a single tabulated altitude line and returns gs.ChartResult, leaving PressAlt alone. The
// tests below show that an untabulated line gives 0 and writes nothing. At 14000 ft, ChartLine[11]
// receives the boundary weight between the two weight sets.
double LineAt(double altitudeLine, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  DryTOFLLineFlaps20(altitudeLine);
  return gs.ChartResult;
}

// ---- Worked values -------------------------------------------------------------------------

struct WorkedValue {
  // Used both by PrintTo and by the test-name generator, so it must stay a valid gtest name:
  // letters, digits and underscores only.
  const char* name;
  double pressAlt, oat, weight;
  // Compared with a tolerance of 0.005 ft, half a unit of the printed 0.01 ft digit.
  double expected;  // ft, as printed
  // Makes a failing case print its name rather than the raw bytes of the struct.
  friend void PrintTo(const WorkedValue& c, std::ostream* os) { *os << c.name; }
};

class FieldLength20WorkedValues : public tarvex::testing::SharedStateTestWithParam<WorkedValue> {};

TEST_P(FieldLength20WorkedValues, MatchThePrintedDistance) {
  const auto& c = GetParam();
  // Anti-ice, slope and wind are whatever the fixture leaves, so these values are the uncorrected
  // chart.
  EXPECT_NEAR(TOFLAt(c.pressAlt, c.oat, c.weight), c.expected, 0.005);
  // After the full computation the final distance is left in both ChartResult and TOFL.
  EXPECT_EQ(gs.ChartResult, gs.TOFL);
}

// The chart's values at 15 deg C and 32000 lb, one per altitude line.
INSTANTIATE_TEST_SUITE_P(ReferenceValues, FieldLength20WorkedValues,
                         ::testing::Values(WorkedValue{"SeaLevel", 0, 15, 32000, 3456.85},
                                           WorkedValue{"At1000ft", 1000, 15, 32000, 3554.70},
                                           WorkedValue{"At2000ft", 2000, 15, 32000, 3664.97},
                                           WorkedValue{"At3000ft", 3000, 15, 32000, 3793.38},
                                           WorkedValue{"At4000ft", 4000, 15, 32000, 4128.03},
                                           WorkedValue{"At5000ft", 5000, 15, 32000, 4209.34},
                                           WorkedValue{"At6000ft", 6000, 15, 32000, 4496.81},
                                           WorkedValue{"At8000ft", 8000, 15, 32000, 5153.41},
                                           WorkedValue{"At10000ft", 10000, 15, 32000, 5934.17},
                                           WorkedValue{"At12000ft", 12000, 15, 32000, 7055.88},
                                           WorkedValue{"At14000ft", 14000, 15, 32000, 8730.75}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FieldLength20WorkedValues,
    ::testing::Values(
        // 500 ft: the mean of the 0-ft and 1000-ft values, as printed.
        WorkedValue{"At500ftTheMeanOfTheTwoLines", 500, 15, 32000, 3505.77},
        // Beyond the 14000-ft line's last knot (25 deg C) the lookup extrapolates.
        WorkedValue{"At14000ft30CExtrapolates", 14000, 30, 32000, 13350.28},
        // The boundary weight is tested strictly: 27018 lb at 15 deg C takes the upper set.
        WorkedValue{"At14000ftJustUnderTheBoundaryWeight", 14000, 15, 27017.999, 6019.74},
        WorkedValue{"At14000ftOnTheBoundaryWeight", 14000, 15, 27018, 6023.93},
        // The 3000-ft 35 deg C line is constant below 21905.79 lb.
        WorkedValue{"At3000ft35CLightWeight", 3000, 35, 21000, 3903.615},
        WorkedValue{"At3000ft35CVeryLightWeight", 3000, 35, 15000, 3903.615}),
    [](const auto& info) { return std::string(info.param.name); });

// The printed reference values read to their printed digits (half up to 0.01 ft), the 500-ft
// value as well: the mean of the two lines around it is printed, so the 1000-ft line may lie at
// most 0.0005 ft above 3554.6995 there.
TEST_F(FieldLength20, ReferenceValuesPrintToTheirDigits) {
  // Rounds half up to 0.01 ft. For example, 3554.695 gives floor(355469.5 + 0.5) / 100 = 3554.70.
  // A value just below a half rounds down, so a line that is off by more than the stated margin
  // fails.
  const auto printed = [](double ft) { return std::floor(100 * ft + 0.5) / 100; };
  for (const auto& [pa, expected] :
       {std::pair{0.0, 3456.85}, std::pair{500.0, 3505.77}, std::pair{1000.0, 3554.70}}) {
    // The check uses exact equality after rounding, which is stricter than the 0.005 tolerance of
    // EXPECT_NEAR when a value sits near a half.
    EXPECT_EQ(printed(TOFLAt(pa, 15, 32000)), expected) << pa << " ft: " << gs.TOFL;
  }
}

TEST_F(FieldLength20, At14000ft30CTheTwoWarmestLinesAreExtrapolated) {
  LineAt(14000, 30, 32000);
  EXPECT_NEAR(gs.ChartLine[9], 10182.94, 0.005);
  EXPECT_NEAR(gs.ChartLine[10], 11766.61, 0.005);
  EXPECT_EQ(gs.ChartLine[11], 23930);  // the boundary weight at 30 deg C
}

TEST_F(FieldLength20, At14000ftThe15CLineOfTheUpperSetGivesTheReferenceValue) {
  // The upper-set piece at 32000 lb gives 1.06664954772905 * 32000 - 25402.038 = 8730.7475, which
  // prints as the reference value 8730.75. The 1e-9 tolerance pins the exact coefficients.
  EXPECT_NEAR(LineAt(14000, 15, 32000), 1.06664954772905 * 32000 - 25402.038, 1e-9);
  // 32000 lb is at or above 27018, so the upper set was used.
  EXPECT_EQ(gs.ChartLine[11], 27018);
}

struct BoundaryValue {
  const char* name;
  // Here expected is a weight in lb, not a distance.
  double oat, expected;  // deg C, lb
  friend void PrintTo(const BoundaryValue& c, std::ostream* os) { *os << c.name; }
};

class FieldLength20BoundaryWeight
    : public tarvex::testing::SharedStateTestWithParam<BoundaryValue> {};

// The weight passed in does not enter the expectation. At 15 deg C, both 30000 lb here and 32000
// lb above leave 27018.
TEST_P(FieldLength20BoundaryWeight, IsLeftInChartLine11) {
  const auto& c = GetParam();
  LineAt(14000, c.oat, 30000);
  // At tabulated temperatures the printed boundary weights are hit to within 1e-9.
  EXPECT_NEAR(gs.ChartLine[11], c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Printed, FieldLength20BoundaryWeight,
    ::testing::Values(BoundaryValue{"Minus40", -40, 29930}, BoundaryValue{"Minus20", -20, 29965},
                      BoundaryValue{"Minus5", -5, 29113}, BoundaryValue{"Zero", 0, 28722},
                      BoundaryValue{"Plus5", 5, 28190}, BoundaryValue{"Plus15", 15, 27018},
                      BoundaryValue{"Plus20", 20, 26130}, BoundaryValue{"Plus25", 25, 25030},
                      BoundaryValue{"Plus30", 30, 23930}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks temperatures on and between knots, and weights that straddle the boundary. At 0 deg C,
// for example, the boundary is 28722, so 27500 lb reads the lower set and 29000 lb the upper.
TEST_F(FieldLength20, TheBoundaryWeightChoosesTheSetAt14000ft) {
  for (double oat : {-40.0, -12.5, 0.0, 7.5, 22.0}) {
    for (double w : {21000.0, 27500.0, 29000.0, 33000.0, 41000.0}) {
      LineAt(14000, oat, w);
      const double boundary = gs.ChartLine[11];
      // The strict < matches the edge case above, where exactly 27018 lb takes the upper set.
      const auto& set = w < boundary ? fl::kAlt14000LowerLines : fl::kAlt14000UpperLines;
      for (std::size_t k = 0; k < set.size(); ++k)
        EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(set[k], w)) << oat << " C, " << w << " lb";
    }
  }
}

// ---- Altitude interpolation ----------------------------------------------------------------

struct AltitudeCase {
  const char* name;
  double pressAlt;
  // lo and hi are the tabulated lines around pressAlt, and f is its fraction between them. For
  // 5999 ft: (5999 - 5000) / 1000 = 0.999.
  double lo, hi, f;
  friend void PrintTo(const AltitudeCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLength20AltitudeInterpolation
    : public tarvex::testing::SharedStateTestWithParam<AltitudeCase> {};

TEST_P(FieldLength20AltitudeInterpolation, ReadsTheTwoCorrectedLinesAround) {
  const auto& c = GetParam();
  // A negative HeadwindKt is a tail wind. The expectation mixes two LineAt results that already
  // carry these corrections, so the corrections act on each line before the altitude mix.
  gs.AntiIce = 1;  // the lines are corrected before they are interpolated
  gs.RwySlope = 1.2;
  gs.HeadwindKt = -4;
  const double yLo = LineAt(c.lo, 20, 36000);
  const double yHi = LineAt(c.hi, 20, 36000);
  // yLo + f * (yHi - yLo). With f = 0 the result is exactly the lower line.
  EXPECT_NEAR(TOFLAt(c.pressAlt, 20, 36000), yLo + c.f * (yHi - yLo), 1e-9);
}

// Above 6000 ft the lines are 2000 ft apart. So 6000 ft falls in the 6000-8000 pair with f = 0,
// and 13000 ft lies halfway between 12000 and 14000.
INSTANTIATE_TEST_SUITE_P(Steps, FieldLength20AltitudeInterpolation,
                         ::testing::Values(AltitudeCase{"AtZero", 0, 0, 1000, 0},
                                           AltitudeCase{"At5999", 5999, 5000, 6000, 0.999},
                                           AltitudeCase{"At6000TakesTheTwoThousandFootStep", 6000,
                                                        6000, 8000, 0},
                                           AltitudeCase{"At7000", 7000, 6000, 8000, 0.5},
                                           AltitudeCase{"At13000", 13000, 12000, 14000, 0.5},
                                           AltitudeCase{"At2500", 2500, 2000, 3000, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldLength20, At6000ftTheValueOfThe6000ftLine) {
  // The result is exact because a zero fraction leaves nothing to round.
  EXPECT_EQ(TOFLAt(6000, 15, 32000), LineAt(6000, 15, 32000));
}

// 16000 ft has no table, so its line reads 0. At 14000 ft that zero upper line gets weight 0 and
// the top line's value comes through unchanged.
TEST_F(FieldLength20, At14000ftTheLineAboveIsNotTabulatedAndGetsNoWeight) {
  const double top = LineAt(14000, 15, 32000);
  EXPECT_EQ(LineAt(16000, 15, 32000), 0.0);
  EXPECT_EQ(TOFLAt(14000, 15, 32000), top);
  // The 16000-ft call touched nothing: ChartLine keeps the 14000-ft line's values.
  EXPECT_EQ(gs.ChartLine[8], EvaluateLine(fl::kAlt14000UpperLines[7], 32000));
  EXPECT_EQ(gs.ChartLine[11], 27018);
}

TEST_F(FieldLength20, ChartLineHoldsTheUpperAltitudeLineAfterwards) {
  // Between 4000 and 5000 ft the upper line is evaluated last, so its values stay in ChartLine.
  TOFLAt(4500, 20, 36000);
  for (std::size_t k = 0; k < fl::kAlt5000Lines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(fl::kAlt5000Lines[k], 36000));
}

// The untabulated altitudes include values between the 2000-ft steps, above the top, between the
// low lines, negative, and fractional.
TEST_F(FieldLength20, UntabulatedAltitudeLineGivesZeroAndTouchesNothing) {
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  for (double line : {7000.0, 16000.0, 500.0, -1000.0, 1000.5}) {
    // Distinct sentinels in all 18 slots make any write visible. The corrections set above must
    // also leave the zero result alone.
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
    gs.ChartResult = 1234;
    EXPECT_EQ(LineAt(line, 15, 30000), 0.0) << line;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k) << line;
  }
}

// ---- The lines' values as printed ----------------------------------------------------------

TEST_F(FieldLength20, TheSeaLevel15CLineIsThePrintedOne) {
  const PiecewiseLine& line = fl::kAlt0Lines[3];
  ASSERT_EQ(line.breaks.size(), 7u);
  EXPECT_EQ(line.breaks[3], 31580.64);
  EXPECT_EQ(line.breaks[4], 36983.87);
  // The piece from 31580.64 to below 36983.87 gives the reference value.
  const Piece& p = line.pieces[PieceIndex(line, 32000)];
  // Taking c[k] as the coefficient of weight to the power k, 32000 lb gives about 3032.72 - 531.07
  // + 955.2 = 3456.85, the sea-level reference value.
  EXPECT_EQ(p.c[2], 2.9616412439771e-06);
  EXPECT_EQ(p.c[1], -0.0165959418280577);
  EXPECT_EQ(p.c[0], 955.2);
  // The last piece is linear: 0.295171220531887 w - 6888.4.
  EXPECT_EQ(line.pieces[7].c[1], 0.295171220531887);
  EXPECT_EQ(line.pieces[7].c[0], -6888.4);
}

TEST_F(FieldLength20, ThePrintedConstantBands) {
  for (double w : {21905.78, 21000.0, 18000.0})
    EXPECT_EQ(EvaluateLine(fl::kAlt3000Lines[6], w), 3903.615) << w;
  EXPECT_NE(fl::kAlt3000Lines[6].pieces[PieceIndex(fl::kAlt3000Lines[6], 21905.79)].degree, 0);
  for (double w : {23304.0, 25000.0, 26378.99})
    EXPECT_EQ(EvaluateLine(fl::kAlt6000Lines[3], w), 4065) << w;
  EXPECT_NE(fl::kAlt6000Lines[3].pieces[0].degree, 0);  // linear below 23304 lb
  for (double w : {23138.99, 21000.0}) EXPECT_EQ(EvaluateLine(fl::kAlt8000Lines[7], w), 4516) << w;
  // No other line begins with a constant piece.
  const std::array<std::span<const PiecewiseLine>, 10> lines{
      fl::kAlt0Lines,     fl::kAlt1000Lines, fl::kAlt2000Lines, fl::kAlt3000Lines,
      fl::kAlt4000Lines,  fl::kAlt5000Lines, fl::kAlt6000Lines, fl::kAlt8000Lines,
      fl::kAlt10000Lines, fl::kAlt12000Lines};
  // Only the ten sets from 0 to 12000 ft enter constantFirst. The two 14000-ft sets count only
  // toward the total of 742 pieces, so adding or dropping any piece in the tables fails.
  int constantFirst = 0, pieces = 0;
  for (const auto& set : lines)
    for (const auto& line : set) {
      constantFirst += line.pieces[0].degree == 0;
      pieces += static_cast<int>(line.pieces.size());
    }
  for (const auto& line : fl::kAlt14000LowerLines) pieces += static_cast<int>(line.pieces.size());
  for (const auto& line : fl::kAlt14000UpperLines) pieces += static_cast<int>(line.pieces.size());
  EXPECT_EQ(constantFirst, 2);
  EXPECT_EQ(pieces, 742);
}

TEST_F(FieldLength20, IsTheFieldLengthOfTheFlaps20ChartTable) {
  // The chart table must point at this very function.
  EXPECT_EQ(ProgramCharts().DryTOFLFlaps20, &DryTOFLFlaps20);
}

// Runs 21 altitudes, from 0 to 14000 ft in 700-ft steps, with every correction active. These
// altitudes fall both on lines and between them.
TEST_F(FieldLength20, AllocatesNothing) {
  gs.AntiIce = 1;
  gs.RwySlope = -1;
  gs.HeadwindKt = 12;
  EXPECT_EQ(testing::CountAllocations([] {
              for (double pa = 0; pa <= 14000; pa += 700) TOFLAt(pa, 5, 37000);
            }),
            0u);
}

// ---- Corrections ---------------------------------------------------------------------------

struct Member {
  const char* name;
  // One altitude band's correction. It reads and rewrites gs.ChartResult in place.
  void (*correct)();
};

// One member per altitude band, so the sweeps below cover every band.
const std::array<Member, 6> kMembers{{
    {"Alt0to2000", CorrectDryTOFLFlaps20Alt0to2000},
    {"Alt3000to4000", CorrectDryTOFLFlaps20Alt3000to4000},
    {"Alt5000", CorrectDryTOFLFlaps20Alt5000},
    {"Alt6000to8000", CorrectDryTOFLFlaps20Alt6000to8000},
    {"Alt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000},
    {"Alt14000", CorrectDryTOFLFlaps20Alt14000},
}};

// Seeds ChartResult with the distance, sets the anti-ice code, slope and wind, then runs one
// correction. The result is read back from ChartResult.
double Corrected(void (*correct)(), double distance, int antiIce, double slope, double wind) {
  gs.ChartResult = distance;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  correct();
  return gs.ChartResult;
}

struct CorrectionCase {
  const char* name;
  void (*correct)();
  double distance;
  int antiIce;
  double slope, wind;
  double expected;
  // Zero where the distance must come back untouched. 1e-9 where the expectation is built from
  // printed coefficients.
  double tolerance;  // half a unit of the last printed digit
  friend void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLength20Corrections
    : public tarvex::testing::SharedStateTestWithParam<CorrectionCase> {};

TEST_P(FieldLength20Corrections, GiveThePrintedDistance) {
  const auto& c = GetParam();
  EXPECT_NEAR(Corrected(c.correct, c.distance, c.antiIce, c.slope, c.wind), c.expected,
              c.tolerance);
}

// Shorthand for the lowest band, used by most of the printed cases.
constexpr auto kLow = CorrectDryTOFLFlaps20Alt0to2000;

// Worked checks: 1.014 * 3400 - 42 = 3405.6 and 0.988 * 4900 + 48 = 4889.2. The two 10000-12000
// linear cases fit 0.987 x + 39 (2000 gives 2013, 3900 gives 3888.3). That line equals x at 39 /
// 0.013 = 3000 ft, so it lengthens below 3000 ft and shortens above.
INSTANTIATE_TEST_SUITE_P(
    Printed, FieldLength20Corrections,
    ::testing::Values(
        CorrectionCase{"AntiIceBelow3000Unchanged", kLow, 2999, 1, 0, 0, 2999, 0},
        CorrectionCase{"AntiIceOnTheBreakTakesTheQuadratic", kLow, 3000, 1, 0, 0, 2999.981, 5e-4},
        CorrectionCase{"AntiIceAt4500", kLow, 4500, 1, 0, 0, 4520.856, 5e-4},
        CorrectionCase{"AntiIceAt5000TakesTheBandAbove", kLow, 5000, 1, 0, 0, 5031.23, 5e-3},
        CorrectionCase{"AntiIceCodeTwoRunsNoTerm", kLow, 2000, 2, 0, 0, 2000, 0},
        CorrectionCase{"DownhillLengthensShortDistance", kLow, 2000, 0, -1, 0, 2054.1175, 5e-5},
        CorrectionCase{"Uphill", kLow, 2000, 0, 1, 0, 2088.235, 5e-4},
        CorrectionCase{"DownhillShortensLongDistance", kLow, 8000, 0, -2, 0, 7117.647, 5e-4},
        CorrectionCase{"DownhillLastBand", kLow, 9500, 0, -1, 0, 9063.2355, 5e-5},
        CorrectionCase{"Tailwind", kLow, 2000, 0, 0, -5, 2322.0585, 5e-5},
        CorrectionCase{"Headwind", kLow, 2000, 0, 0, 10, 1854.3137, 5e-5},
        CorrectionCase{"HeadwindLastBand", kLow, 12000, 0, 0, 20, 11120, 0.5},
        CorrectionCase{"AntiIceThenUphill", kLow, 4500, 1, 1, 0, 4898.148, 5e-4},
        CorrectionCase{"AntiIceUphillHeadwindCompound", kLow, 4500, 1, 1, 10, 4621.108, 5e-4},
        CorrectionCase{"AntiIceThenHalfPercentUphill", kLow, 6000, 1, 0.5, 0, 6802.681, 5e-4},
        CorrectionCase{"AntiIceUphillTailwindCompound", kLow, 6000, 1, 0.5, -10, 8150.648, 5e-4},
        // A linear first anti-ice band acts on both sides of its point of equality.
        CorrectionCase{"AntiIceLinearFirstBandLengthens", CorrectDryTOFLFlaps20Alt10000to12000,
                       2000, 1, 0, 0, 2013, 1e-9},
        CorrectionCase{"AntiIceLinearFirstBandShortens", CorrectDryTOFLFlaps20Alt10000to12000, 3900,
                       1, 0, 0, 3888.3, 1e-9},
        CorrectionCase{"AntiIceLinearFirstBandAt6000to8000", CorrectDryTOFLFlaps20Alt6000to8000,
                       3400, 1, 0, 0, 1.014 * 3400 - 42, 1e-9},
        CorrectionCase{"AntiIceLinearFirstBandAt14000", CorrectDryTOFLFlaps20Alt14000, 4900, 1, 0,
                       0, 0.988 * 4900 + 48, 1e-9},
        CorrectionCase{"AntiIceUnchangedBelow3500At5000", CorrectDryTOFLFlaps20Alt5000, 3499, 1, 0,
                       0, 3499, 0},
        CorrectionCase{"AntiIceUnchangedBelow3000At3000to4000", CorrectDryTOFLFlaps20Alt3000to4000,
                       2999, 1, 0, 0, 2999, 0},
        // The printed constant factors of the upper members.
        CorrectionCase{"DownhillPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 12000,
                       0, -1, 0, 12000 - 804.135, 1e-9},
        CorrectionCase{"DownhillPlateauFrom9500At10000to12000",
                       CorrectDryTOFLFlaps20Alt10000to12000, 10000, 0, -1, 0, 10000 - 804.135,
                       1e-9},
        CorrectionCase{"UphillPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 8000, 0,
                       1, 0, 8000 + 1907, 1e-9},
        CorrectionCase{"TailwindBelow4500At10000to12000", CorrectDryTOFLFlaps20Alt10000to12000,
                       4000, 0, 0, -5, 4000 + 5 * 93.025, 1e-9},
        CorrectionCase{"TailwindPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 9000,
                       0, 0, -5, 9000 + 5 * 312.644, 1e-9},
        CorrectionCase{"HeadwindPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 11000,
                       0, 0, 10, 11000 - 400.0216, 1e-9},
        CorrectionCase{"DownhillPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 10000, 0, -2, 0,
                       10000 - 2 * 802.4845, 1e-9},
        CorrectionCase{"UphillPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 9000, 0, 1, 0,
                       9000 + 1901.43, 1e-9},
        CorrectionCase{"TailwindPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 9000, 0, 0, -2,
                       9000 + 2 * 311.975, 1e-9},
        CorrectionCase{"HeadwindPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 12000, 0, 0, 10,
                       12000 - 400.3726, 1e-9}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers 1500 to 14000 ft in 125-ft steps. With no anti-ice, slope or wind, the result must equal
// x exactly.
TEST_F(FieldLength20, NoAntiIceSlopeOrWindLeavesEveryDistanceUnchanged) {
  for (const auto& m : kMembers)
    for (double x = 1500; x <= 14000; x += 125)
      EXPECT_EQ(Corrected(m.correct, x, 0, 0, 0), x) << m.name;
}

// Codes 0, 2, -1 and 7 all match code 0 with the same slope and wind, so only the value 1 runs the
// anti-ice step.
TEST_F(FieldLength20, OnlyAntiIceCodeOneRunsTheAntiIceStep) {
  for (const auto& m : kMembers)
    for (double x : {2500.0, 5200.0, 9100.0})
      for (int code : {0, 2, -1, 7})
        EXPECT_EQ(Corrected(m.correct, x, code, 0.5, 3), Corrected(m.correct, x, 0, 0.5, 3))
            << m.name;
}

TEST_F(FieldLength20, AtMostOneSlopeAndOneWindTermRun) {
  // With a slope and a wind, the result is the slope term, then the wind term at its distance.
  for (const auto& m : kMembers) {
    for (double x : {3200.0, 6100.0, 10400.0}) {
      // -1.5 is downhill.
      const double sloped = Corrected(m.correct, x, 0, -1.5, 0);
      // The combined result equals the wind step applied to the already sloped distance. So the
      // wind band is chosen by the sloped distance, not the original one.
      EXPECT_EQ(Corrected(m.correct, x, 0, -1.5, 8), Corrected(m.correct, sloped, 0, 0, 8))
          << m.name;
      // The same check uphill, paired with a 6-kt tail wind.
      const double uphill = Corrected(m.correct, x, 0, 2, 0);
      EXPECT_EQ(Corrected(m.correct, x, 0, 2, -6), Corrected(m.correct, uphill, 0, 0, -6))
          << m.name;
    }
  }
}

TEST_F(FieldLength20, EveryMemberCorrectsTheDocumentedWay) {
  for (const auto& m : kMembers) {
    // Covers 2500 to 13000 ft in 250-ft steps: a 5-kt tail wind, a 20-kt head wind and a 1 %
    // uphill slope.
    for (double x = 2500; x <= 13000; x += 250) {
      EXPECT_GT(Corrected(m.correct, x, 0, 0, -5), x) << m.name << " tailwind lengthens at " << x;
      EXPECT_LT(Corrected(m.correct, x, 0, 0, 20), x) << m.name << " headwind shortens at " << x;
      EXPECT_GT(Corrected(m.correct, x, 0, 1, 0), x) << m.name << " uphill lengthens at " << x;
    }
    // Downhill lengthens short field lengths and shortens long ones.
    EXPECT_GT(Corrected(m.correct, 3000, 0, -1, 0), 3000) << m.name;
    // A 1 % downhill slope must shorten at 10000 ft, while at 3000 ft it lengthens.
    EXPECT_LT(Corrected(m.correct, 10000, 0, -1, 0), 10000) << m.name;
  }
}

}  // namespace
}  // namespace tarvex
