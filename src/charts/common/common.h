// The takeoff charts that serve both flap settings: the final-segment gradient and its wind
// correction, Venr and the segment distances, the recommended attitude, the dry-runway V1mini
// and the wind and bank-angle correction of the second-segment gradient.
//
// Every chart procedure works on the shared state (the final-segment gradient at the temperature
// and altitude its caller gives): it fills ChartLine with its lines at the current input, calls
// its lookup (which leaves the value in ChartResult), applies its corrections to ChartResult in
// place and stores the named result. No allocation, no I/O.
#pragma once

namespace tarvex {

// Gross final-segment gradient (%), read at the given temperature and altitude; sets
// NetFinalSegGrad.
void FinalSegGradChart(double temperature, double altitude);
void LookupFinalSegByAltitude(double altitude);  // stage 1 over ChartLine(1..5)
void LookupFinalSegByGrad();                     // stage 2 over ChartLine(1..6)

// Wind correction of the final-segment gradient: reads Venr from its chart at CalcWeight, then
// corrects NetFinalSegGrad in place for HeadwindKt (a tailwind counted twice), at most 19 %.
void ApplyFinalSegWind();
// Wind factor P(V) of the final-segment (and second-segment) wind correction.
double WindFactor(double speed);

// Segment distances and the en-route climb speed (both flap settings).
void VenrChart();           // Venr from CalcWeight
void SecondSegDistChart();  // SecondSegDist
void AccelSegDistChart();   // AccelSegDist

// Recommended takeoff attitude; writes RecommendedAttitude.
void AttitudeFlaps10();
void AttitudeFlaps20();
void LookupAttitudeByWeightFlaps10();
void LookupAttitudeByWeightFlaps20();

// V1mini, dry runway, from OAT, PressAlt and CalcWeight (flap setting, anti-ice, slope and wind
// play no part).
void DryV1mini();

// Wind (with V2) and bank-angle correction of SecondSegGrad, in place.
void CorrectSecondSegGrad();

}  // namespace tarvex
