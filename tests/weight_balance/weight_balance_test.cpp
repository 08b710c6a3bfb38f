// The weight-and-balance computation at the flight manual's worked loading and values, the
// fuel-moment and CG-limit fits with their band edges, the limit tests that follow a run, and
// the envelope geometry the window draws.
#include "weight_balance/weight_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/shared_state.h"
#include "app/startup.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// BOW 24000 lb at 2.0 in; 170 lb at -150 in and 170 lb at 50 in; 100 lb baggage at 200 in;
// fuel 8000 lb initial, 200 lb taxi, 4000 lb trip.
void SetWorkedLoading() {
  // ResetSharedState runs first so seats, baggage areas and results left by an earlier test cannot
  // leak into these totals. Stations are filled from index 1, and only the first NumSeats seats
  // and NumBaggAreas areas are counted.
  ResetSharedState();
  gs.BOW = 24000;
  gs.BOWarm = 2.0;
  gs.NumSeats = 2;
  gs.SeatWeight[1] = 170;
  gs.SeatArm[1] = -150;
  gs.SeatWeight[2] = 170;
  gs.SeatArm[2] = 50;
  gs.NumBaggAreas = 1;
  gs.BaggWeight[1] = 100;
  gs.BaggArm[1] = 200;
  // The three fuel figures give the conditions their fuel on board: 8000 lb at ramp, 8000 - 200 =
  // 7800 lb at takeoff, and 7800 - 4000 = 3800 lb at landing.
  gs.FuelLoad[1] = 8000;
  gs.FuelLoad[2] = 200;
  gs.FuelLoad[3] = 4000;
}

// Member pointers pick which four shared fields a case reads, so one test body checks the ramp,
// takeoff, landing and zero-fuel results alike.
struct ConditionResult {
  const char* name;
  double SharedState::*weight;
  double SharedState::*cg;
  double SharedState::*fwd;
  double SharedState::*aft;
  double expectedWeight, expectedCG, expectedFwd, expectedAft;
  // Names each generated test after its condition instead of a byte dump of the struct.
  friend void PrintTo(const ConditionResult& c, std::ostream* os) { *os << c.name; }
};

class WorkedLoading : public ::testing::TestWithParam<ConditionResult> {};

TEST_P(WorkedLoading, GivesThePrintedWeightCGAndLimits) {
  const ConditionResult& c = GetParam();
  SetWorkedLoading();
  ComputeWB();
  // Every weight here is a sum of whole pounds, so the total is exact in a double and is compared
  // with no tolerance.
  EXPECT_DOUBLE_EQ(gs.*c.weight, c.expectedWeight);
  // CGs and limits are printed to four decimals.
  EXPECT_NEAR(gs.*c.cg, c.expectedCG, 5e-5);
  EXPECT_NEAR(gs.*c.fwd, c.expectedFwd, 5e-5);
  EXPECT_NEAR(gs.*c.aft, c.expectedAft, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, WorkedLoading,
    ::testing::Values(ConditionResult{"ZeroFuel", &SharedState::WBZFW, &SharedState::ZFWcg,
                                      &SharedState::ZFWfwdLim, &SharedState::ZFWaftLim, 24440,
                                      26.8355, 14.0, 32.5},
                      ConditionResult{"Ramp", &SharedState::RampW, &SharedState::RampWcg,
                                      &SharedState::RampWfwdLim, &SharedState::RampWaftLim, 32440,
                                      21.0956, 14.0, 29.4748},
                      ConditionResult{"Takeoff", &SharedState::WBTOW, &SharedState::TOWcg,
                                      &SharedState::TOWfwdLim, &SharedState::TOWaftLim, 32240,
                                      21.1656, 14.0, 29.6214},
                      ConditionResult{"Landing", &SharedState::WBLDW, &SharedState::LDWcg,
                                      &SharedState::LDWfwdLim, &SharedState::LDWaftLim, 28240,
                                      22.2242, 14.0, 32.5}),
    [](const auto& info) { return std::string(info.param.name); });

class ComputeWBTest : public tarvex::testing::SharedStateTest {};

// An arm of 0 gives a zero moment, so the %MAC conversion returns exactly its 25 offset; EXPECT_EQ
// allows no rounding at all.
TEST_F(ComputeWBTest, BareAircraftAtTheReferencePointIsAtExactly25PercentMAC) {
  gs.BOW = 24000;
  gs.BOWarm = 0;
  gs.NumSeats = 1;
  gs.NumBaggAreas = 1;
  ComputeWB();
  EXPECT_EQ(gs.ZFWcg, 25.0);
}

// With no fuel, every condition has the zero-fuel weight and moment, so the four results must
// agree bit for bit.
TEST_F(ComputeWBTest, WithoutFuelEveryConditionIsTheZeroFuelCondition) {
  SetWorkedLoading();
  gs.FuelLoad[1] = gs.FuelLoad[2] = gs.FuelLoad[3] = 0;
  ComputeWB();
  for (double w : {gs.RampW, gs.WBTOW, gs.WBLDW}) EXPECT_EQ(w, gs.WBZFW);
  for (double cg : {gs.RampWcg, gs.TOWcg, gs.LDWcg}) EXPECT_EQ(cg, gs.ZFWcg);
}

TEST_F(ComputeWBTest, EachConditionTakesTheMomentOfItsOwnFuelOnBoard) {
  SetWorkedLoading();
  ComputeWB();
  // Turns a %MAC CG back into a moment about the reference point by inverting cg = 25 + 100 ×
  // moment / (W × 113.69).
  const double zeroFuelMoment = (gs.ZFWcg - 25) * 113.69 / 100 * gs.WBZFW;
  const double takeoffMoment = (gs.TOWcg - 25) * 113.69 / 100 * gs.WBTOW;
  // The takeoff moment exceeds the zero-fuel moment by the fuel on board at takeoff, 8000 - 200 =
  // 7800 lb. FindFuelMoment is scaled by 1000 to match the lb·in of the recovered moments.
  EXPECT_NEAR(takeoffMoment - zeroFuelMoment, 1000 * FindFuelMoment(7800), 1e-6);
}

// Seat 24 is the last seat row (see the next test), seat 3 and baggage area 2 lie just past the
// counts in use, and fuel slots 4 and 5 lie past the three fuel figures; none of them may move any
// result.
TEST_F(ComputeWBTest, StationsBeyondTheCountsInUseDoNotCount) {
  SetWorkedLoading();
  ComputeWB();
  const SharedState before = gs;
  gs.SeatWeight[3] = 500;
  gs.SeatArm[3] = -300;
  gs.SeatWeight[24] = 170;
  gs.SeatArm[24] = 100;
  gs.BaggWeight[2] = 400;
  gs.BaggArm[2] = 250;
  gs.FuelLoad[4] = 900;
  gs.FuelLoad[5] = 900;
  ComputeWB();
  EXPECT_EQ(gs.WBZFW, before.WBZFW);
  EXPECT_EQ(gs.ZFWcg, before.ZFWcg);
  EXPECT_EQ(gs.TOWcg, before.TOWcg);
  EXPECT_EQ(gs.LDWcg, before.LDWcg);
}

// With 24 seat rows and 10 baggage rows, oversized counts (30 and 32767) add every row and no
// more: 20000 + 24 × 100 + 10 × 10 = 22500. Negative and zero counts add no station.
TEST_F(ComputeWBTest, CountsBeyondTheRowsCountTheRowsThatExist) {
  gs.BOW = 20000;
  for (int i = 1; i <= 24; ++i) gs.SeatWeight[i] = 100;
  for (int j = 1; j <= 10; ++j) gs.BaggWeight[j] = 10;
  gs.NumSeats = 30;
  gs.NumBaggAreas = 32767;
  ComputeWB();
  EXPECT_EQ(gs.WBZFW, 20000 + 2400 + 100);
  gs.NumSeats = -3;
  gs.NumBaggAreas = 0;
  ComputeWB();
  EXPECT_EQ(gs.WBZFW, 20000);
}

// With every weight zero, each CG would be 0 / 0. A NaN would fail EXPECT_EQ against 25, so this
// also shows that the division is guarded.
TEST_F(ComputeWBTest, NoWeightAtAllGivesTheReferencePointInsteadOfNoNumber) {
  gs.NumSeats = 1;
  gs.NumBaggAreas = 1;
  ComputeWB();
  for (double cg : {gs.ZFWcg, gs.RampWcg, gs.TOWcg, gs.LDWcg}) EXPECT_EQ(cg, 25.0);
}

// Runs ComputeWB inside the allocation counter; any heap allocation made during the call would
// make the count nonzero.
TEST_F(ComputeWBTest, AllocatesNothing) {
  SetWorkedLoading();
  EXPECT_EQ(testing::CountAllocations([] { ComputeWB(); }), 0u);
}

// ---- The three fits at their printed values --------------------------------------------------

struct FitCase {
  const char* name;
  double (*fit)(double);
  double x;
  double expected;
  double tolerance;  // half a unit of the last printed digit; 0 where the value is exact
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class PrintedFitValues : public ::testing::TestWithParam<FitCase> {};

// A zero tolerance asks for bit-exact equality, used where the fit is flat or zero.
TEST_P(PrintedFitValues, Match) {
  const FitCase& c = GetParam();
  if (c.tolerance == 0)
    EXPECT_EQ(c.fit(c.x), c.expected);
  else
    EXPECT_NEAR(c.fit(c.x), c.expected, c.tolerance);
}

// The cases bracket each band edge: fuel at 499 and 500 lb, the forward limit's flat 14.0 band
// between 23444 and 39131 lb, and the aft limit's flat 32.5 band ending at 28659 lb. Each edge is
// shown with the value just inside it and the value just outside it.
INSTANTIATE_TEST_SUITE_P(
    FuelMomentAndLimits, PrintedFitValues,
    ::testing::Values(FitCase{"Fuel499", FindFuelMoment, 499, -17.964, 5e-10},
                      FitCase{"Fuel500TakesBand2", FindFuelMoment, 500, -18.05, 5e-10},
                      FitCase{"Fuel6000", FindFuelMoment, 6000, -178.19996, 5e-6},
                      FitCase{"Fuel10000", FindFuelMoment, 10000, -166.7333, 5e-5},
                      FitCase{"Fuel15999", FindFuelMoment, 15999, -227.7792, 5e-5},
                      FitCase{"Fuel16000", FindFuelMoment, 16000, -227.79999, 5e-6},
                      FitCase{"NoFuelNoMoment", FindFuelMoment, 0, 0, 0},
                      FitCase{"Fwd23443", FindFwdCGLimit, 23443, 14.0079, 5e-5},
                      FitCase{"Fwd23444", FindFwdCGLimit, 23444, 14.0, 0},
                      FitCase{"Fwd39131", FindFwdCGLimit, 39131, 14.0, 0},
                      FitCase{"Fwd39132", FindFwdCGLimit, 39132, 14.00009, 5e-6},
                      FitCase{"Fwd21149", FindFwdCGLimit, 21149, 32.5, 1e-3},
                      FitCase{"Fwd42400", FindFwdCGLimit, 42400, 17.07, 1e-3},
                      FitCase{"Aft28659", FindAftCGLimit, 28659, 32.5, 0},
                      FitCase{"Aft28660", FindAftCGLimit, 28660, 32.50046, 5e-6},
                      FitCase{"Aft29500", FindAftCGLimit, 29500, 31.8, 1e-3},
                      FitCase{"Aft32000", FindAftCGLimit, 32000, 29.8, 1e-3},
                      FitCase{"Aft36000", FindAftCGLimit, 36000, 27.2, 1e-3},
                      FitCase{"Aft39300", FindAftCGLimit, 39300, 25.5, 1e-3},
                      FitCase{"Aft42400", FindAftCGLimit, 42400, 22.55, 1e-3}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line's neighbouring pieces meet at their breaks: the fuel moment to within 0.05, the
// limits to within 0.001 % MAC. A mistyped coefficient shows here as a jump.
TEST(Fits, NeighbouringPiecesMeetAtEveryBreak) {
  // One piecewise line and how far its pieces may differ at a break.
  struct Line {
    const char* name;
    const PiecewiseLine* line;
    double tolerance;
  };
  for (const Line& l :
       {Line{"fuel moment", &wb::kFuelMoment, 0.05}, Line{"forward limit", &wb::kFwdCGLimit, 1e-3},
        Line{"aft limit", &wb::kAftCGLimit, 1e-3}}) {
    // ASSERT ends the test on a malformed line, so the loop never reads pieces[k + 1] from a line
    // that fails the shape check.
    ASSERT_TRUE(IsWellFormed(*l.line)) << l.name;
    for (std::size_t k = 0; k < l.line->breaks.size(); ++k) {
      // Break k is where piece k ends and piece k + 1 starts, so both pieces are evaluated at the
      // same abscissa.
      const double b = l.line->breaks[k];
      EXPECT_NEAR(EvaluatePiece(l.line->pieces[k], b), EvaluatePiece(l.line->pieces[k + 1], b),
                  l.tolerance)
          << l.name << " at " << b;
    }
  }
}

// ---- After a run: rounding and the limit tests -----------------------------------------------

TEST(LimitTests, WorkedLoadingPassesEveryLimit) {
  // Limits that the worked loading stays under: ramp 32440, takeoff 32240, landing 28240 and zero
  // fuel 24440 lb.
  SetWorkedLoading();
  gs.MRW = 42400;
  gs.MTOW = 42200;
  gs.MLW = 39300;
  gs.MZFW = 29700;
  ComputeWB();
  // Rounding follows the run: 21.1656 becomes 21.2 and 29.4748 becomes 29.5, as the next two
  // checks show.
  RoundWBResults();
  EXPECT_EQ(gs.TOWcg, 21.2);
  EXPECT_EQ(gs.RampWaftLim, 29.5);
  EXPECT_FALSE(CheckWBLimits().Any());
}

struct LimitCase {
  const char* name;
  void (*set)();
  WBLimitTests expected;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

// Results in limits everywhere, then one change per case.
void SetPassingResults() {
  // Every weight is 25000 lb and every CG is 20 %MAC, inside 14 to 32.5. Each case then breaks at
  // most the values it names.
  ResetSharedState();
  SetCountsAndLimits();
  gs.RampW = gs.WBTOW = gs.WBLDW = gs.WBZFW = 25000;
  for (double* cg : {&gs.RampWcg, &gs.TOWcg, &gs.LDWcg, &gs.ZFWcg}) *cg = 20;
  for (double* f : {&gs.RampWfwdLim, &gs.TOWfwdLim, &gs.LDWfwdLim, &gs.ZFWfwdLim}) *f = 14;
  for (double* a : {&gs.RampWaftLim, &gs.TOWaftLim, &gs.LDWaftLim, &gs.ZFWaftLim}) *a = 32.5;
}

class LimitTestCases : public ::testing::TestWithParam<LimitCase> {};

// Rounding runs before the check, so a CG case tests the rounded CG, while weights are compared as
// they stand (see the ramp case at 42400.4).
TEST_P(LimitTestCases, FlagOnlyWhatIsExceeded) {
  SetPassingResults();
  GetParam().set();
  RoundWBResults();
  EXPECT_EQ(CheckWBLimits(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitTestCases,
    ::testing::Values(
        LimitCase{"AllInLimits", [] {}, {}},
        // 42400.4 shows as 42400 but is compared unrounded.
        LimitCase{"RampWeightJustAboveMRW", [] { gs.RampW = 42400.4; }, {.rampWeight = true}},
        LimitCase{"RampWeightAtMRW", [] { gs.RampW = 42400; }, {}},
        LimitCase{"TakeoffWeightAboveMTOW", [] { gs.WBTOW = 42200.01; }, {.takeoffWeight = true}},
        LimitCase{"LandingWeightAboveMLW", [] { gs.WBLDW = 39301; }, {.landingWeight = true}},
        LimitCase{"ZeroFuelWeightAboveMZFW", [] { gs.WBZFW = 29700.5; }, {.zeroFuelWeight = true}},
        // 13.96 rounds to 14.0 and passes a forward limit of 14.0.
        LimitCase{"TakeoffCGRoundingOntoTheForwardLimit", [] { gs.TOWcg = 13.96; }, {}},
        LimitCase{"TakeoffCGForwardOfLimit", [] { gs.TOWcg = 13.94; }, {.takeoffCG = true}},
        LimitCase{"LandingCGAftOfLimit", [] { gs.LDWcg = 32.56; }, {.landingCG = true}},
        LimitCase{"ZeroFuelCGAftOfLimit", [] { gs.ZFWcg = 33; }, {.zeroFuelCG = true}},
        LimitCase{"RampWeightAndRampCGTogether",
                  [] {
                    // A single change can raise two flags at once: a weight flag and a CG flag for
                    // the same condition.
                    gs.RampW = 42500;
                    gs.RampWcg = 10;
                  },
                  {.rampWeight = true, .rampCG = true}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Envelope drawing ------------------------------------------------------------------------

TEST(EnvelopeScale, PlacesThePrintedPointsInTheLaidOutFrame) {
  // The %MAC axis places 13.5 at 30 % and 33 at 90 % of the 5740 width, so sx = 0.6 × 5740 / 19.5
  // = 176.615 and x0 = 1722 - 13.5 × 176.615 = -662.31. Weight grows upward: Y = y0 - sy × w, e.g.
  // 10812.30 - 0.238051 × 42400 ≈ 718.9.
  const EnvelopeScale s = MakeEnvelopeScale(5740, 6475, 42400);
  EXPECT_NEAR(s.sx, 176.615, 5e-4);
  EXPECT_NEAR(s.x0, -662.31, 5e-3);
  EXPECT_NEAR(s.X(14), 1810.31, 5e-3);
  EXPECT_NEAR(s.X(32.5), 5077.69, 5e-3);
  EXPECT_NEAR(s.X(41.0), 6578.92, 5e-3);
  EXPECT_NEAR(s.X(33), 0.9 * 5740, 1e-9);
  EXPECT_NEAR(s.X(13.5), 0.3 * 5740, 1e-9);
  EXPECT_NEAR(s.sy, 0.238051, 5e-7);
  EXPECT_NEAR(s.y0, 10812.30, 5e-3);
  EXPECT_NEAR(s.Y(42400), 718.92, 5e-3);
  EXPECT_NEAR(s.Y(21149), 5777.75, 5e-3);
  EXPECT_NEAR(s.Y(42700), 0.1 * 6475, 1e-9);
}

TEST(EnvelopeEdges, FormOneClosedOutlineWithItsTopAtMRW) {
  // The first edge is the top of the envelope, drawn at the weight passed in.
  const auto edges = EnvelopeEdges(42000);
  EXPECT_EQ(edges[0].from.weight, 42000);
  EXPECT_EQ(edges[0].to.weight, 42000);
  EXPECT_EQ(edges[1].from.weight, 42400);  // the other corners stay at their fixed weights
  // Only %MAC is chained from edge to edge, because the top edge ends at the weight passed in
  // while edges[1] starts at 42400.
  for (std::size_t k = 1; k < edges.size(); ++k)
    EXPECT_EQ(edges[k].from.percentMAC, edges[k - 1].to.percentMAC) << "Line" << k + 1;
  EXPECT_EQ(edges.back().to.percentMAC, edges.front().from.percentMAC);
}

// The corners lie on the computation's limits: the forward side (Line7 to Line9) on the
// forward limit, the aft side (Line2 to Line6) on the aft limit.
TEST(EnvelopeEdges, CornersLieOnTheCGLimits) {
  // Edges 1 to 5 are checked at their start corner against the aft fit, and edges 6 to 8 at their
  // end corner against the forward fit. Messages number the lines from 1.
  const auto edges = EnvelopeEdges(42400);
  for (int k = 1; k <= 5; ++k) {  // Line2 to Line6
    EXPECT_NEAR(FindAftCGLimit(edges[k].from.weight), edges[k].from.percentMAC, 1e-3)
        << "Line" << k + 1;
  }
  for (int k = 6; k <= 8; ++k) {  // Line7 to Line9
    EXPECT_NEAR(FindFwdCGLimit(edges[k].to.weight), edges[k].to.percentMAC, 1e-3)
        << "Line" << k + 1;
  }
}

TEST(EnvelopeLegend, ShowsBareTitlesWhenFresh) {
  SetWorkedLoading();
  // Passing true asks for the texts of a window that has not yet run a computation.
  const EnvelopeLegendTexts t = MakeEnvelopeLegendTexts(true);
  EXPECT_EQ(t.takeoff, "Takoff Weight           -  %MAC");
  EXPECT_EQ(t.landing, "Landing Weight        -  %MAC");
  EXPECT_EQ(t.zeroFuel, "Zero Fuel Weight     -  %MAC");
}

TEST(EnvelopeLegend, ShowsEachPointsCGAndLimitsToOneDecimalAfterARun) {
  SetWorkedLoading();
  ComputeWB();  // unrounded, as the drawing sees them
  const EnvelopeLegendTexts t = MakeEnvelopeLegendTexts(false);
  // Takeoff 21.1656 shows as 21.2 and its aft limit 29.6214 as 29.6. The forward limit 14.0 shows
  // with no decimal.
  EXPECT_EQ(t.takeoff, "Takoff Weight        21.2 %MAC        (14 , 29.6)");
  EXPECT_EQ(t.landing, "Landing Weight      22.2 %MAC        (14 , 32.5)");
  EXPECT_EQ(t.zeroFuel, "Zero Fuel Weight    26.8 %MAC        (14 , 32.5)");
}

}  // namespace
}  // namespace tarvex
