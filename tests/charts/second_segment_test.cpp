// Second-segment climb gradient of both flap settings: the flight manual's worked values, the
// guide lines through their labels, the anti-ice-on lines shared at and just above sea level,
// and a replay of the generators' probe points to the bit; then each setting's own checks
// (flaps 10: the tie-breaks at breaks and the anti-ice codes; flaps 20: the reference weight
// compared exactly and the constant stretch of the 4000 ft line), the chart read at ChartOAT
// and ChartPA only in both.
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
#include "charts/flaps10/generated/secondseg10_probes.h"
#include "charts/flaps10/generated/secondseg10_tables.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/secondseg20_probes.h"
#include "charts/flaps20/generated/secondseg20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

// One flight-manual case, with the inputs, the printed gradient and its tolerance. When stage1 is
// not NaN, the same inputs are first run at exactly 32000 lb and compared with stage1 to 5e-7,
// before the case's own weight is run.
struct WorkedGrad {
  const char* name;
  double weight;
  int antiIce;
  double chartPA;
  double chartOAT;
  double gradient;   // %, as printed
  double tolerance;  // %
  double stage1;     // gradient at 32000 lb, where printed (else NaN)
};

// Bundles one flap setting's chart procedure with its data. The procedure takes its inputs from
// the shared state gs and leaves its result in gs.SecondSegGrad. Labels are paired with guide
// lines by index, so guideLabels must have no more entries than the six guides.
struct SecondSegSetting {
  const char* name;
  void (*chart)();
  std::span<const WorkedGrad> worked;
  const std::array<PiecewiseLine, 6>* guides;
  std::span<const double> guideLabels;  // %, the guide lines' values at 32000 lb
  double guideLabelTolerance;           // %
  // Anti-ice on, the sea-level line is read at these altitudes too, at these temperatures.
  std::span<const double> antiIceOnSeaLevelAt;   // ft
  std::span<const double> antiIceOnSeaLevelOAT;  // deg C
  // Each row is weight, anti-ice code, pressure altitude, OAT and expected gradient, in that
  // order, as the replay test unpacks them.
  std::span<const std::array<double, 5>> probes;
  // Lets googletest print a parameter by the setting's name rather than as a raw pointer value.
  friend void PrintTo(const SecondSegSetting* s, std::ostream* os) { *os << s->name; }
};

// Sets only weight, anti-ice, ChartPA and ChartOAT, then runs the chart and returns SecondSegGrad.
// Every other gs field keeps whatever it held, which the ReadsChartOATAndChartPAOnly tests rely
// on.
double RunGrad(const SecondSegSetting& setting, double weight, int antiIce, double chartPA,
               double chartOAT) {
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.ChartPA = chartPA;
  gs.ChartOAT = chartOAT;
  setting.chart();
  return gs.SecondSegGrad;
}

// Marks a case with no printed stage-1 value. The test detects it with std::isnan, because NaN
// compares unequal even to itself.
constexpr double kNotPrinted = std::numeric_limits<double>::quiet_NaN();

// ---- Worked values ---------------------------------------------------------------------

constexpr WorkedGrad kFlaps10Worked[] = {
    {"RefWeightSeaLevel", 32000, 0, 0, 15, 10.219576, 5e-7, 10.219576},
    {"RefWeightAntiIceOn", 32000, 1, 0, 15, 8.480225, 5e-7, 8.480225},
    {"RefWeightAntiIceOn1000ft", 32000, 1, 1000, 15, 8.480225, 5e-7, 8.480225},
    {"RefWeight5000ftHot", 32000, 0, 5000, 30, 7.440975, 5e-7, 7.440975},
    {"JustAboveRefWeight", 32000.5, 0, 0, 15, 10.2192964, 5e-8, 10.219576},
    {"MaxTakeoffWeight", 42200, 0, 0, 15, 5.4085076, 5e-8, 10.219576},
    {"MaxTakeoffWeightAntiIceOn", 42200, 1, 0, 15, 4.1173919, 5e-8, 8.480225},
    {"MaxTakeoffWeight5000ftHot", 42200, 0, 5000, 30, 3.3437118, 5e-8, 7.440975},
    {"MaxTakeoffWeight10000ft", 42200, 0, 10000, 25, 1.4224780, 5e-8, 4.8724},
    {"NegativeGradientAntiIceCode2", 42200, 2, 10000, 25, -0.5816628, 5e-8, 2.297725},
    {"LightWeight", 25000, 0, 0, 15, 15.8041037, 5e-8, 10.219576},
};
// Flaps 20 values carry five significant figures, so every case uses 5e-5. JustAboveRefWeight
// (32000.001 lb) must still land on 9.0578 within that tolerance.
constexpr WorkedGrad kFlaps20Worked[] = {
    {"RefWeightSeaLevel", 32000, 0, 0, 15, 9.0578, 5e-5, kNotPrinted},
    {"RefWeightAntiIceOn", 32000, 1, 0, 15, 7.5103, 5e-5, kNotPrinted},
    {"RefWeightAntiIceCode3", 32000, 3, 0, 15, 7.5103, 5e-5, kNotPrinted},
    {"At38000Lb", 38000, 0, 0, 15, 5.9697, 5e-5, kNotPrinted},
    {"MaxTakeoffWeight", 42200, 0, 0, 15, 4.3099, 5e-5, kNotPrinted},
    {"At24000Lb", 24000, 0, 0, 15, 15.813, 5e-5, kNotPrinted},
    {"JustAboveRefWeight", 32000.001, 0, 0, 15, 9.0578, 5e-5, kNotPrinted},
    {"HotAt5000ft", 40000, 0, 5000, 30, 2.9315, 5e-5, kNotPrinted},
    {"RefWeight14000ft", 32000, 0, 14000, 20, 2.002, 5e-5, kNotPrinted},
    {"NegativeAt14000ft", 42200, 0, 14000, 20, -1.1414, 5e-5, kNotPrinted},
    {"BelowTheZeroGuideLine", 42200, 0, 14000, 40, -4.0227, 5e-5, kNotPrinted},
    {"AntiIceOnSeaLevelCold", 32000, 1, 0, 0, 8.834, 5e-5, kNotPrinted},
    {"AntiIceOn1000ftCold", 32000, 1, 1000, 0, 8.834, 5e-5, kNotPrinted},
    {"AntiIceOn2000ftCold", 32000, 1, 2000, 0, 8.834, 5e-5, kNotPrinted},
    {"ConstantStretchAt4000ft", 32000, 0, 4000, 0, 9.334, 5e-5, kNotPrinted},
    {"Above14000ftExtrapolates", 32000, 0, 16000, -20, 4.2767, 5e-5, kNotPrinted},
};

// The value each flaps 10 guide line must take at 32000 lb, in guide order; 11 is the sixth line.
constexpr double kFlaps10GuideLabels[] = {2, 4, 6, 8, 10, 11};
// Every altitude here is compared exactly with the 0 ft reading at each OAT of the next array,
// giving 3 x 3 = 9 comparisons for flaps 10.
constexpr double kFlaps10SeaLevelAt[] = {500.0, 1000.0, 2000.0};
constexpr double kFlaps10SeaLevelOAT[] = {-20.0, 5.0, 30.0};
// Aggregate initialisation follows the field order of SecondSegSetting, so reordering its fields
// means reordering these lists.
const SecondSegSetting kFlaps10{"Flaps10",           SecondSegGradFlaps10,
                                kFlaps10Worked,      &secondseg10::kGuides,
                                kFlaps10GuideLabels, 0.00005,
                                kFlaps10SeaLevelAt,  kFlaps10SeaLevelOAT,
                                secondseg10::kProbes};

constexpr double kFlaps20GuideLabels[] = {0, 2, 4, 6, 8, 10};
constexpr double kFlaps20SeaLevelAt[] = {1500.0, 2000.0};
// Five temperatures by two altitudes gives ten exact comparisons against the 0 ft reading for
// flaps 20.
constexpr double kFlaps20SeaLevelOAT[] = {-30.0, -21.58, 0.0, 7.21, 25.0};
const SecondSegSetting kFlaps20{"Flaps20",           SecondSegGradFlaps20,
                                kFlaps20Worked,      &secondseg20::kGuides,
                                kFlaps20GuideLabels, 0.0001,
                                kFlaps20SeaLevelAt,  kFlaps20SeaLevelOAT,
                                secondseg20::kProbes};

// Both parameterised suites draw from this list, so a setting added here runs every shared test.
const SecondSegSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

class SecondSegWorked
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<SecondSegSetting, WorkedGrad>> {
};

// The stage-1 run happens first, so the ChartResult check below sees the state left by the run at
// the case's own weight.
TEST_P(SecondSegWorked, GivesThePrintedDigits) {
  const auto& [s, c] = GetParam();
  if (!std::isnan(c.stage1)) {
    EXPECT_NEAR(RunGrad(*s, 32000, c.antiIce, c.chartPA, c.chartOAT), c.stage1, 5e-7) << "stage 1";
  }
  EXPECT_NEAR(RunGrad(*s, c.weight, c.antiIce, c.chartPA, c.chartOAT), c.gradient, c.tolerance);
  // Exact equality: the chart leaves the same double in ChartResult as in SecondSegGrad.
  EXPECT_EQ(gs.ChartResult, gs.SecondSegGrad);
}

// EveryCase pairs each setting with each of its worked entries, and SettingName builds the test
// names from both.
INSTANTIATE_TEST_SUITE_P(FlightManual, SecondSegWorked,
                         ::testing::ValuesIn(EveryCase<SecondSegSetting, WorkedGrad>(
                             kSettings, &SecondSegSetting::worked)),
                         SettingName{});

class SecondSeg : public tarvex::testing::SharedStateTestWithParam<const SecondSegSetting*> {};

TEST_P(SecondSeg, GuideLinesPassThroughTheirLabelsAt32000Lb) {
  const SecondSegSetting& s = *GetParam();
  for (std::size_t k = 0; k < s.guideLabels.size(); ++k)
    EXPECT_NEAR(EvaluateLine((*s.guides)[k], 32000.0), s.guideLabels[k], s.guideLabelTolerance)
        << "guide line " << k + 1;
}

// Exact equality, not a tolerance: with anti-ice on, every listed altitude must give bit for bit
// the 0 ft result, not a blend of two lines.
TEST_P(SecondSeg, AntiIceOnSeaLevelLineServesUpTo2000Ft) {
  const SecondSegSetting& s = *GetParam();
  for (const double t : s.antiIceOnSeaLevelOAT) {
    const double at0 = RunGrad(s, 32000, 1, 0, t);
    for (const double pa : s.antiIceOnSeaLevelAt)
      EXPECT_EQ(RunGrad(s, 32000, 1, pa, t), at0) << pa << " ft, " << t << " deg C";
  }
}

// The anti-ice code is stored as a double and cast back to int. EXPECT_EQ on doubles demands
// bit-exact agreement with the generator.
TEST_P(SecondSeg, ReplaysTheGeneratorsProbePointsToTheBit) {
  const SecondSegSetting& s = *GetParam();
  for (const auto& p : s.probes) {
    EXPECT_EQ(RunGrad(s, p[0], static_cast<int>(p[1]), p[2], p[3]), p[4])
        << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3];
  }
}

TEST_P(SecondSeg, AllocatesNothing) {
  const SecondSegSetting& s = *GetParam();
  const auto count = testing::CountAllocations([&] {
    // Over 200 runs the inputs span weight 20000 to 42089 lb, anti-ice 0 and 1, pressure altitude
    // 0 to 13930 ft and OAT -20 to 39.7 deg C.
    for (int i = 0; i < 200; ++i) RunGrad(s, 20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i);
  });
  EXPECT_EQ(count, 0u);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, SecondSeg, ::testing::ValuesIn(kSettings), SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

class SecondSegFlaps10 : public tarvex::testing::SharedStateTest {};

// At 7000 ft and 12 deg C, for two weights, codes 2 and 3 must equal code 1 exactly, while code 0
// must differ.
TEST_F(SecondSegFlaps10, AntiIceCodesOtherThanZeroTakeTheAntiIceOnLines) {
  for (const double w : {32000.0, 39000.0}) {
    const double on = RunGrad(kFlaps10, w, 1, 7000, 12);
    EXPECT_EQ(RunGrad(kFlaps10, w, 2, 7000, 12), on);
    EXPECT_EQ(RunGrad(kFlaps10, w, 3, 7000, 12), on);
    EXPECT_NE(RunGrad(kFlaps10, w, 0, 7000, 12), on);
  }
}

TEST_F(SecondSegFlaps10, TemperatureOnABreakTakesThePieceAbove) {
  EXPECT_NEAR(RunGrad(kFlaps10, 32000, 0, 0, -32.5257), 10.0361545, 5e-8);
  EXPECT_NEAR(EvaluatePiece(secondseg10::kOff1Pieces[0], -32.5257), 10.0360477, 5e-8);
}

// The same check for a weight: guide 1 at 20612.84 lb gives 8.5581930, while its first piece gives
// 8.5581591.
TEST_F(SecondSegFlaps10, WeightOnAGuideBreakTakesThePieceAbove) {
  EXPECT_NEAR(EvaluateLine(secondseg10::kGuide1, 20612.84), 8.5581930, 5e-8);
  EXPECT_NEAR(EvaluatePiece(secondseg10::kGuide1Pieces[0], 20612.84), 8.5581591, 5e-8);
}

// The second run calls the chart directly, so ChartPA, ChartOAT, weight and anti-ice keep their
// first-run values. Exact equality then shows that gs.OAT and gs.PressAlt are not read.
TEST_F(SecondSegFlaps10, ReadsChartOATAndChartPAOnly) {
  const double g = RunGrad(kFlaps10, 37000, 0, 4500, 21);
  gs.OAT = -30;
  gs.PressAlt = 12000;
  kFlaps10.chart();
  EXPECT_EQ(gs.SecondSegGrad, g);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class SecondSegFlaps20 : public tarvex::testing::SharedStateTest {};

// OAT and PressAlt are set before each run to far-apart values, and both runs must still give
// 8.286.
TEST_F(SecondSegFlaps20, ReadsChartOATAndChartPAOnly) {
  gs.OAT = -40;
  gs.PressAlt = 9000;
  EXPECT_NEAR(RunGrad(kFlaps20, 32000, 0, 0, 40), 8.286, 5e-5);
  gs.OAT = 30;
  gs.PressAlt = 0;
  EXPECT_NEAR(RunGrad(kFlaps20, 32000, 0, 0, 40), 8.286, 5e-5);
}

// These reference-weight rows are checked only to 5e-4, looser than the worked values.
TEST_F(SecondSegFlaps20, ReferenceValueOfTheHotHighRows) {
  EXPECT_NEAR(RunGrad(kFlaps20, 32000, 0, 5000, 30), 6.312, 5e-4);
  EXPECT_NEAR(RunGrad(kFlaps20, 32000, 0, 14000, 40), -0.296, 5e-4);
}

// At exactly 32000 lb the result is the 4000 ft altitude line itself, 9.334. Just 0.5 lb above,
// the guide lines apply and the result changes.
TEST_F(SecondSegFlaps20, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  const double at = RunGrad(kFlaps20, 32000, 0, 4000, 0);
  EXPECT_EQ(at, 9.334);
  EXPECT_EQ(gs.ChartLine[3], 9.334);  // the altitude lines stay in ChartLine
  EXPECT_NE(RunGrad(kFlaps20, 32000.5, 0, 4000, 0), at);
}

// The line must give exactly 9.334 from -10.4517 to 15.68 deg C. At 15.6838 deg C it must differ.
TEST_F(SecondSegFlaps20, The4000FtLineIsConstantOverItsPrintedStretch) {
  for (const double t : {-10.4517, -5.0, 0.0, 10.0, 15.68})
    EXPECT_EQ(EvaluateLine(secondseg20::kOff3, t), 9.334) << t;
  EXPECT_NE(EvaluateLine(secondseg20::kOff3, 15.6838), 9.334);  // the break takes the piece above
}

}  // namespace
}  // namespace tarvex
