// Which flaps-20 charts the program holds. Each entry names the chart's procedure once the
// chart is built into the program; until then it stays null and the takeoff computation
// reports a takeoff that needs it off the chart.
#include "charts/common/common.h"
#include "charts/flaps20/flaps20.h"

namespace tarvex {

Flaps20Procedures& Flaps20Charts() {
  static Flaps20Procedures charts{
      /*ClimbLimitWeightFlaps20=*/&ClimbLimitWeightFlaps20,
      /*SecondSegGradFlaps20=*/&SecondSegGradFlaps20,
      /*CorrectSecondSegGrad=*/&CorrectSecondSegGrad,
      /*V2Flaps20=*/&V2Flaps20,
      /*VRFlaps20=*/&VRFlaps20,
      /*DryVmbeFlaps20=*/&DryVmbeFlaps20,
      /*DryV1mini=*/&DryV1mini,
      /*DryV1Flaps20=*/&DryV1Flaps20,
      /*DryTOFLFlaps20=*/&DryTOFLFlaps20,
      /*ReqObstacleGradFlaps20=*/&ReqObstacleGradFlaps20,
      /*ReqObstacleGradNearFlaps20=*/&ReqObstacleGradNearFlaps20,
  };
  return charts;
}

}  // namespace tarvex
