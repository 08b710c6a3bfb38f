// The distance chart: the dry-runway takeoff field length and the wet-runway takeoff distance of
// each flap setting. The chart has altitude lines; each holds one temperature line per knot of
// its temperature lookup, in one set or in two (a light and a heavy set, chosen once for the
// whole altitude line by a boundary weight over OAT: the light set below it, the heavy set at
// or above it); each temperature line is a chain of pieces over CalcWeight.
//
// Reading an altitude line evaluates its set at CalcWeight into ChartLine(1..n), interpolates
// them at OAT with the line's lookup and corrects the distance with the line's correction terms
// (correction_step.h). The distance at PressAlt interpolates between the two corrected altitude
// lines around it; both are read in full even when PressAlt lies on the lower one.
//
// A chart of one flap setting is an instance of this kind: its altitude lines (written by its
// generator, with which lookup and which correction terms each line reads), where it leaves a
// line's boundary weight, and the spacing of its altitude lines.
#pragma once

#include <span>

#include "charts/kinds/correction_step.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex::distance_chart {

struct AltitudeLine {
  double altitude;                       // ft
  void (*lookup)();                      // temperature lookup over ChartLine(1..n)
  std::span<const PiecewiseLine> light;  // the only set, or the set below the boundary weight
  std::span<const PiecewiseLine> heavy;  // the set at or above the boundary weight, or empty
  const PiecewiseLine* boundary;         // boundary weight (lb) over OAT, or null with one set
  const CorrectionTerms& corrections;    // anti-ice, slope and wind terms of the line
};

// Altitude lines every fineStep ft below fineBelow, every coarseStep ft from there.
struct AltitudeSpacing {
  double fineStep;
  double fineBelow;
  double coarseStep;
};

struct Chart {
  std::span<const AltitudeLine> lines;
  double* boundaryKept;  // where a line's boundary weight is left; null: nowhere
  AltitudeSpacing spacing;
};

// The corrected distance (ft) of the altitude line given into ChartResult. Any altitude the
// chart has no line for leaves ChartResult 0 and touches nothing else.
void ReadAltitudeLine(const Chart& chart, double altitude);

// The distance (ft) at PressAlt into ChartResult. On the top line the line over it, which the
// chart has not, gives 0, but its weight is 0 there too, so the top line's distance stands.
void ReadAtPressAlt(const Chart& chart);

}  // namespace tarvex::distance_chart
