// The two-stage chart: dry and wet V1, V1mini and Vmbe, the second- and final-segment
// gradients, the landing and approach climb gradients. Stage 1 reads the value at the chart's
// reference weight from its altitude lines (line k at knot k of the altitude lookup) in
// temperature; stage 2 carries it to CalcWeight along the guide lines, labelled by their value at
// the reference weight (the knots of the reference lookup); then, where the chart has them, the
// correction terms correct it (correction_step.h). Nothing is rounded or limited here: holding a
// speed between others, or a gradient above a floor, is the computation's business.
//
// A chart is an instance of this kind: its tables (written by its generator, or for the landing
// and approach climb gradients built from their printed tables), the knots its two stages
// interpolate over, and the named procedure that reads it at its inputs and stores its result.
#pragma once

#include <cstddef>
#include <span>

#include "charts/kinds/correction_step.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex::two_stage {

// The altitude lines of one anti-ice setting: one set, or two sets on either side of a corner
// temperature that depends on the altitude.
struct LineSet {
  std::span<const PiecewiseLine> lines;             // the only set, or the set below the corner
  std::span<const PiecewiseLine> aboveCorner = {};  // the set above the corner
  const PiecewiseLine* corner = nullptr;            // corner temperature over altitude, or null
  // A temperature equal to the corner takes the set above it ("T < corner" chooses the set
  // below), or, where false, the set below it ("T > corner" chooses the set above).
  bool cornerTakesAbove = true;
  // The altitudes of these lines where they are not the chart's (a set that starts higher up),
  // or null; and the ChartLine element of the first line, so that line k keeps its place.
  const KnotTable* altitudeKnots = nullptr;
  std::size_t firstLine = 1;
};

// One chart's tables.
struct Tables {
  LineSet antiIceOff;
  LineSet antiIceOn;  // the same lines as antiIceOff where anti-ice plays no part
  std::span<const PiecewiseLine> guides;
  double referenceWeight;              // lb; the weight of the stage-1 lines, compared exactly
  const CorrectionTerms* corrections;  // null: the chart has no corrections
};

// One chart: its tables and the knots of its two lookups.
struct Chart {
  const Tables& tables;
  const KnotTable& altitudeKnots;   // stage 1: the altitude lines' altitudes
  const KnotTable& referenceKnots;  // stage 2: the guide lines' labels
};

// Reads the chart at the temperature and altitude given, CalcWeight and AntiIce (and RwySlope
// and HeadwindKt where it has corrections); leaves the value in ChartResult, the altitude and
// guide lines in ChartLine and, for a chart with a corner, the corner temperature in
// ChartBoundary.
void Read(const Chart& chart, double temperature, double altitude);

}  // namespace tarvex::two_stage
