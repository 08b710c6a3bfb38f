#include "standin_charts.h"

#include <algorithm>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/common/common.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "charts/landing/landing_charts.h"
#include "charts/wet/wet.h"
#include "takeoff/chart_table.h"

namespace tarvex {
namespace standin {
namespace {

Shapes gShapes;
Calls gCalls;

double AboveLight() { return gs.CalcWeight - 20000; }

void ClimbLimit() {
  gs.ChartResult = std::min(gShapes.climbLimit, gs.MTOW);
  gs.TOclimbLimitWeight = gs.ChartResult;
}
void SecondSegGrad() {
  ++gCalls.secondSeg;
  gs.SecondSegGrad = gShapes.gradAt20000 - gShapes.gradPerLb * AboveLight();
}
void V2() { gs.V2 = gShapes.v2At20000 + gShapes.v2PerLb * AboveLight(); }
void VR() {
  V2();
  gs.VR = gs.V2 - gShapes.vrBelowV2;
}
void DryV1() {
  VR();
  gs.V1 = gs.VR - gShapes.v1BelowVR;
}
void DryVmbe() { gs.Vmbe = gShapes.vmbe; }
void DryTOFL() {
  ++gCalls.dryTOFL;
  gs.ChartResult = gShapes.toflAt20000 + gShapes.toflPerLb * AboveLight() +
                   gShapes.toflPerFt * gs.PressAlt;
  gs.TOFL = gs.ChartResult;
}
// Geometric: the climb from 35 ft at the end of the field length to 35 ft above the obstacle.
void ReqObstacleGrad() {
  ++gCalls.reqObstacleGrad;
  gs.ChartBoundary = 0;
  gs.ChartResult = gs.ObstacleHeight * 100 / gs.ObstacleRefDist;
  gs.ReqObstacleGrad = gs.ChartResult;
}
void Attitude() { gs.RecommendedAttitude = 10 + 0.5 * gs.SecondSegGrad; }
void FinalSegGrad(double temperature, double altitude) {
  ++gCalls.finalSeg;
  gs.ChartResult = gShapes.finalGradAt20000 - gShapes.finalGradPerLb * AboveLight() -
                   gShapes.finalGradPerFt * altitude - 0.02 * temperature;
  gs.NetFinalSegGrad = gs.ChartResult;
}
void TakeoffN1s() {
  gs.TakeoffN1 = 90 + gs.ChartPA / 1000 + gs.ChartOAT / 100;
  gs.TakeoffN1APR = gs.TakeoffN1 + 1;
}
void MCTN1() {
  gCalls.mctChartPA = gs.ChartPA;
  gCalls.mctChartOAT = gs.ChartOAT;
  gs.MCTN1 = 88 + gs.ChartPA / 1000;
}

// Flaps-20 family.
void CorrectSecondSegGrad() {
  gs.SecondSegGrad += gShapes.secondSegWindPerKt * gs.HeadwindKt;
  if (gs.TurnBankAngle == 15) gs.SecondSegGrad -= gs.FlapsSel == 1 ? 0.46 : 0.44;
  gs.ChartResult = gs.SecondSegGrad;
}
void DryV1mini() { gs.V1mini = gShapes.v1miniAt20000 + gShapes.v1miniPerLb * AboveLight(); }
void ClimbLimit20() {
  ClimbLimit();
  gs.TOclimbLimitWeight -= 500;
}
void SecondSegGrad20() {
  SecondSegGrad();
  gs.SecondSegGrad += 0.3;
}
void V2Flaps20() {
  V2();
  gs.V2 -= 4;
}
void VRFlaps20() {
  VR();
  gs.VR -= 4;
}
void DryV1Flaps20() {
  DryV1();
  gs.V1 -= 4;
}
void DryTOFL20() {
  DryTOFL();
  gs.TOFL *= 0.93;
  gs.ChartResult = gs.TOFL;
}

// Wet-runway family.
void WetTOFL() {
  ++gCalls.wetTOFL;
  gs.ChartResult = gShapes.wetFactor * (gShapes.toflAt20000 + gShapes.toflPerLb * AboveLight() +
                                        gShapes.toflPerFt * gs.PressAlt);
  gs.WetTOFL = gs.ChartResult;
}
void WetV1() { gs.V1 = gShapes.wetV1; }
void WetV1mini() { gs.V1mini = gShapes.wetV1mini; }
void WetVmbe() { gs.Vmbe = gShapes.vmbe - 10; }

}  // namespace

Shapes& shapes() { return gShapes; }
Calls& calls() { return gCalls; }

void Reset() {
  gShapes = Shapes{};
  gCalls = Calls{};
  Flaps20Charts() = Flaps20Procedures{&ClimbLimit20,    &SecondSegGrad20, &CorrectSecondSegGrad,
                                      &V2Flaps20,       &VRFlaps20,       &DryVmbe,
                                      &DryV1mini,       &DryV1Flaps20,    &DryTOFL20,
                                      &ReqObstacleGrad, &ReqObstacleGrad};
  WetCharts() = WetProcedures{&WetV1mini, &WetVmbe, &WetV1, &WetV1, &WetTOFL, &WetTOFL};
}

void SetUpSeaLevelTakeoff() {
  ResetSharedState();
  SetCountsAndLimits();
  Reset();
  gs.FlapsSel = 1;
  gs.PressAlt = 0;
  gs.OAT = 15;
  gs.ISATemp = 15;
  gs.RwyLength = 9000;
  gs.WithTR = 1;
}

void RemoveFlaps20() { Flaps20Charts() = Flaps20Procedures{}; }
void RemoveWet() { WetCharts() = WetProcedures{}; }

}  // namespace standin

// The charts the takeoff computation reads in this test program: the stand-ins above, and the
// real segment-distance and Venr charts (single-variable charts given in full).
TakeoffChartTable& TakeoffCharts() {
  static TakeoffChartTable table{
      &standin::ClimbLimit,       &standin::SecondSegGrad,      &standin::V2,
      &standin::VR,               &standin::DryVmbe,            &standin::DryV1,
      &standin::DryTOFL,          &standin::ReqObstacleGrad,    &standin::ReqObstacleGrad,
      &standin::Attitude,         &standin::Attitude,           &VenrChart,
      &SecondSegDistChart,        &AccelSegDistChart,           &standin::FinalSegGrad,
      &standin::TakeoffN1s,       &standin::MCTN1,              &ComputeVref,
  };
  return table;
}

}  // namespace tarvex
