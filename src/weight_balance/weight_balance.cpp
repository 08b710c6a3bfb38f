/*
 * Computes the weight, CG and CG limits of the four flight conditions from the shared loading, and
 * serves the window's drawing and tests. A run is ComputeWB, then RoundWBResults, then
 * CheckWBLimits. CheckWBLimits compares the stored CGs as they stand, so its verdict depends on
 * whether rounding ran first. The fuel moment and both limits come from EvaluateLine on the
 * generated fit tables. The envelope scale, edges and legend texts only read their arguments or
 * the shared results.
 */
#include "weight_balance/weight_balance.h"

#include <algorithm>

#include "app/numbers.h"
#include "app/shared_state.h"

namespace tarvex {

namespace {

// The highest usable station index. The loops start at 1, so row 0 of each array is never read.
constexpr int kSeatRows = static_cast<int>(std::tuple_size_v<decltype(SharedState::SeatArm)>) - 1;
constexpr int kBaggageRows =
    static_cast<int>(std::tuple_size_v<decltype(SharedState::BaggArm)>) - 1;

// CG in % MAC of a moment (lb x in) over a weight (lb); the reference point for no weight.
double ConditionCG(double moment, double weight) {
  // A zero weight would divide by zero; it gives 25 % MAC instead.
  if (weight == 0) return CGPercentMAC(0);
  return CGPercentMAC(moment / weight);
}

bool OutsideLimits(double cg, double fwdLimit, double aftLimit) {
  return cg < fwdLimit || cg > aftLimit;
}

}  // namespace

// For example, 11.369 in gives 11.369 × 100 / 113.69 = 10, plus 25, which is 35 % MAC.
double CGPercentMAC(double cgInches) { return cgInches * 100 / wb::kMACLength + 25; }

// The fit yields thousands of lb × in, so ComputeWB multiplies it by 1000.
double FindFuelMoment(double fuel) { return EvaluateLine(wb::kFuelMoment, fuel); }

double FindFwdCGLimit(double weight) { return EvaluateLine(wb::kFwdCGLimit, weight); }

double FindAftCGLimit(double weight) { return EvaluateLine(wb::kAftCGLimit, weight); }

void ComputeWB() {
  // Zero fuel: the basic operating weight and every station in use.
  double w = gs.BOW;
  double m = gs.BOWarm * gs.BOW;
  const int seats = std::clamp<int>(gs.NumSeats, 0, kSeatRows);
  for (int i = 1; i <= seats; ++i) {
    w += gs.SeatWeight[i];
    m += gs.SeatArm[i] * gs.SeatWeight[i];
  }
  const int areas = std::clamp<int>(gs.NumBaggAreas, 0, kBaggageRows);
  for (int j = 1; j <= areas; ++j) {
    w += gs.BaggWeight[j];
    m += gs.BaggArm[j] * gs.BaggWeight[j];
  }
  const double zeroFuelMoment = m;

  gs.ZFWcg = ConditionCG(zeroFuelMoment, w);
  gs.ZFWfwdLim = FindFwdCGLimit(w);
  gs.ZFWaftLim = FindAftCGLimit(w);
  // WBZFW must be stored here because each fuelled condition below adds its fuel to it.
  gs.WBZFW = w;

  // Each condition's fuel moment comes from the fuel on board in that condition: the moment
  // is not linear in fuel, so it is never a difference of two moments.
  double fuel = gs.FuelLoad[1];
  const double wr = gs.WBZFW + fuel;
  const double mr = zeroFuelMoment + 1000 * FindFuelMoment(fuel);
  gs.RampWcg = ConditionCG(mr, wr);
  gs.RampWfwdLim = FindFwdCGLimit(wr);
  gs.RampWaftLim = FindAftCGLimit(wr);
  gs.RampW = wr;

  // Fuel at takeoff is the initial fuel less the taxi fuel; landing also subtracts the trip fuel.
  fuel = gs.FuelLoad[1] - gs.FuelLoad[2];
  const double wt = gs.WBZFW + fuel;
  const double mt = zeroFuelMoment + 1000 * FindFuelMoment(fuel);
  gs.TOWcg = ConditionCG(mt, wt);
  gs.TOWfwdLim = FindFwdCGLimit(wt);
  gs.TOWaftLim = FindAftCGLimit(wt);
  gs.WBTOW = wt;

  fuel = gs.FuelLoad[1] - gs.FuelLoad[2] - gs.FuelLoad[3];
  const double wl = gs.WBZFW + fuel;
  const double ml = zeroFuelMoment + 1000 * FindFuelMoment(fuel);
  gs.LDWcg = ConditionCG(ml, wl);
  gs.LDWfwdLim = FindFwdCGLimit(wl);
  gs.LDWaftLim = FindAftCGLimit(wl);
  gs.WBLDW = wl;
}

void RoundWBResults() {
  // Only the CGs and limits are rounded; weights keep full precision for the weight tests.
  for (double* v :
       {&gs.RampWcg, &gs.ZFWcg, &gs.TOWcg, &gs.LDWcg, &gs.RampWfwdLim, &gs.ZFWfwdLim, &gs.TOWfwdLim,
        &gs.LDWfwdLim, &gs.RampWaftLim, &gs.ZFWaftLim, &gs.TOWaftLim, &gs.LDWaftLim})
    *v = RoundHalfUpTenth(*v);
}

WBLimitTests CheckWBLimits() {
  WBLimitTests t;
  t.rampWeight = gs.RampW > gs.MRW;
  t.takeoffWeight = gs.WBTOW > gs.MTOW;
  t.landingWeight = gs.WBLDW > gs.MLW;
  t.zeroFuelWeight = gs.WBZFW > gs.MZFW;
  t.rampCG = OutsideLimits(gs.RampWcg, gs.RampWfwdLim, gs.RampWaftLim);
  t.zeroFuelCG = OutsideLimits(gs.ZFWcg, gs.ZFWfwdLim, gs.ZFWaftLim);
  t.takeoffCG = OutsideLimits(gs.TOWcg, gs.TOWfwdLim, gs.TOWaftLim);
  t.landingCG = OutsideLimits(gs.LDWcg, gs.LDWfwdLim, gs.LDWaftLim);
  return t;
}

EnvelopeScale MakeEnvelopeScale(double frameWidth, double frameHeight, double mrw) {
  EnvelopeScale s;
  // 19.5 % MAC spans 0.6 of the width. With a width of 3900, sx is 120 and x0 is 3510 − 3960 =
  // −450. So X(33) = 3510 (0.9 of the width) and X(13.5) = 1170 (0.3 of it).
  s.sx = frameWidth * 0.6 / 19.5;
  s.x0 = frameWidth * 0.9 - 33 * s.sx;
  // With MRW 42400 and a height of 2040, sy is 1530 / 20400 = 0.075 and y0 is 42700 × 0.075 + 204
  // = 3406.5. So Y(42700) = 204, which is 0.1 of the height.
  s.sy = frameHeight * 0.75 / (mrw - 22000);
  s.y0 = (mrw + 300) * s.sy + frameHeight * 0.1;
  return s;
}

std::array<wb::EnvelopeEdge, 9> EnvelopeEdges(double mrw) {
  // The table is copied and only Line1's two weights are replaced, so the other eight edges keep
  // their fixed weights.
  std::array<wb::EnvelopeEdge, 9> edges = wb::kEnvelopeEdges;
  edges[0].from.weight = mrw;
  edges[0].to.weight = mrw;
  return edges;
}

EnvelopeLegendTexts MakeEnvelopeLegendTexts(bool fresh) {
  EnvelopeLegendTexts t;
  if (fresh) {
    t.takeoff = std::string("Takoff Weight          ") + " - " + " %MAC";
    t.landing = std::string("Landing Weight       ") + " - " + " %MAC";
    t.zeroFuel = std::string("Zero Fuel Weight    ") + " - " + " %MAC";
    return t;
  }
  auto line = [](const char* title, double cg, double fwd, double aft) {
    // Each value is rounded here, so the legend shows one decimal whether or not RoundWBResults
    // ran.
    return std::string(title) + FormatNumber(RoundHalfUpTenth(cg)) + " %MAC" + "        (" +
           FormatNumber(RoundHalfUpTenth(fwd)) + " , " + FormatNumber(RoundHalfUpTenth(aft)) + ")";
  };
  t.takeoff = line("Takoff Weight        ", gs.TOWcg, gs.TOWfwdLim, gs.TOWaftLim);
  t.landing = line("Landing Weight      ", gs.LDWcg, gs.LDWfwdLim, gs.LDWaftLim);
  t.zeroFuel = line("Zero Fuel Weight    ", gs.ZFWcg, gs.ZFWfwdLim, gs.ZFWaftLim);
  return t;
}

}  // namespace tarvex
