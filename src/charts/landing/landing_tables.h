// The constant tables of the landing charts (landing distance, Vref, landing-climb and
// brake-energy limited weights, landing and approach climb gradients). The chart procedures
// read them; the tests check their joins and shapes.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex::landing_tables {

// Arrays of lines are indexed like ChartLine: element k is line k, element 0 is empty.
// Altitude lines: line k is pressure altitude 2000 x (k - 1) ft.

// Landing distance: dry runway, no wind, D0 (ft) in CalcWeight (lb).
extern const std::array<PiecewiseLine, 9> kDryLandingDistLines;
// Wind term (ft per kt) in D0 (ft), multiplied by HeadwindKt (negative for a tailwind).
extern const PiecewiseLine kLandingDistTailwindTerm;
extern const PiecewiseLine kLandingDistHeadwindTerm;

// Contamination factor F on the dry distance, in ContamDepth, and the Vref-increment
// coefficient k (V = 1 + k x VrefIncrement), per runway condition 2 to 7 (element
// condition - 2) and thrust-reverser use.
struct ContamFactorLines {
  PiecewiseLine us;  // depth in inches
  PiecewiseLine eu;  // depth in mm
};
struct ContamFactorEntry {
  ContamFactorLines withTR;
  ContamFactorLines withoutTR;
  double vrefCoefWithTR;
  double vrefCoefWithoutTR;
};
extern const std::array<ContamFactorEntry, 6> kContamFactor;

// Vref (kt) in CalcWeight (lb).
extern const PiecewiseLine kVrefLine;

// Landing-climb-limited weight (lb) in OAT (deg C), anti-ice off and on.
extern const std::array<PiecewiseLine, 9> kLDclimbLimitOffLines;
extern const std::array<PiecewiseLine, 9> kLDclimbLimitOnLines;
// Brake-energy-limited weight (lb), flaps up, in OAT (deg C), and its slope term (lb per %)
// and wind term (lb per kt) in the weight.
extern const std::array<PiecewiseLine, 9> kLDbrakeLimitLines;
extern const PiecewiseLine kLDbrakeDownhillTerm;
extern const PiecewiseLine kLDbrakeUphillTerm;
extern const PiecewiseLine kLDbrakeTailwindTerm;
extern const PiecewiseLine kLDbrakeHeadwindTerm;

// Landing climb gradient (%): corner temperature (deg C) in PressAlt (ft); cold-side and
// warm-side altitude lines in OAT (anti-ice on: lines 3 to 8 only); nine guide lines in
// CalcWeight for 5, 7, 9 ... 19 and 22 % at 32000 lb.
extern const PiecewiseLine kLDclimbCornerOff;
extern const PiecewiseLine kLDclimbCornerOn;
extern const std::array<PiecewiseLine, 9> kLDclimbColdOffLines;
extern const std::array<PiecewiseLine, 9> kLDclimbColdOnLines;
extern const std::array<PiecewiseLine, 9> kLDclimbWarmOffLines;
extern const std::array<PiecewiseLine, 9> kLDclimbWarmOnLines;
extern const std::array<PiecewiseLine, 10> kLDclimbGuideLines;
extern const std::array<double, 9> kLDclimbGuideLabels;  // % at 32000 lb, guide lines 1 to 9
extern const double kLDclimbReferenceWeight;             // lb, compared exactly
extern const std::array<double, 6> kLDclimbAntiIcePA;    // ft, anti-ice-on lines 3 to 8

// Approach climb gradient (%): the same layout with all eight altitude lines in both
// anti-ice sets and six guide lines for 2, 4, 6, 8, 10 and 11 % at 32000 lb.
extern const PiecewiseLine kApprClimbCornerOff;
extern const PiecewiseLine kApprClimbCornerOn;
extern const std::array<PiecewiseLine, 9> kApprClimbColdOffLines;
extern const std::array<PiecewiseLine, 9> kApprClimbColdOnLines;
extern const std::array<PiecewiseLine, 9> kApprClimbWarmOffLines;
extern const std::array<PiecewiseLine, 9> kApprClimbWarmOnLines;
extern const std::array<PiecewiseLine, 7> kApprClimbGuideLines;
extern const std::array<double, 6> kApprClimbGuideLabels;  // % at 32000 lb, guide lines 1 to 6
extern const double kApprClimbReferenceWeight;             // lb, compared exactly

// The lines of a table from line `First` on, as the chart kinds read them.
template <std::size_t First = 1, std::size_t N>
std::span<const PiecewiseLine, N - First> LinesFrom(const std::array<PiecewiseLine, N>& table) {
  return std::span<const PiecewiseLine, N>(table).template subspan<First>();
}

}  // namespace tarvex::landing_tables
