// The flaps-10 dry-runway takeoff charts and the charts that serve both flap settings
// (final-segment gradient, Venr, segment distances, recommended attitude).
//
// Every chart procedure works on the shared state: it fills ChartLine with its lines at the
// current input, calls its lookup (which leaves the value in ChartResult), applies its
// corrections to ChartResult in place and stores the named result. No allocation, no I/O.
#pragma once

namespace tarvex {

// Gross final-segment gradient (%), read at the given temperature and altitude; sets
// NetFinalSegGrad.
void FinalSegGradChart(double temperature, double altitude);
void LookupFinalSegByAltitude(double altitude);  // stage 1 over ChartLine(1..5)
void LookupFinalSegByGrad();                     // stage 2 over ChartLine(1..6)

// Segment distances and the en-route climb speed (both flap settings).
void VenrChart();           // Venr from CalcWeight
void SecondSegDistChart();  // SecondSegDist
void AccelSegDistChart();   // AccelSegDist

// Gradient (%) required to clear an obstacle, flaps 10.
void ReqObstacleGradFlaps10();
void ReqObstacleGradNearFlaps10();
void LookupObstacleGradFlaps10();
void LookupObstacleGradNearFlaps10();

// Climb-limited takeoff weight, flaps 10; writes TOclimbLimitWeight.
void ClimbLimitWeightFlaps10();

// Recommended takeoff attitude (both flap settings); writes RecommendedAttitude.
void AttitudeFlaps10();
void AttitudeFlaps20();
void LookupAttitudeByWeightFlaps10();
void LookupAttitudeByWeightFlaps20();

// V2 and VR, flaps 10, from CalcWeight alone.
void V2Flaps10();
void VRFlaps10();

// Dry-runway Vmbe and V1, flaps 10 (two-stage charts with slope and wind corrections).
void DryVmbeFlaps10();
void DryV1Flaps10();

// Initial second-segment gradient, flaps 10, at ChartOAT and ChartPA; writes SecondSegGrad.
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
