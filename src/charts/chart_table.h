// Every chart the takeoff and landing computations read, in one table. The computations call a
// chart only through Charts(), never by its procedure's name, so that a test can run them on
// simple charts of known shape: it assigns its own procedures to the entries it wants to
// replace, and ResetCharts() puts the program's charts back. In the program every entry holds
// the real procedure (chart_table.cpp) and none is ever null.
#pragma once

namespace tarvex {

struct PiecewiseLine;

using ChartProcedure = void (*)();
using FinalSegGradProcedure = void (*)(double temperature, double altitude);
using ChartLineProcedure = const PiecewiseLine* (*)();

struct ChartTable {
  // Flaps 10, dry runway.
  ChartProcedure ClimbLimitWeightFlaps10;
  ChartProcedure SecondSegGradFlaps10;
  ChartProcedure V2Flaps10;
  ChartProcedure VRFlaps10;
  ChartProcedure DryVmbeFlaps10;
  ChartProcedure DryV1Flaps10;
  ChartProcedure DryTOFLFlaps10;
  ChartProcedure ReqObstacleGradFlaps10;
  ChartProcedure ReqObstacleGradNearFlaps10;
  // Flaps 20, dry runway.
  ChartProcedure ClimbLimitWeightFlaps20;
  ChartProcedure SecondSegGradFlaps20;
  ChartProcedure V2Flaps20;
  ChartProcedure VRFlaps20;
  ChartProcedure DryVmbeFlaps20;
  ChartProcedure DryV1Flaps20;
  ChartProcedure DryTOFLFlaps20;
  ChartProcedure ReqObstacleGradFlaps20;
  ChartProcedure ReqObstacleGradNearFlaps20;
  // Both flap settings.
  ChartProcedure CorrectSecondSegGrad;
  ChartProcedure DryV1mini;
  ChartProcedure AttitudeFlaps10;
  ChartProcedure AttitudeFlaps20;
  ChartProcedure VenrChart;
  ChartProcedure SecondSegDistChart;
  ChartProcedure AccelSegDistChart;
  FinalSegGradProcedure FinalSegGradChart;
  ChartProcedure ApplyFinalSegWind;
  // Wet and contaminated runways.
  ChartProcedure WetV1mini;
  ChartProcedure WetVmbe;
  ChartProcedure WetV1Flaps10;
  ChartProcedure WetV1Flaps20;
  ChartProcedure WetTOFLFlaps10;
  ChartProcedure WetTOFLFlaps20;
  ChartProcedure ComputeDeepDrySnowLimit;
  ChartProcedure ComputeDeepSlushLimit;
  ChartProcedure EquivWetLengthChart;
  // The line EquivWetLengthChart reads under the current runway condition and reversers (null
  // where it reads none): the contaminated field length is searched on it first. A test that
  // puts its own EquivWetLengthChart in place puts its own line here too, or one giving null.
  ChartLineProcedure EquivWetLengthLine;
  // Thrust settings.
  ChartProcedure ComputeTakeoffN1s;
  ChartProcedure ComputeMCTN1;
  // Landing (ComputeVref is the takeoff's return Vref too).
  ChartProcedure ComputeVref;
  ChartProcedure ComputeDryWetLandingDist;
  ChartProcedure ComputeContamLandingDist;
  ChartProcedure ComputeLDclimbLimitWeight;
  ChartProcedure ComputeLDbrakeLimitWeight;
  ChartProcedure ComputeLDclimbGradient;
  ChartProcedure ComputeApprClimbGradient;
};

// The program's charts, every entry filled.
const ChartTable& ProgramCharts();
// The table the computations read: the program's charts unless a test has replaced entries.
ChartTable& Charts();
// Puts the program's charts back into Charts().
void ResetCharts();

}  // namespace tarvex
