// The program's charts behind Charts(): every chart family's procedures, named once here.
#include "charts/chart_table.h"

#include "charts/common/common.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "charts/landing/landing_charts.h"
#include "charts/thrust/thrust.h"
#include "charts/wet/wet.h"

namespace tarvex {

// Built once, on the first call, as a function-local static holding each chart procedure's
// address. It is never modified afterwards, so it stays the source that ResetCharts restores from.
const ChartTable& ProgramCharts() {
  // Designated initializers must name the members in the order ChartTable declares them. A member
  // left out would be value-initialized to null, which would break the header's promise that no
  // entry is null.
  static const ChartTable table{
      .ClimbLimitWeightFlaps10 = &ClimbLimitWeightFlaps10,
      .SecondSegGradFlaps10 = &SecondSegGradFlaps10,
      .V2Flaps10 = &V2Flaps10,
      .VRFlaps10 = &VRFlaps10,
      .DryVmbeFlaps10 = &DryVmbeFlaps10,
      .DryV1Flaps10 = &DryV1Flaps10,
      .DryTOFLFlaps10 = &DryTOFLFlaps10,
      .ReqObstacleGradFlaps10 = &ReqObstacleGradFlaps10,
      .ReqObstacleGradNearFlaps10 = &ReqObstacleGradNearFlaps10,
      .ClimbLimitWeightFlaps20 = &ClimbLimitWeightFlaps20,
      .SecondSegGradFlaps20 = &SecondSegGradFlaps20,
      .V2Flaps20 = &V2Flaps20,
      .VRFlaps20 = &VRFlaps20,
      .DryVmbeFlaps20 = &DryVmbeFlaps20,
      .DryV1Flaps20 = &DryV1Flaps20,
      .DryTOFLFlaps20 = &DryTOFLFlaps20,
      .ReqObstacleGradFlaps20 = &ReqObstacleGradFlaps20,
      .ReqObstacleGradNearFlaps20 = &ReqObstacleGradNearFlaps20,
      .CorrectSecondSegGrad = &CorrectSecondSegGrad,
      .DryV1mini = &DryV1mini,
      .AttitudeFlaps10 = &AttitudeFlaps10,
      .AttitudeFlaps20 = &AttitudeFlaps20,
      .VenrChart = &VenrChart,
      .SecondSegDistChart = &SecondSegDistChart,
      .AccelSegDistChart = &AccelSegDistChart,
      .FinalSegGradChart = &FinalSegGradChart,
      .ApplyFinalSegWind = &ApplyFinalSegWind,
      .WetV1mini = &WetV1mini,
      .WetVmbe = &WetVmbe,
      .WetV1Flaps10 = &WetV1Flaps10,
      .WetV1Flaps20 = &WetV1Flaps20,
      .WetTOFLFlaps10 = &WetTOFLFlaps10,
      .WetTOFLFlaps20 = &WetTOFLFlaps20,
      .ComputeDeepDrySnowLimit = &ComputeDeepDrySnowLimit,
      .ComputeDeepSlushLimit = &ComputeDeepSlushLimit,
      .EquivWetLengthChart = &EquivWetLengthChart,
      .EquivWetLengthLine = &EquivWetLengthLine,
      .ComputeTakeoffN1s = &ComputeTakeoffN1s,
      .ComputeMCTN1 = &ComputeMCTN1,
      .ComputeVref = &ComputeVref,
      .ComputeDryWetLandingDist = &ComputeDryWetLandingDist,
      .ComputeContamLandingDist = &ComputeContamLandingDist,
      .ComputeLDclimbLimitWeight = &ComputeLDclimbLimitWeight,
      .ComputeLDbrakeLimitWeight = &ComputeLDbrakeLimitWeight,
      .ComputeLDclimbGradient = &ComputeLDclimbGradient,
      .ComputeApprClimbGradient = &ComputeApprClimbGradient,
  };
  return table;
}

// Charts() keeps its own mutable copy, taken from ProgramCharts on the first call. Tests overwrite
// entries here while the constant table stays whole.
ChartTable& Charts() {
  static ChartTable table = ProgramCharts();
  return table;
}

// Copy-assigns the whole table at once, so every entry a test replaced is undone together,
// EquivWetLengthLine included.
void ResetCharts() { Charts() = ProgramCharts(); }

}  // namespace tarvex
