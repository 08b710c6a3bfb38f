// The landing computation. ComputeLanding takes no arguments and works on the shared state;
// a failure shows only as OffChartFlag = -1 and limit weights of 0.
#pragma once

namespace tarvex {

void ComputeLanding();

// The heaviest weight, between MinLDW and MLW, whose landing distance (or factored landing
// distance) fits RwyLength; the dry/wet pair or the contaminated pair. Results in
// LDdistLimitWeight and LDfactoredLimitWeight (0 when even MinLDW does not fit; the
// landing-distance searches then set OffChartFlag to -1). The charts they read are in
// charts/landing/landing_charts.h.
void FindLDdistWeight();
void FindLDfactoredWeight();
void FindLDdistWeightContam();
void FindLDfactoredWeightContam();

}  // namespace tarvex
