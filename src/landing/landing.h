// The landing computation. ComputeLanding takes no arguments and works on the shared state;
// a failure shows only as OffChartFlag = -1 and limit weights of 0.
#pragma once

namespace tarvex {

void ComputeLanding();

// Reference landing speed Vref (kt) from CalcWeight alone; writes Vref and ChartResult. The
// takeoff computation calls it at the takeoff weight for the return Vref.
void ComputeVref();

}  // namespace tarvex
