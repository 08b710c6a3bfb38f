// The wet-runway takeoff distance of both flap settings at one altitude line and its
// corrections, each setting a row of the table below: the flight manual's worked values, the
// regime weight that chooses the weight set, the untabulated altitude lines, every printed
// correction step, and corrections that leave a level, calm, anti-ice-off distance alone; then
// what each setting's own tables show (flaps 10: the lines a lookup reads, the set at
// neighbouring altitude lines, where the 4000-ft factors change sign, where the anti-ice term
// runs; flaps 20: the lines around an extrapolation, the tie-breaks at band limits and breaks,
// the 10000-ft lookup, the printed last bands).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <span>
#include <string>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/flap_settings.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist10_tables.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace wd10 = wetdist10;
namespace wd20 = wetdist20;

using Member = void (*)();
using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

constexpr double kNotPrinted = std::numeric_limits<double>::quiet_NaN();

struct WorkedValue {
  const char* name;
  double altitude, oat, weight;
  double expected;  // ft, as printed
  // Half a unit of the last printed digit; 0: the distance, rounded to the tenth half up as the
  // screens round, gives the printed digits.
  double tolerance;
  double regimeWeight;  // lb, where printed (else NaN)
};

struct RegimeCase {
  const char* name;
  double altitude, oat;
  double expected;   // lb
  double tolerance;  // lb
};

struct CorrectionCase {
  const char* name;
  void (*member)();
  double distance;  // ft, entering in ChartResult
  int antiIce;
  double slope, wind;
  double expected;   // ft, as printed
  double tolerance;  // half a unit of the printed last digit
};

// How the allocation-free run reads the altitude lines.
struct AllocationRun {
  double slope, wind;
  double topLine;  // ft, the highest altitude line read (by 2000 ft from sea level)
  double oat, weight;
};

struct WetDistanceSetting {
  const char* name;
  void (*line)(const double&);
  std::span<const WorkedValue> worked;
  std::span<const RegimeCase> regimes;
  std::span<const double> untabulatedLines;  // ft
  double staleBoundary;                      // left in ChartBoundary to see it kept
  std::array<void (*)(), 8> members;         // 0 to 14000 ft by 2000
  std::span<const CorrectionCase> corrections;
  std::span<const double> levelDistances;  // ft, left alone when level, calm, anti-ice off
  AllocationRun allocation;
  friend void PrintTo(const WetDistanceSetting* s, std::ostream* os) { *os << s->name; }
};

double LineAt(const WetDistanceSetting& s, double altitudeLine, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  s.line(altitudeLine);
  return gs.ChartResult;
}

// ---- Flaps 10 ------------------------------------------------------------------------------

constexpr WorkedValue kFlaps10Worked[] = {
    {"LightSetAt32000", 0, 15, 32000, 4372.03, 0.005, 34399},
    {"RegimeWeightTakesHeavySet", 0, 15, 34399, 4377.66, 0.005, 34399},
    {"JustBelowRegimeWeightTakesLightSet", 0, 15, 34398, 4383.80, 0.005, 34399},
    {"HeavySetBetweenKnots", 0, 20, 40000, 5801.36, 0.005, 34399},
    {"ConstantFirstPieceAt50C", 0, 50, 20000, 4742.964, 0.0005, 32335},
    {"HeavyLinearPieceBeyondItsBreak", 0, 15, 43000, 6523.57, 0.005, 34399},
    {"LightFirstPieceExtendsBelow", 0, 15, 18000, 4485.57, 0.005, 34399},
    {"Light20000", 0, 15, 20000, 4448.7, 0.05, 34399},
    {"Light25000", 0, 15, 25000, 4381.3, 0.05, 34399},
    {"Light30000", 0, 15, 30000, 4362.2, 0.05, 34399},
    {"Light34000", 0, 15, 34000, 4381.8, 0.05, 34399},
    {"Heavy36000", 0, 15, 36000, 4730.8, 0.05, 34399},
    {"Heavy40000", 0, 15, 40000, 5704.3, 0.05, 34399},
    {"Heavy42200", 0, 15, 42200, 6295.2, 0.05, 34399},
};

const RegimeCase kFlaps10Regimes[] = {
    {"BandBelowMinus20", 0, -30, 34251, 0.005},
    {"At50C", 0, 50, 32335, 0.005},
    // A temperature on a band limit takes the band above
    // (the band below would give 34065.00 lb).
    {"BandLimitTakesBandAbove", 4000, 25, 34064.83, 0.005},
    {"At10000ft15C", 10000, 15, 32434, 0.005},
    {"At12000ft15C", 12000, 15, 31621, 0.005},
};

constexpr double kFlaps10Untabulated[] = {1000.0, 16000.0, 2000.5, -2000.0};

constexpr void (*kAlt0)() = CorrectWetTOFLFlaps10Alt0;
constexpr void (*kAlt4000)() = CorrectWetTOFLFlaps10Alt4000;
constexpr void (*kAlt14000)() = CorrectWetTOFLFlaps10Alt14000;

const CorrectionCase kFlaps10Corrections[] = {
    {"AntiIceLeaves4000", kAlt4000, 4000, 1, 0, 0, 4000, 1e-9},
    {"AntiIceRaises3000", kAlt4000, 3000, 1, 0, 0, 3004, 1e-9},
    {"AntiIceLowers4499", kAlt4000, 4499, 1, 0, 0, 4497.004, 5e-4},
    {"AntiIceBreakTakesBandAbove", kAlt4000, 4500, 1, 0, 0, 4498.1667, 5e-5},
    {"AntiIce6000", kAlt4000, 6000, 1, 0, 0, 6041, 1e-6},
    {"AntiIce8000", kAlt4000, 8000, 1, 0, 0, 8202, 1e-6},
    {"Downhill5000", kAlt4000, 5000, 0, -1, 0, 5160.576, 5e-4},
    {"Uphill5000", kAlt4000, 5000, 0, 1, 0, 5219.3645, 5e-5},
    {"Downhill8000", kAlt4000, 8000, 0, -1, 0, 7696.723, 5e-4},
    {"DownhillConstantFactor", kAlt4000, 12000, 0, -1, 0, 11110, 1e-9},
    {"UphillConstantFactor", kAlt4000, 9000, 0, 1, 0, 10125.72, 1e-9},
    {"UphillShortDistance", kAlt4000, 2000, 0, 1, 0, 1999.8015, 5e-5},
    {"Tailwind5000", kAlt4000, 5000, 0, 0, -5, 5814.598, 5e-4},
    {"Headwind5000", kAlt4000, 5000, 0, 0, 10, 4687.5, 5e-5},
    {"TailwindConstantFactor", kAlt4000, 11000, 0, 0, -10, 13000, 1e-9},
    // 6041, then 6055.7003 (downhill factor read at 6041), then the tailwind factor read
    // at 6055.7003.
    {"TermsCompound", kAlt4000, 6000, 1, -1, -5, 6897.4114, 5e-5},
    // No anti-ice term at 0 ft: 6378.0825 after the uphill slope, then the tailwind.
    {"SeaLevelIgnoresAntiIce", kAlt0, 6000, 1, 1, -5, 7149.2625, 5e-5},
    {"FirstAntiIceBandShortens", kAlt14000, 6000, 1, 0, 0, 5898, 1e-9},
    {"FirstAntiIceBandLengthens", kAlt14000, 7400, 1, 0, 0, 7440.8, 1e-9},
};

constexpr double kFlaps10Level[] = {3000.0, 6543.21, 15000.0};

const WetDistanceSetting kFlaps10{
    "Flaps10",
    WetTOFLLineFlaps10,
    kFlaps10Worked,
    kFlaps10Regimes,
    kFlaps10Untabulated,
    777,
    {CorrectWetTOFLFlaps10Alt0, CorrectWetTOFLFlaps10Alt2000, CorrectWetTOFLFlaps10Alt4000,
     CorrectWetTOFLFlaps10Alt6000, CorrectWetTOFLFlaps10Alt8000, CorrectWetTOFLFlaps10Alt10000,
     CorrectWetTOFLFlaps10Alt12000, CorrectWetTOFLFlaps10Alt14000},
    kFlaps10Corrections,
    kFlaps10Level,
    {-1.5, 12, 16000, 10, 36000}};

// ---- Flaps 20 ------------------------------------------------------------------------------

constexpr WorkedValue kFlaps20Worked[] = {
    // Sea level, 15 deg C: light set below the regime weight of 36528 lb, heavy from it.
    {"SeaLevel15C20000Light", 0, 15, 20000, 4779.9, 0, kNotPrinted},
    {"SeaLevel15C30000Light", 0, 15, 30000, 4558.4, 0, kNotPrinted},
    {"SeaLevel15C36000Light", 0, 15, 36000, 4554.7, 0, kNotPrinted},
    {"SeaLevel15CJustBelowRegimeWeightLight", 0, 15, 36527.99, 4556.3, 0, kNotPrinted},
    {"SeaLevel15CAtRegimeWeightHeavy", 0, 15, 36528, 4563.7, 0, kNotPrinted},
    {"SeaLevel15C40000Heavy", 0, 15, 40000, 5378.2, 0, kNotPrinted},
    {"SeaLevel15C42200Heavy", 0, 15, 42200, 5956.7, 0, kNotPrinted},
    // At 36000 lb every line takes the set of the actual OAT's regime weight.
    {"SeaLevel40C36000AllHeavy", 0, 40, 36000, 5036.4, 0, kNotPrinted},
    {"SeaLevelMinus40C36000AllLight", 0, -40, 36000, 3711.7, 0, kNotPrinted},
    {"SeaLevel52CExtrapolatesBeyond50C", 0, 52, 30000, 5094.3, 0, kNotPrinted},
    {"At2000ft15C40000", 2000, 15, 40000, 5747.9, 0, kNotPrinted},
    {"At4000ft35CLastLinearPiece", 4000, 35, 41919.33, 8834.1, 0, kNotPrinted},
    {"At10000ftMinus10C30000", 10000, -10, 30000, 6721.8, 0, kNotPrinted},
    {"At10000ftMinus5C30000", 10000, -5, 30000, 6814.7, 0, kNotPrinted},
    // Halfway between the -10 and -5 deg C lines: 6768.25 in decimal, printed 6768.3 (it
    // came out at 6768.24999999999 and printed 6768.2).
    {"At10000ftMinus7_5CHalfway", 10000, -7.5, 30000, 6768.3, 0, kNotPrinted},
    {"At10000ft30CKnotGivesItsLine", 10000, 30, 30000, 7728.5, 0, kNotPrinted},
    {"At12000ft0C34000", 12000, 0, 34000, 7731.4, 0, kNotPrinted},
    {"At14000ft0C34000", 14000, 0, 34000, 8684.1, 0, kNotPrinted},
};

const RegimeCase kFlaps20Regimes[] = {
    {"SeaLevel15C", 0, 15, 36528, 1e-6},
    {"SeaLevel40C", 0, 40, 35703, 1e-6},
    {"SeaLevelMinus40C", 0, -40, 36292, 1e-6},
    // 14000 ft, 0 deg C: -5 to 5 band, 34104 lb.
    {"At14000ft0C", 14000, 0, 34104, 1e-6},
    // A cubic band: 4000 ft, 40 deg C.
    {"At4000ft40CCubicBand", 4000, 40,
     -0.467999999999999 * 64000 + 52.0599999999999 * 1600 - 2051.2 * 40 + 62544, 1e-6},
};

constexpr double kFlaps20Untabulated[] = {16000.0, 1000.0, 2000.5, -2000.0};

const CorrectionCase kFlaps20Corrections[] = {
    {"AntiIceBelowItsFirstBreakLeavesTheDistance", CorrectWetTOFLFlaps20Alt4000, 5499, 1, 0, 0,
     5499, 0},
    {"AntiIceOnTheBreakTakesTheQuadratic", CorrectWetTOFLFlaps20Alt4000, 5500, 1, 0, 0, 5500.000,
     0.0005},
    {"AntiIceAt6000", CorrectWetTOFLFlaps20Alt4000, 6000, 1, 0, 0, 6038, 0.5},
    {"AntiIceAt6500", CorrectWetTOFLFlaps20Alt4000, 6500, 1, 0, 0, 6619, 0.5},
    {"AntiIceAt8000", CorrectWetTOFLFlaps20Alt4000, 8000, 1, 0, 0, 8217, 0.5},
    {"AntiIceCodeTwoRunsNoTerm", CorrectWetTOFLFlaps20Alt4000, 6000, 2, 0, 0, 6000, 0},
    {"DownhillCubicBand", CorrectWetTOFLFlaps20Alt4000, 5000, 0, -1, 0, 5176.8395, 0.00005},
    {"Uphill5000", CorrectWetTOFLFlaps20Alt4000, 5000, 0, 1, 0, 5257.7805, 0.00005},
    {"Downhill8000", CorrectWetTOFLFlaps20Alt4000, 8000, 0, -1, 0, 7626.0555, 0.00005},
    {"DownhillLastBand", CorrectWetTOFLFlaps20Alt4000, 9000, 0, -1, 0, 8438.7815, 0.00005},
    {"UphillConstantFactor", CorrectWetTOFLFlaps20Alt4000, 8000, 0, 2, 0, 9304.704, 0.0005},
    {"UphillShortDistance", CorrectWetTOFLFlaps20Alt4000, 3000, 0, 1, 0, 2922.256, 0.0005},
    {"DownhillShortDistance", CorrectWetTOFLFlaps20Alt4000, 3000, 0, -1, 0, 2900.181, 0.0005},
    {"Tailwind5Kt", CorrectWetTOFLFlaps20Alt4000, 5000, 0, 0, -5, 5813.3295, 0.00005},
    {"Headwind10Kt", CorrectWetTOFLFlaps20Alt4000, 5000, 0, 0, 10, 4666.0314, 0.00005},
    {"HeadwindConstantFactor", CorrectWetTOFLFlaps20Alt4000, 9000, 0, 0, 10, 8529.6744, 0.00005},
    {"AntiIceThenUphill", CorrectWetTOFLFlaps20Alt4000, 6000, 1, 1, 0, 6550.703, 0.0005},
    {"AntiIceThenUphillThenTailwind", CorrectWetTOFLFlaps20Alt4000, 6000, 1, 1, -10, 8466.318,
     0.0005},
    // The sea-level member has no anti-ice term.
    {"SeaLevelIgnoresAntiIceThenDownhill", CorrectWetTOFLFlaps20Alt0, 5000, 1, -1, 0, 5178.675,
     0.0005},
    {"SeaLevelIgnoresAntiIceThenDownhillThenHeadwind", CorrectWetTOFLFlaps20Alt0, 5000, 1, -1, 10,
     4832.7784, 0.00005},
    // A linear first anti-ice band, equal to d at 6500 ft, acts on both sides of it.
    {"At12000ftAntiIceShortensBelow6500", CorrectWetTOFLFlaps20Alt12000, 6000, 1, 0, 0, 5925, 1e-9},
    {"At12000ftAntiIceLengthensAbove6500", CorrectWetTOFLFlaps20Alt12000, 6800, 1, 0, 0, 6845,
     1e-9},
};

constexpr double kFlaps20Level[] = {2500.0, 5000.0, 7777.0, 12000.0};

const WetDistanceSetting kFlaps20{
    "Flaps20",
    WetTOFLLineFlaps20,
    kFlaps20Worked,
    kFlaps20Regimes,
    kFlaps20Untabulated,
    4321,
    {CorrectWetTOFLFlaps20Alt0, CorrectWetTOFLFlaps20Alt2000, CorrectWetTOFLFlaps20Alt4000,
     CorrectWetTOFLFlaps20Alt6000, CorrectWetTOFLFlaps20Alt8000, CorrectWetTOFLFlaps20Alt10000,
     CorrectWetTOFLFlaps20Alt12000, CorrectWetTOFLFlaps20Alt14000},
    kFlaps20Corrections,
    kFlaps20Level,
    {-1, 7, 14000, 12, 38000}};

const WetDistanceSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

class WetDistanceWorkedLines : public tarvex::testing::SharedStateTestWithParam<
                                   SettingCase<WetDistanceSetting, WorkedValue>> {};

TEST_P(WetDistanceWorkedLines, MatchThePrintedDistance) {
  const auto& [s, c] = GetParam();
  const double d = LineAt(*s, c.altitude, c.oat, c.weight);
  if (c.tolerance == 0)
    EXPECT_EQ(RoundHalfUpTenth(d), c.expected) << std::setprecision(17) << d;
  else
    EXPECT_NEAR(d, c.expected, c.tolerance);
  if (!std::isnan(c.regimeWeight)) {
    EXPECT_NEAR(gs.ChartBoundary, c.regimeWeight, 0.005);
  }
}

INSTANTIATE_TEST_SUITE_P(Printed, WetDistanceWorkedLines,
                         ::testing::ValuesIn(EveryCase<WetDistanceSetting, WorkedValue>(
                             kSettings, &WetDistanceSetting::worked)),
                         SettingName{});

class WetDistanceRegimeWeight : public tarvex::testing::SharedStateTestWithParam<
                                    SettingCase<WetDistanceSetting, RegimeCase>> {};

TEST_P(WetDistanceRegimeWeight, IsLeftInChartBoundary) {
  const auto& [s, c] = GetParam();
  LineAt(*s, c.altitude, c.oat, 30000);
  EXPECT_NEAR(gs.ChartBoundary, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Printed, WetDistanceRegimeWeight,
                         ::testing::ValuesIn(EveryCase<WetDistanceSetting, RegimeCase>(
                             kSettings, &WetDistanceSetting::regimes)),
                         SettingName{});

class WetDistanceCorrections : public tarvex::testing::SharedStateTestWithParam<
                                   SettingCase<WetDistanceSetting, CorrectionCase>> {};

TEST_P(WetDistanceCorrections, GiveThePrintedDistance) {
  const auto& [s, c] = GetParam();
  gs.ChartResult = c.distance;
  gs.AntiIce = static_cast<Int16>(c.antiIce);
  gs.RwySlope = c.slope;
  gs.HeadwindKt = c.wind;
  c.member();
  EXPECT_NEAR(gs.ChartResult, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Printed, WetDistanceCorrections,
                         ::testing::ValuesIn(EveryCase<WetDistanceSetting, CorrectionCase>(
                             kSettings, &WetDistanceSetting::corrections)),
                         SettingName{});

class WetDistanceLine
    : public tarvex::testing::SharedStateTestWithParam<const WetDistanceSetting*> {};

TEST_P(WetDistanceLine, UntabulatedAltitudeGivesZeroAndTouchesNothing) {
  const WetDistanceSetting& s = *GetParam();
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  for (double line : s.untabulatedLines) {
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
    gs.ChartBoundary = s.staleBoundary;
    gs.ChartResult = 1234;
    EXPECT_EQ(LineAt(s, line, 15, 30000), 0.0) << line;
    EXPECT_EQ(gs.ChartBoundary, s.staleBoundary) << line;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k) << line;
  }
}

TEST_P(WetDistanceLine, NoAntiIceSlopeOrWindLeavesEveryMemberUnchanged) {
  const WetDistanceSetting& s = *GetParam();
  for (auto member : s.members) {
    for (double d : s.levelDistances) {
      gs.ChartResult = d;
      member();
      EXPECT_EQ(gs.ChartResult, d);
    }
  }
}

TEST_P(WetDistanceLine, AllocatesNothing) {
  const WetDistanceSetting& s = *GetParam();
  const AllocationRun& run = s.allocation;
  gs.AntiIce = 1;
  gs.RwySlope = run.slope;
  gs.HeadwindKt = run.wind;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double a = 0; a <= run.topLine; a += 2000) LineAt(s, a, run.oat, run.weight);
            }),
            0u);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, WetDistanceLine, ::testing::ValuesIn(kSettings),
                         SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

class WetDistanceFlaps10 : public tarvex::testing::SharedStateTest {};

TEST_F(WetDistanceFlaps10, LinesOfTheLookupAreTheSetsLinesAtTheWeight) {
  // 0 ft, 20 deg C, 40000 lb: the 15 and 30 deg C lines (ChartLine 4 and 5) of the heavy set.
  LineAt(kFlaps10, 0, 20, 40000);
  EXPECT_NEAR(gs.ChartLine[4], 5704.30, 0.005);
  EXPECT_NEAR(gs.ChartLine[5], 5995.47, 0.005);
  for (std::size_t k = 0; k < wd10::kAlt0HeavyLines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(wd10::kAlt0HeavyLines[k], 40000)) << k;
  // 0 ft, 15 deg C, 32000 lb: the 15 deg C line of the light set.
  LineAt(kFlaps10, 0, 15, 32000);
  EXPECT_NEAR(gs.ChartLine[4], 4372.03, 0.005);
  EXPECT_EQ(gs.ChartLine[9], EvaluateLine(wd10::kAlt0LightLines[8], 32000));
}

TEST_F(WetDistanceFlaps10, SameWeightFallsInDifferentSetsAtNeighbouringAltitudeLines) {
  LineAt(kFlaps10, 10000, 15, 32000);  // regime weight 32434 lb: light set
  for (std::size_t k = 0; k < wd10::kAlt10000LightLines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(wd10::kAlt10000LightLines[k], 32000)) << k;
  LineAt(kFlaps10, 12000, 15, 32000);  // regime weight 31621 lb: heavy set
  for (std::size_t k = 0; k < wd10::kAlt12000HeavyLines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(wd10::kAlt12000HeavyLines[k], 32000)) << k;
}

TEST_F(WetDistanceFlaps10, TenThousandFootLineReadsItsOwnTwelveKnotLookup) {
  // -7.5 deg C lies halfway between the -10 and -5 deg C lines (ChartLine 3 and 4), a knot
  // pair that the dry 10000-ft lookup does not have.
  const double d = LineAt(kFlaps10, 10000, -7.5, 30000);
  EXPECT_NEAR(d, 0.5 * (gs.ChartLine[3] + gs.ChartLine[4]), 1e-9);
  EXPECT_EQ(LineAt(kFlaps10, 10000, 30, 30000), gs.ChartLine[11]);
}

TEST_F(WetDistanceFlaps10, WritesOnlyTheLinesOfItsAltitudeLine) {
  for (int k = 0; k < 18; ++k) gs.ChartLine[k] = -1;
  LineAt(kFlaps10, 0, 15, 30000);  // nine lines
  EXPECT_EQ(gs.ChartLine[0], -1);
  for (int k = 10; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], -1) << k;
}

TEST_F(WetDistanceFlaps10, CorrectionsAtFourThousandFeetChangeSignWherePrinted) {
  // Downhill factor negative from about 796 to about 6085 ft, positive outside; uphill factor
  // negative below about 2003 ft.
  EXPECT_GT(EvaluateLine(wd10::kAlt4000Downhill, 790), 0);
  EXPECT_LT(EvaluateLine(wd10::kAlt4000Downhill, 800), 0);
  EXPECT_LT(EvaluateLine(wd10::kAlt4000Downhill, 6080), 0);
  EXPECT_GT(EvaluateLine(wd10::kAlt4000Downhill, 6090), 0);
  EXPECT_LT(EvaluateLine(wd10::kAlt4000Uphill, 2000), 0);
  EXPECT_GT(EvaluateLine(wd10::kAlt4000Uphill, 2010), 0);
}

TEST_F(WetDistanceFlaps10, AntiIceRunsOnlyForExactlyOneAndNotBelow4000Feet) {
  for (Int16 code : {Int16{0}, Int16{2}, Int16{-1}}) {
    gs.AntiIce = code;
    gs.ChartResult = 8000;
    CorrectWetTOFLFlaps10Alt4000();
    EXPECT_EQ(gs.ChartResult, 8000) << code;
  }
  gs.AntiIce = 1;
  for (Member m : {CorrectWetTOFLFlaps10Alt0, CorrectWetTOFLFlaps10Alt2000}) {
    gs.ChartResult = 8000;
    m();
    EXPECT_EQ(gs.ChartResult, 8000);
  }
}

TEST_F(WetDistanceFlaps10, OneAltitudeLineAppliesItsCorrectionLast) {
  gs.OAT = 10;
  gs.CalcWeight = 38000;
  WetTOFLLineFlaps10(4000);
  const double plain = gs.ChartResult;
  gs.AntiIce = 1;
  gs.RwySlope = 1.2;
  gs.HeadwindKt = -4;
  const double corrected = LineAt(kFlaps10, 4000, 10, 38000);
  gs.ChartResult = plain;
  CorrectWetTOFLFlaps10Alt4000();
  EXPECT_EQ(corrected, gs.ChartResult);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class WetDistanceFlaps20 : public tarvex::testing::SharedStateTest {};

struct AltitudeLineTables {
  double altitude;
  std::span<const PiecewiseLine> light, heavy;
  const PiecewiseLine* regime;
  std::span<const double> knots;
};

constexpr std::array<double, 9> kOAT0{-40, -20, 0, 15, 30, 35, 40, 45, 50};
constexpr std::array<double, 10> kOAT2000{-40, -20, 0, 15, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT4000{-40, -20, 0, 15, 20, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT6000{-40, -20, 0, 10, 15, 20, 25, 30, 35, 40, 45};
constexpr std::array<double, 12> kOAT8000{-40, -20, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40};
constexpr std::array<double, 12> kOAT10000{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35};
constexpr std::array<double, 11> kOAT12000{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30};
constexpr std::array<double, 10> kOAT14000{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25};

const std::array<AltitudeLineTables, 8> kTables{{
    {0, wd20::kAlt0LightLines, wd20::kAlt0HeavyLines, &wd20::kRegime0, kOAT0},
    {2000, wd20::kAlt2000LightLines, wd20::kAlt2000HeavyLines, &wd20::kRegime2000, kOAT2000},
    {4000, wd20::kAlt4000LightLines, wd20::kAlt4000HeavyLines, &wd20::kRegime4000, kOAT4000},
    {6000, wd20::kAlt6000LightLines, wd20::kAlt6000HeavyLines, &wd20::kRegime6000, kOAT6000},
    {8000, wd20::kAlt8000LightLines, wd20::kAlt8000HeavyLines, &wd20::kRegime8000, kOAT8000},
    {10000, wd20::kAlt10000LightLines, wd20::kAlt10000HeavyLines, &wd20::kRegime10000, kOAT10000},
    {12000, wd20::kAlt12000LightLines, wd20::kAlt12000HeavyLines, &wd20::kRegime12000, kOAT12000},
    {14000, wd20::kAlt14000LightLines, wd20::kAlt14000HeavyLines, &wd20::kRegime14000, kOAT14000},
}};

TEST_F(WetDistanceFlaps20, AtEveryKnotTheLineOfThatKnotIsReadInTheSetOfTheRegimeWeight) {
  for (const auto& t : kTables) {
    ASSERT_EQ(t.light.size(), t.knots.size());
    ASSERT_EQ(t.heavy.size(), t.knots.size());
    for (std::size_t k = 0; k < t.knots.size(); ++k) {
      const double e = EvaluateLine(*t.regime, t.knots[k]);
      for (double w : {21000.0, 33000.0, e - 0.01, e, 41000.0}) {
        const double d = LineAt(kFlaps20, t.altitude, t.knots[k], w);
        EXPECT_EQ(gs.ChartBoundary, e);
        const auto& set = w < e ? t.light : t.heavy;
        EXPECT_EQ(d, EvaluateLine(set[k], w))
            << t.altitude << " ft, " << t.knots[k] << " C, " << w << " lb";
        for (std::size_t j = 0; j < t.knots.size(); ++j)
          EXPECT_EQ(gs.ChartLine[j + 1], EvaluateLine(set[j], w));
      }
    }
  }
}

TEST_F(WetDistanceFlaps20, SeaLevelLinesAroundTheirExtrapolationArePrinted) {
  LineAt(kFlaps20, 0, 52, 30000);
  EXPECT_NEAR(gs.ChartLine[8], 4968.3, 0.05);  // 45 deg C
  EXPECT_NEAR(gs.ChartLine[9], 5058.3, 0.05);  // 50 deg C
}

TEST_F(WetDistanceFlaps20, ATemperatureOnABandLimitTakesTheBandAbove) {
  // 4000 ft: the 30-45 deg C band is a cubic, the 20-30 deg C band a quadratic.
  LineAt(kFlaps20, 4000, 30, 30000);
  EXPECT_EQ(gs.ChartBoundary, EvaluatePiece(wd20::kRegime4000.pieces[5], 30.0));
  // 0 ft: the 15-30 deg C band (-2 lb per deg C) at 15 deg C, not the band below it.
  LineAt(kFlaps20, 0, 15, 30000);
  EXPECT_EQ(gs.ChartBoundary, -2 * 15.0 + 36558);
}

TEST_F(WetDistanceFlaps20, AWeightOnABreakTakesThePieceAbove) {
  // Sea level, 15 deg C, light set: the linear piece from 26508.6 lb.
  EXPECT_NEAR(LineAt(kFlaps20, 0, 15, 26508.6), -0.00991950022655742 * 26508.6 + 4855.964, 1e-9);
  // 4000 ft, 35 deg C, heavy set: the linear piece from 41919.33 lb.
  EXPECT_NEAR(LineAt(kFlaps20, 4000, 35, 41919.33), 0.56149950669075 * 41919.33 - 14703.545, 1e-9);
}

TEST_F(WetDistanceFlaps20, LookupByOATWet10000InterpolatesOnItsTwelveKnots) {
  for (int k = 1; k <= 12; ++k) gs.ChartLine[k] = 1000.0 * k + k * k;
  const std::array<double, 12> knots{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35};
  for (int k = 1; k <= 12; ++k) {
    gs.OAT = knots[k - 1];
    LookupByOATWet10000();
    EXPECT_DOUBLE_EQ(gs.ChartResult, gs.ChartLine[k]) << knots[k - 1];
  }
  gs.OAT = -7.5;  // halfway between -10 and -5
  LookupByOATWet10000();
  EXPECT_DOUBLE_EQ(gs.ChartResult, 0.5 * (gs.ChartLine[3] + gs.ChartLine[4]));
  gs.OAT = -50;  // the first band extends below -40
  LookupByOATWet10000();
  EXPECT_DOUBLE_EQ(gs.ChartResult, gs.ChartLine[1] - 0.5 * (gs.ChartLine[2] - gs.ChartLine[1]));
  gs.OAT = 45;  // the last band (30 to 35) extends above 35
  LookupByOATWet10000();
  EXPECT_DOUBLE_EQ(gs.ChartResult, gs.ChartLine[12] + 2 * (gs.ChartLine[12] - gs.ChartLine[11]));
}

TEST_F(WetDistanceFlaps20, PrintedLastBandsHoldBeyondTheirBreaks) {
  struct Case {
    void (*member)();
    double slope, wind, factor;
  };
  // Factors read well beyond the last break, where the printed constants apply.
  const std::array<Case, 8> cases{{{CorrectWetTOFLFlaps20Alt0, 1, 0, 648.4335},
                                   {CorrectWetTOFLFlaps20Alt2000, 0, 1, -47.13012},
                                   {CorrectWetTOFLFlaps20Alt6000, -1, 0, 520.651},
                                   {CorrectWetTOFLFlaps20Alt8000, 1, 0, 700},
                                   {CorrectWetTOFLFlaps20Alt10000, 0, 1, -54.93396},
                                   {CorrectWetTOFLFlaps20Alt12000, 0, -1, -211},
                                   {CorrectWetTOFLFlaps20Alt14000, -1, 0, 326.46},
                                   {CorrectWetTOFLFlaps20Alt14000, 0, -1, -268}}};
  for (const auto& c : cases) {
    gs.ChartResult = 14000;
    gs.RwySlope = c.slope;
    gs.HeadwindKt = c.wind;
    c.member();
    EXPECT_NEAR(gs.ChartResult, 14000 + (c.slope + c.wind) * c.factor, 1e-9);
  }
}

}  // namespace
}  // namespace tarvex
