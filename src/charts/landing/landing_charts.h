// The landing charts behind ComputeLanding, and the Vref chart the takeoff computation reads for
// the return Vref. Every procedure works on the shared state: it fills ChartLine, calls its
// lookup (which leaves the value in ChartResult), applies its corrections and stores its named
// result. None rounds, allocates or does I/O.
#pragma once

namespace tarvex {

// Landing distance on a dry or wet runway from CalcWeight, PressAlt and HeadwindKt; writes
// LandingDist (x 1.15 when RwyCondition is 1, wet) and DryLandingDist.
void ComputeDryWetLandingDist();
// Landing distance on a contaminated runway (RwyCondition 2 to 7): the dry distance times the
// contamination factor (condition, thrust reversers, depth) and the Vref-increment factor.
void ComputeContamLandingDist();

// Landing-climb-limited weight from OAT, PressAlt and AntiIce, held at MTOW.
void ComputeLDclimbLimitWeight();
// Brake-energy-limited weight (flaps up) from OAT and PressAlt, corrected for RwySlope and
// HeadwindKt, held at MTOW.
void ComputeLDbrakeLimitWeight();

// Landing climb gradient (%) at CalcWeight; writes ChartBoundary and LDclimbGradient.
void ComputeLDclimbGradient();
// The Interp lookups of the two climb-gradient charts are the charts' own, kept for the tests
// and the chart-value dump; the charts read through the two-stage procedure
// (charts/kinds/two_stage_chart.h).
void InterpLDclimbByPA();  // ChartLine(3..8), the 4000 to 14000 ft lines, at PressAlt
void InterpLDclimbGrid();  // guide lines ChartLine(1..9) at the gradient in ChartResult

// Approach climb gradient (%) at CalcWeight; writes ChartBoundary and ApprClimbGradient.
void ComputeApprClimbGradient();
void InterpApprClimbGrid();  // guide lines ChartLine(1..6) at the gradient in ChartResult

// Reference landing speed Vref (kt) from CalcWeight alone; writes Vref and ChartResult. The
// takeoff computation calls it at the takeoff weight for the return Vref.
void ComputeVref();

}  // namespace tarvex
