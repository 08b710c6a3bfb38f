// Reads one thrust chart at a pressure altitude and temperature, as the takeoff computation
// sets them (ChartPA, ChartOAT), with the given anti-ice code; the chart's lines at that
// temperature stay in ChartLine(1..n).
#pragma once

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/thrust/thrust.h"

namespace tarvex::testing {

inline double ReadChart(thrust::Chart chart, Int16 antiIce, double pa, double oat) {
  gs.AntiIce = antiIce;
  gs.ChartPA = pa;
  gs.ChartOAT = oat;
  switch (chart) {
    case thrust::Chart::Takeoff:
      ComputeTakeoffN1();
      return gs.TakeoffN1;
    case thrust::Chart::TakeoffAPR:
      ComputeTakeoffN1APR();
      return gs.TakeoffN1APR;
    default:
      ComputeMCTN1();
      return gs.MCTN1;
  }
}

}  // namespace tarvex::testing
