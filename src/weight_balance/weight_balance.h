// Weight and balance: the weights, centres of gravity and CG limits of a loading for the four
// conditions of a flight (zero fuel, ramp, takeoff, landing), and what the window needs to
// draw the CG envelope and to judge the results against the limits.
//
// Arms are in inches from the point at 25 % of the mean aerodynamic chord, positive aft; a CG
// in inches is cg x 100 / 113.69 + 25 in % MAC. Weights in lb.
//
// Everything here works on the shared state or on its arguments only: no allocation, no I/O
// (the legend texts, which build strings, are the one exception).
#pragma once

#include <array>
#include <string>

#include "weight_balance/wb_tables.h"

namespace tarvex {

// Reads BOW, BOWarm, the first NumSeats seat stations (SeatWeight, SeatArm), the first
// NumBaggAreas baggage areas (BaggWeight, BaggArm) and FuelLoad(1) to (3) (initial, taxi,
// trip); writes the sixteen results WBZFW, RampW, WBTOW, WBLDW, their CGs ZFWcg, RampWcg,
// TOWcg, LDWcg (% MAC) and the forward and aft limits at each weight. Nothing is rounded and
// nothing is compared with a limit here.
//
// Station counts beyond the 24 seat and 10 baggage rows are held to the rows that exist (a
// count below 1 counts no station). A condition whose total weight is 0 lb has no CG; its CG
// is given as the reference point, 25 % MAC (an arm of 0 in).
void ComputeWB();

// Moment of a fuel load (lb) in thousands of lb x in.
double FindFuelMoment(double fuel);
// Forward and aft CG limits (% MAC) at a weight (lb).
double FindFwdCGLimit(double weight);
double FindAftCGLimit(double weight);

// A CG in inches aft of 25 % MAC as % MAC.
double CGPercentMAC(double cgInches);

// ---- After a run: display rounding and the limit tests --------------------------------------
// Rounds the four CGs and eight limits in place to one decimal (floor(10 x + 0.5) / 10), as
// the window does before it shows and tests them. The weights stay unrounded.
void RoundWBResults();

// Which limits the last run exceeds. Weights are compared unrounded with MRW, MTOW, MLW and
// MZFW; CGs with their limits as they stand (after RoundWBResults, rounded). A value equal
// to its limit passes.
struct WBLimitTests {
  bool rampWeight = false;      // RampW > MRW
  bool takeoffWeight = false;   // WBTOW > MTOW
  bool landingWeight = false;   // WBLDW > MLW
  bool zeroFuelWeight = false;  // WBZFW > MZFW
  bool rampCG = false;          // RampWcg outside its limits
  bool zeroFuelCG = false;
  bool takeoffCG = false;
  bool landingCG = false;
  bool Any() const {
    return rampWeight || takeoffWeight || landingWeight || zeroFuelWeight || rampCG || zeroFuelCG ||
           takeoffCG || landingCG;
  }
  bool operator==(const WBLimitTests&) const = default;
};
WBLimitTests CheckWBLimits();

// ---- CG envelope drawing -------------------------------------------------------------------
// The chart scale of the envelope frame, from the frame's width and height (twips) and the
// maximum ramp weight: % MAC to the right, weight upwards, origin at the frame's top left.
// 33 % MAC falls at 0.9 of the width and 13.5 % MAC at 0.3; a weight 300 lb above MRW at 0.1
// of the height, and the scale spans MRW - 22000 lb over 0.75 of it.
struct EnvelopeScale {
  double sx = 0;  // twips per % MAC
  double x0 = 0;  // twips, where 0 % MAC would lie
  double sy = 0;  // twips per lb
  double y0 = 0;  // twips, where 0 lb would lie
  double X(double percentMAC) const { return x0 + sx * percentMAC; }
  double Y(double weight) const { return y0 - sy * weight; }
};
EnvelopeScale MakeEnvelopeScale(double frameWidth, double frameHeight, double mrw);

// The nine edges Line1 to Line9 of the drawn envelope, in (% MAC, lb); the top edge at `mrw`.
std::array<wb::EnvelopeEdge, 9> EnvelopeEdges(double mrw);

// The three legend lines under the envelope (takeoff, landing, zero-fuel point). With
// `fresh` true (after the window's opening and after Clear) the bare titles; otherwise each
// point's CG and the limits at its weight, all rounded to one decimal.
struct EnvelopeLegendTexts {
  std::string takeoff;
  std::string landing;
  std::string zeroFuel;
};
EnvelopeLegendTexts MakeEnvelopeLegendTexts(bool fresh);

}  // namespace tarvex
