// The flaps-10 dry-runway takeoff charts. The charts both flap settings share are in
// charts/common/common.h.
//
// Every chart procedure works on the shared state: it fills ChartLine with its lines at the
// current input, calls its lookup (which leaves the value in ChartResult), applies its
// corrections to ChartResult in place and stores the named result. No allocation, no I/O.
// Most are instances of a chart kind (charts/kinds/): the kind's procedure over this
// setting's tables.
#pragma once

namespace tarvex {

// Gradient (%) required to clear an obstacle, flaps 10.
void ReqObstacleGradFlaps10();
void ReqObstacleGradNearFlaps10();
void LookupObstacleGradFlaps10();
void LookupObstacleGradNearFlaps10();

// Climb-limited takeoff weight, flaps 10; writes TOclimbLimitWeight.
void ClimbLimitWeightFlaps10();

// V2 and VR, flaps 10, from CalcWeight alone.
void V2Flaps10();
void VRFlaps10();

// Dry-runway Vmbe and V1, flaps 10 (two-stage charts with slope and wind corrections;
// two_stage_charts.cpp).
void DryVmbeFlaps10();
void DryV1Flaps10();

// Initial second-segment gradient, flaps 10, at ChartOAT and ChartPA; writes SecondSegGrad (a
// two-stage chart too).
void SecondSegGradFlaps10();

// Dry-runway takeoff field length, flaps 10: interpolation between two altitude lines, and
// one altitude line with its corrections.
void DryTOFLFlaps10();
void DryTOFLLineFlaps10(const double& altitudeLine);
void CorrectDryTOFLFlaps10Alt0to2000();
void CorrectDryTOFLFlaps10Alt3000();
void CorrectDryTOFLFlaps10Alt4000();
void CorrectDryTOFLFlaps10Alt5000();
void CorrectDryTOFLFlaps10Alt6000();
void CorrectDryTOFLFlaps10Alt8000();
void CorrectDryTOFLFlaps10Alt10000to12000();
void CorrectDryTOFLFlaps10Alt14000();

}  // namespace tarvex
