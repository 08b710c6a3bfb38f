// The real charts behind TakeoffCharts(). This file holds nothing else, so that a test program
// can supply a table of its own instead.
#include "charts/common/common.h"
#include "charts/flaps10/flaps10.h"
#include "charts/landing/landing_charts.h"
#include "charts/thrust/thrust.h"
#include "takeoff/chart_table.h"

namespace tarvex {

TakeoffChartTable& TakeoffCharts() {
  static TakeoffChartTable table{
      &ClimbLimitWeightFlaps10,
      &SecondSegGradFlaps10,
      &V2Flaps10,
      &VRFlaps10,
      &DryVmbeFlaps10,
      &DryV1Flaps10,
      &DryTOFLFlaps10,
      &ReqObstacleGradFlaps10,
      &ReqObstacleGradNearFlaps10,
      &AttitudeFlaps10,
      &AttitudeFlaps20,
      &VenrChart,
      &SecondSegDistChart,
      &AccelSegDistChart,
      &FinalSegGradChart,
      &ComputeTakeoffN1s,
      &ComputeMCTN1,
      &ComputeVref,
  };
  return table;
}

}  // namespace tarvex
