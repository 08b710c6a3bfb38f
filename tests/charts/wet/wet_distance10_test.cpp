// Flaps-10 wet-runway takeoff distance at one altitude line and its corrections: the flight
// manual's worked values, the choice of weight set at the regime weight, the untabulated
// altitude lines, and every correction term.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist10_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace wd = wetdist10;

// Only OAT and CalcWeight are set here; AntiIce, RwySlope and HeadwindKt keep whatever the test
// left in gs, so the returned ChartResult already carries any correction they call for.
double LineAt(double altitudeLine, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  WetTOFLLineFlaps10(altitudeLine);
  return gs.ChartResult;
}

class WetDistance10 : public tarvex::testing::SharedStateTest {};

// ---- Worked values of one altitude line (no anti-ice, slope or wind) ----------------------

struct WorkedValue {
  const char* name;
  double altitude, oat, weight;
  double expected;   // ft
  double tolerance;  // half a unit of the last printed digit
  // The weight where the light set gives way to the heavy one, expected in gs.ChartBoundary after
  // the lookup.
  double regimeWeight;
  // Makes gtest name a failing case by its name rather than by the struct's bytes.
  friend void PrintTo(const WorkedValue& c, std::ostream* os) { *os << c.name; }
};

class WetDistance10WorkedValues : public tarvex::testing::SharedStateTestWithParam<WorkedValue> {};

TEST_P(WetDistance10WorkedValues, MatchThePrintedDistance) {
  const auto& c = GetParam();
  EXPECT_NEAR(LineAt(c.altitude, c.oat, c.weight), c.expected, c.tolerance);
  // Checking the regime weight as well tells a wrong set choice from a wrong line: at 0 ft and 15
  // deg C it is 34399 lb, so 34399 lb reads the heavy set (4377.66 ft) and 34398 lb the light set
  // (4383.80 ft), a step down of 6.14 ft at the switch.
  EXPECT_NEAR(gs.ChartBoundary, c.regimeWeight, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Printed, WetDistance10WorkedValues,
    ::testing::Values(
        WorkedValue{"LightSetAt32000", 0, 15, 32000, 4372.03, 0.005, 34399},
        WorkedValue{"RegimeWeightTakesHeavySet", 0, 15, 34399, 4377.66, 0.005, 34399},
        WorkedValue{"JustBelowRegimeWeightTakesLightSet", 0, 15, 34398, 4383.80, 0.005, 34399},
        WorkedValue{"HeavySetBetweenKnots", 0, 20, 40000, 5801.36, 0.005, 34399},
        WorkedValue{"ConstantFirstPieceAt50C", 0, 50, 20000, 4742.964, 0.0005, 32335},
        WorkedValue{"HeavyLinearPieceBeyondItsBreak", 0, 15, 43000, 6523.57, 0.005, 34399},
        WorkedValue{"LightFirstPieceExtendsBelow", 0, 15, 18000, 4485.57, 0.005, 34399},
        WorkedValue{"Light20000", 0, 15, 20000, 4448.7, 0.05, 34399},
        WorkedValue{"Light25000", 0, 15, 25000, 4381.3, 0.05, 34399},
        WorkedValue{"Light30000", 0, 15, 30000, 4362.2, 0.05, 34399},
        WorkedValue{"Light34000", 0, 15, 34000, 4381.8, 0.05, 34399},
        WorkedValue{"Heavy36000", 0, 15, 36000, 4730.8, 0.05, 34399},
        WorkedValue{"Heavy40000", 0, 15, 40000, 5704.3, 0.05, 34399},
        WorkedValue{"Heavy42200", 0, 15, 42200, 6295.2, 0.05, 34399}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WetDistance10, LinesOfTheLookupAreTheSetsLinesAtTheWeight) {
  // 0 ft, 20 deg C, 40000 lb: the 15 and 30 deg C lines (ChartLine 4 and 5) of the heavy set.
  LineAt(0, 20, 40000);
  EXPECT_NEAR(gs.ChartLine[4], 5704.30, 0.005);
  EXPECT_NEAR(gs.ChartLine[5], 5995.47, 0.005);
  // The heavy set's lines fill ChartLine from slot 1 up and must equal EvaluateLine bit for bit,
  // so slot k + 1 holds line k and slot 0 is no line.
  for (std::size_t k = 0; k < wd::kAlt0HeavyLines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(wd::kAlt0HeavyLines[k], 40000)) << k;
  // 0 ft, 15 deg C, 32000 lb: the 15 deg C line of the light set.
  LineAt(0, 15, 32000);
  EXPECT_NEAR(gs.ChartLine[4], 4372.03, 0.005);
  // The light set's ninth line (index 8) lands in slot 9 by the same one-based rule.
  EXPECT_EQ(gs.ChartLine[9], EvaluateLine(wd::kAlt0LightLines[8], 32000));
}

// ---- Regime weights -----------------------------------------------------------------------

struct RegimeCase {
  const char* name;
  double altitude, oat;
  double expected;  // lb
  friend void PrintTo(const RegimeCase& c, std::ostream* os) { *os << c.name; }
};

class WetDistance10RegimeWeight : public tarvex::testing::SharedStateTestWithParam<RegimeCase> {};

TEST_P(WetDistance10RegimeWeight, IsStoredInChartBoundary) {
  const auto& c = GetParam();
  // The weight does not affect the regime weight: the worked values above give 34399 lb at 0 ft
  // and 15 deg C for weights from 18000 to 43000 lb, so 30000 lb serves every case.
  LineAt(c.altitude, c.oat, 30000);
  EXPECT_NEAR(gs.ChartBoundary, c.expected, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Printed, WetDistance10RegimeWeight,
                         ::testing::Values(RegimeCase{"BandBelowMinus20", 0, -30, 34251},
                                           RegimeCase{"At50C", 0, 50, 32335},
                                           // A temperature on a band limit takes the band above
                                           // (the band below would give 34065.00 lb).
                                           RegimeCase{"BandLimitTakesBandAbove", 4000, 25,
                                                      34064.83},
                                           RegimeCase{"At10000ft15C", 10000, 15, 32434},
                                           RegimeCase{"At12000ft15C", 12000, 15, 31621}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each altitude line compares the weight with its own regime weight, so the two lines around one
// pressure altitude can read different sets for the same weight and temperature.
TEST_F(WetDistance10, SameWeightFallsInDifferentSetsAtNeighbouringAltitudeLines) {
  LineAt(10000, 15, 32000);  // regime weight 32434 lb: light set
  for (std::size_t k = 0; k < wd::kAlt10000LightLines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(wd::kAlt10000LightLines[k], 32000)) << k;
  LineAt(12000, 15, 32000);  // regime weight 31621 lb: heavy set
  for (std::size_t k = 0; k < wd::kAlt12000HeavyLines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(wd::kAlt12000HeavyLines[k], 32000)) << k;
}

TEST_F(WetDistance10, TenThousandFootLineReadsItsOwnTwelveKnotLookup) {
  // -7.5 deg C lies halfway between the -10 and -5 deg C lines (ChartLine 3 and 4), a knot
  // pair that the dry 10000-ft lookup does not have.
  const double d = LineAt(10000, -7.5, 30000);
  EXPECT_NEAR(d, 0.5 * (gs.ChartLine[3] + gs.ChartLine[4]), 1e-9);
  // 30 deg C lies on a knot, so the result is that line's value exactly, with no interpolation
  // rounding.
  EXPECT_EQ(LineAt(10000, 30, 30000), gs.ChartLine[11]);
}

// Anti-ice, slope and wind are set non-zero so that a correction that ran would change the result,
// and ChartLine and ChartBoundary are filled with markers so that any write would show.
TEST_F(WetDistance10, UntabulatedAltitudeLineGivesZeroAndTouchesNothing) {
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  // Off the 2000-ft grid, above the highest tabulated line, a fraction off a line, and negative:
  // each must give 0 in ChartResult, overwriting the 1234 placed there.
  for (double line : {1000.0, 16000.0, 2000.5, -2000.0}) {
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
    gs.ChartBoundary = 777;
    gs.ChartResult = 1234;
    EXPECT_EQ(LineAt(line, 15, 30000), 0.0) << line;
    EXPECT_EQ(gs.ChartBoundary, 777) << line;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k) << line;
  }
}

TEST_F(WetDistance10, WritesOnlyTheLinesOfItsAltitudeLine) {
  for (int k = 0; k < 18; ++k) gs.ChartLine[k] = -1;
  // The 0-ft line has nine lines, so only slots 1 to 9 change; slot 0 and slots 10 to 17 must keep
  // their -1.
  LineAt(0, 15, 30000);  // nine lines
  EXPECT_EQ(gs.ChartLine[0], -1);
  for (int k = 10; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], -1) << k;
}

TEST_F(WetDistance10, AllocatesNothing) {
  gs.AntiIce = 1;
  gs.RwySlope = -1.5;
  gs.HeadwindKt = 12;
  // Reads every altitude line from 0 to 16000 ft, the untabulated 16000 ft included, with all
  // three correction terms active.
  const std::size_t n = testing::CountAllocations([] {
    for (double a = 0; a <= 16000; a += 2000) LineAt(a, 10, 36000);
  });
  EXPECT_EQ(n, 0u);
}

// ---- Corrections --------------------------------------------------------------------------

using Member = void (*)();

struct CorrectionCase {
  const char* name;
  // One altitude line's correction procedure; it reads the distance from ChartResult and writes
  // the corrected distance back there.
  Member member;
  double distance;  // ft, entering in ChartResult
  int antiIce;
  double slope, wind;
  double expected, tolerance;
  friend void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }
};

class WetDistance10Corrections
    : public tarvex::testing::SharedStateTestWithParam<CorrectionCase> {};

TEST_P(WetDistance10Corrections, MatchThePrintedDistance) {
  const auto& c = GetParam();
  gs.ChartResult = c.distance;
  gs.AntiIce = static_cast<Int16>(c.antiIce);
  gs.RwySlope = c.slope;
  gs.HeadwindKt = c.wind;
  c.member();
  EXPECT_NEAR(gs.ChartResult, c.expected, c.tolerance);
}

// Short names keep the case table readable.
constexpr Member kAlt0 = CorrectWetTOFLFlaps10Alt0;
constexpr Member kAlt4000 = CorrectWetTOFLFlaps10Alt4000;
constexpr Member kAlt14000 = CorrectWetTOFLFlaps10Alt14000;

// Worked numbers: at 4000 ft anti-ice leaves 4000 ft as it is, adds 4 ft at 3000, 41 ft at 6000
// and 202 ft at 8000; at 14000 ft it takes 102 ft off 6000 ft but adds 40.8 ft to 7400 ft.
INSTANTIATE_TEST_SUITE_P(
    Printed, WetDistance10Corrections,
    ::testing::Values(
        CorrectionCase{"AntiIceLeaves4000", kAlt4000, 4000, 1, 0, 0, 4000, 1e-9},
        CorrectionCase{"AntiIceRaises3000", kAlt4000, 3000, 1, 0, 0, 3004, 1e-9},
        CorrectionCase{"AntiIceLowers4499", kAlt4000, 4499, 1, 0, 0, 4497.004, 5e-4},
        CorrectionCase{"AntiIceBreakTakesBandAbove", kAlt4000, 4500, 1, 0, 0, 4498.1667, 5e-5},
        CorrectionCase{"AntiIce6000", kAlt4000, 6000, 1, 0, 0, 6041, 1e-6},
        CorrectionCase{"AntiIce8000", kAlt4000, 8000, 1, 0, 0, 8202, 1e-6},
        CorrectionCase{"Downhill5000", kAlt4000, 5000, 0, -1, 0, 5160.576, 5e-4},
        CorrectionCase{"Uphill5000", kAlt4000, 5000, 0, 1, 0, 5219.3645, 5e-5},
        CorrectionCase{"Downhill8000", kAlt4000, 8000, 0, -1, 0, 7696.723, 5e-4},
        CorrectionCase{"DownhillConstantFactor", kAlt4000, 12000, 0, -1, 0, 11110, 1e-9},
        CorrectionCase{"UphillConstantFactor", kAlt4000, 9000, 0, 1, 0, 10125.72, 1e-9},
        CorrectionCase{"UphillShortDistance", kAlt4000, 2000, 0, 1, 0, 1999.8015, 5e-5},
        CorrectionCase{"Tailwind5000", kAlt4000, 5000, 0, 0, -5, 5814.598, 5e-4},
        CorrectionCase{"Headwind5000", kAlt4000, 5000, 0, 0, 10, 4687.5, 5e-5},
        CorrectionCase{"TailwindConstantFactor", kAlt4000, 11000, 0, 0, -10, 13000, 1e-9},
        // 6041, then 6055.7003 (downhill factor read at 6041), then the tailwind factor read
        // at 6055.7003.
        CorrectionCase{"TermsCompound", kAlt4000, 6000, 1, -1, -5, 6897.4114, 5e-5},
        // No anti-ice term at 0 ft: 6378.0825 after the uphill slope, then the tailwind.
        CorrectionCase{"SeaLevelIgnoresAntiIce", kAlt0, 6000, 1, 1, -5, 7149.2625, 5e-5},
        CorrectionCase{"FirstAntiIceBandShortens", kAlt14000, 6000, 1, 0, 0, 5898, 1e-9},
        CorrectionCase{"FirstAntiIceBandLengthens", kAlt14000, 7400, 1, 0, 0, 7440.8, 1e-9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WetDistance10, CorrectionsAtFourThousandFeetChangeSignWherePrinted) {
  // Downhill factor negative from about 796 to about 6085 ft, positive outside; uphill factor
  // negative below about 2003 ft.
  EXPECT_GT(EvaluateLine(wd::kAlt4000Downhill, 790), 0);
  // The probes straddle each sign change by 10 ft; with that sign, a 1 % downhill slope lengthens
  // 5000 ft to 5160.576 ft but shortens 8000 ft to 7696.723 ft, and a 1 % uphill slope shortens
  // 2000 ft to 1999.8015 ft.
  EXPECT_LT(EvaluateLine(wd::kAlt4000Downhill, 800), 0);
  EXPECT_LT(EvaluateLine(wd::kAlt4000Downhill, 6080), 0);
  EXPECT_GT(EvaluateLine(wd::kAlt4000Downhill, 6090), 0);
  EXPECT_LT(EvaluateLine(wd::kAlt4000Uphill, 2000), 0);
  EXPECT_GT(EvaluateLine(wd::kAlt4000Uphill, 2010), 0);
}

// AntiIce, RwySlope and HeadwindKt are not set here, so this depends on each test starting with
// them at zero; exact equality means no term adds even a rounding error.
TEST_F(WetDistance10, NoAntiIceSlopeOrWindLeavesEveryMemberUnchanged) {
  for (Member m :
       {CorrectWetTOFLFlaps10Alt0, CorrectWetTOFLFlaps10Alt2000, CorrectWetTOFLFlaps10Alt4000,
        CorrectWetTOFLFlaps10Alt6000, CorrectWetTOFLFlaps10Alt8000, CorrectWetTOFLFlaps10Alt10000,
        CorrectWetTOFLFlaps10Alt12000, CorrectWetTOFLFlaps10Alt14000}) {
    // A short, an odd and a long distance, so that every band of each factor is passed through.
    for (double d : {3000.0, 6543.21, 15000.0}) {
      gs.ChartResult = d;
      m();
      EXPECT_EQ(gs.ChartResult, d);
    }
  }
}

TEST_F(WetDistance10, AntiIceRunsOnlyForExactlyOneAndNotBelow4000Feet) {
  // Codes 0, 2 and -1 all leave 8000 ft, which the anti-ice term would raise to 8202 ft; unlike
  // the reversers code of the equivalent-length chart, only the value 1 counts as on.
  for (Int16 code : {Int16{0}, Int16{2}, Int16{-1}}) {
    gs.AntiIce = code;
    gs.ChartResult = 8000;
    CorrectWetTOFLFlaps10Alt4000();
    EXPECT_EQ(gs.ChartResult, 8000) << code;
  }
  gs.AntiIce = 1;
  // The 0-ft and 2000-ft members have no anti-ice term, so code 1 leaves 8000 ft there too.
  for (Member m : {CorrectWetTOFLFlaps10Alt0, CorrectWetTOFLFlaps10Alt2000}) {
    gs.ChartResult = 8000;
    m();
    EXPECT_EQ(gs.ChartResult, 8000);
  }
}

TEST_F(WetDistance10, OneAltitudeLineAppliesItsCorrectionLast) {
  gs.OAT = 10;
  gs.CalcWeight = 38000;
  // Read before anti-ice, slope and wind are set, so plain is the uncorrected lookup.
  WetTOFLLineFlaps10(4000);
  const double plain = gs.ChartResult;
  gs.AntiIce = 1;
  gs.RwySlope = 1.2;
  gs.HeadwindKt = -4;
  const double corrected = LineAt(4000, 10, 38000);
  gs.ChartResult = plain;
  CorrectWetTOFLFlaps10Alt4000();
  // Bit-for-bit equality shows the line procedure is the lookup followed by this altitude's
  // correction, with nothing applied between or after.
  EXPECT_EQ(corrected, gs.ChartResult);
}

}  // namespace
}  // namespace tarvex
