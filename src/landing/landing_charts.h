// The landing charts and the distance-limited weight searches behind ComputeLanding. Every
// procedure works on the shared state: it fills ChartLine, calls its lookup (which leaves
// the value in ChartResult), applies its corrections and stores its named result. None
// rounds, allocates or does I/O.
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
void InterpLDclimbByPA();  // ChartLine(3..8), the 4000 to 14000 ft lines, at PressAlt
void InterpLDclimbGrid();  // guide lines ChartLine(1..9) at the gradient in ChartResult

// Approach climb gradient (%) at CalcWeight; writes ChartBoundary and ApprClimbGradient.
void ComputeApprClimbGradient();
void InterpApprClimbGrid();  // guide lines ChartLine(1..6) at the gradient in ChartResult

// The heaviest weight, between MinLDW and MLW, whose landing distance (or factored landing
// distance) fits RwyLength; the dry/wet pair or the contaminated pair. Results in
// LDdistLimitWeight and LDfactoredLimitWeight (0 when even MinLDW does not fit; the
// landing-distance searches then set OffChartFlag to -1).
void FindLDdistWeight();
void FindLDfactoredWeight();
void FindLDdistWeightContam();
void FindLDfactoredWeightContam();

}  // namespace tarvex
