#include "standin_charts.h"

#include <algorithm>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/chart_table.h"

namespace tarvex {
namespace standin {
namespace {

Shapes gShapes;
Calls gCalls;

// The shapes are given at 20000 lb; at 30000 lb this is 10000, so the dry field length is 2500 +
// 0.25 × 10000 = 5000 ft with toflPerFt at 0.
double AboveLight() { return gs.CalcWeight - 20000; }

void ClimbLimit() {
  // The MTOW cap applies before the figure is stored, so the climb limit never exceeds MTOW.
  gs.ChartResult = std::min(gShapes.climbLimit, gs.MTOW);
  gs.TOclimbLimitWeight = gs.ChartResult;
}
void SecondSegGrad() {
  ++gCalls.secondSeg;
  // The gradient falls as the weight rises: at 30000 lb it is 9 − 0.0003 × 10000 = 6 %.
  gs.SecondSegGrad = gShapes.gradAt20000 - gShapes.gradPerLb * AboveLight();
}
void V2() { gs.V2 = gShapes.v2At20000 + gShapes.v2PerLb * AboveLight(); }
void VR() {
  V2();
  gs.VR = gs.V2 - gShapes.vrBelowV2;
}
// The speeds chain from V2; at 20000 lb V2 is 100 kt, VR 95 kt and V1 92 kt.
void DryV1() {
  VR();
  gs.V1 = gs.VR - gShapes.v1BelowVR;
}
void DryVmbe() { gs.Vmbe = gShapes.vmbe; }
void DryTOFL() {
  ++gCalls.dryTOFL;
  gs.ChartResult =
      gShapes.toflAt20000 + gShapes.toflPerLb * AboveLight() + gShapes.toflPerFt * gs.PressAlt;
  gs.TOFL = gs.ChartResult;
}
// Geometric: the climb from 35 ft at the end of the field length to 35 ft above the obstacle.
void ReqObstacleGrad() {
  ++gCalls.reqObstacleGrad;
  gs.ChartBoundary = 0;
  // A plain ratio of height to distance: 1000 ft at 20000 ft gives 5 %; ChartBoundary is cleared
  // on every run.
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
  // Records the chart inputs so a test can check where the maximum-continuous N1 was read.
  gCalls.mctChartPA = gs.ChartPA;
  gCalls.mctChartOAT = gs.ChartOAT;
  gs.MCTN1 = 88 + gs.ChartPA / 1000;
}

// Flaps-20 family.
void CorrectSecondSegGrad() {
  gs.SecondSegGrad += gShapes.secondSegWindPerKt * gs.HeadwindKt;
  // A 15-degree turn takes 0.46 % off for flaps 10 and 0.44 % otherwise.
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
  // The scaling comes after DryTOFL set ChartResult, so ChartResult is set again to match TOFL.
  gs.ChartResult = gs.TOFL;
}

// Wet-runway family.
void WetTOFL() {
  ++gCalls.wetTOFL;
  // The dry formula times wetFactor: 2500 × 1.15 = 2875 ft at 20000 lb.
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
  // The program's charts where no stand-in replaces them: the single-variable segment-distance
  // and Venr charts (given in full), the final-segment wind correction, the deep-contaminant
  // limits, the return Vref and the landing charts.
  ResetCharts();
  ChartTable& charts = Charts();
  charts.ClimbLimitWeightFlaps10 = &ClimbLimit;
  charts.SecondSegGradFlaps10 = &SecondSegGrad;
  charts.V2Flaps10 = &V2;
  charts.VRFlaps10 = &VR;
  charts.DryVmbeFlaps10 = &DryVmbe;
  charts.DryV1Flaps10 = &DryV1;
  charts.DryTOFLFlaps10 = &DryTOFL;
  charts.ReqObstacleGradFlaps10 = &ReqObstacleGrad;
  charts.ReqObstacleGradNearFlaps10 = &ReqObstacleGrad;
  charts.ClimbLimitWeightFlaps20 = &ClimbLimit20;
  charts.SecondSegGradFlaps20 = &SecondSegGrad20;
  charts.V2Flaps20 = &V2Flaps20;
  charts.VRFlaps20 = &VRFlaps20;
  charts.DryVmbeFlaps20 = &DryVmbe;
  charts.DryV1Flaps20 = &DryV1Flaps20;
  charts.DryTOFLFlaps20 = &DryTOFL20;
  charts.ReqObstacleGradFlaps20 = &ReqObstacleGrad;
  charts.ReqObstacleGradNearFlaps20 = &ReqObstacleGrad;
  charts.CorrectSecondSegGrad = &CorrectSecondSegGrad;
  charts.DryV1mini = &DryV1mini;
  charts.AttitudeFlaps10 = &Attitude;
  charts.AttitudeFlaps20 = &Attitude;
  charts.FinalSegGradChart = &FinalSegGrad;
  charts.WetV1mini = &WetV1mini;
  charts.WetVmbe = &WetVmbe;
  charts.WetV1Flaps10 = &WetV1;
  charts.WetV1Flaps20 = &WetV1;
  charts.WetTOFLFlaps10 = &WetTOFL;
  charts.WetTOFLFlaps20 = &WetTOFL;
  charts.ComputeTakeoffN1s = &TakeoffN1s;
  charts.ComputeMCTN1 = &MCTN1;
}

void SetUpSeaLevelTakeoff() {
  // Shared state and limits are reset before Reset(), and the case inputs are set last so nothing
  // resets them.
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

namespace {
// The program starts on the stand-ins, before any test has called Reset().
[[maybe_unused]] const bool kInstalled = (Reset(), true);
}  // namespace

}  // namespace standin

}  // namespace tarvex
