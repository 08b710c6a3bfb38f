/*
 * Tests the takeoff logic without widgets: the input checks and conversions of
 * ValidateTakeoffInputs, the advisories, the result texts and limit label of TakeoffResults, and a
 * whole Go run. Every fixture calls StartUp in SetUp so the shared state gs starts from the same
 * values, because the functions under test read and write gs rather than returning everything. The
 * parameterized check suites start from ValidForm, apply one change and compare the produced lines
 * exactly, heading H included. The road test chains ValidateTakeoffInputs, PrepareTakeoffRun,
 * ComputeTakeoff and TakeoffResults in that order.
 */
#include "ui/takeoff/takeoff_logic.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "app/shared_state.h"
#include "takeoff/takeoff.h"
#include "ui/logic_test_support.h"

namespace tarvex {
namespace {

using testing::H;
using testing::Lines;
using testing::StartUp;

// Boxes 1 to 13 holding `texts` (element 0 unused), flaps 10, anti-ice off, reversers on,
// "Use Proposed Weight" checked.
TakeoffForm FormOf(const std::array<const char*, 14>& texts) {
  TakeoffForm f;
  // Index 0 of both arrays is skipped, so texts[i] lands in box i for boxes 1 to 13.
  for (int i = 1; i <= 13; ++i) f.Text1[i] = texts[i];
  f.OptionFlaps1 = true;
  // OptionEAI1 is the anti-ice-off choice; the options test sets OptionEAI2 and gets gs.AntiIce 1.
  f.OptionEAI1 = true;
  f.OptionTR1 = true;
  // With CheckWeight set, box 13 is read as the proposed weight and range-checked; unchecked, box
  // 13 is ignored, as WeightNotCheckedWhenNotUsed shows.
  f.CheckWeight = true;
  return f;
}

// A case that passes every check: 500 ft, 29.92 in-Hg, 15 deg C, 5 kt headwind, 8000 ft.
TakeoffForm ValidForm() {
  // Wind from 090 on runway heading 090 at 5 kt makes the 5 kt headwind; boxes 9 and 10 are 0
  // because no SID or obstacle mode is set, and boxes 11 and 12 are left empty for the checks to
  // fill.
  return FormOf(
      {"", "500", "90", "8000", "0", "29.92", "15", "90", "5", "0", "0", "", "", "35000"});
}

// One check case: the change made to a valid form and the exact lines expected back, where an
// empty list means the check returned an empty text.
struct CheckCase {
  const char* name;
  std::function<void(TakeoffForm&)> change;
  std::vector<std::string> expected;
  // PrintTo prints only the name, so a failing case is reported by its name instead of the bytes
  // of the std::function.
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class TakeoffChecks : public ::testing::TestWithParam<CheckCase> {
 protected:
  // ValidateTakeoffInputs writes into gs, so each case needs gs reset before it runs.
  void SetUp() override { StartUp(); }
};

TEST_P(TakeoffChecks, GiveExactlyTheListedEntries) {
  TakeoffForm form = ValidForm();
  GetParam().change(form);
  // Lines splits the returned text into lines; comparing whole vectors catches both extra entries
  // and wrong order.
  EXPECT_EQ(Lines(ValidateTakeoffInputs(form)), GetParam().expected);
}

// The last argument names each instance after its case, which is why every name must be a valid
// and unique test name.
INSTANTIATE_TEST_SUITE_P(
    EachCheck, TakeoffChecks,
    ::testing::Values(
        CheckCase{"ValidCasePasses", [](TakeoffForm&) {}, {}},
        CheckCase{"AllBoxesEmpty",
                  [](TakeoffForm& f) {
                    // The loop also clears the unused box 0; afterwards only five checks fire,
                    // because an empty heading, slope or wind box is taken as 0, as the conversion
                    // test shows for box 2.
                    for (auto& t : f.Text1) t.clear();
                    // Without this, the emptied box 13 would also be listed as a bad weight.
                    f.CheckWeight = false;
                  },
                  {H, "Barometric Pressure", "Pressure Altitude", "Above 14,000 ft!",
                   "Runway Length", "Temperature Too High"}},
        CheckCase{"FieldElevationBelowZero",
                  [](TakeoffForm& f) { f.Text1[1] = "-400"; },
                  {H, "Field Elevation"}},
        CheckCase{"AltimeterSeventeen",
                  [](TakeoffForm& f) { f.Text1[5] = "17"; },
                  {H, "Barometric Pressure"}},
        CheckCase{"Altimeter1701BecomesInches",
                  [](TakeoffForm& f) { f.Text1[5] = "1701"; },
                  {H, "Barometric Pressure"}},
        CheckCase{"Altimeter1013IsHectopascal", [](TakeoffForm& f) { f.Text1[5] = "1013"; }, {}},
        CheckCase{"PressureAltitudeAbove14000",
                  [](TakeoffForm& f) { f.Text1[1] = "14001"; },
                  {H, "Pressure Altitude", "Above 14,000 ft!"}},
        CheckCase{
            "RunwayHeading361", [](TakeoffForm& f) { f.Text1[2] = "361"; }, {H, "Runway Heading"}},
        CheckCase{"WindDirectionNegative",
                  [](TakeoffForm& f) { f.Text1[7] = "-1"; },
                  {H, "Wind Direction"}},
        CheckCase{"TailwindOfTenPasses",
                  [](TakeoffForm& f) {
                    // Wind from 270 on runway 090 at 10 kt is a 10 kt tailwind, exactly at the
                    // limit, and it passes.
                    f.Text1[7] = "270";
                    f.Text1[8] = "10";
                  },
                  {}},
        CheckCase{"TailwindAboveTen",
                  [](TakeoffForm& f) {
                    // A tailwind of 10.5 kt is just past the limit and gives the tailwind entry
                    // alone, without the H heading.
                    f.Text1[7] = "270";
                    f.Text1[8] = "10.5";
                  },
                  {H, "10 Kts of Tailwind Exceeded!"}},
        CheckCase{
            "RunwayTooShort", [](TakeoffForm& f) { f.Text1[3] = "1799"; }, {H, "Runway Length"}},
        CheckCase{
            "RunwayTooLong", [](TakeoffForm& f) { f.Text1[3] = "18001"; }, {H, "Runway Length"}},
        CheckCase{"SlopeSteep", [](TakeoffForm& f) { f.Text1[4] = "-2.6"; }, {H, "Runway Slope"}},
        CheckCase{"Temperature56",
                  [](TakeoffForm& f) { f.Text1[6] = "56"; },
                  {H, "Temperature", "Temperature Too High"}},
        CheckCase{"Temperature55AtSeaLevel",
                  [](TakeoffForm& f) {
                    // At sea level 55 C is inside the Temperature box range, since only 56 lists
                    // "Temperature", yet it still gives "Temperature Too High".
                    f.Text1[1] = "0";
                    f.Text1[6] = "55";
                  },
                  {H, "Temperature Too High"}},
        CheckCase{"AntiIceAboveTenDegrees",
                  [](TakeoffForm& f) {
                    // Anti-ice on at the valid case's 15 C trips the rule that anti-ice is not
                    // allowed above 10 C.
                    f.OptionEAI1 = false;
                    f.OptionEAI2 = true;
                  },
                  {H, "Temp > 10 Deg. With Anti-Ice On!"}},
        CheckCase{
            "WeightBelowMinimum", [](TakeoffForm& f) { f.Text1[13] = "19999"; }, {H, "Weight"}},
        CheckCase{"WeightAboveMTOW", [](TakeoffForm& f) { f.Text1[13] = "42201"; }, {H, "Weight"}},
        CheckCase{"WeightNotCheckedWhenNotUsed",
                  [](TakeoffForm& f) {
                    // A weight of 5 would fail the range check, but with CheckWeight off box 13 is
                    // not checked.
                    f.Text1[13] = "5";
                    f.CheckWeight = false;
                  },
                  {}},
        CheckCase{"NeitherFlapOptionIsListed",
                  [](TakeoffForm& f) { f.OptionFlaps1 = false; },
                  {H, "Flaps"}},
        CheckCase{"NeitherAntiIceOptionIsListed",
                  [](TakeoffForm& f) { f.OptionEAI1 = false; },
                  {H, "Anti-Ice"}},
        CheckCase{"NeitherReverserOptionPassesOnADryRunway",
                  [](TakeoffForm& f) { f.OptionTR1 = false; },
                  {}},
        CheckCase{"SeveralAtOnceInOrder",
                  [](TakeoffForm& f) {
                    // Changes are made in heading, length, temperature, weight order; the entries
                    // follow the validator's own order, one per bad box, and -50 C adds no
                    // "Temperature Too High".
                    f.Text1[2] = "400";
                    f.Text1[3] = "100";
                    f.Text1[6] = "-50";
                    f.Text1[13] = "50000";
                  },
                  {H, "Runway Heading", "Runway Length", "Temperature", "Weight"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mode- and list-dependent checks need shared values the window's buttons and lists set.
struct ModeCase {
  // Copied into gs.ObstacleSIDMode; in these cases 0 means neither, 1 SID and 2 obstacle.
  const char* name;
  double mode;
  // Copied into gs.SIDgradUnit: 1 reads box 9 as a percent, 0 as ft/nm.
  Int16 unit;
  // Copied into gs.TORwyCondition, the runway-condition list index, where 0 is a dry runway.
  Int16 condition;
  std::function<void(TakeoffForm&)> change;
  std::vector<std::string> expected;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class TakeoffModeChecks : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override { StartUp(); }
};

TEST_P(TakeoffModeChecks, GiveExactlyTheListedEntries) {
  const ModeCase& c = GetParam();
  // These shared values are set before the checks run, because the SID, obstacle and
  // runway-condition rules read them from gs and not from the form.
  gs.ObstacleSIDMode = c.mode;
  gs.SIDgradUnit = c.unit;
  gs.TORwyCondition = c.condition;
  TakeoffForm form = ValidForm();
  c.change(form);
  EXPECT_EQ(Lines(ValidateTakeoffInputs(form)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SidObstacleAndRunway, TakeoffModeChecks,
    ::testing::Values(
        ModeCase{"SidGradient20PercentListed",
                 1,
                 1,
                 0,
                 [](TakeoffForm& f) {
                   // A 20 % SID gradient is out of range, while the same 20 read as ft/nm in the
                   // next case passes.
                   f.Text1[9] = "20";
                   f.Text1[10] = "3000";
                 },
                 {H, "SID Gradient"}},
        ModeCase{"SidGradient20FtPerNmPasses",
                 1,
                 0,
                 0,
                 [](TakeoffForm& f) {
                   // The unit alone changes the outcome: 20 ft/nm is accepted.
                   f.Text1[9] = "20";
                   f.Text1[10] = "3000";
                 },
                 {}},
        ModeCase{"SidGradientZeroListedOnce",
                 1,
                 0,
                 0,
                 [](TakeoffForm& f) { f.Text1[10] = "3000"; },
                 {H, "SID Gradient"}},
        ModeCase{"SidGradientAbove1094InPercentListedTwice",
                 1,
                 1,
                 0,
                 [](TakeoffForm& f) {
                   // 1100 in percent fails two separate gradient checks, so "SID Gradient" appears
                   // twice.
                   f.Text1[9] = "1100";
                   f.Text1[10] = "3000";
                 },
                 {H, "SID Gradient", "SID Gradient"}},
        ModeCase{"SidAltitudeBelowField",
                 1,
                 1,
                 0,
                 [](TakeoffForm& f) {
                   // A SID altitude of 400 ft lies below the 500 ft field and is listed.
                   f.Text1[9] = "3";
                   f.Text1[10] = "400";
                 },
                 {H, "SID Altitude"}},
        ModeCase{"SidAltitudeAbove18000",
                 1,
                 1,
                 0,
                 [](TakeoffForm& f) {
                   // 18001 ft is just over the upper limit for the SID altitude.
                   f.Text1[9] = "3";
                   f.Text1[10] = "18001";
                 },
                 {H, "SID Altitude"}},
        ModeCase{"ObstacleWithoutHeightOrDistance",
                 2,
                 0,
                 0,
                 [](TakeoffForm&) {},
                 {H, "Obstacle Height", "Obstacle Distance"}},
        ModeCase{"ObstacleTooHigh",
                 2,
                 0,
                 0,
                 [](TakeoffForm& f) {
                   // An obstacle 18001 ft high is listed, while its 5000 ft distance passes.
                   f.Text1[9] = "18001";
                   f.Text1[10] = "5000";
                 },
                 {H, "Obstacle Height"}},
        ModeCase{"ContaminatedWithFlaps10HasNoHeading",
                 0,
                 0,
                 2,
                 [](TakeoffForm&) {},
                 {"Contaminated Runway", "Must Use 20 deg. Flaps"}},
        ModeCase{"EntryAfterARunwayRuleAddsNoHeading",
                 0,
                 0,
                 2,
                 [](TakeoffForm& f) { f.Text1[13] = "50000"; },
                 {"Contaminated Runway", "Must Use 20 deg. Flaps", "Weight"}},
        ModeCase{
            "IceWithFlaps10NoReversersAndWarmGivesAllThree",
            0,
            0,
            9,
            [](TakeoffForm& f) {
              // Condition 9 with flaps 10, reversers off and 15 C breaks three runway rules; each
              // rule gives two lines, and no H heading appears because a runway rule comes first.
              f.OptionTR1 = false;
              f.OptionTR2 = true;
            },
            {"Contaminated Runway", "Must Use 20 deg. Flaps",
             "Ice, Dry Snow or Compacted Snow:", "Temperature Must Not Exceed 10 deg. C",
             "Takeoff On Runway Contaminated WIth Ice:", "Not Peritted Without Thrust Reverse!"}},
        ModeCase{"NeitherReverserOptionOnAContaminatedRunway",
                 0,
                 0,
                 8,
                 [](TakeoffForm& f) {
                   // Flaps 20 and 5 C meet the contaminated-runway rules, so only the missing
                   // reverser choice is listed, under H.
                   f.OptionFlaps1 = false;
                   f.OptionFlaps2 = true;
                   f.OptionTR1 = false;
                   f.Text1[6] = "5";
                 },
                 {H, "Thrust Reversers"}},
        ModeCase{"ContaminatedWithFlaps20AndCold",
                 0,
                 0,
                 8,
                 [](TakeoffForm& f) {
                   // The same contaminated case with reversers on passes every check.
                   f.OptionFlaps1 = false;
                   f.OptionFlaps2 = true;
                   f.Text1[6] = "5";
                 },
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TakeoffConversions : public ::testing::Test {
 protected:
  // Each conversion test reads values that ValidateTakeoffInputs and PrepareTakeoffRun leave in
  // gs, so gs must start clean.
  void SetUp() override { StartUp(); }
};

TEST_F(TakeoffConversions, BoxesAreFilledMarkedAndTheAltimeterGetsItsPoint) {
  TakeoffForm form = ValidForm();
  form.Text1[2] = "";
  form.Text1[5] = "2992";
  form.Text1[13] = "";
  form.CheckWeight = false;
  // An empty result means every check passed; the form is also changed in place, as the next lines
  // check.
  EXPECT_EQ(ValidateTakeoffInputs(form), "");
  EXPECT_EQ(form.Text1[2], "0");
  EXPECT_EQ(form.Text1[5], "29.92");
  // The two empty information boxes are filled with placeholder texts.
  EXPECT_EQ(form.Text1[11], "txt11");
  EXPECT_EQ(form.Text1[12], "txt12");
  EXPECT_EQ(form.Text1[13], "");  // the proposed weight is not filled
  EXPECT_DOUBLE_EQ(gs.Altimeter, 29.92);
  EXPECT_EQ(gs.ProposedWeight, 0);
  PrepareTakeoffRun();
  // With no proposed weight, PrepareTakeoffRun starts the computation from gs.MinTOW.
  EXPECT_EQ(gs.CalcWeight, gs.MinTOW);
}

TEST_F(TakeoffConversions, PressureAltitudeIsaAndTheSilentClamps) {
  TakeoffForm form = ValidForm();
  form.Text1[1] = "-400";
  form.Text1[6] = "-20";
  form.Text1[7] = "90";
  form.Text1[8] = "60";
  ValidateTakeoffInputs(form);
  // The pressure altitude from -400 ft at 29.92 in-Hg is raised to 0.
  EXPECT_EQ(gs.PressAlt, 0);             // -400 raised to 0
  // The ISA temperature comes from the unraised -400 ft: 15 + 1.98 * 0.4 = 15.792.
  EXPECT_DOUBLE_EQ(gs.ISATemp, 15.792);  // from -400 ft
  // -20 C is raised to ISA - 15 = 15.792 - 15 = 0.792, while TempEntry keeps what was typed.
  EXPECT_DOUBLE_EQ(gs.OAT, 0.792);       // raised to ISA - 15
  EXPECT_EQ(gs.TempEntry[1], -20);       // as typed
  // A 60 kt headwind is capped at 50 kt; the field elevation itself stays at -400.
  EXPECT_EQ(gs.HeadwindKt, 50);          // 60 kt headwind capped
  EXPECT_EQ(gs.FieldElevation, -400);

  form = ValidForm();
  form.Text1[1] = "0";
  form.Text1[6] = "-20";
  ValidateTakeoffInputs(form);
  // At 0 ft the ISA is 15 C, so the floor for -20 C is 15 - 15 = 0.
  EXPECT_EQ(gs.OAT, 0);
  EXPECT_EQ(gs.TempEntry[1], -20);
}

TEST_F(TakeoffConversions, SidBecomesAnEquivalentObstacle) {
  gs.ObstacleSIDMode = 1;
  gs.SIDgradUnit = 1;
  TakeoffForm form = ValidForm();
  form.Text1[9] = "3";
  form.Text1[10] = "3000";
  EXPECT_EQ(ValidateTakeoffInputs(form), "");
  // The SID becomes an obstacle: height 3000 - 500 = 2500 ft above the field, distance 2500 / 0.03
  // = 83333.33 ft.
  EXPECT_EQ(gs.ObstacleHeight, 2500);
  EXPECT_NEAR(gs.ObstacleDist, 83333.33, 0.005);

  gs.SIDgradUnit = 0;
  form.Text1[9] = "300";
  EXPECT_EQ(ValidateTakeoffInputs(form), "");
  // At 300 ft/nm, 2500 ft needs 8.333 nm, which is 50634.29 ft at 6076.115 ft per nm.
  EXPECT_NEAR(gs.ObstacleDist, 50634.29, 0.005);

  // A gradient of 0 is listed and leaves the earlier distance.
  form.Text1[9] = "0";
  // A gradient of 0 is listed and no new distance is computed, so no division by zero takes place.
  ValidateTakeoffInputs(form);
  EXPECT_NEAR(gs.ObstacleDist, 50634.29, 0.005);
}

TEST_F(TakeoffConversions, OptionsAndRunwayConditionReachTheComputation) {
  gs.TORwyCondition = 3;
  TakeoffForm form = ValidForm();
  form.OptionFlaps1 = false;
  form.OptionFlaps2 = true;
  form.OptionEAI1 = false;
  form.OptionEAI2 = true;
  form.OptionTR1 = false;
  form.OptionTR2 = true;
  // 5 C keeps anti-ice on within the 10 C rule, so the options can be checked without any entry
  // listed.
  form.Text1[6] = "5";
  EXPECT_EQ(ValidateTakeoffInputs(form), "");
  EXPECT_EQ(gs.FlapsSel, 2);
  EXPECT_EQ(gs.AntiIce, 1);
  // Each choice is written twice, once under a general name and once under a TO-prefixed one.
  EXPECT_EQ(gs.TOantiIce, 1);
  EXPECT_EQ(gs.WithTR, 0);
  EXPECT_EQ(gs.TOwithTR, 0);
  EXPECT_EQ(gs.RwyCondition, 3);
  PrepareTakeoffRun();
  // With CheckWeight set in ValidForm, the proposed 35000 lb becomes the computation weight.
  EXPECT_EQ(gs.CalcWeight, 35000);
  EXPECT_EQ(gs.RwyLength, 8000);
}

TEST_F(TakeoffConversions, ContaminatedAdvisoriesTailwindFirst) {
  gs.RwyCondition = 2;
  // TakeoffAdvisories reads gs directly; a negative HeadwindKt is a tailwind and a negative slope
  // is downhill.
  gs.HeadwindKt = -3;
  gs.RwySlope = -0.5;
  EXPECT_EQ(TakeoffAdvisories(),
            (std::vector<std::string>{
                "Takeoff With Tailwind Is Not Recommended With Contaminated Runways!",
                "Takeoff With Downhill Slope Is Not Recommended With Contaminated Runways!"}));
  gs.RwyCondition = 1;
  // Condition 1 gives no advisories even with a tailwind and a downhill slope.
  EXPECT_TRUE(TakeoffAdvisories().empty());
}

// ---- Results ----------------------------------------------------------------------------

class TakeoffResultTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    StartUp();
    // A field-length-limited dry case at about sea level.
    gs.CalcWeight = 40123.44;
    // The weight equals the field limit and every other limit is higher, so the field length is
    // the limiting row.
    gs.TOfieldLimitWeight = 40123.44;
    gs.TOclimbLimitWeight = 41000.2;
    gs.TObrakeLimitWeight = 42200;
    gs.TOobstacleLimitWeight = 42200;
    gs.TOFL = 6012.4;
    // TOFL 6012.4 against a 6012 ft runway keeps this case field-length limited rather than
    // runway-condition limited.
    gs.RwyLength = 6012;
    gs.SecondSegGrad = 3.04;
    gs.NetFinalSegGrad = 2.96;
    gs.RecommendedAttitude = 12.46;
    gs.TakeoffN1 = 95.34;
    gs.TakeoffN1APR = 96.45;
    gs.MCTN1 = 93.15;
    gs.V1 = 118.4;
    gs.VR = 121.5;
    gs.V2 = 127.2;
    gs.Vfr = 140.6;
    gs.Venr = 163.3;
    gs.V1mini = 101.2;
    gs.Vmbe = 150.7;
    gs.Vref = 121.1;
    gs.PressAlt = 512;
    gs.HeadwindKt = 4.6;
  }
};

TEST_F(TakeoffResultTexts, WholeTextsOfAFieldLimitedCase) {
  const TakeoffDisplay d = TakeoffResults();
  EXPECT_EQ(d.LabelWarning, "Field Length Limited!");
  EXPECT_TRUE(d.WarningRed);
  EXPECT_EQ(
      Lines(gs.TOoutputTextA),
      (std::vector<std::string>{
          "Max TOW Allowed ............ 40123 (lb)", "Takeoff Field Length ....... 6012 (ft)",
          "Initial 2nd. Seg. Gradient.. 3 (%)", "", " Takeoff Thrust ............ 95.3 (%)",
          " Takeoff Thrust-APR ........ 96.5 (%)", "Recommended Attitude ....... 12.5 (deg)", "",
          "Net Final Seg. Gradient .... 3 (%)", "", " Max. Continuous Thrust .... 93.2 (%)"}));
  EXPECT_EQ(
      Lines(gs.TOoutputTextB),
      (std::vector<std::string>{
          "Pressure Altitude = 512 ft", "5 Kts Headwind", "", " V1 .......... 118 (Kts)",
          " VR .......... 122 (Kts)", " V2 .......... 127 (Kts)", "",
          " Flaps Retraction:", "           Vfr... 141 (Kts)", "(1.345 Vsr) Venr..163 (Kts)",
          " V1mini ...... 101 (Kts)", " Vmbe......... 151 (Kts)", "", " Return Vref.. 121 (Kts)"}));
  // TextOutputA adds a title line and an empty line before the A text, so report line n is display
  // line n + 2.
  EXPECT_EQ(d.TextOutputA, "TAKEOFF,  " + gs.TailNumber + " \r\n\r\n" + gs.TOoutputTextA);
  EXPECT_EQ(d.TextOutputB, gs.TOoutputTextB);
  // The rounding is written back for the report.
  EXPECT_EQ(gs.CalcWeight, 40123);
  EXPECT_EQ(gs.V1, 118);
  EXPECT_EQ(gs.TakeoffN1, 95.3);
}

struct LimitCase {
  const char* name;
  std::function<void()> set;
  const char* label;
  bool red;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

// Each limit case starts from the field-limited values of TakeoffResultTexts and changes only what
// it needs.
class TakeoffLimitLabel : public TakeoffResultTexts,
                          public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TakeoffLimitLabel, LastMatchingRowWins) {
  GetParam().set();
  const TakeoffDisplay d = TakeoffResults();
  EXPECT_EQ(d.LabelWarning, GetParam().label);
  EXPECT_EQ(d.WarningRed, GetParam().red);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TakeoffLimitLabel,
    ::testing::Values(
        LimitCase{"AtMTOWNotLimited", [] { gs.CalcWeight = gs.TOfieldLimitWeight = 42200; },
                  "Weight Not Limited!", false},
        LimitCase{"ProposedWeightBelowEveryLimit",
                  [] { gs.CalcWeight = gs.ProposedWeight = 35000; }, "Weight Not Limited!", false},
        LimitCase{"FieldLength", [] { gs.TOFL = 6012; }, "Field Length Limited!", true},
        LimitCase{"ClimbAfterRoundingToTenths",
                  [] {
                    // The climb limit equals the weight, 38123.46, while the field limit stays
                    // higher at 40123.44, so "Climb Limited!" is chosen.
                    gs.CalcWeight = 38123.46;
                    gs.TOclimbLimitWeight = 38123.46;
                  },
                  "Climb Limited!", true},
        LimitCase{"FieldAndClimbEqualClimbWins", [] { gs.TOclimbLimitWeight = 40123.41; },
                  "Climb Limited!", true},
        LimitCase{"RunwayConditionWhenTheFieldLengthIsShorter",
                  [] {
                    // TOFL is below RwyLength while the weight is still the field limit, which
                    // gives the runway-condition label instead of the field-length one.
                    gs.TOFL = 5999.6;
                    gs.RwyLength = 6000.4;
                  },
                  "Limited by Runway Condition!", true},
        LimitCase{"Sid",
                  [] {
                    // In SID mode the obstacle limit equal to the weight, with the field limit
                    // raised, is named as the SID limit.
                    gs.ObstacleSIDMode = 1;
                    gs.TOfieldLimitWeight = 41000;
                    gs.TOobstacleLimitWeight = 40123.44;
                  },
                  "SID Limited!", true},
        LimitCase{"Obstacle",
                  [] {
                    // The same limits in obstacle mode give "Obstacle Limited!".
                    gs.ObstacleSIDMode = 2;
                    gs.TOfieldLimitWeight = 41000;
                    gs.TOobstacleLimitWeight = 40123.44;
                  },
                  "Obstacle Limited!", true},
        LimitCase{"RunwayAndSid",
                  [] {
                    // A 7000 ft runway longer than TOFL with a field-limited weight, in SID mode,
                    // gives the combined runway and SID label.
                    gs.ObstacleSIDMode = 1;
                    gs.RwyLength = 7000;
                  },
                  "Rwy/SID Limited!", true},
        LimitCase{"RunwayAndObstacle",
                  [] {
                    gs.ObstacleSIDMode = 2;
                    gs.RwyLength = 7000;
                  },
                  "Rwy/Obstacle Limited!", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TakeoffResultTexts, MTOWAndProposedWeightUseTheTakeoffWeightLabel) {
  gs.CalcWeight = 42200;
  TakeoffResults();
  // At the 42200 lb maximum the first line is labelled "Takeoff Weight" and not "Max TOW Allowed".
  EXPECT_EQ(Lines(gs.TOoutputTextA)[0], "Takeoff Weight ............ 42200 (lb)");
  StartUp();
  // StartUp and then SetUp restore both gs and the fixture values that the first TakeoffResults
  // call rounded and wrote back.
  SetUp();
  gs.CalcWeight = gs.ProposedWeight = 35000;
  TakeoffResults();
  EXPECT_EQ(Lines(gs.TOoutputTextA)[0], "Takeoff Weight ............ 35000 (lb)");
}

TEST_F(TakeoffResultTexts, TwinLabelsAtTheirThresholds) {
  // The dots shrink by one as a number gains a digit, keeping the columns aligned: 9999 takes 7
  // dots and 10000 takes 6.
  gs.TOFL = 9999.4;
  gs.SecondSegGrad = 12.34;
  gs.RecommendedAttitude = 9.94;
  gs.NetFinalSegGrad = 9.96;
  // 99.96 rounds to 100 and is shown without a decimal, while 99.94 shows as 99.9.
  gs.TakeoffN1 = 99.96;
  gs.TakeoffN1APR = 99.94;
  gs.MCTN1 = 100;
  // Speeds are rounded to whole knots: 99.5 gives 100 and 99.4 gives 99, and VR's extra dot keeps
  // its column.
  gs.V1 = 99.5;
  gs.VR = 99.4;
  gs.V2 = 100;
  TakeoffResults();
  const auto a = Lines(gs.TOoutputTextA);
  EXPECT_EQ(a[1], "Takeoff Field Length ....... 9999 (ft)");
  EXPECT_EQ(a[2], "Initial 2nd. Seg. Gradient. 12.3 (%)");
  EXPECT_EQ(a[4], " Takeoff Thrust ........... 100 (%)");
  EXPECT_EQ(a[5], " Takeoff Thrust-APR ........ 99.9 (%)");
  EXPECT_EQ(a[6], "Recommended Attitude ........ 9.9 (deg)");
  EXPECT_EQ(a[8], "Net Final Seg. Gradient ....10 (%)");
  EXPECT_EQ(a[10], " Max. Continuous Thrust ... 100 (%)");
  const auto b = Lines(gs.TOoutputTextB);
  EXPECT_EQ(b[3], " V1 .......... 100 (Kts)");
  EXPECT_EQ(b[4], " VR ........... 99 (Kts)");
  EXPECT_EQ(b[5], " V2 .......... 100 (Kts)");

  SetUp();
  gs.TOFL = 9999.5;
  // A gradient of 1.2 is shown as 1.6, as the expected line two lines below requires.
  gs.SecondSegGrad = 1.2;
  TakeoffResults();
  EXPECT_EQ(Lines(gs.TOoutputTextA)[1], "Takeoff Field Length ...... 10000 (ft)");
  EXPECT_EQ(Lines(gs.TOoutputTextA)[2], "Initial 2nd. Seg. Gradient.. 1.6 (%)");
}

TEST_F(TakeoffResultTexts, WindRoundsHalfUpAndVmbeZeroIsLeftOut) {
  for (const auto& [wind, text] : std::vector<std::pair<double, std::string>>{
           {-0.4, "0 Kts Headwind"}, {-0.5, "0 Kts Headwind"}, {-0.6, "1 Kts Tailwind"}}) {
    SetUp();
    gs.HeadwindKt = wind;
    gs.Vmbe = 0;
    TakeoffResults();
    const auto b = Lines(gs.TOoutputTextB);
    EXPECT_EQ(b[1], text) << wind;
    // With Vmbe 0 its line is left out, so the B text has 13 lines instead of 14 and Vref moves to
    // index 12.
    ASSERT_EQ(b.size(), 13u);
    EXPECT_EQ(b[10], " V1mini ...... 101 (Kts)");
    EXPECT_EQ(b[11], "");
    EXPECT_EQ(b[12], " Return Vref.. 121 (Kts)");
  }
}

TEST_F(TakeoffResultTexts, OffTheChartShowsNoDataAndReplacesTheReportTexts) {
  gs.TOoutputTextA = "an earlier case";
  gs.TOoutputTextB = "an earlier case";
  // OffChartFlag -1 makes the results show "No Data!" and replace the report texts left by an
  // earlier case.
  gs.OffChartFlag = -1;
  gs.V1 = 99.5;
  const TakeoffDisplay d = TakeoffResults();
  EXPECT_EQ(d.LabelWarning, "Off the Takeoff Chart!");
  EXPECT_TRUE(d.WarningRed);
  EXPECT_EQ(d.TextOutputA, "TAKEOFF, For  " + gs.TailNumber + "   \r\n\r\n\r\n    No Data!");
  EXPECT_EQ(d.TextOutputB, "\r\n    No Data!");
  EXPECT_EQ(gs.TOoutputTextA, "\r\n\r\n    No Data!");
  EXPECT_EQ(gs.TOoutputTextB, "\r\n    No Data!");
  // V1 stays 99.5, so nothing is rounded or written back off the chart.
  EXPECT_EQ(gs.V1, 99.5);  // nothing rounded
}

TEST_F(TakeoffResultTexts, HighObstacleLabel) {
  gs.ObstacleHeight = 1501;
  EXPECT_EQ(TakeoffResults().Label2, "Obstacle Height Is Greater Than 1500 ft");
  SetUp();
  // The high-obstacle label needs a height strictly above 1500 ft.
  gs.ObstacleHeight = 1500;
  EXPECT_EQ(TakeoffResults().Label2, "");
}

// ---- The whole road of a Go, without widgets -----------------------------------------------

class TakeoffRoad : public ::testing::Test {
 protected:
  void SetUp() override { StartUp(); }

  // Checks, conversions, the computation with OAT put back, and the results, as Go runs them.
  TakeoffDisplay Go(TakeoffForm& form) {
    EXPECT_EQ(ValidateTakeoffInputs(form), "");
    PrepareTakeoffRun();
    // The OAT from the checks is saved and put back after ComputeTakeoff, as Go does, so
    // TakeoffResults sees that value whatever the computation leaves in gs.
    const double oat = gs.OAT;
    // Both are cleared before each computation so that a previous row's values cannot carry over.
    gs.OffChartFlag = 0;
    gs.Vmbe = 0;
    ComputeTakeoff();
    gs.OAT = oat;
    return TakeoffResults();
  }
};

// 3346 ft, runway 096 of 9912 ft at -1.8 %, 29.92 in-Hg, 32 C, wind 052 at 12 kt, flaps 10,
// anti-ice off, reversers on, dry, an obstacle 3015 ft high 65451 ft out: obstacle limited at
// 35886 lb. A proposed weight at or below it is the takeoff weight as entered, "Takeoff Weight"
// with "Weight Not Limited!"; a heavier one shows the limit.
TEST_F(TakeoffRoad, AProposedWeightBelowTheObstacleLimitIsShownAsEntered) {
  struct Row {
    // An empty proposed weight means none is used, and CheckWeight is cleared for that row.
    const char* proposed;  // "" none
    Int16 stdFlightPath;
    const char* label;
    const char* line1;
  };
  // The limit here is 35886 lb: a weight above it, or none, shows the limit; one at or below it is
  // shown as entered, with the standard flight path option leaving the last row unchanged.
  const std::vector<Row> rows{
      {"", 0, "Obstacle Limited!", "Max TOW Allowed ............ 35886 (lb)"},
      {"36500", 0, "Obstacle Limited!", "Max TOW Allowed ............ 35886 (lb)"},
      {"35886", 0, "Weight Not Limited!", "Takeoff Weight ............ 35886 (lb)"},
      {"35694", 0, "Weight Not Limited!", "Takeoff Weight ............ 35694 (lb)"},
      {"35686", 0, "Weight Not Limited!", "Takeoff Weight ............ 35686 (lb)"},
      {"35686", 1, "Weight Not Limited!", "Takeoff Weight ............ 35686 (lb)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("proposed '") + r.proposed + "', standard flight path " +
                 std::to_string(r.stdFlightPath));
    // gs is not reset between rows, so each row sets again every shared value it depends on.
    gs.ObstacleSIDMode = 2;
    gs.TORwyCondition = 0;
    gs.StdFlightPathOption = r.stdFlightPath;
    TakeoffForm form = FormOf({"", "3346", "96", "9912", "-1.8", "29.92", "32", "52", "12", "3015",
                               "65451", "", "", r.proposed});
    form.CheckWeight = r.proposed[0] != '\0';
    const TakeoffDisplay d = Go(form);
    EXPECT_EQ(d.LabelWarning, r.label);
    EXPECT_EQ(Lines(gs.TOoutputTextA).at(0), r.line1);
    // The same first line appears at index 2 of the display text, after its title line and empty
    // line.
    EXPECT_EQ(Lines(d.TextOutputA).at(2), r.line1);
  }
}

}  // namespace
}  // namespace tarvex
