/*
 * Exercises the landing calculations without a window. ValidateLandingInputs checks a LandingForm
 * against its limits, stores converted values in gs and returns a list of failed entries headed by
 * H. PrepareLandingRun turns those values into the case to compute. LandingResults formats gs
 * results into report texts and a warning label. Every fixture calls StartUp first so that shared
 * state from an earlier test cannot leak in. The result tests set gs fields directly rather than
 * running validation.
 */
#include "ui/landing/landing_logic.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/shared_state.h"
#include "ui/logic_test_support.h"

namespace tarvex {
namespace {

using testing::H;
using testing::Lines;
using testing::StartUp;

// Sea level, standard day, 5 kt headwind, 6000 ft runway, 36000 lb.
LandingForm ValidForm() {
  // Text1 is used from index 1 to 9: elevation, heading, runway length, slope, altimeter,
  // temperature, wind direction, wind speed and weight, as the check names below show. Index 0 is
  // left empty.
  LandingForm f;
  const char* texts[10] = {"", "0", "90", "6000", "0", "29.92", "15", "90", "5", "36000"};
  for (int i = 1; i <= 9; ++i) f.Text1[i] = texts[i];
  f.TextDepth1 = "0.25";
  f.OptionEAI1 = true;
  f.OptionTR1 = true;
  return f;
}

// condition goes into gs.LDRwyCondition before validation. change edits a valid form, and expected
// is the whole returned list split into lines.
struct CheckCase {
  const char* name;
  Int16 condition;
  std::function<void(LandingForm&)> change;
  std::vector<std::string> expected;
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class LandingChecks : public ::testing::TestWithParam<CheckCase> {
 protected:
  void SetUp() override { StartUp(); }
};

TEST_P(LandingChecks, GiveExactlyTheListedEntries) {
  gs.LDRwyCondition = GetParam().condition;
  LandingForm form = ValidForm();
  GetParam().change(form);
  // A valid case returns an empty text, so Lines yields an empty vector with no H heading.
  EXPECT_EQ(Lines(ValidateLandingInputs(form, nullptr)), GetParam().expected);
}

// Most limits are tested on both sides: elevation from 0, pressure altitude up to 14000, tailwind
// up to 10 kt, runway 1500 to 18000 ft, slope ±2.5, temperature up to 55, weight 20000 to 42200.
// Depth must lie above 0 and at most 0.5 in for conditions 2 to 5, and condition 6 has no depth
// check. Reversers may be left unset on condition 1 but not on 7.
INSTANTIATE_TEST_SUITE_P(
    EachCheck, LandingChecks,
    ::testing::Values(
        CheckCase{"ValidCasePasses", 0, [](LandingForm&) {}, {}},
        CheckCase{"AllBoxesEmpty",
                  0,
                  [](LandingForm& f) {
                    // With every box empty, exactly these five entries are listed. Elevation,
                    // heading, slope, wind and weight pass while empty.
                    for (auto& t : f.Text1) t.clear();
                  },
                  {H, "Barometric Pressure", "Pressure Altitude", "Above 14,000 ft!",
                   "Runway Length", "Temperature Too High"}},
        CheckCase{"FieldElevationBelowZero",
                  0,
                  [](LandingForm& f) { f.Text1[1] = "-1"; },
                  {H, "Field Elevation"}},
        CheckCase{
            "PressureAltitude14000Passes", 0, [](LandingForm& f) { f.Text1[1] = "14000"; }, {}},
        CheckCase{"PressureAltitude14001Listed",
                  0,
                  [](LandingForm& f) { f.Text1[1] = "14001"; },
                  {H, "Pressure Altitude", "Above 14,000 ft!"}},
        CheckCase{"HeadingAndWindDirection",
                  0,
                  [](LandingForm& f) {
                    f.Text1[2] = "-1";
                    f.Text1[7] = "361";
                  },
                  {H, "Runway Heading", "Wind Direction"}},
        CheckCase{"TailwindOfTenPasses",
                  0,
                  [](LandingForm& f) {
                    f.Text1[7] = "270";
                    f.Text1[8] = "10";
                  },
                  {}},
        CheckCase{"TailwindAboveTen",
                  0,
                  [](LandingForm& f) {
                    f.Text1[7] = "270";
                    f.Text1[8] = "10.1";
                  },
                  {H, "10 Kts of Tailwind Exceeded!"}},
        CheckCase{"Runway1500Passes", 0, [](LandingForm& f) { f.Text1[3] = "1500"; }, {}},
        CheckCase{"Runway1499Listed",
                  0,
                  [](LandingForm& f) { f.Text1[3] = "1499"; },
                  {H, "Runway Length"}},
        CheckCase{"Runway18001Listed",
                  0,
                  [](LandingForm& f) { f.Text1[3] = "18001"; },
                  {H, "Runway Length"}},
        CheckCase{"Slope2Point5Passes", 0, [](LandingForm& f) { f.Text1[4] = "-2.5"; }, {}},
        CheckCase{"SlopeSteep", 0, [](LandingForm& f) { f.Text1[4] = "2.6"; }, {H, "Runway Slope"}},
        CheckCase{"Temperature55Passes", 0, [](LandingForm& f) { f.Text1[6] = "55"; }, {}},
        CheckCase{"Temperature55Point1Listed",
                  0,
                  [](LandingForm& f) { f.Text1[6] = "55.1"; },
                  {H, "Temperature Too High"}},
        CheckCase{"AntiIceAboveTen",
                  0,
                  [](LandingForm& f) {
                    // With the second anti-ice option chosen, a temperature of 11 is above the 10
                    // degree bound.
                    f.OptionEAI1 = false;
                    f.OptionEAI2 = true;
                    f.Text1[6] = "11";
                  },
                  {H, "Temp > 10 Deg. With Anti-Ice On!"}},
        CheckCase{
            "Weight19999Listed", 0, [](LandingForm& f) { f.Text1[9] = "19999"; }, {H, "Weight"}},
        CheckCase{"Weight20000Passes", 0, [](LandingForm& f) { f.Text1[9] = "20000"; }, {}},
        CheckCase{"Weight42200Passes", 0, [](LandingForm& f) { f.Text1[9] = "42200"; }, {}},
        CheckCase{
            "Weight42201Listed", 0, [](LandingForm& f) { f.Text1[9] = "42201"; }, {H, "Weight"}},
        CheckCase{"DepthZeroListed",
                  2,
                  [](LandingForm& f) { f.TextDepth1 = "0"; },
                  {H, "Equivalent Water Depth Out Of Range! (Max. 0.5 in)"}},
        CheckCase{"DepthEmptyListed",
                  5,
                  [](LandingForm& f) { f.TextDepth1 = ""; },
                  {H, "Equivalent Water Depth Out Of Range! (Max. 0.5 in)"}},
        CheckCase{"DepthHalfInchPasses", 3, [](LandingForm& f) { f.TextDepth1 = "0.5"; }, {}},
        CheckCase{"Depth0Point51Listed",
                  4,
                  [](LandingForm& f) { f.TextDepth1 = "0.51"; },
                  {H, "Equivalent Water Depth Out Of Range! (Max. 0.5 in)"}},
        CheckCase{
            "CompactedSnowHasNoDepthCheck", 6, [](LandingForm& f) { f.TextDepth1 = "0"; }, {}},
        CheckCase{"NeitherAntiIceOptionIsListed",
                  0,
                  [](LandingForm& f) { f.OptionEAI1 = false; },
                  {H, "Anti-Ice"}},
        CheckCase{"NeitherReverserOptionPassesOnAWetRunway",
                  1,
                  [](LandingForm& f) { f.OptionTR1 = false; },
                  {}},
        CheckCase{"NeitherReverserOptionOnIceIsListed",
                  7,
                  [](LandingForm& f) { f.OptionTR1 = false; },
                  {H, "Thrust Reversers"}},
        CheckCase{"SeveralAtOnceInOrder",
                  2,
                  [](LandingForm& f) {
                    // Entries are listed in the order the checks run, whatever the order the boxes
                    // are changed in.
                    f.Text1[1] = "-5";
                    f.Text1[3] = "900";
                    f.TextDepth1 = "2";
                    f.Text1[9] = "50000";
                  },
                  {H, "Field Elevation", "Runway Length",
                   "Equivalent Water Depth Out Of Range! (Max. 0.5 in)", "Weight"}}),
    [](const auto& info) { return std::string(info.param.name); });

class LandingConversions : public ::testing::Test {
 protected:
  void SetUp() override { StartUp(); }
};

// In EU units depth is entered in millimetres and capped at 12.7 mm, which is 0.5 in × 25.4.
// ContamDepth keeps the millimetre value as entered.
TEST_F(LandingConversions, DepthInMillimetresForEU) {
  gs.UnitSystem = "EU";
  gs.LDRwyCondition = 2;
  LandingForm form = ValidForm();
  form.TextDepth1 = "12.7";
  EXPECT_EQ(ValidateLandingInputs(form, nullptr), "");
  EXPECT_EQ(gs.ContamDepth, 12.7);
  form.TextDepth1 = "12.8";
  EXPECT_EQ(Lines(ValidateLandingInputs(form, nullptr)),
            (std::vector<std::string>{H, "Equivalent Water Depth Out Of Range! (Max. 12.7mm)"}));
}

// The altimeter text 2992 is rewritten in the form as 29.92. An empty weight becomes "0" and falls
// back to MLW. Wind 60 kt along a heading of 90 from 90 is a 60 kt headwind, held at 50. The
// temperature -5 is stored as OAT 0, while TempEntry[1] keeps the entry.
TEST_F(LandingConversions, ClampsAndConversions) {
  LandingForm form = ValidForm();
  form.Text1[5] = "2992";
  form.Text1[6] = "-5";
  form.Text1[8] = "60";
  form.Text1[9] = "";
  EXPECT_EQ(ValidateLandingInputs(form, nullptr), "");
  EXPECT_EQ(form.Text1[5], "29.92");
  EXPECT_EQ(form.Text1[9], "0");
  EXPECT_EQ(gs.HeadwindKt, 50);
  EXPECT_EQ(gs.OAT, 0);
  EXPECT_EQ(gs.TempEntry[1], -5);
  EXPECT_EQ(gs.ProposedWeight, gs.MLW);
  PrepareLandingRun();
  // PrepareLandingRun uses the MLW fallback as the weight: 39300, the figure in the over-weight
  // warning below.
  EXPECT_EQ(gs.CalcWeight, 39300);
  EXPECT_EQ(gs.RwyLength, 6000);

  // Far below ISA high up the temperature is held at -40 (a listed case, still converted).
  form = ValidForm();
  form.Text1[1] = "29000";
  form.Text1[6] = "-60";
  ValidateLandingInputs(form, nullptr);
  EXPECT_EQ(gs.OAT, -40);
}

// Advisories are filled even when the error list is not empty. Here the runway of 100 ft fails,
// while the tailwind and the downhill slope of -1 on condition 7 give the two advisories.
TEST_F(LandingConversions, AdvisoriesComeEvenWithAnErrorList) {
  gs.LDRwyCondition = 7;
  LandingForm form = ValidForm();
  form.Text1[7] = "270";
  form.Text1[4] = "-1";
  form.Text1[3] = "100";
  std::vector<std::string> advisories;
  EXPECT_FALSE(ValidateLandingInputs(form, &advisories).empty());
  EXPECT_EQ(advisories,
            (std::vector<std::string>{
                "Landing With Tailwind Is Not Recommended With Contaminated Runways!",
                "Landing With Downhill Slope Is Not Recommended With Contaminated Runways!"}));
}

// Values above 170 are taken as kPa. 150 and 29.92 both give in-Hg.
TEST(LandingAltimeterUnit, KilopascalAbove170) {
  EXPECT_EQ(AltimeterUnit("1013"), "kPa");
  EXPECT_EQ(AltimeterUnit("29.92"), "in-Hg");
  EXPECT_EQ(AltimeterUnit("150"), "in-Hg");
}

class LandingResultTexts : public ::testing::Test {
 protected:
  // The values test rounding: 9999.6 shows as 10000 and 9999.4 as 9999. 3456.4 / 0.6 = 5760.67
  // shows as 5761. A headwind of -7.5 is a tailwind shown as 7 kts, while -7.6 shows 8.
  void SetUp() override {
    StartUp();
    gs.RwyCondition = 1;
    gs.CalcWeight = 36000;
    gs.RwyLength = 6000;
    gs.LDdistLimitWeight = 41234.4;
    gs.LDclimbLimitWeight = 9999.6;
    gs.LDbrakeLimitWeight = 9999.4;
    gs.LandingDist = 3456.4;
    gs.FactoredLandingDist = 3456.4 / 0.6;
    gs.DryLandingDist = 3005.5;
    gs.ApprClimbGradient = 4.06;
    gs.LDclimbGradient = 2.0;
    gs.Vref = 99.5;
    gs.Venr = 150.2;
    gs.PressAlt = 480.6;
    gs.HeadwindKt = -7.5;
  }
};

TEST_F(LandingResultTexts, WholeTextsOfAWetRunwayCase) {
  const LandingDisplay d = LandingResults();
  EXPECT_EQ(d.LabelWarning, "");
  // 4.06 shows with one decimal as 4.1, and 2.0 shows as 2.
  EXPECT_EQ(Lines(gs.LDoutputTextA),
            (std::vector<std::string>{
                " Landing Weight ....... 36000 (lb)", "", "Weight Limited By:",
                " By Landing Distance ...... 41234 (lb)", " By Landing Climb Req...... 10000 (lb)",
                " By Brake Energy(Flaps Up).  9999 (lb)", "",
                "Landing Distance .........  3456 (ft)", "Factored Land. Dist. (60%)  5761 (ft)",
                "", "Appr. Climb Gradient: 4.1 (%)", "Land. Climb Gradient: 2 (%)"}));
  EXPECT_EQ(Lines(gs.LDoutputTextB),
            (std::vector<std::string>{
                " (Pr. Alt.=  481 ft)", " (7 kts, Tailwind)", "",
                "Landing Speed Vref.... 100 (Kts)", "   1.345 Vsr - Venr .. 150 (Kts)", "",
                "--------------------------", "Dry Runway Landing",
                " Distance ............ 3006 (ft)", " Factored Distance ... 5009 (ft)"}));
  // Box A is the tail number in brackets, a blank line, then report text A. Box B is report text B
  // unchanged.
  EXPECT_EQ(d.TextOutputA, "(" + gs.TailNumber + ") \r\n\r\n" + gs.LDoutputTextA);
  EXPECT_EQ(d.TextOutputB, gs.LDoutputTextB);
  EXPECT_EQ(gs.DryFactoredLandingDist, 5009);  // 3005.5 / 0.6 = 5009.17, before rounding 3005.5
}

// On a dry runway, text B ends after the speeds: 6 lines, the last empty. SetUp() restores the
// base values before the contaminated case, where the factored distance line shows dots in place
// of "(60%)".
TEST_F(LandingResultTexts, DryRunwayEndsAfterTheSpeedsAndContaminatedShowsDots) {
  gs.RwyCondition = 0;
  gs.HeadwindKt = -7.6;
  LandingResults();
  const auto b = Lines(gs.LDoutputTextB);
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[1], " (8 kts, Tailwind)");
  EXPECT_EQ(b[5], "");
  SetUp();
  gs.RwyCondition = 3;
  gs.HeadwindKt = 50;
  LandingResults();
  EXPECT_EQ(Lines(gs.LDoutputTextA)[8], "Factored Land. Dist.......  5761 (ft)");
  EXPECT_EQ(Lines(gs.LDoutputTextB)[1], " (50 kts, Headwind)");
}

struct WarningCase {
  const char* name;
  std::function<void()> set;
  const char* label;
  friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
};
// Each case sets only what it needs on top of the base values. The label is red exactly when it is
// not empty.
class LandingWarning : public LandingResultTexts,
                       public ::testing::WithParamInterface<WarningCase> {};
TEST_P(LandingWarning, LastThatAppliesIsShown) {
  GetParam().set();
  const LandingDisplay d = LandingResults();
  EXPECT_EQ(d.LabelWarning, GetParam().label);
  EXPECT_EQ(d.WarningRed, std::string(GetParam().label) != "");
}
INSTANTIATE_TEST_SUITE_P(
    Rows, LandingWarning,
    ::testing::Values(WarningCase{"None", [] {}, ""},
                      WarningCase{"AboveMLW", [] { gs.CalcWeight = 42200; }, "Weight > 39300 lb!"},
                      WarningCase{"FactoredDistanceBeyondRunway",
                                  [] {
                                    // The landing distance of 3456 still fits 5000 ft, but the
                                    // factored 5761 does not. The weight above MLW also applies,
                                    // yet the length warning is the one shown.
                                    gs.CalcWeight = 42200;
                                    gs.RwyLength = 5000;
                                  },
                                  "Lnding Field Length > Runway Length!"},
                      WarningCase{"BothDistancesBeyondRunway", [] { gs.RwyLength = 3000; },
                                  "Landing Distance > Runway Length!"}),
    [](const auto& info) { return std::string(info.param.name); });

// Off the chart, both stored report texts are replaced by No Data. The earlier text A is
// overwritten, and Vref is left as it was.
TEST_F(LandingResultTexts, OffTheChartShowsNoDataAndReplacesTheReportTexts) {
  gs.LDoutputTextA = "an earlier case";
  gs.OffChartFlag = -1;
  const LandingDisplay d = LandingResults();
  EXPECT_EQ(d.LabelWarning, "Off the Landing Chart!");
  EXPECT_TRUE(d.WarningRed);
  EXPECT_EQ(d.TextOutputA, "(" + gs.TailNumber + ") \r\n\r\n    No Data!");
  EXPECT_EQ(d.TextOutputB, "\r\n    No Data!");
  EXPECT_EQ(gs.LDoutputTextA, "    No Data!");
  EXPECT_EQ(gs.LDoutputTextB, "\r\n    No Data!");
  EXPECT_EQ(gs.Vref, 99.5);
}

}  // namespace
}  // namespace tarvex
