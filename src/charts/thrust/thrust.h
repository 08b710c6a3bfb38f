// Thrust setting charts: takeoff N1, takeoff N1 with APR and maximum-continuous N1, read at
// ChartPA and ChartOAT with AntiIce (0 off, any other value on).
//
// Each chart keeps altitude lines in temperature (two line sets, anti-ice off and on); a chart
// procedure puts every line's value at ChartOAT into ChartLine(1..n), interpolates them over
// ChartPA into ChartResult with its own lookup and copies the result into its named value.
// Nothing is clamped: temperatures and altitudes beyond the chart continue its end bands and
// end segments. No allocation, no I/O.
#pragma once

#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex {

void ComputeTakeoffN1s();    // ComputeTakeoffN1, then ComputeTakeoffN1APR
void ComputeTakeoffN1();     // writes TakeoffN1
void ComputeTakeoffN1APR();  // writes TakeoffN1APR
void ComputeMCTN1();         // writes MCTN1: ComputeMCTN1AIoff when AntiIce = 0, else AIon
void ComputeMCTN1AIoff();
void ComputeMCTN1AIon();

// ChartLine(1..13) at 0, 1000, ..., 10000, 12000 and 14000 ft, over ChartPA.
void LookupTON1ByChartPA();
// ChartLine(1..8) at 0, 2000, ..., 10000, 15000 and 20000 ft, over ChartPA.
void LookupMCTN1ByChartPA();

namespace thrust {

enum class Chart { Takeoff, TakeoffAPR, MaxContinuous };

// One chart's line set for one anti-ice setting. A split set tests ChartOAT > splitTemp once
// and reads every line's warm half if it holds, its cold half otherwise; a set without a split
// has its lines in `warm` only.
struct LineSet {
  bool split;
  double splitTemp;
  std::span<const PiecewiseLine> warm;
  std::span<const PiecewiseLine> cold;
};

const LineSet& Lines(Chart chart, bool antiIce);
std::span<const double> Knots(Chart chart);  // altitude of each line (ft)

}  // namespace thrust

}  // namespace tarvex
