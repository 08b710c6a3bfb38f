// The flaps-20 dry-runway takeoff charts. The charts both flap settings share (the dry-runway
// V1mini and the wind and bank-angle correction of the second-segment gradient among them) are
// in charts/common/common.h.
//
// Every procedure returns nothing: it reads the shared state and leaves its result in the named
// shared value (and in ChartResult). Only the field length's single altitude line takes an
// argument, the altitude line to read. Most are instances of a chart kind (charts/kinds/): the
// kind's procedure over this setting's tables; the two-stage charts (V1, Vmbe, second segment)
// are in two_stage_charts.cpp.
#pragma once

namespace tarvex {

void ClimbLimitWeightFlaps20();  // TOclimbLimitWeight (OAT, PressAlt, AntiIce), at most MTOW
void SecondSegGradFlaps20();     // SecondSegGrad at CalcWeight, read at ChartOAT and ChartPA
void V2Flaps20();                // V2 from CalcWeight
void VRFlaps20();                // VR from CalcWeight
void DryVmbeFlaps20();           // Vmbe, dry runway
void DryV1Flaps20();             // V1, dry runway
void DryTOFLFlaps20();           // TOFL, dry runway
// One altitude line of the dry field length (0 to 6000 ft by 1000, 8000 to 14000 by 2000),
// corrected; any other value leaves ChartResult 0 and touches nothing else.
void DryTOFLLineFlaps20(const double& altitudeLine);
// Anti-ice, slope and wind corrections of the dry field length, in place on ChartResult.
void CorrectDryTOFLFlaps20Alt0to2000();
void CorrectDryTOFLFlaps20Alt3000to4000();
void CorrectDryTOFLFlaps20Alt5000();
void CorrectDryTOFLFlaps20Alt6000to8000();
void CorrectDryTOFLFlaps20Alt10000to12000();
void CorrectDryTOFLFlaps20Alt14000();
void ReqObstacleGradFlaps20();      // ReqObstacleGrad, obstacle not close-in
void ReqObstacleGradNearFlaps20();  // ReqObstacleGrad, close-in obstacle
void LookupObstacleGradFlaps20();   // their line searches: ChartResult from ChartLine(0..n)
void LookupObstacleGradNearFlaps20();

}  // namespace tarvex
