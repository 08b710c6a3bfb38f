// Flaps-10 dry-runway takeoff field length and its altitude-band corrections: the flight
// manual's worked values, the altitude interpolation, the choice of weight set, and every
// correction step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace fl = fieldlength10;

// Tests the flaps-10 dry takeoff field length through the shared global state `gs`. Each helper
// writes its inputs into `gs`, calls `DryTOFLFlaps10`, `DryTOFLLineFlaps10` or a correction
// member, and reads `gs.TOFL` or `gs.ChartResult` back. The cases check several things: printed
// worked values, the full result as a linear blend of two corrected altitude lines, and which
// weight set fills `gs.ChartLine`. Other cases cover the generated line shapes and each altitude
// band's anti-ice, slope and wind corrections. Inputs a helper does not set keep whatever the test
// last wrote, so a test that wants corrections sets them before calling.
class FieldLength : public tarvex::testing::SharedStateTest {};

// Sets only altitude, OAT and weight. Anti-ice, slope and wind are read from whatever `gs` already
// holds.
double TOFLAt(double pressAlt, double oat, double weight) {
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  DryTOFLFlaps10();
  return gs.TOFL;
}

// Reads one altitude line at the current corrections, leaving `gs.PressAlt` untouched. The
// interpolation test depends on this result already including the corrections.
double LineAt(double altitudeLine, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  DryTOFLLineFlaps10(altitudeLine);
  return gs.ChartResult;
}

// ---- Worked values -------------------------------------------------------------------------

struct WorkedValue {
  const char* name;
  double pressAlt, oat, weight;
  // The 0.005 tolerance below is half of the last printed digit.
  double expected;  // ft, as printed (two decimals)
  friend void PrintTo(const WorkedValue& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthWorkedValues : public tarvex::testing::SharedStateTestWithParam<WorkedValue> {};

// Besides the distance, the full computation must leave the same value in `gs.ChartResult` as in
// `gs.TOFL`.
TEST_P(FieldLengthWorkedValues, MatchThePrintedDistance) {
  const auto& c = GetParam();
  EXPECT_NEAR(TOFLAt(c.pressAlt, c.oat, c.weight), c.expected, 0.005);
  EXPECT_EQ(gs.ChartResult, gs.TOFL);
}

// The lambda turns each case's name into the test name; `PrintTo` shows the same name in failure
// messages.
INSTANTIATE_TEST_SUITE_P(
    Printed, FieldLengthWorkedValues,
    ::testing::Values(WorkedValue{"SeaLevel15C35000", 0, 15, 35000, 4219.06},
                      WorkedValue{"At4000ft15C35000HeavySet", 4000, 15, 35000, 4830.17},
                      WorkedValue{"At4000ft15C25000LightSet", 4000, 15, 25000, 3607.40},
                      // A weight on a break takes the band above it (the quadratic from 30000).
                      WorkedValue{"WeightOnBreakTakesBandAbove", 0, 15, 30000, 3305.00}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Altitude interpolation ----------------------------------------------------------------

struct AltitudeCase {
  const char* name;
  double pressAlt;
  // `lo` and `hi` bracket `pressAlt` and `f` is its fraction between them. The step is 1000 ft
  // below 6000 ft and 2000 ft from 6000 ft on. So 7000 gives (7000 - 6000) / 2000 = 0.5, and 5999
  // gives (5999 - 5000) / 1000 = 0.999.
  double lo, hi, f;
  friend void PrintTo(const AltitudeCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthAltitudeInterpolation
    : public tarvex::testing::SharedStateTestWithParam<AltitudeCase> {};

// All three corrections are set nonzero. This way the blend is checked on corrected lines; with
// all three at zero the correction members return the distance unchanged.
TEST_P(FieldLengthAltitudeInterpolation, ReadsTheTwoCorrectedLinesAround) {
  const auto& c = GetParam();
  gs.AntiIce = 1;  // the lines are corrected before they are interpolated
  gs.RwySlope = 1.2;
  gs.HeadwindKt = -4;
  const double yLo = LineAt(c.lo, 20, 36000);
  const double yHi = LineAt(c.hi, 20, 36000);
  // The altitude interpolation must be exactly linear between the two line results, to within 1e-9
  // ft.
  EXPECT_NEAR(TOFLAt(c.pressAlt, 20, 36000), yLo + c.f * (yHi - yLo), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FieldLengthAltitudeInterpolation,
    ::testing::Values(AltitudeCase{"AtZero", 0, 0, 1000, 0},
                      AltitudeCase{"At5999", 5999, 5000, 6000, 0.999},
                      AltitudeCase{"At6000TakesTheTwoThousandFootStep", 6000, 6000, 8000, 0},
                      AltitudeCase{"At7000", 7000, 6000, 8000, 0.5},
                      AltitudeCase{"At13000", 13000, 12000, 14000, 0.5},
                      AltitudeCase{"At2500", 2500, 2000, 3000, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The 16000-ft line above reads 0. With f = 0 the blend is yLo + 0 x (0 - yLo), which is exactly
// the 14000-ft line, so `EXPECT_EQ` holds.
TEST_F(FieldLength, At14000TheLineAboveIsNotTabulatedAndGetsNoWeight) {
  const double top = LineAt(14000, 10, 38000);
  EXPECT_EQ(LineAt(16000, 10, 38000), 0.0);
  EXPECT_EQ(TOFLAt(14000, 10, 38000), top);
}

// 7000 lies between the 2000-ft lines, -1000 lies below the table and 1000.5 is no whole line. The
// `ChartLine` slots are filled with sentinels so that any write to them shows up.
TEST_F(FieldLength, UntabulatedAltitudeLineGivesZeroAndTouchesNothing) {
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  for (double line : {16000.0, 7000.0, -1000.0, 1000.5}) {
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
    gs.ChartResult = 1234;
    EXPECT_EQ(LineAt(line, 15, 30000), 0.0) << line;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k) << line;
  }
}

// ---- One altitude line: the lines, the set and the lookup ----------------------------------

struct AltitudeLineTables {
  double altitude;
  std::span<const PiecewiseLine> light;
  std::span<const PiecewiseLine> heavy;
  // For one-set altitudes `heavy` is empty and `light` holds the only set.
  std::span<const double> knots;
};

// Local copies of the temperature knots, one per line of a set. 0 and 1000 ft share `kOAT0`, 2000
// and 3000 share `kOAT2000`, and 5000 and 6000 share `kOAT5000`.
constexpr std::array<double, 9> kOAT0{-40, -20, 0, 15, 30, 35, 40, 45, 50};
constexpr std::array<double, 10> kOAT2000{-40, -20, 0, 15, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT4000{-40, -20, 0, 15, 20, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT5000{-40, -20, 0, 10, 15, 20, 25, 30, 35, 40, 45};
constexpr std::array<double, 12> kOAT8000{-40, -20, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40};
constexpr std::array<double, 11> kOAT10000{-40, -20, -10, 0, 5, 10, 15, 20, 25, 30, 35};
constexpr std::array<double, 11> kOAT12000{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30};
constexpr std::array<double, 10> kOAT14000{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25};

const std::array<AltitudeLineTables, 11> kTables{{
    {0, fl::kAlt0Lines, {}, kOAT0},
    {1000, fl::kAlt1000Lines, {}, kOAT0},
    {2000, fl::kAlt2000Lines, {}, kOAT2000},
    {3000, fl::kAlt3000Lines, {}, kOAT2000},
    {4000, fl::kAlt4000LowerLines, fl::kAlt4000UpperLines, kOAT4000},
    {5000, fl::kAlt5000Lines, {}, kOAT5000},
    {6000, fl::kAlt6000LowerLines, fl::kAlt6000UpperLines, kOAT5000},
    {8000, fl::kAlt8000LowerLines, fl::kAlt8000UpperLines, kOAT8000},
    {10000, fl::kAlt10000LowerLines, fl::kAlt10000UpperLines, kOAT10000},
    {12000, fl::kAlt12000LowerLines, fl::kAlt12000UpperLines, kOAT12000},
    {14000, fl::kAlt14000LowerLines, fl::kAlt14000UpperLines, kOAT14000},
}};

// At a knot the temperature lookup must return that knot's own line. 21000 lb lies below every
// boundary weight and so reads the light set; 33000 and 41000 lb read the heavy one.
TEST_F(FieldLength, AtEveryTemperatureKnotTheLineOfThatKnotIsRead) {
  for (const auto& t : kTables) {
    ASSERT_EQ(t.light.size(), t.knots.size());
    for (std::size_t k = 0; k < t.knots.size(); ++k) {
      for (double w : {21000.0, 33000.0, 41000.0}) {
        const double d = LineAt(t.altitude, t.knots[k], w);
        // Every boundary weight lies between 24000 and 30200 lb.
        const auto& set = (t.heavy.empty() || w < 24000) ? t.light : t.heavy;
        EXPECT_NEAR(d, EvaluateLine(set[k], w), 1e-9)
            << t.altitude << " ft, " << t.knots[k] << " C, " << w << " lb";
        // `ChartLine` is filled from slot 1, one slot per knot line of the chosen set; slot 0 is
        // not compared.
        for (std::size_t j = 0; j < t.knots.size(); ++j)
          EXPECT_EQ(gs.ChartLine[j + 1], EvaluateLine(set[j], w));
      }
    }
  }
}

struct SetCase {
  const char* name;
  double altitude, oat, weight;
  bool heavy;
  friend void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthWeightSet : public tarvex::testing::SharedStateTestWithParam<SetCase> {};

// Only the `ChartLine` contents are compared. The return value is ignored because it is the set
// choice that is under test.
TEST_P(FieldLengthWeightSet, BoundaryWeightChoosesTheSet) {
  const auto& c = GetParam();
  LineAt(c.altitude, c.oat, c.weight);
  const AltitudeLineTables* t = nullptr;
  for (const auto& cand : kTables)
    if (cand.altitude == c.altitude) t = &cand;
  ASSERT_NE(t, nullptr);
  const auto& set = c.heavy ? t->heavy : t->light;
  for (std::size_t k = 0; k < set.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(set[k], c.weight)) << "line " << k + 1;
}

// The cases show that a weight equal to the boundary weight takes the heavy set, and 0.01 lb below
// it takes the light one.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FieldLengthWeightSet,
    ::testing::Values(
        // At 4000 ft below -20 deg C the boundary weight is 29981 lb.
        SetCase{"At4000ftBoundaryWeightTakesHeavySet", 4000, -30, 29981, true},
        SetCase{"At4000ftJustBelowBoundaryTakesLightSet", 4000, -30, 29980.99, false},
        // At 6000 ft, 30 deg C: 27416 lb.
        SetCase{"At6000ft30C28000TakesHeavySet", 6000, 30, 28000, true},
        SetCase{"At6000ft30C27415TakesLightSet", 6000, 30, 27415, false},
        SetCase{"At6000ftBelowMinus20BoundaryIs30001", 6000, -25, 30001, true},
        SetCase{"At6000ftBelowMinus20JustBelow", 6000, -25, 30000.99, false},
        // At 12000 ft the formula changes at -10 deg C: B(-10) = 28408 lb.
        SetCase{"At12000ftMinus10TakesHeavySetAt28408", 12000, -10, 28408, true},
        SetCase{"At12000ftMinus10LightBelow28408", 12000, -10, 28407.99, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundaryValue {
  const char* name;
  const PiecewiseLine* boundary;
  double oat, expected;
  friend void PrintTo(const BoundaryValue& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthBoundaryWeight : public ::testing::TestWithParam<BoundaryValue> {};

TEST_P(FieldLengthBoundaryWeight, AsPrinted) {
  const auto& c = GetParam();
  // Boundary weights are checked to 1e-6 lb against the printed whole-pound values.
  EXPECT_NEAR(EvaluateLine(*c.boundary, c.oat), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Printed, FieldLengthBoundaryWeight,
    ::testing::Values(BoundaryValue{"At4000ft15C", &fl::kBoundary4000, 15, 29627},
                      BoundaryValue{"At4000ftMinus30", &fl::kBoundary4000, -30, 29981},
                      BoundaryValue{"At6000ft30C", &fl::kBoundary6000, 30, 27416},
                      BoundaryValue{"At6000ftMinus30", &fl::kBoundary6000, -30, 30001},
                      BoundaryValue{"At12000ftMinus10", &fl::kBoundary12000, -10, 28408},
                      BoundaryValue{"At8000ftMinus40", &fl::kBoundary8000, -40, 29981},
                      BoundaryValue{"At14000ft25C", &fl::kBoundary14000, 25, 24520}),
    [](const auto& info) { return std::string(info.param.name); });

// 15000 to 45000 lb reaches past the screen's 20000 to 42200 lb. The line therefore stays flat at
// 4000 ft even outside its breaks.
TEST_F(FieldLength, LightLineAt10000ftMinus40IsFourThousandFeetAtEveryWeight) {
  for (double w = 15000; w <= 45000; w += 250)
    EXPECT_EQ(EvaluateLine(fl::kAlt10000LowerLines[0], w), 4000.0) << w;
}

TEST_F(FieldLength, At2000ftZeroDegreesTheFirstTwoBandsHoldTheSameConstant) {
  // Index 2 of `kOAT2000` is 0 deg C.
  const PiecewiseLine& line = fl::kAlt2000Lines[2];
  ASSERT_GE(line.pieces.size(), 2u);
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(line.pieces[b].degree, 0);
    EXPECT_EQ(line.pieces[b].c[0], 3223.711);
  }
  EXPECT_EQ(EvaluateLine(line, 20000), 3223.711);
}

// The count covers every line of every set in `kTables`, which must hold exactly one cubic piece.
// Both weights below therefore land on that same piece of the sea-level 0 deg C line (index 2 of
// `kOAT0`).
TEST_F(FieldLength, TheOneCubicBandLiesInTheSeaLevelZeroDegreeLine) {
  int cubics = 0;
  for (const auto& t : kTables)
    for (auto set : {t.light, t.heavy})
      for (const auto& line : set)
        for (const auto& p : line.pieces) cubics += p.degree == 3;
  EXPECT_EQ(cubics, 1);
  const PiecewiseLine& line = fl::kAlt0Lines[2];
  EXPECT_EQ(line.pieces[PieceIndex(line, 32591.63)].degree, 3);
  EXPECT_EQ(line.pieces[PieceIndex(line, 42818.75)].degree, 3);
}

// Only two-set altitudes are checked: light-set breaks must lie below 27900 lb and heavy-set
// breaks above 26500 lb.
TEST_F(FieldLength, BreaksOfTheLightSetsBelow27900AndOfTheHeavySetsAbove26500) {
  for (const auto& t : kTables) {
    if (t.heavy.empty()) continue;
    for (const auto& line : t.light)
      for (double b : line.breaks) EXPECT_LT(b, 27900) << t.altitude;
    for (const auto& line : t.heavy)
      for (double b : line.breaks) EXPECT_GT(b, 26500) << t.altitude;
  }
}

// Runs 21 full computations, from 0 to 14000 ft in steps of 700 ft, with all three corrections
// active. No allocation may occur inside the lambda.
TEST_F(FieldLength, AllocatesNothing) {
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
  void (*correct)();
};

// One correction member per altitude band, each correcting `gs.ChartResult` in place.
const std::array<Member, 8> kMembers{{
    {"Alt0to2000", CorrectDryTOFLFlaps10Alt0to2000},
    {"Alt3000", CorrectDryTOFLFlaps10Alt3000},
    {"Alt4000", CorrectDryTOFLFlaps10Alt4000},
    {"Alt5000", CorrectDryTOFLFlaps10Alt5000},
    {"Alt6000", CorrectDryTOFLFlaps10Alt6000},
    {"Alt8000", CorrectDryTOFLFlaps10Alt8000},
    {"Alt10000to12000", CorrectDryTOFLFlaps10Alt10000to12000},
    {"Alt14000", CorrectDryTOFLFlaps10Alt14000},
}};

// Seeds `ChartResult` with the distance to correct, sets the three correction inputs, and reads
// the corrected distance back from the same field.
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
  double tolerance;
  friend void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthCorrections : public tarvex::testing::SharedStateTestWithParam<CorrectionCase> {};

// Tolerances vary by case, and 0 demands an exact result.
TEST_P(FieldLengthCorrections, GiveThePrintedDistance) {
  const auto& c = GetParam();
  EXPECT_NEAR(Corrected(c.correct, c.distance, c.antiIce, c.slope, c.wind), c.expected,
              c.tolerance);
}

// Wind is in knots with tailwind negative, and slope is in percent with downhill negative.
// `AntiIceBelowItsStartUnchanged` leaves 3999 ft exactly as it was. At 6000 ft the anti-ice term
// shortens 2000 ft to 1988 ft. `LastPieceRunsOn` gives 10000 + 1 x 3490.6585 = 13490.6585 ft.
INSTANTIATE_TEST_SUITE_P(
    Printed, FieldLengthCorrections,
    ::testing::Values(
        // Anti-ice, then uphill at the anti-ice distance, then headwind at the sloped one.
        CorrectionCase{"AntiIceUphillHeadwind", CorrectDryTOFLFlaps10Alt3000, 5000, 1, 1, 10,
                       4991.731299, 1e-6},
        CorrectionCase{"UphillHeadwindWithoutAntiIce", CorrectDryTOFLFlaps10Alt3000, 5000, 0, 1,
                       10, 4940.286622, 1e-6},
        CorrectionCase{"DownhillShortensLongDistance", CorrectDryTOFLFlaps10Alt0to2000, 9000, 0,
                       -2, 0, 8209.605, 1e-9},
        CorrectionCase{"DownhillLengthensShortDistance", CorrectDryTOFLFlaps10Alt0to2000, 3000, 0,
                       -1, 0, 3043.816, 1e-9},
        // 4000 sits on a break and takes the tailwind piece above it; no anti-ice term here.
        CorrectionCase{"TailwindOnBreakNoAntiIceTerm", CorrectDryTOFLFlaps10Alt0to2000, 4000, 1,
                       0, -5, 4443.0265, 1e-6},
        CorrectionCase{"AntiIceBelowItsStartUnchanged", CorrectDryTOFLFlaps10Alt3000, 3999, 1, 0,
                       0, 3999, 0},
        CorrectionCase{"AntiIceFrom4000", CorrectDryTOFLFlaps10Alt3000, 4500, 1, 0, 0, 4530.556,
                       1e-6},
        CorrectionCase{"AntiIceAt6000ftKeeps3000", CorrectDryTOFLFlaps10Alt6000, 3000, 1, 0, 0,
                       3000, 1e-9},
        CorrectionCase{"AntiIceAt6000ftShortensShortDistances", CorrectDryTOFLFlaps10Alt6000,
                       2000, 1, 0, 0, 1988, 1e-9},
        CorrectionCase{"AntiIceAt10000ftShortensShortDistances",
                       CorrectDryTOFLFlaps10Alt10000to12000, 3000, 1, 0, 0, 2994, 1e-9},
        // The last piece runs on without limit: uphill factor 3490.6585 ft per % at 10000 ft.
        CorrectionCase{"LastPieceRunsOn", CorrectDryTOFLFlaps10Alt3000, 10000, 0, 1, 0,
                       13490.6585, 1e-6}),
    [](const auto& info) { return std::string(info.param.name); });

// With anti-ice 0 and no slope or wind, every member must return its input bit for bit, from 1500
// to 14000 ft.
TEST_F(FieldLength, NoAntiIceSlopeOrWindLeavesEveryDistanceUnchanged) {
  for (const auto& m : kMembers)
    for (double x = 1500; x <= 14000; x += 125) EXPECT_EQ(Corrected(m.correct, x, 0, 0, 0), x) << m.name;
}

// Codes 0, 2, -1 and 7 must all give the same result, so only code 1 changes it. The 0-2000 ft
// band gives the same result even with code 1, since it has no anti-ice term.
TEST_F(FieldLength, OnlyAntiIceCodeOneRunsTheAntiIceStep) {
  for (const auto& m : kMembers) {
    for (double x : {2500.0, 5200.0, 9100.0}) {
      for (int code : {0, 2, -1, 7}) EXPECT_EQ(Corrected(m.correct, x, code, 0.5, 3), Corrected(m.correct, x, 0, 0.5, 3)) << m.name;
    }
  }
  for (double x : {2500.0, 5200.0, 9100.0})
    EXPECT_EQ(Corrected(CorrectDryTOFLFlaps10Alt0to2000, x, 1, 0.5, 3),
              Corrected(CorrectDryTOFLFlaps10Alt0to2000, x, 0, 0.5, 3));
}

// Exact equality is required, so the 0-2000 ft band must use the very same slope and wind terms as
// the 3000-ft band.
TEST_F(FieldLength, SlopeAndWindTermsBelowThreeThousandFeetAreThe3000FootOnes) {
  for (double x = 1500; x <= 14000; x += 250)
    for (double slope : {-2.0, 1.5})
      for (double wind : {-7.0, 25.0})
        EXPECT_EQ(Corrected(CorrectDryTOFLFlaps10Alt0to2000, x, 0, slope, wind),
                  Corrected(CorrectDryTOFLFlaps10Alt3000, x, 0, slope, wind));
}

// Tailwind, headwind and uphill are checked from 2500 to 12000 ft. The downhill sign flips
// somewhere between 3000 and 10000 ft.
TEST_F(FieldLength, EveryMemberCorrectsTheDocumentedWay) {
  for (const auto& m : kMembers) {
    for (double x = 2500; x <= 12000; x += 250) {
      EXPECT_GT(Corrected(m.correct, x, 0, 0, -5), x) << m.name << " tailwind lengthens at " << x;
      EXPECT_LT(Corrected(m.correct, x, 0, 0, 20), x) << m.name << " headwind shortens at " << x;
      EXPECT_GT(Corrected(m.correct, x, 0, 1, 0), x) << m.name << " uphill lengthens at " << x;
    }
    // Downhill lengthens short field lengths and shortens long ones.
    EXPECT_GT(Corrected(m.correct, 3000, 0, -1, 0), 3000) << m.name;
    EXPECT_LT(Corrected(m.correct, 10000, 0, -1, 0), 10000) << m.name;
  }
}

// Below 4000 ft anti-ice may shorten, as the 6000 ft and 10000 ft cases show (2000 to 1988 ft,
// 3000 to 2994 ft). From 4000 ft on it may not.
TEST_F(FieldLength, AntiIceNeverShortensFromFourThousandFeetOn) {
  // Where a term starts, it meets the unchanged distance to within the joins' 1e-6 ft.
  for (const auto& m : kMembers)
    for (double x = 4000; x <= 13000; x += 50)
      EXPECT_GE(Corrected(m.correct, x, 1, 0, 0), x - 1e-6) << m.name << " at " << x;
}

}  // namespace
}  // namespace tarvex
