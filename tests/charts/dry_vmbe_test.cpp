// Dry-runway Vmbe of both flap settings: the flight manual's worked values, anti-ice playing no
// part, the guide lines through their labels, a replay of the generators' probe points to the
// bit; then each setting's own tie-breaks at breaks and labels (flaps 10: lines "T > break",
// factors "V < break"; flaps 20: the reference weight compared exactly, the top-down band tests
// of the lines against the bottom-up tests of the factors).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/vmbe10_probes.h"
#include "charts/flaps10/generated/vmbe10_tables.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/vmbe20_probes.h"
#include "charts/flaps20/generated/vmbe20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

// Inputs that RunVmbe copies into the shared state: weight in lb, pressure altitude in ft, OAT in
// deg C, runway slope in percent (negative is downhill) and wind in kt (positive is headwind,
// negative is tailwind).
struct VmbeInput {
  double weight;
  double pressAlt;
  double oat;
  double slope;
  double wind;
};

// One flight-manual example: its inputs, the printed Vmbe with the tolerance its printed digits
// allow, and optionally the first-stage value.
struct WorkedVmbe {
  const char* name;
  VmbeInput in;
  double vmbe;       // kt, as printed
  double tolerance;  // kt
  // When this is not NaN, the test first runs the chart level and calm at 42000 lb with the same
  // altitude and OAT. It then holds the result to 5e-7 kt, whatever the tolerance field says.
  double stage1;     // Vmbe at 42000 lb, where printed (else NaN)
};

// One row per flap setting, so that every parameterized test runs unchanged against both charts.
struct VmbeSetting {
  const char* name;
  // Reads its inputs from gs and leaves its answer in gs.Vmbe and gs.ChartResult.
  void (*chart)();
  std::span<const WorkedVmbe> worked;
  std::span<const VmbeInput> antiIceInputs;  // read anti-ice off and with each code below
  std::span<const int> antiIceCodes;
  const std::array<PiecewiseLine, 7>* guides;  // guide line k passes 110 + 7.5 k kt at 42000 lb
  double guideLabelTolerance;                  // kt
  // Each row holds weight, pressure altitude, OAT, slope, wind and the expected Vmbe, compared bit
  // for bit.
  std::span<const std::array<double, 6>> probes;
  // Makes gtest print the setting's name instead of a pointer value.
  friend void PrintTo(const VmbeSetting* s, std::ostream* os) { *os << s->name; }
};

// Every input field is written before each run, so no result depends on values left in gs by an
// earlier test or call; anti-ice defaults to 0, which is off.
double RunVmbe(const VmbeSetting& setting, const VmbeInput& in, int antiIce = 0) {
  gs.CalcWeight = in.weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
  setting.chart();
  return gs.Vmbe;
}

// ---- Flaps 10 ------------------------------------------------------------------------------

constexpr WorkedVmbe kFlaps10Worked[] = {
    {"RefWeightSeaLevel", {42000, 0, 15, 0, 0}, 161.916105, 5e-7, 161.916105},
    {"RefWeight5000ft", {42000, 5000, 15, 0, 0}, 143.70726, 5e-6, 143.70726},
    {"JustAboveRefWeight", {42000.5, 0, 15, 0, 0}, 161.914792, 5e-7, 161.916105},
    {"MaxTakeoffWeight", {42200, 0, 15, 0, 0}, 161.525446, 5e-7, 161.916105},
    {"Downhill1Percent", {42200, 0, 15, -1, 0}, 159.297346, 5e-7, 161.916105},
    {"Uphill1Percent", {42200, 0, 15, 1, 0}, 163.849125, 5e-7, 161.916105},
    {"Tailwind10Kt", {42200, 0, 15, 0, -10}, 144.399782, 5e-7, 161.916105},
    {"Headwind10Kt", {42200, 0, 15, 0, 10}, 168.083144, 5e-7, 161.916105},
    {"HotAt8000ft", {42200, 8000, 30, 0, 0}, 132.678226, 5e-7, 133.01619},
    {"HotAt8000ftDownhillTailwind", {42200, 8000, 30, -2, -10}, 114.256597, 5e-7, 133.01619},
    {"LightWeight", {32000, 0, 15, 0, 0}, 181.454147, 5e-7, 161.916105},
};
// One off-reference input, read with anti-ice off and then with each of codes 1 to 3.
constexpr VmbeInput kFlaps10AntiIceInputs[] = {{38000, 6500, 22, -0.7, 4}};
constexpr int kFlaps10AntiIceCodes[] = {1, 2, 3};

const VmbeSetting kFlaps10{
    "Flaps10",        DryVmbeFlaps10, kFlaps10Worked, kFlaps10AntiIceInputs, kFlaps10AntiIceCodes,
    &vmbe10::kGuides, 0.0005,         vmbe10::kProbes};

// ---- Flaps 20 ------------------------------------------------------------------------------

constexpr double kNotPrinted = std::numeric_limits<double>::quiet_NaN();
// Flaps 20 prints no first-stage values, so the stage-1 check is skipped. The 5e-5 kt tolerance
// matches four printed decimals. The two break rows differ by 0.00001 deg C yet by 0.0006 kt,
// which pins down which piece owns the break.
constexpr WorkedVmbe kFlaps20Worked[] = {
    {"RefWeightSeaLevel", {42000, 0, 15, 0, 0}, 165.5671, 5e-5, kNotPrinted},
    {"JustAboveRefWeight", {42000.001, 0, 15, 0, 0}, 165.5669, 5e-5, kNotPrinted},
    {"MaxTakeoffWeight", {42200, 0, 15, 0, 0}, 165.1595, 5e-5, kNotPrinted},
    {"At38000Lb", {38000, 0, 15, 0, 0}, 173.4812, 5e-5, kNotPrinted},
    {"At32000Lb", {32000, 0, 15, 0, 0}, 185.3525, 5e-5, kNotPrinted},
    {"At20000Lb", {20000, 0, 15, 0, 0}, 209.0949, 5e-5, kNotPrinted},
    {"Downhill1Percent", {42000, 0, 15, -1, 0}, 162.5672, 5e-5, kNotPrinted},
    {"Uphill1Percent", {42000, 0, 15, 1, 0}, 168.3754, 5e-5, kNotPrinted},
    {"Tailwind10Kt", {42000, 0, 15, 0, -10}, 144.8577, 5e-5, kNotPrinted},
    {"Headwind10Kt", {42000, 0, 15, 0, 10}, 172.9755, 5e-5, kNotPrinted},
    {"DownhillThenTailwind", {42000, 0, 15, -1, -10}, 142.4201, 5e-5, kNotPrinted},
    {"OnTheBreakTakesThePieceBelow", {42000, 0, 28.7123, 0, 0}, 161.0998, 5e-5, kNotPrinted},
    {"JustAboveTheBreak", {42000, 0, 28.71231, 0, 0}, 161.1004, 5e-5, kNotPrinted},
    {"RefWeight8000ft", {42000, 8000, 30, 0, 0}, 134.5595, 5e-5, kNotPrinted},
    {"At36000Lb8000ft", {36000, 8000, 30, 0, 0}, 148.2314, 5e-5, kNotPrinted},
    {"BelowTheFirstGuideLine", {42200, 14000, 30, 0, 0}, 116.955, 5e-5, kNotPrinted},
    {"Above14000ftExtrapolates", {42000, 16000, 0, 0, 0}, 114.903, 5e-5, kNotPrinted},
};
// The same conditions at the reference weight and at 36000 lb, so anti-ice is checked both at the
// reference weight and at a weight where the guide lines are read.
constexpr VmbeInput kFlaps20AntiIceInputs[] = {{42000, 5000, 10, 0.5, -4},
                                               {36000, 5000, 10, 0.5, -4}};
constexpr int kFlaps20AntiIceCodes[] = {1};

const VmbeSetting kFlaps20{
    "Flaps20",        DryVmbeFlaps20, kFlaps20Worked, kFlaps20AntiIceInputs, kFlaps20AntiIceCodes,
    &vmbe20::kGuides, 0.001,          vmbe20::kProbes};

// Feeds both parameterized suites below.
const VmbeSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

class DryVmbeWorked
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<VmbeSetting, WorkedVmbe>> {};

TEST_P(DryVmbeWorked, GivesThePrintedDigits) {
  const auto& [setting, c] = GetParam();
  if (!std::isnan(c.stage1)) {
    EXPECT_NEAR(RunVmbe(*setting, {42000, c.in.pressAlt, c.in.oat, 0, 0}), c.stage1, 5e-7)
        << "stage 1";
  }
  EXPECT_NEAR(RunVmbe(*setting, c.in), c.vmbe, c.tolerance);
  // The chart must also leave the same value in ChartResult.
  EXPECT_EQ(gs.ChartResult, gs.Vmbe);
}

// EveryCase pairs each setting with every case in its worked span, and SettingName builds each
// test's name from the pair.
INSTANTIATE_TEST_SUITE_P(
    FlightManual, DryVmbeWorked,
    ::testing::ValuesIn(EveryCase<VmbeSetting, WorkedVmbe>(kSettings, &VmbeSetting::worked)),
    SettingName{});

class DryVmbe : public tarvex::testing::SharedStateTestWithParam<const VmbeSetting*> {};

TEST_P(DryVmbe, AntiIcePlaysNoPart) {
  const VmbeSetting& setting = *GetParam();
  for (const VmbeInput& in : setting.antiIceInputs) {
    const double off = RunVmbe(setting, in, 0);
    // Uses exact equality: anti-ice must not change a single bit of the result.
    for (int code : setting.antiIceCodes) EXPECT_EQ(RunVmbe(setting, in, code), off) << code;
  }
}

TEST_P(DryVmbe, GuideLinesGiveTheirLabelsAt42000Lb) {
  const VmbeSetting& setting = *GetParam();
  // k counts from 1 to match the labels, so the array index is k - 1.
  for (int k = 1; k <= 7; ++k)
    EXPECT_NEAR(EvaluateLine((*setting.guides)[k - 1], 42000.0), 110.0 + 7.5 * k,
                setting.guideLabelTolerance)
        << "guide line " << k;
}

TEST_P(DryVmbe, ReplaysTheGeneratorsProbePointsToTheBit) {
  const VmbeSetting& setting = *GetParam();
  for (const auto& p : setting.probes) {
    // Exact equality means any change to the order of floating-point steps in the chart fails here
    // until the probes are regenerated.
    EXPECT_EQ(RunVmbe(setting, {p[0], p[1], p[2], p[3], p[4]}), p[5])
        << "W " << p[0] << " PA " << p[1] << " OAT " << p[2] << " slope " << p[3] << " wind "
        << p[4];
  }
}

TEST_P(DryVmbe, AllocatesNothing) {
  const VmbeSetting& setting = *GetParam();
  const auto count = testing::CountAllocations([&] {
    // The 200 runs sweep weight from 20000 to 42089 lb, altitude from 0 to 13930 ft and OAT from
    // -20 to 39.7 deg C, with slope and wind set so that the correction steps run too.
    for (int i = 0; i < 200; ++i)
      RunVmbe(setting, {20000.0 + 111 * i, 70.0 * i, -20 + 0.3 * i, 1, 5});
  });
  EXPECT_EQ(count, 0u);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, DryVmbe, ::testing::ValuesIn(kSettings), SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

class DryVmbeFlaps10Test : public tarvex::testing::SharedStateTest {};

TEST_F(DryVmbeFlaps10Test, TemperatureOnABreakTakesThePieceBelow) {
  EXPECT_NEAR(RunVmbe(kFlaps10, {42000, 0, 20.7879, 0, 0}), 160.0975873, 5e-8);
  EXPECT_NEAR(EvaluatePiece(vmbe10::kLine1Pieces[1], 20.7879), 160.0982819, 5e-8);
}

TEST_F(DryVmbeFlaps10Test, WeightOnAGuideBreakTakesThePieceBelow) {
  // 37421 lb lies on a break of guide 1. The line's value differs from piece 2's, so the line took
  // piece 1 below the break.
  EXPECT_NEAR(EvaluateLine(vmbe10::kGuide1, 37421), 124.8093358, 5e-8);
  EXPECT_NEAR(EvaluatePiece(vmbe10::kGuide1Pieces[2], 37421), 124.8087462, 5e-8);
}

TEST_F(DryVmbeFlaps10Test, FactorBreakTakesThePieceAbove) {
  // At the 160 kt break the factor reads the same 2.2281 as at 200 kt, which lies on the piece
  // above.
  EXPECT_EQ(EvaluateLine(vmbe10::kDownhill, 160.0), 2.2281);
  EXPECT_EQ(EvaluateLine(vmbe10::kDownhill, 200.0), 2.2281);
}

TEST_F(DryVmbeFlaps10Test, ATailwindCostsMoreThanTheSameHeadwindGains) {
  const double plain = RunVmbe(kFlaps10, {42200, 0, 15, 0, 0});
  // From the worked values, 161.525446 - 144.399782 = 17.13 kt for the tailwind, against
  // 168.083144 - 161.525446 = 6.56 kt for the headwind.
  EXPECT_NEAR(plain - RunVmbe(kFlaps10, {42200, 0, 15, 0, -10}), 17.13, 0.005);
  EXPECT_NEAR(RunVmbe(kFlaps10, {42200, 0, 15, 0, 10}) - plain, 6.56, 0.005);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class DryVmbeFlaps20Test : public tarvex::testing::SharedStateTest {};

TEST_F(DryVmbeFlaps20Test, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  const double at = RunVmbe(kFlaps20, {42000, 8000, 30, 0, 0});
  EXPECT_NEAR(at, 134.5595, 5e-5);
  // At exactly 42000 lb the result is the raw 8000 ft line value, so the guide lines are not
  // applied.
  EXPECT_EQ(gs.ChartLine[5], at);  // the 8000 ft line, left in ChartLine
  // Moving 0.001 lb lighter changes the result, so the reference weight is compared with == rather
  // than through a band.
  EXPECT_NE(RunVmbe(kFlaps20, {41999.999, 8000, 30, 0, 0}), at);
}

TEST_F(DryVmbeFlaps20Test, ReferenceValueOfTheHotHighRow) {
  // Compare this with the 42200 lb row BelowTheFirstGuideLine, which gives 116.955 kt at the same
  // altitude and OAT.
  EXPECT_NEAR(RunVmbe(kFlaps20, {42000, 14000, 30, 0, 0}), 117.2571, 5e-5);
}

TEST_F(DryVmbeFlaps20Test, LinesTestTheirBreaksFromTheTopAndFactorsFromTheBottom) {
  // Lines: a weight on a break takes the piece below it.
  EXPECT_EQ(EvaluateLine(vmbe20::kGuide1, 32842.0),
            EvaluatePiece(vmbe20::kGuide1Pieces[0], 32842.0));
  // The piece at index j lies below break j, so 43078 lb is break 4 of guide 1 and reads piece 4
  // below it. On the factors, 155 kt on tailwind break 2 reads piece 3 above it, and 120 kt on
  // headwind break 0 reads piece 1.
  EXPECT_EQ(EvaluateLine(vmbe20::kGuide1, 43078.0),
            EvaluatePiece(vmbe20::kGuide1Pieces[4], 43078.0));
  // Factors: a speed on a break takes the piece above it.
  EXPECT_EQ(EvaluateLine(vmbe20::kTailwind, 155.0),
            EvaluatePiece(vmbe20::kTailwindPieces[3], 155.0));
  EXPECT_EQ(EvaluateLine(vmbe20::kHeadwind, 120.0),
            EvaluatePiece(vmbe20::kHeadwindPieces[1], 120.0));
}

}  // namespace
}  // namespace tarvex
