// The dry-runway takeoff field length of both flap settings and its altitude-band corrections,
// each setting a row of the table below: the flight manual's worked values, the altitude
// interpolation, the untabulated altitude lines, the printed correction steps and the
// documented way every correction acts; then each setting's own tables (flaps 10: the choice of
// weight set at each altitude line; flaps 20: the 14000-ft boundary weight and its two weight
// sets, the values printed in the tables).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <utility>

#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace fl10 = fieldlength10;
namespace fl20 = fieldlength20;

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

// One printed reference case for the whole field-length function. MatchThePrintedDistance accepts
// the result within 0.005 ft, which is half a unit of the second printed decimal.
struct WorkedValue {
  const char* name;
  // These inputs go into gs.PressAlt, gs.OAT and gs.CalcWeight through TOFLAt. Anti-ice, slope and
  // wind are not part of a worked value, so they keep whatever the fixture leaves in gs.
  double pressAlt, oat, weight;
  double expected;  // ft, as printed (two decimals)
};

// An altitude with the two tabulated lines it must fall between and its fraction f of the way from
// lo to hi. For example, 7000 ft lies between 6000 and 8000 with f = 0.5. 6000 ft itself takes the
// 6000–8000 band with f = 0, so a value on a line opens the band above it.
struct AltitudeCase {
  const char* name;
  double pressAlt;
  // The interpolation test expects TOFL = yLo + f·(yHi − yLo) for these fields. At 5999 ft that is
  // 0.999 of the way from the 5000-ft line to the 6000-ft line.
  double lo, hi, f;
};

// One correction member: the anti-ice, slope and wind corrections of some altitude lines.
struct Member {
  // Used only in failure messages, so a broken member can be told apart in the loops over members.
  const char* name;
  // Reads gs.ChartResult, gs.AntiIce, gs.RwySlope and gs.HeadwindKt, and leaves the corrected
  // distance in gs.ChartResult, as Corrected relies on.
  void (*correct)();
};

// A correction member with its inputs and the expected distance. The tolerance is exact (0) where
// the distance should pass through unchanged.
struct CorrectionCase {
  const char* name;
  void (*correct)();
  double distance;
  // Kept as an int so codes other than 0 and 1 can be tried. Corrected narrows it to Int16 for
  // gs.AntiIce.
  int antiIce;
  double slope, wind;
  double expected;
  double tolerance;  // half a unit of the last printed digit
};

// Everything one flap setting brings to the shared suites. kSettings lists both settings, and
// EveryCase expands each span named by a member pointer into (setting, row) parameters.
struct FieldLengthSetting {
  const char* name;
  // tofl runs the whole computation from the gs inputs into gs.TOFL. line reads a single altitude
  // line at gs.OAT and gs.CalcWeight into gs.ChartResult and fills gs.ChartLine.
  void (*tofl)();
  void (*line)(const double&);
  std::span<const WorkedValue> worked;
  std::span<const AltitudeCase> altitudes;
  std::span<const double> untabulatedLines;  // ft, altitude lines the chart does not hold
  // Flaps 10 uses 10 °C and 38000 lb here; flaps 20 uses 15 °C and 32000 lb.
  double topOat, topWeight;                  // where the 14000-ft line is read alone
  std::span<const Member> members;
  std::span<const CorrectionCase> corrections;
  // The direction checks step from 2500 ft up to this value: 12000 ft for flaps 10 and 13000 ft
  // for flaps 20.
  double documentedUpTo;  // ft, the longest distance the correction directions are checked at
  // Lets gtest print the setting's name instead of the raw pointer value in parameter
  // descriptions.
  friend void PrintTo(const FieldLengthSetting* s, std::ostream* os) { *os << s->name; }
};

// Sets only the three chart inputs in the shared state before running the setting. Whatever
// anti-ice, slope and wind a test left in gs still apply, which the interpolation and allocation
// tests use.
double TOFLAt(const FieldLengthSetting& s, double pressAlt, double oat, double weight) {
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  s.tofl();
  return gs.TOFL;
}

// Leaves gs.PressAlt alone; the altitude line is passed as an argument. The result is read from
// gs.ChartResult, and gs.ChartLine keeps the per-temperature values that later tests inspect.
double LineAt(const FieldLengthSetting& s, double altitudeLine, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  s.line(altitudeLine);
  return gs.ChartResult;
}

// Seeds gs.ChartResult with the distance because the correction reads and rewrites it in place.
// Feeding one call's result into another therefore chains corrections, as
// AtMostOneSlopeAndOneWindTermRun does.
double Corrected(void (*correct)(), double distance, int antiIce, double slope, double wind) {
  gs.ChartResult = distance;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  correct();
  return gs.ChartResult;
}

// Both settings interpolate between the same altitude lines.
constexpr AltitudeCase kAltitudeCases[] = {
    {"AtZero", 0, 0, 1000, 0},
    {"At5999", 5999, 5000, 6000, 0.999},
    {"At6000TakesTheTwoThousandFootStep", 6000, 6000, 8000, 0},
    {"At7000", 7000, 6000, 8000, 0.5},
    {"At13000", 13000, 12000, 14000, 0.5},
    {"At2500", 2500, 2000, 3000, 0.5},
};

// ---- Flaps 10 ------------------------------------------------------------------------------

constexpr WorkedValue kFlaps10Worked[] = {
    {"SeaLevel15C35000", 0, 15, 35000, 4219.06},
    {"At4000ft15C35000HeavySet", 4000, 15, 35000, 4830.17},
    {"At4000ft15C25000LightSet", 4000, 15, 25000, 3607.40},
    // A weight on a break takes the band above it (the quadratic from 30000).
    {"WeightOnBreakTakesBandAbove", 0, 15, 30000, 3305.00},
};

// Altitudes the flaps-10 line function must reject with 0: above the top line, between the 6000
// and 8000 lines, below sea level, and off the 1000-ft grid.
constexpr double kFlaps10Untabulated[] = {16000.0, 7000.0, -1000.0, 1000.5};

// The altitude-band members of flaps 10. Every generic correction test loops over this list.
const Member kFlaps10Members[] = {
    {"Alt0to2000", CorrectDryTOFLFlaps10Alt0to2000},
    {"Alt3000", CorrectDryTOFLFlaps10Alt3000},
    {"Alt4000", CorrectDryTOFLFlaps10Alt4000},
    {"Alt5000", CorrectDryTOFLFlaps10Alt5000},
    {"Alt6000", CorrectDryTOFLFlaps10Alt6000},
    {"Alt8000", CorrectDryTOFLFlaps10Alt8000},
    {"Alt10000to12000", CorrectDryTOFLFlaps10Alt10000to12000},
    {"Alt14000", CorrectDryTOFLFlaps10Alt14000},
};

// Traced example: at 10000 ft with 1 % uphill, the last piece adds 3490.6585 ft, so the result is
// 13490.6585. At 3999 ft the anti-ice term of the 3000-ft member has not started, so the distance
// comes back exactly.
const CorrectionCase kFlaps10Corrections[] = {
    // Anti-ice, then uphill at the anti-ice distance, then headwind at the sloped one.
    {"AntiIceUphillHeadwind", CorrectDryTOFLFlaps10Alt3000, 5000, 1, 1, 10, 4991.731299, 1e-6},
    {"UphillHeadwindWithoutAntiIce", CorrectDryTOFLFlaps10Alt3000, 5000, 0, 1, 10, 4940.286622,
     1e-6},
    {"DownhillShortensLongDistance", CorrectDryTOFLFlaps10Alt0to2000, 9000, 0, -2, 0, 8209.605,
     1e-9},
    {"DownhillLengthensShortDistance", CorrectDryTOFLFlaps10Alt0to2000, 3000, 0, -1, 0, 3043.816,
     1e-9},
    // 4000 sits on a break and takes the tailwind piece above it; no anti-ice term here.
    {"TailwindOnBreakNoAntiIceTerm", CorrectDryTOFLFlaps10Alt0to2000, 4000, 1, 0, -5, 4443.0265,
     1e-6},
    {"AntiIceBelowItsStartUnchanged", CorrectDryTOFLFlaps10Alt3000, 3999, 1, 0, 0, 3999, 0},
    {"AntiIceFrom4000", CorrectDryTOFLFlaps10Alt3000, 4500, 1, 0, 0, 4530.556, 1e-6},
    {"AntiIceAt6000ftKeeps3000", CorrectDryTOFLFlaps10Alt6000, 3000, 1, 0, 0, 3000, 1e-9},
    {"AntiIceAt6000ftShortensShortDistances", CorrectDryTOFLFlaps10Alt6000, 2000, 1, 0, 0, 1988,
     1e-9},
    {"AntiIceAt10000ftShortensShortDistances", CorrectDryTOFLFlaps10Alt10000to12000, 3000, 1, 0, 0,
     2994, 1e-9},
    // The last piece runs on without limit: uphill factor 3490.6585 ft per % at 10000 ft.
    {"LastPieceRunsOn", CorrectDryTOFLFlaps10Alt3000, 10000, 0, 1, 0, 13490.6585, 1e-6},
};

// Positional aggregate initialisation, so the order must follow the fields of FieldLengthSetting.
// Here 10 °C and 38000 lb are topOat and topWeight, and 12000 is documentedUpTo.
const FieldLengthSetting kFlaps10{"Flaps10",
                                  DryTOFLFlaps10,
                                  DryTOFLLineFlaps10,
                                  kFlaps10Worked,
                                  kAltitudeCases,
                                  kFlaps10Untabulated,
                                  10,
                                  38000,
                                  kFlaps10Members,
                                  kFlaps10Corrections,
                                  12000};

// ---- Flaps 20 ------------------------------------------------------------------------------

// The chart's values at 15 deg C and 32000 lb, one per altitude line, then the edge cases.
constexpr WorkedValue kFlaps20Worked[] = {
    {"SeaLevel", 0, 15, 32000, 3456.85},
    {"At1000ft", 1000, 15, 32000, 3554.70},
    {"At2000ft", 2000, 15, 32000, 3664.97},
    {"At3000ft", 3000, 15, 32000, 3793.38},
    {"At4000ft", 4000, 15, 32000, 4128.03},
    {"At5000ft", 5000, 15, 32000, 4209.34},
    {"At6000ft", 6000, 15, 32000, 4496.81},
    {"At8000ft", 8000, 15, 32000, 5153.41},
    {"At10000ft", 10000, 15, 32000, 5934.17},
    {"At12000ft", 12000, 15, 32000, 7055.88},
    {"At14000ft", 14000, 15, 32000, 8730.75},
    // 500 ft: the mean of the 0-ft and 1000-ft values, as printed.
    {"At500ftTheMeanOfTheTwoLines", 500, 15, 32000, 3505.77},
    // Beyond the 14000-ft line's last knot (25 deg C) the lookup extrapolates.
    {"At14000ft30CExtrapolates", 14000, 30, 32000, 13350.28},
    // The boundary weight is tested strictly: 27018 lb at 15 deg C takes the upper set.
    {"At14000ftJustUnderTheBoundaryWeight", 14000, 15, 27017.999, 6019.74},
    {"At14000ftOnTheBoundaryWeight", 14000, 15, 27018, 6023.93},
    // The 3000-ft 35 deg C line is constant below 21905.79 lb.
    {"At3000ft35CLightWeight", 3000, 35, 21000, 3903.615},
    {"At3000ft35CVeryLightWeight", 3000, 35, 15000, 3903.615},
};

// Adds 500 ft to the flaps-10 list: flaps 20 has no 500-ft line, and its 500-ft worked value comes
// from interpolating between 0 and 1000 ft with f = 0.5.
constexpr double kFlaps20Untabulated[] = {7000.0, 16000.0, 500.0, -1000.0, 1000.5};

// The six flaps-20 members; several span two altitude lines, such as 3000 to 4000 ft.
const Member kFlaps20Members[] = {
    {"Alt0to2000", CorrectDryTOFLFlaps20Alt0to2000},
    {"Alt3000to4000", CorrectDryTOFLFlaps20Alt3000to4000},
    {"Alt5000", CorrectDryTOFLFlaps20Alt5000},
    {"Alt6000to8000", CorrectDryTOFLFlaps20Alt6000to8000},
    {"Alt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000},
    {"Alt14000", CorrectDryTOFLFlaps20Alt14000},
};

// The lowest member, shortened so the table rows below fit on one line.
constexpr auto kLow = CorrectDryTOFLFlaps20Alt0to2000;

// Worked example of the linear first anti-ice band at 10000–12000 ft. The two rows fit 0.987·x +
// 39, since 0.987·2000 + 39 = 2013 and 0.987·3900 + 39 = 3888.3, so it equals x at 3000 ft.
// Likewise 1.014·3400 − 42 = 3405.6 and 0.988·4900 + 48 = 4889.2.
const CorrectionCase kFlaps20Corrections[] = {
    {"AntiIceBelow3000Unchanged", kLow, 2999, 1, 0, 0, 2999, 0},
    {"AntiIceOnTheBreakTakesTheQuadratic", kLow, 3000, 1, 0, 0, 2999.981, 5e-4},
    {"AntiIceAt4500", kLow, 4500, 1, 0, 0, 4520.856, 5e-4},
    {"AntiIceAt5000TakesTheBandAbove", kLow, 5000, 1, 0, 0, 5031.23, 5e-3},
    {"AntiIceCodeTwoRunsNoTerm", kLow, 2000, 2, 0, 0, 2000, 0},
    {"DownhillLengthensShortDistance", kLow, 2000, 0, -1, 0, 2054.1175, 5e-5},
    {"Uphill", kLow, 2000, 0, 1, 0, 2088.235, 5e-4},
    {"DownhillShortensLongDistance", kLow, 8000, 0, -2, 0, 7117.647, 5e-4},
    {"DownhillLastBand", kLow, 9500, 0, -1, 0, 9063.2355, 5e-5},
    {"Tailwind", kLow, 2000, 0, 0, -5, 2322.0585, 5e-5},
    {"Headwind", kLow, 2000, 0, 0, 10, 1854.3137, 5e-5},
    {"HeadwindLastBand", kLow, 12000, 0, 0, 20, 11120, 0.5},
    {"AntiIceThenUphill", kLow, 4500, 1, 1, 0, 4898.148, 5e-4},
    {"AntiIceUphillHeadwindCompound", kLow, 4500, 1, 1, 10, 4621.108, 5e-4},
    {"AntiIceThenHalfPercentUphill", kLow, 6000, 1, 0.5, 0, 6802.681, 5e-4},
    {"AntiIceUphillTailwindCompound", kLow, 6000, 1, 0.5, -10, 8150.648, 5e-4},
    // A linear first anti-ice band acts on both sides of its point of equality.
    {"AntiIceLinearFirstBandLengthens", CorrectDryTOFLFlaps20Alt10000to12000, 2000, 1, 0, 0, 2013,
     1e-9},
    {"AntiIceLinearFirstBandShortens", CorrectDryTOFLFlaps20Alt10000to12000, 3900, 1, 0, 0, 3888.3,
     1e-9},
    {"AntiIceLinearFirstBandAt6000to8000", CorrectDryTOFLFlaps20Alt6000to8000, 3400, 1, 0, 0,
     1.014 * 3400 - 42, 1e-9},
    {"AntiIceLinearFirstBandAt14000", CorrectDryTOFLFlaps20Alt14000, 4900, 1, 0, 0,
     0.988 * 4900 + 48, 1e-9},
    {"AntiIceUnchangedBelow3500At5000", CorrectDryTOFLFlaps20Alt5000, 3499, 1, 0, 0, 3499, 0},
    {"AntiIceUnchangedBelow3000At3000to4000", CorrectDryTOFLFlaps20Alt3000to4000, 2999, 1, 0, 0,
     2999, 0},
    // The printed constant factors of the upper members.
    {"DownhillPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 12000, 0, -1, 0,
     12000 - 804.135, 1e-9},
    {"DownhillPlateauFrom9500At10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 10000, 0, -1, 0,
     10000 - 804.135, 1e-9},
    {"UphillPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 8000, 0, 1, 0,
     8000 + 1907, 1e-9},
    {"TailwindBelow4500At10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 4000, 0, 0, -5,
     4000 + 5 * 93.025, 1e-9},
    {"TailwindPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 9000, 0, 0, -5,
     9000 + 5 * 312.644, 1e-9},
    {"HeadwindPlateauAt10000to12000", CorrectDryTOFLFlaps20Alt10000to12000, 11000, 0, 0, 10,
     11000 - 400.0216, 1e-9},
    {"DownhillPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 10000, 0, -2, 0, 10000 - 2 * 802.4845,
     1e-9},
    {"UphillPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 9000, 0, 1, 0, 9000 + 1901.43, 1e-9},
    {"TailwindPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 9000, 0, 0, -2, 9000 + 2 * 311.975,
     1e-9},
    {"HeadwindPlateauAt14000", CorrectDryTOFLFlaps20Alt14000, 12000, 0, 0, 10, 12000 - 400.3726,
     1e-9},
};

// For flaps 20, topOat and topWeight are the 15 °C and 32000 lb reference conditions, and
// documentedUpTo is 13000 ft.
const FieldLengthSetting kFlaps20{"Flaps20",
                                  DryTOFLFlaps20,
                                  DryTOFLLineFlaps20,
                                  kFlaps20Worked,
                                  kAltitudeCases,
                                  kFlaps20Untabulated,
                                  15,
                                  32000,
                                  kFlaps20Members,
                                  kFlaps20Corrections,
                                  13000};

// The parameter list of every suite that covers both settings.
const FieldLengthSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings: worked values, altitude interpolation, corrections ---------------------

class FieldLengthWorkedValues : public tarvex::testing::SharedStateTestWithParam<
                                    SettingCase<FieldLengthSetting, WorkedValue>> {};

// Besides the printed value, the full computation must leave the same number in gs.ChartResult as
// in gs.TOFL.
TEST_P(FieldLengthWorkedValues, MatchThePrintedDistance) {
  const auto& [s, c] = GetParam();
  EXPECT_NEAR(TOFLAt(*s, c.pressAlt, c.oat, c.weight), c.expected, 0.005);
  EXPECT_EQ(gs.ChartResult, gs.TOFL);
}

INSTANTIATE_TEST_SUITE_P(Printed, FieldLengthWorkedValues,
                         ::testing::ValuesIn(EveryCase<FieldLengthSetting, WorkedValue>(
                             kSettings, &FieldLengthSetting::worked)),
                         SettingName{});

class FieldLengthAltitudeInterpolation : public tarvex::testing::SharedStateTestWithParam<
                                             SettingCase<FieldLengthSetting, AltitudeCase>> {};

// Anti-ice, uphill slope and a 4-kt tailwind are set so each line read through LineAt carries its
// corrections. TOFL must equal the straight interpolation of those corrected lines to 1e-9, which
// fails if the corrections were applied once after interpolating a nonlinear correction.
TEST_P(FieldLengthAltitudeInterpolation, ReadsTheTwoCorrectedLinesAround) {
  const auto& [s, c] = GetParam();
  gs.AntiIce = 1;  // the lines are corrected before they are interpolated
  gs.RwySlope = 1.2;
  gs.HeadwindKt = -4;
  // Both lines and the full computation use the same 20 °C and 36000 lb, so only the altitude
  // differs.
  const double yLo = LineAt(*s, c.lo, 20, 36000);
  const double yHi = LineAt(*s, c.hi, 20, 36000);
  EXPECT_NEAR(TOFLAt(*s, c.pressAlt, 20, 36000), yLo + c.f * (yHi - yLo), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Steps, FieldLengthAltitudeInterpolation,
                         ::testing::ValuesIn(EveryCase<FieldLengthSetting, AltitudeCase>(
                             kSettings, &FieldLengthSetting::altitudes)),
                         SettingName{});

class FieldLengthCorrections : public tarvex::testing::SharedStateTestWithParam<
                                   SettingCase<FieldLengthSetting, CorrectionCase>> {};

// Each row runs a single member with its own anti-ice, slope and wind, starting from the given
// distance.
TEST_P(FieldLengthCorrections, GiveThePrintedDistance) {
  const auto& [s, c] = GetParam();
  EXPECT_NEAR(Corrected(c.correct, c.distance, c.antiIce, c.slope, c.wind), c.expected,
              c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Printed, FieldLengthCorrections,
                         ::testing::ValuesIn(EveryCase<FieldLengthSetting, CorrectionCase>(
                             kSettings, &FieldLengthSetting::corrections)),
                         SettingName{});

// Parameterised on the setting alone, for tests that sweep ranges or loop over members rather than
// reading table rows.
class FieldLength : public tarvex::testing::SharedStateTestWithParam<const FieldLengthSetting*> {};

// At 14000 ft the interpolation pairs the top line with the 16000-ft line at f = 0. The 16000-ft
// line reads 0, so EXPECT_EQ rather than a tolerance shows that it adds exactly nothing.
TEST_P(FieldLength, At14000ftTheLineAboveIsNotTabulatedAndGetsNoWeight) {
  const FieldLengthSetting& s = *GetParam();
  const double top = LineAt(s, 14000, s.topOat, s.topWeight);
  EXPECT_EQ(LineAt(s, 16000, s.topOat, s.topWeight), 0.0);
  EXPECT_EQ(TOFLAt(s, 14000, s.topOat, s.topWeight), top);
}

// Sentinels go into ChartResult and the first 18 ChartLine entries. An untabulated altitude must
// replace ChartResult with 0 and leave every ChartLine entry as it was.
TEST_P(FieldLength, UntabulatedAltitudeLineGivesZeroAndTouchesNothing) {
  const FieldLengthSetting& s = *GetParam();
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  for (double line : s.untabulatedLines) {
    // Distinct values per index (100 to 117), so an entry that is overwritten, even with another
    // sentinel, is caught.
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
    gs.ChartResult = 1234;
    EXPECT_EQ(LineAt(s, line, 15, 30000), 0.0) << line;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k) << line;
  }
}

// All corrections are active so their code paths are inside the count. The sweep covers 21
// altitudes, both on lines and inside bands.
TEST_P(FieldLength, AllocatesNothing) {
  const FieldLengthSetting& s = *GetParam();
  gs.AntiIce = 1;
  gs.RwySlope = -1;
  gs.HeadwindKt = 12;
  EXPECT_EQ(testing::CountAllocations([&] {
              // The steps are integers, so the loop reaches 14000 exactly: 20 steps of 700, 21
              // calls.
              for (double pa = 0; pa <= 14000; pa += 700) TOFLAt(s, pa, 5, 37000);
            }),
            0u);
}

// 101 distances from 1500 to 14000 in 125-ft steps. Each must come back bit-identical, so no
// member may add a term that is zero only to rounding.
TEST_P(FieldLength, NoAntiIceSlopeOrWindLeavesEveryDistanceUnchanged) {
  for (const auto& m : GetParam()->members)
    for (double x = 1500; x <= 14000; x += 125)
      EXPECT_EQ(Corrected(m.correct, x, 0, 0, 0), x) << m.name;
}

// Codes 0, 2, −1 and 7 must give the same result as code 0 with the same slope and headwind, so
// only code 1 may change the distance.
TEST_P(FieldLength, OnlyAntiIceCodeOneRunsTheAntiIceStep) {
  for (const auto& m : GetParam()->members)
    for (double x : {2500.0, 5200.0, 9100.0})
      for (int code : {0, 2, -1, 7})
        EXPECT_EQ(Corrected(m.correct, x, code, 0.5, 3), Corrected(m.correct, x, 0, 0.5, 3))
            << m.name;
}

// Tailwind, headwind and uphill each act one way at every step. Downhill is checked only at 3000
// and 10000 ft because its sign changes with distance.
TEST_P(FieldLength, EveryMemberCorrectsTheDocumentedWay) {
  const FieldLengthSetting& s = *GetParam();
  for (const auto& m : s.members) {
    for (double x = 2500; x <= s.documentedUpTo; x += 250) {
      EXPECT_GT(Corrected(m.correct, x, 0, 0, -5), x) << m.name << " tailwind lengthens at " << x;
      EXPECT_LT(Corrected(m.correct, x, 0, 0, 20), x) << m.name << " headwind shortens at " << x;
      EXPECT_GT(Corrected(m.correct, x, 0, 1, 0), x) << m.name << " uphill lengthens at " << x;
    }
    // Downhill lengthens short field lengths and shortens long ones.
    EXPECT_GT(Corrected(m.correct, 3000, 0, -1, 0), 3000) << m.name;
    EXPECT_LT(Corrected(m.correct, 10000, 0, -1, 0), 10000) << m.name;
  }
}

// One instance per flap setting, named by SettingName.
INSTANTIATE_TEST_SUITE_P(FlapSettings, FieldLength, ::testing::ValuesIn(kSettings), SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

class FieldLengthFlaps10 : public tarvex::testing::SharedStateTest {};

// ---- One altitude line: the lines, the set and the lookup ----------------------------------

struct AltitudeLineTables {
  // The altitude line this row describes, matched exactly by BoundaryChoosesTheSet.
  double altitude;
  // The only set when heavy is empty. Otherwise it is used below the boundary weight. Entry k is
  // the line for knots[k].
  std::span<const PiecewiseLine> light;
  std::span<const PiecewiseLine> heavy;
  // Temperature knots of this altitude line. The tests expect set entry k in gs.ChartLine[k + 1].
  std::span<const double> knots;
};

// The warmest knot falls with altitude, from 50 °C at 0–4000 ft to 25 °C at 14000 ft. Several
// lines share a knot list, such as 0 and 1000 ft.
constexpr std::array<double, 9> kOAT0{-40, -20, 0, 15, 30, 35, 40, 45, 50};
constexpr std::array<double, 10> kOAT2000{-40, -20, 0, 15, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT4000{-40, -20, 0, 15, 20, 25, 30, 35, 40, 45, 50};
constexpr std::array<double, 11> kOAT5000{-40, -20, 0, 10, 15, 20, 25, 30, 35, 40, 45};
constexpr std::array<double, 12> kOAT8000{-40, -20, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40};
constexpr std::array<double, 11> kOAT10000{-40, -20, -10, 0, 5, 10, 15, 20, 25, 30, 35};
constexpr std::array<double, 11> kOAT12000{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30};
constexpr std::array<double, 10> kOAT14000{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25};

// Eleven altitude lines: 1000-ft steps up to 6000, then 2000-ft steps. 4000 ft and every line from
// 6000 up carry two weight sets; 5000 ft has one.
const std::array<AltitudeLineTables, 11> kTables{{
    {0, fl10::kAlt0Lines, {}, kOAT0},
    {1000, fl10::kAlt1000Lines, {}, kOAT0},
    {2000, fl10::kAlt2000Lines, {}, kOAT2000},
    {3000, fl10::kAlt3000Lines, {}, kOAT2000},
    {4000, fl10::kAlt4000LowerLines, fl10::kAlt4000UpperLines, kOAT4000},
    {5000, fl10::kAlt5000Lines, {}, kOAT5000},
    {6000, fl10::kAlt6000LowerLines, fl10::kAlt6000UpperLines, kOAT5000},
    {8000, fl10::kAlt8000LowerLines, fl10::kAlt8000UpperLines, kOAT8000},
    {10000, fl10::kAlt10000LowerLines, fl10::kAlt10000UpperLines, kOAT10000},
    {12000, fl10::kAlt12000LowerLines, fl10::kAlt12000UpperLines, kOAT12000},
    {14000, fl10::kAlt14000LowerLines, fl10::kAlt14000UpperLines, kOAT14000},
}};

// Reading a line exactly at a knot must give that knot's own line. ChartLine[1..n] must hold every
// line of the chosen set at the weight.
TEST_F(FieldLengthFlaps10, AtEveryTemperatureKnotTheLineOfThatKnotIsRead) {
  for (const auto& t : kTables) {
    // Guards the set[k] indexing. The heavy set is indexed with the same knots without its own
    // check.
    ASSERT_EQ(t.light.size(), t.knots.size());
    for (std::size_t k = 0; k < t.knots.size(); ++k) {
      for (double w : {21000.0, 33000.0, 41000.0}) {
        const double d = LineAt(kFlaps10, t.altitude, t.knots[k], w);
        // Every boundary weight lies between 24000 and 30200 lb.
        const auto& set = (t.heavy.empty() || w < 24000) ? t.light : t.heavy;
        EXPECT_NEAR(d, EvaluateLine(set[k], w), 1e-9)
            << t.altitude << " ft, " << t.knots[k] << " C, " << w << " lb";
        for (std::size_t j = 0; j < t.knots.size(); ++j)
          EXPECT_EQ(gs.ChartLine[j + 1], EvaluateLine(set[j], w));
      }
    }
  }
}

// A weight just on or just under a boundary. heavy names the set ChartLine must then hold.
struct SetCase {
  const char* name;
  double altitude, oat, weight;
  bool heavy;
  friend void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthFlaps10WeightSet : public tarvex::testing::SharedStateTestWithParam<SetCase> {};

// Only ChartLine is checked, not the returned distance, so the test pins which set was evaluated.
TEST_P(FieldLengthFlaps10WeightSet, BoundaryWeightChoosesTheSet) {
  const auto& c = GetParam();
  LineAt(kFlaps10, c.altitude, c.oat, c.weight);
  const AltitudeLineTables* t = nullptr;
  for (const auto& cand : kTables)
    if (cand.altitude == c.altitude) t = &cand;
  // Stops the test if a case names an altitude with no row in kTables.
  ASSERT_NE(t, nullptr);
  const auto& set = c.heavy ? t->heavy : t->light;
  for (std::size_t k = 0; k < set.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(set[k], c.weight)) << "line " << k + 1;
}

// The cases pair a weight on the boundary, which takes the heavy set, with one just below it. This
// pins the comparison as weight ≥ boundary for the heavy set.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FieldLengthFlaps10WeightSet,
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

// A boundary is a PiecewiseLine in temperature whose value is a weight in pounds.
struct BoundaryValue {
  const char* name;
  const PiecewiseLine* boundary;
  double oat, expected;
  friend void PrintTo(const BoundaryValue& c, std::ostream* os) { *os << c.name; }
};

// Plain TestWithParam, since these cases read only the tables and never touch gs.
class FieldLengthFlaps10BoundaryWeight : public ::testing::TestWithParam<BoundaryValue> {};

TEST_P(FieldLengthFlaps10BoundaryWeight, AsPrinted) {
  const auto& c = GetParam();
  EXPECT_NEAR(EvaluateLine(*c.boundary, c.oat), c.expected, 1e-6);
}

// These are the boundary weights that the weight-set edge cases straddle, plus the 8000-ft and
// 14000-ft values.
INSTANTIATE_TEST_SUITE_P(
    Printed, FieldLengthFlaps10BoundaryWeight,
    ::testing::Values(BoundaryValue{"At4000ft15C", &fl10::kBoundary4000, 15, 29627},
                      BoundaryValue{"At4000ftMinus30", &fl10::kBoundary4000, -30, 29981},
                      BoundaryValue{"At6000ft30C", &fl10::kBoundary6000, 30, 27416},
                      BoundaryValue{"At6000ftMinus30", &fl10::kBoundary6000, -30, 30001},
                      BoundaryValue{"At12000ftMinus10", &fl10::kBoundary12000, -10, 28408},
                      BoundaryValue{"At8000ftMinus40", &fl10::kBoundary8000, -40, 29981},
                      BoundaryValue{"At14000ft25C", &fl10::kBoundary14000, 25, 24520}),
    [](const auto& info) { return std::string(info.param.name); });

// 121 weights from 15000 to 45000 lb. Each must read exactly 4000 ft, so the line is one constant
// everywhere.
TEST_F(FieldLengthFlaps10, LightLineAt10000ftMinus40IsFourThousandFeetAtEveryWeight) {
  for (double w = 15000; w <= 45000; w += 250)
    EXPECT_EQ(EvaluateLine(fl10::kAlt10000LowerLines[0], w), 4000.0) << w;
}

// Index 2 of the 2000-ft knots is 0 °C. Both lowest bands are degree 0 with the same constant, and
// 20000 lb reads it.
TEST_F(FieldLengthFlaps10, At2000ftZeroDegreesTheFirstTwoBandsHoldTheSameConstant) {
  const PiecewiseLine& line = fl10::kAlt2000Lines[2];
  ASSERT_GE(line.pieces.size(), 2u);
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(line.pieces[b].degree, 0);
    EXPECT_EQ(line.pieces[b].c[0], 3223.711);
  }
  EXPECT_EQ(EvaluateLine(line, 20000), 3223.711);
}

// Counts degree-3 pieces over every flaps-10 set. There must be exactly one, in the 0 °C sea-level
// line, and it must cover both 32591.63 and 42818.75 lb.
TEST_F(FieldLengthFlaps10, TheOneCubicBandLiesInTheSeaLevelZeroDegreeLine) {
  int cubics = 0;
  // The spans are copied, which is cheap; an empty heavy set adds nothing to the count.
  for (const auto& t : kTables)
    for (auto set : {t.light, t.heavy})
      for (const auto& line : set)
        for (const auto& p : line.pieces) cubics += p.degree == 3;
  EXPECT_EQ(cubics, 1);
  const PiecewiseLine& line = fl10::kAlt0Lines[2];
  EXPECT_EQ(line.pieces[PieceIndex(line, 32591.63)].degree, 3);
  EXPECT_EQ(line.pieces[PieceIndex(line, 42818.75)].degree, 3);
}

// Only altitudes with two sets are checked. Light-set breaks stay under 27900 lb and heavy-set
// breaks above 26500 lb.
TEST_F(FieldLengthFlaps10, BreaksOfTheLightSetsBelow27900AndOfTheHeavySetsAbove26500) {
  for (const auto& t : kTables) {
    if (t.heavy.empty()) continue;
    for (const auto& line : t.light)
      for (double b : line.breaks) EXPECT_LT(b, 27900) << t.altitude;
    for (const auto& line : t.heavy)
      for (double b : line.breaks) EXPECT_GT(b, 26500) << t.altitude;
  }
}

// With anti-ice off, the lowest member must match the 3000-ft member bit for bit for every slope
// and wind pair from 1500 to 14000 ft.
TEST_F(FieldLengthFlaps10, SlopeAndWindTermsBelowThreeThousandFeetAreThe3000FootOnes) {
  for (double x = 1500; x <= 14000; x += 250)
    for (double slope : {-2.0, 1.5})
      for (double wind : {-7.0, 25.0})
        EXPECT_EQ(Corrected(CorrectDryTOFLFlaps10Alt0to2000, x, 0, slope, wind),
                  Corrected(CorrectDryTOFLFlaps10Alt3000, x, 0, slope, wind));
}

// Steps of 50 ft from 4000 to 13000 for every flaps-10 member, with only anti-ice on.
TEST_F(FieldLengthFlaps10, AntiIceNeverShortensFromFourThousandFeetOn) {
  // Where a term starts, it meets the unchanged distance to within the joins' 1e-6 ft.
  for (const auto& m : kFlaps10.members)
    for (double x = 4000; x <= 13000; x += 50)
      EXPECT_GE(Corrected(m.correct, x, 1, 0, 0), x - 1e-6) << m.name << " at " << x;
}

// Anti-ice code 1 changes nothing in the lowest member, even with slope and wind active.
TEST_F(FieldLengthFlaps10, TheLowestMemberRunsNoAntiIceTerm) {
  for (double x : {2500.0, 5200.0, 9100.0})
    EXPECT_EQ(Corrected(CorrectDryTOFLFlaps10Alt0to2000, x, 1, 0.5, 3),
              Corrected(CorrectDryTOFLFlaps10Alt0to2000, x, 0, 0.5, 3));
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class FieldLengthFlaps20 : public tarvex::testing::SharedStateTest {};

// The printed reference values read to their printed digits (half up to 0.01 ft), the 500-ft
// value as well: the mean of the two lines around it is printed, so the 1000-ft line may lie at
// most 0.0005 ft above 3554.6995 there.
TEST_F(FieldLengthFlaps20, ReferenceValuesPrintToTheirDigits) {
  // Rounds half up to hundredths: 3505.774 becomes floor(350577.9) / 100 = 3505.77. The division
  // is correctly rounded, so it equals the literal exactly.
  const auto printed = [](double ft) { return std::floor(100 * ft + 0.5) / 100; };
  for (const auto& [pa, expected] :
       {std::pair{0.0, 3456.85}, std::pair{500.0, 3505.77}, std::pair{1000.0, 3554.70}}) {
    EXPECT_EQ(printed(TOFLAt(kFlaps20, pa, 15, 32000)), expected) << pa << " ft: " << gs.TOFL;
  }
}

// The worked value is the straight extrapolation of the two warmest lines: 11766.61 + (11766.61 −
// 10182.94) = 13350.28. ChartLine[11] holds the boundary weight, not a line.
TEST_F(FieldLengthFlaps20, At14000ft30CTheTwoWarmestLinesAreExtrapolated) {
  LineAt(kFlaps20, 14000, 30, 32000);
  EXPECT_NEAR(gs.ChartLine[9], 10182.94, 0.005);
  EXPECT_NEAR(gs.ChartLine[10], 11766.61, 0.005);
  EXPECT_EQ(gs.ChartLine[11], 23930);  // the boundary weight at 30 deg C
}

TEST_F(FieldLengthFlaps20, At14000ftThe15CLineOfTheUpperSetGivesTheReferenceValue) {
  // The upper-set 15 °C line is linear in weight: 1.06664954772905·32000 − 25402.038 = 8730.7475,
  // printed as 8730.75. 32000 lb is at least the 27018-lb boundary, so the upper set applies.
  EXPECT_NEAR(LineAt(kFlaps20, 14000, 15, 32000), 1.06664954772905 * 32000 - 25402.038, 1e-9);
  EXPECT_EQ(gs.ChartLine[11], 27018);
}

// The boundary weight at one temperature, read back from ChartLine[11].
struct BoundaryValue14000 {
  const char* name;
  double oat, expected;  // deg C, lb
  friend void PrintTo(const BoundaryValue14000& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthFlaps20BoundaryWeight
    : public tarvex::testing::SharedStateTestWithParam<BoundaryValue14000> {};

// The weight is only needed for the call. The boundary depends on temperature, rising from 29930
// lb at −40 °C to 29965 lb at −20 °C, then falling to 23930 lb at 30 °C.
TEST_P(FieldLengthFlaps20BoundaryWeight, IsLeftInChartLine11) {
  const auto& c = GetParam();
  LineAt(kFlaps20, 14000, c.oat, 30000);
  EXPECT_NEAR(gs.ChartLine[11], c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Printed, FieldLengthFlaps20BoundaryWeight,
                         ::testing::Values(BoundaryValue14000{"Minus40", -40, 29930},
                                           BoundaryValue14000{"Minus20", -20, 29965},
                                           BoundaryValue14000{"Minus5", -5, 29113},
                                           BoundaryValue14000{"Zero", 0, 28722},
                                           BoundaryValue14000{"Plus5", 5, 28190},
                                           BoundaryValue14000{"Plus15", 15, 27018},
                                           BoundaryValue14000{"Plus20", 20, 26130},
                                           BoundaryValue14000{"Plus25", 25, 25030},
                                           BoundaryValue14000{"Plus30", 30, 23930}),
                         [](const auto& info) { return std::string(info.param.name); });

// Includes temperatures between knots, such as −12.5 °C, and weights on both sides of the
// boundary. The boundary is taken from ChartLine[11] as left by the same call.
TEST_F(FieldLengthFlaps20, TheBoundaryWeightChoosesTheSetAt14000ft) {
  for (double oat : {-40.0, -12.5, 0.0, 7.5, 22.0}) {
    for (double w : {21000.0, 27500.0, 29000.0, 33000.0, 41000.0}) {
      LineAt(kFlaps20, 14000, oat, w);
      const double boundary = gs.ChartLine[11];
      const auto& set = w < boundary ? fl20::kAlt14000LowerLines : fl20::kAlt14000UpperLines;
      for (std::size_t k = 0; k < set.size(); ++k)
        EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(set[k], w)) << oat << " C, " << w << " lb";
    }
  }
}

// On a tabulated line, f = 0, so TOFL equals that line exactly.
TEST_F(FieldLengthFlaps20, At6000ftTheValueOfThe6000ftLine) {
  EXPECT_EQ(TOFLAt(kFlaps20, 6000, 15, 32000), LineAt(kFlaps20, 6000, 15, 32000));
}

// 4500 ft interpolates between 4000 and 5000 ft. ChartLine ends with the 5000-ft values, so the
// upper line is evaluated last.
TEST_F(FieldLengthFlaps20, ChartLineHoldsTheUpperAltitudeLineAfterwards) {
  TOFLAt(kFlaps20, 4500, 20, 36000);
  for (std::size_t k = 0; k < fl20::kAlt5000Lines.size(); ++k)
    EXPECT_EQ(gs.ChartLine[k + 1], EvaluateLine(fl20::kAlt5000Lines[k], 36000));
}

TEST_F(FieldLengthFlaps20, TheSeaLevel15CLineIsThePrintedOne) {
  const PiecewiseLine& line = fl20::kAlt0Lines[3];
  // Seven breaks give eight pieces, so pieces[7] is the last, linear one.
  ASSERT_EQ(line.breaks.size(), 7u);
  EXPECT_EQ(line.breaks[3], 31580.64);
  EXPECT_EQ(line.breaks[4], 36983.87);
  // The piece from 31580.64 to below 36983.87 gives the reference value.
  const Piece& p = line.pieces[PieceIndex(line, 32000)];
  EXPECT_EQ(p.c[2], 2.9616412439771e-06);
  EXPECT_EQ(p.c[1], -0.0165959418280577);
  EXPECT_EQ(p.c[0], 955.2);
  EXPECT_EQ(line.pieces[7].c[1], 0.295171220531887);
  EXPECT_EQ(line.pieces[7].c[0], -6888.4);
}

TEST_F(FieldLengthFlaps20, ThePrintedConstantBands) {
  // 3903.615 holds up to 21905.78 lb, and the piece at 21905.79 lb is no longer constant.
  for (double w : {21905.78, 21000.0, 18000.0})
    EXPECT_EQ(EvaluateLine(fl20::kAlt3000Lines[6], w), 3903.615) << w;
  EXPECT_NE(fl20::kAlt3000Lines[6].pieces[PieceIndex(fl20::kAlt3000Lines[6], 21905.79)].degree, 0);
  for (double w : {23304.0, 25000.0, 26378.99})
    EXPECT_EQ(EvaluateLine(fl20::kAlt6000Lines[3], w), 4065) << w;
  // The 6000-ft line reads 4065 from 23304 to 26378.99 lb, but its first piece is not constant, so
  // it does not count as a line that begins with a constant.
  EXPECT_NE(fl20::kAlt6000Lines[3].pieces[0].degree, 0);  // linear below 23304 lb
  for (double w : {23138.99, 21000.0})
    EXPECT_EQ(EvaluateLine(fl20::kAlt8000Lines[7], w), 4516) << w;
  // No other line begins with a constant piece.
  const std::array<std::span<const PiecewiseLine>, 10> lines{
      fl20::kAlt0Lines,     fl20::kAlt1000Lines, fl20::kAlt2000Lines, fl20::kAlt3000Lines,
      fl20::kAlt4000Lines,  fl20::kAlt5000Lines, fl20::kAlt6000Lines, fl20::kAlt8000Lines,
      fl20::kAlt10000Lines, fl20::kAlt12000Lines};
  // The 14000-ft sets add to the piece total only. The total of 742 catches any piece added to or
  // dropped from the flaps-20 tables.
  int constantFirst = 0, pieces = 0;
  for (const auto& set : lines)
    for (const auto& line : set) {
      constantFirst += line.pieces[0].degree == 0;
      pieces += static_cast<int>(line.pieces.size());
    }
  for (const auto& line : fl20::kAlt14000LowerLines) pieces += static_cast<int>(line.pieces.size());
  for (const auto& line : fl20::kAlt14000UpperLines) pieces += static_cast<int>(line.pieces.size());
  EXPECT_EQ(constantFirst, 2);
  EXPECT_EQ(pieces, 742);
}

TEST_F(FieldLengthFlaps20, IsTheFieldLengthOfTheFlaps20ChartTable) {
  // The program's chart table must point at this very function, not at a copy or a wrapper.
  EXPECT_EQ(ProgramCharts().DryTOFLFlaps20, &DryTOFLFlaps20);
}

TEST_F(FieldLengthFlaps20, AtMostOneSlopeAndOneWindTermRun) {
  // With a slope and a wind, the result is the slope term, then the wind term at its distance.
  for (const auto& m : kFlaps20.members) {
    for (double x : {3200.0, 6100.0, 10400.0}) {
      const double sloped = Corrected(m.correct, x, 0, -1.5, 0);
      // Downhill with headwind must equal downhill alone followed by the wind member on that
      // result, with no cross term. The uphill case below does the same with a tailwind.
      EXPECT_EQ(Corrected(m.correct, x, 0, -1.5, 8), Corrected(m.correct, sloped, 0, 0, 8))
          << m.name;
      const double uphill = Corrected(m.correct, x, 0, 2, 0);
      EXPECT_EQ(Corrected(m.correct, x, 0, 2, -6), Corrected(m.correct, uphill, 0, 0, -6))
          << m.name;
    }
  }
}

// The 16000-ft call touches nothing: ChartLine keeps the 14000-ft line's values.
TEST_F(FieldLengthFlaps20, At14000ftTheCallForTheLineAboveTouchesNothing) {
  // Reads 14000 ft, then the untabulated 16000-ft line, then the full computation at the top line,
  // all at 15 °C and 32000 lb.
  LineAt(kFlaps20, 14000, 15, 32000);
  LineAt(kFlaps20, 16000, 15, 32000);
  TOFLAt(kFlaps20, 14000, 15, 32000);
  // Upper set, because 32000 lb is above the 27018-lb boundary.
  EXPECT_EQ(gs.ChartLine[8], EvaluateLine(fl20::kAlt14000UpperLines[7], 32000));
  EXPECT_EQ(gs.ChartLine[11], 27018);
}

}  // namespace
}  // namespace tarvex
