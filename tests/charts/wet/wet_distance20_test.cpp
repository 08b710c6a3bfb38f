// Flaps-20 wet-runway takeoff distance at one altitude line: the flight manual's worked values,
// the regime weight and the choice of weight set, the lookups, the untabulated altitudes, and
// every correction step of the altitude lines' correction procedures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <span>
#include <string>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace wd = wetdist20;

// Only OAT and weight are written here; anti-ice, slope and wind keep whatever the test last put
// in gs. The line procedure leaves its answer in gs.ChartResult and its by-products in
// gs.ChartBoundary and gs.ChartLine, which several tests read right after this call returns.
double LineAt(double altitudeLine, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  WetTOFLLineFlaps20(altitudeLine);
  return gs.ChartResult;
}

class WetDistance20 : public tarvex::testing::SharedStateTest {};

// ---- Worked values (anti-ice off, level runway, no wind) -----------------------------------

struct WorkedValue {
  const char* name;
  double altitude, oat, weight;
  double expected;  // ft, as printed (to the tenth)
  // gtest uses this PrintTo overload to show a failing parameter, so failures show the case name
  // rather than the struct's raw bytes.
  friend void PrintTo(const WorkedValue& c, std::ostream* os) { *os << c.name; }
};

class WetDistance20WorkedValues : public tarvex::testing::SharedStateTestWithParam<WorkedValue> {};

// The distance gives the printed digits when rounded to the tenth, half up, as the screens
// round.
TEST_P(WetDistance20WorkedValues, MatchThePrintedDistance) {
  const auto& c = GetParam();
  const double d = LineAt(c.altitude, c.oat, c.weight);
  // Seventeen significant digits tell any two doubles apart, so a failure shows how near the half
  // the distance landed. The halfway case below needs the distance at or above 6768.25 to round up
  // to 6768.3.
  EXPECT_EQ(RoundHalfUpTenth(d), c.expected) << std::setprecision(17) << d;
}

// The name generator turns each case name into the test's suffix, so the names must be unique and
// hold only letters, digits and underscores. At sea level and 15 deg C, the two cases either side
// of 36528 lb step from 4556.3 ft (light) to 4563.7 ft (heavy), a 7.4 ft jump.
INSTANTIATE_TEST_SUITE_P(
    Printed, WetDistance20WorkedValues,
    ::testing::Values(
        // Sea level, 15 deg C: light set below the regime weight of 36528 lb, heavy from it.
        WorkedValue{"SeaLevel15C20000Light", 0, 15, 20000, 4779.9},
        WorkedValue{"SeaLevel15C30000Light", 0, 15, 30000, 4558.4},
        WorkedValue{"SeaLevel15C36000Light", 0, 15, 36000, 4554.7},
        WorkedValue{"SeaLevel15CJustBelowRegimeWeightLight", 0, 15, 36527.99, 4556.3},
        WorkedValue{"SeaLevel15CAtRegimeWeightHeavy", 0, 15, 36528, 4563.7},
        WorkedValue{"SeaLevel15C40000Heavy", 0, 15, 40000, 5378.2},
        WorkedValue{"SeaLevel15C42200Heavy", 0, 15, 42200, 5956.7},
        // At 36000 lb every line takes the set of the actual OAT's regime weight.
        WorkedValue{"SeaLevel40C36000AllHeavy", 0, 40, 36000, 5036.4},
        WorkedValue{"SeaLevelMinus40C36000AllLight", 0, -40, 36000, 3711.7},
        WorkedValue{"SeaLevel52CExtrapolatesBeyond50C", 0, 52, 30000, 5094.3},
        WorkedValue{"At2000ft15C40000", 2000, 15, 40000, 5747.9},
        WorkedValue{"At4000ft35CLastLinearPiece", 4000, 35, 41919.33, 8834.1},
        WorkedValue{"At10000ftMinus10C30000", 10000, -10, 30000, 6721.8},
        WorkedValue{"At10000ftMinus5C30000", 10000, -5, 30000, 6814.7},
        // Halfway between the -10 and -5 deg C lines: 6768.25 in decimal, printed 6768.3 (it
        // came out at 6768.24999999999 and printed 6768.2).
        WorkedValue{"At10000ftMinus7_5CHalfway", 10000, -7.5, 30000, 6768.3},
        WorkedValue{"At10000ft30CKnotGivesItsLine", 10000, 30, 30000, 7728.5},
        WorkedValue{"At12000ft0C34000", 12000, 0, 34000, 7731.4},
        WorkedValue{"At14000ft0C34000", 14000, 0, 34000, 8684.1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WetDistance20, SeaLevelLinesAroundTheirExtrapolationArePrinted) {
  LineAt(0, 52, 30000);
  EXPECT_NEAR(gs.ChartLine[8], 4968.3, 0.05);  // 45 deg C
  EXPECT_NEAR(gs.ChartLine[9], 5058.3, 0.05);  // 50 deg C
}

// ---- The regime weight and the weight sets --------------------------------------------------

struct AltitudeLineTables {
  // Field light[k] and field heavy[k] are the distance-by-weight lines for knots[k]. regime gives,
  // as a function of OAT, the weight at which the heavy set starts.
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
    {0, wd::kAlt0LightLines, wd::kAlt0HeavyLines, &wd::kRegime0, kOAT0},
    {2000, wd::kAlt2000LightLines, wd::kAlt2000HeavyLines, &wd::kRegime2000, kOAT2000},
    {4000, wd::kAlt4000LightLines, wd::kAlt4000HeavyLines, &wd::kRegime4000, kOAT4000},
    {6000, wd::kAlt6000LightLines, wd::kAlt6000HeavyLines, &wd::kRegime6000, kOAT6000},
    {8000, wd::kAlt8000LightLines, wd::kAlt8000HeavyLines, &wd::kRegime8000, kOAT8000},
    {10000, wd::kAlt10000LightLines, wd::kAlt10000HeavyLines, &wd::kRegime10000, kOAT10000},
    {12000, wd::kAlt12000LightLines, wd::kAlt12000HeavyLines, &wd::kRegime12000, kOAT12000},
    {14000, wd::kAlt14000LightLines, wd::kAlt14000HeavyLines, &wd::kRegime14000, kOAT14000},
}};

TEST_F(WetDistance20, AtEveryKnotTheLineOfThatKnotIsReadInTheSetOfTheRegimeWeight) {
  for (const auto& t : kTables) {
    // Without equal sizes, set[k] below would index past a table.
    ASSERT_EQ(t.light.size(), t.knots.size());
    ASSERT_EQ(t.heavy.size(), t.knots.size());
    for (std::size_t k = 0; k < t.knots.size(); ++k) {
      // This is the weight at which the set switches at this knot's temperature.
      const double e = EvaluateLine(*t.regime, t.knots[k]);
      // e - 0.01 and e straddle the switch: w < e reads the light set, w == e the heavy one.
      for (double w : {21000.0, 33000.0, e - 0.01, e, 41000.0}) {
        const double d = LineAt(t.altitude, t.knots[k], w);
        // Exact equality means the procedure must evaluate the same regime piece, with the same
        // arithmetic, as EvaluateLine.
        EXPECT_EQ(gs.ChartBoundary, e);
        const auto& set = w < e ? t.light : t.heavy;
        // At a knot temperature the lookup returns that knot's line unchanged, so the distance
        // must equal the set's line at this weight to the bit.
        EXPECT_EQ(d, EvaluateLine(set[k], w))
            << t.altitude << " ft, " << t.knots[k] << " C, " << w << " lb";
        // Every knot's line, not only line k, comes from the one set chosen at the actual OAT's
        // regime weight.
        for (std::size_t j = 0; j < t.knots.size(); ++j)
          EXPECT_EQ(gs.ChartLine[j + 1], EvaluateLine(set[j], w));
      }
    }
  }
}

struct RegimeCase {
  const char* name;
  double altitude, oat;
  double expected;  // lb
  friend void PrintTo(const RegimeCase& c, std::ostream* os) { *os << c.name; }
};

class WetDistance20Regime : public tarvex::testing::SharedStateTestWithParam<RegimeCase> {};

TEST_P(WetDistance20Regime, ChartBoundaryHoldsTheRegimeWeight) {
  const auto& c = GetParam();
  // The weight does not enter the regime weight, so any weight in range serves.
  LineAt(c.altitude, c.oat, 30000);
  EXPECT_NEAR(gs.ChartBoundary, c.expected, 1e-6);
}

// For the cubic case, 40 cubed is 64000 and 40 squared is 1600. The sum is -29952 + 83296 - 82048
// + 62544 = 33840 lb.
INSTANTIATE_TEST_SUITE_P(Printed, WetDistance20Regime,
                         ::testing::Values(RegimeCase{"SeaLevel15C", 0, 15, 36528},
                                           RegimeCase{"SeaLevel40C", 0, 40, 35703},
                                           RegimeCase{"SeaLevelMinus40C", 0, -40, 36292},
                                           // 14000 ft, 0 deg C: -5 to 5 band, 34104 lb.
                                           RegimeCase{"At14000ft0C", 14000, 0, 34104},
                                           // A cubic band: 4000 ft, 40 deg C.
                                           RegimeCase{"At4000ft40CCubicBand", 4000, 40,
                                                      -0.467999999999999 * 64000 +
                                                          52.0599999999999 * 1600 - 2051.2 * 40 +
                                                          62544}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WetDistance20, ATemperatureOnABandLimitTakesTheBandAbove) {
  // 4000 ft: the 30-45 deg C band is a cubic, the 20-30 deg C band a quadratic.
  LineAt(4000, 30, 30000);
  // Piece 5 of the 4000-ft regime line is the band that starts at 30 deg C. If a limit went to the
  // band below, the quadratic would be read instead.
  EXPECT_EQ(gs.ChartBoundary, EvaluatePiece(wd::kRegime4000.pieces[5], 30.0));
  // 0 ft: the 15-30 deg C band (-2 lb per deg C) at 15 deg C, not the band below it.
  LineAt(0, 15, 30000);
  // -2 x 15 + 36558 = 36528 lb, the sea-level regime weight of the worked values.
  EXPECT_EQ(gs.ChartBoundary, -2 * 15.0 + 36558);
}

// The 1e-9 tolerance tells the two pieces apart wherever they differ at the break by more than
// that.
TEST_F(WetDistance20, AWeightOnABreakTakesThePieceAbove) {
  // Sea level, 15 deg C, light set: the linear piece from 26508.6 lb.
  EXPECT_NEAR(LineAt(0, 15, 26508.6), -0.00991950022655742 * 26508.6 + 4855.964, 1e-9);
  // 4000 ft, 35 deg C, heavy set: the linear piece from 41919.33 lb.
  EXPECT_NEAR(LineAt(4000, 35, 41919.33), 0.56149950669075 * 41919.33 - 14703.545, 1e-9);
}

TEST_F(WetDistance20, UntabulatedAltitudeGivesZeroAndTouchesNothing) {
  // All three correction inputs are set, so the zero result is checked with every correction input
  // active.
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  // 16000 lies above the top line and -2000 below sea level; 1000 and 2000.5 fall between
  // tabulated lines. All four must be rejected, not rounded to a neighbour.
  for (double line : {16000.0, 1000.0, 2000.5, -2000.0}) {
    // ChartLine is indexed 0 to 17 here; every slot gets a distinct marker, so a write to any of
    // them shows.
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
    gs.ChartBoundary = 4321;
    gs.ChartResult = 1234;
    // The result is overwritten with 0 while the boundary and the lines keep their stale values.
    EXPECT_EQ(LineAt(line, 15, 30000), 0.0) << line;
    EXPECT_EQ(gs.ChartBoundary, 4321) << line;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k) << line;
  }
}

// ---- The 10000-ft temperature lookup ----------------------------------------------------

TEST_F(WetDistance20, LookupByOATWet10000InterpolatesOnItsTwelveKnots) {
  // Neighbouring bands get different slopes (1000 + 2k + 1 ft per knot step), so reading a wrong
  // band shows. For example, ChartLine[3] is 3009 and ChartLine[4] is 4016.
  for (int k = 1; k <= 12; ++k) gs.ChartLine[k] = 1000.0 * k + k * k;
  const std::array<double, 12> knots{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35};
  for (int k = 1; k <= 12; ++k) {
    gs.OAT = knots[k - 1];
    LookupByOATWet10000();
    EXPECT_DOUBLE_EQ(gs.ChartResult, gs.ChartLine[k]) << knots[k - 1];
  }
  gs.OAT = -7.5;  // halfway between -10 and -5
  LookupByOATWet10000();
  // The expected value is 0.5 x (3009 + 4016) = 3512.5.
  EXPECT_DOUBLE_EQ(gs.ChartResult, 0.5 * (gs.ChartLine[3] + gs.ChartLine[4]));
  gs.OAT = -50;  // the first band extends below -40
  LookupByOATWet10000();
  // -50 is half of the 20-degree first band below -40. That gives 1001 - 0.5 x (2004 - 1001) =
  // 499.5.
  EXPECT_DOUBLE_EQ(gs.ChartResult, gs.ChartLine[1] - 0.5 * (gs.ChartLine[2] - gs.ChartLine[1]));
  gs.OAT = 45;  // the last band (30 to 35) extends above 35
  LookupByOATWet10000();
  // 45 is two 5-degree band widths above 35. That gives 12144 + 2 x (12144 - 11121) = 14190.
  EXPECT_DOUBLE_EQ(gs.ChartResult, gs.ChartLine[12] + 2 * (gs.ChartLine[12] - gs.ChartLine[11]));
}

// ---- Corrections ----------------------------------------------------------------------------

struct CorrectionCase {
  const char* name;
  // This is the correction procedure of one altitude line; it reads and rewrites gs.ChartResult in
  // place.
  void (*member)();
  double distance;
  int antiIce;
  double slope, wind;
  double expected;   // ft, as printed
  double tolerance;  // half a unit of the printed last digit
  friend void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }
};

class WetDistance20Corrections
    : public tarvex::testing::SharedStateTestWithParam<CorrectionCase> {};

TEST_P(WetDistance20Corrections, GiveThePrintedDistance) {
  const auto& c = GetParam();
  // The uncorrected distance enters through ChartResult; the member reads the anti-ice code, slope
  // and wind from gs.
  gs.ChartResult = c.distance;
  gs.AntiIce = static_cast<Int16>(c.antiIce);
  gs.RwySlope = c.slope;
  gs.HeadwindKt = c.wind;
  c.member();
  EXPECT_NEAR(gs.ChartResult, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Printed, WetDistance20Corrections,
    ::testing::Values(
        CorrectionCase{"AntiIceBelowItsFirstBreakLeavesTheDistance", CorrectWetTOFLFlaps20Alt4000,
                       5499, 1, 0, 0, 5499, 0},
        CorrectionCase{"AntiIceOnTheBreakTakesTheQuadratic", CorrectWetTOFLFlaps20Alt4000, 5500, 1,
                       0, 0, 5500.000, 0.0005},
        CorrectionCase{"AntiIceAt6000", CorrectWetTOFLFlaps20Alt4000, 6000, 1, 0, 0, 6038, 0.5},
        CorrectionCase{"AntiIceAt6500", CorrectWetTOFLFlaps20Alt4000, 6500, 1, 0, 0, 6619, 0.5},
        CorrectionCase{"AntiIceAt8000", CorrectWetTOFLFlaps20Alt4000, 8000, 1, 0, 0, 8217, 0.5},
        CorrectionCase{"AntiIceCodeTwoRunsNoTerm", CorrectWetTOFLFlaps20Alt4000, 6000, 2, 0, 0,
                       6000, 0},
        CorrectionCase{"DownhillCubicBand", CorrectWetTOFLFlaps20Alt4000, 5000, 0, -1, 0, 5176.8395,
                       0.00005},
        CorrectionCase{"Uphill5000", CorrectWetTOFLFlaps20Alt4000, 5000, 0, 1, 0, 5257.7805,
                       0.00005},
        CorrectionCase{"Downhill8000", CorrectWetTOFLFlaps20Alt4000, 8000, 0, -1, 0, 7626.0555,
                       0.00005},
        CorrectionCase{"DownhillLastBand", CorrectWetTOFLFlaps20Alt4000, 9000, 0, -1, 0, 8438.7815,
                       0.00005},
        CorrectionCase{"UphillConstantFactor", CorrectWetTOFLFlaps20Alt4000, 8000, 0, 2, 0,
                       9304.704, 0.0005},
        CorrectionCase{"UphillShortDistance", CorrectWetTOFLFlaps20Alt4000, 3000, 0, 1, 0, 2922.256,
                       0.0005},
        CorrectionCase{"DownhillShortDistance", CorrectWetTOFLFlaps20Alt4000, 3000, 0, -1, 0,
                       2900.181, 0.0005},
        CorrectionCase{"Tailwind5Kt", CorrectWetTOFLFlaps20Alt4000, 5000, 0, 0, -5, 5813.3295,
                       0.00005},
        CorrectionCase{"Headwind10Kt", CorrectWetTOFLFlaps20Alt4000, 5000, 0, 0, 10, 4666.0314,
                       0.00005},
        CorrectionCase{"HeadwindConstantFactor", CorrectWetTOFLFlaps20Alt4000, 9000, 0, 0, 10,
                       8529.6744, 0.00005},
        CorrectionCase{"AntiIceThenUphill", CorrectWetTOFLFlaps20Alt4000, 6000, 1, 1, 0, 6550.703,
                       0.0005},
        CorrectionCase{"AntiIceThenUphillThenTailwind", CorrectWetTOFLFlaps20Alt4000, 6000, 1, 1,
                       -10, 8466.318, 0.0005},
        // The sea-level member has no anti-ice term.
        CorrectionCase{"SeaLevelIgnoresAntiIceThenDownhill", CorrectWetTOFLFlaps20Alt0, 5000, 1, -1,
                       0, 5178.675, 0.0005},
        CorrectionCase{"SeaLevelIgnoresAntiIceThenDownhillThenHeadwind", CorrectWetTOFLFlaps20Alt0,
                       5000, 1, -1, 10, 4832.7784, 0.00005},
        // A linear first anti-ice band, equal to d at 6500 ft, acts on both sides of it.
        CorrectionCase{"At12000ftAntiIceShortensBelow6500", CorrectWetTOFLFlaps20Alt12000, 6000, 1,
                       0, 0, 5925, 1e-9},
        CorrectionCase{"At12000ftAntiIceLengthensAbove6500", CorrectWetTOFLFlaps20Alt12000, 6800, 1,
                       0, 0, 6845, 1e-9}),
    [](const auto& info) { return std::string(info.param.name); });

// Entry i is the correction of the altitude line at 2000 x i ft.
constexpr std::array<void (*)(), 8> kMembers{
    CorrectWetTOFLFlaps20Alt0,     CorrectWetTOFLFlaps20Alt2000, CorrectWetTOFLFlaps20Alt4000,
    CorrectWetTOFLFlaps20Alt6000,  CorrectWetTOFLFlaps20Alt8000, CorrectWetTOFLFlaps20Alt10000,
    CorrectWetTOFLFlaps20Alt12000, CorrectWetTOFLFlaps20Alt14000};

TEST_F(WetDistance20, NoAntiIceSlopeOrWindLeavesEveryLineUnchanged) {
  for (auto member : kMembers) {
    for (double d : {2500.0, 5000.0, 7777.0, 12000.0}) {
      gs.ChartResult = d;
      member();
      // Exact equality demands the distance come back unchanged to the bit, for distances both
      // inside and far beyond the printed bands.
      EXPECT_EQ(gs.ChartResult, d);
    }
  }
}

TEST_F(WetDistance20, PrintedLastBandsHoldBeyondTheirBreaks) {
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
  // Each case has only one of slope and wind nonzero, so (slope + wind) x factor picks that one
  // factor. For example, the 12000-ft case with a 1-kt tailwind expects 14000 + (-1)(-211) = 14211
  // ft.
  for (const auto& c : cases) {
    // 14000 ft lies beyond every last break, so only the constant last bands are read.
    gs.ChartResult = 14000;
    gs.RwySlope = c.slope;
    gs.HeadwindKt = c.wind;
    c.member();
    EXPECT_NEAR(gs.ChartResult, 14000 + (c.slope + c.wind) * c.factor, 1e-9);
  }
}

TEST_F(WetDistance20, AllocatesNothing) {
  // The correction inputs are all set, so the run goes through the anti-ice, slope and wind paths
  // that the line procedures can take.
  gs.AntiIce = 1;
  gs.RwySlope = -1;
  gs.HeadwindKt = 7;
  EXPECT_EQ(testing::CountAllocations([] {
              // Every tabulated line from 0 to 14000 ft is read once inside the counted region,
              // and none of them may allocate.
              for (double a = 0; a <= 14000; a += 2000) LineAt(a, 12, 38000);
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
