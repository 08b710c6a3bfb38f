// The charts of the other families that the takeoff computation reads: the flaps-10 charts and
// the charts both flap settings share, the thrust settings and the return Vref. The computation
// calls them through this one table so that its searches can be tried against simple charts
// of known shape; in the program the table holds the real procedures (chart_binding.cpp).
// The flaps-20 and wet-runway families have tables of their own (Flaps20Charts, WetCharts).
#pragma once

namespace tarvex {

using ChartProcedure = void (*)();
using FinalSegGradProcedure = void (*)(double temperature, double altitude);

struct TakeoffChartTable {
  // Flaps 10.
  ChartProcedure ClimbLimitWeightFlaps10;
  ChartProcedure SecondSegGradFlaps10;
  ChartProcedure V2Flaps10;
  ChartProcedure VRFlaps10;
  ChartProcedure DryVmbeFlaps10;
  ChartProcedure DryV1Flaps10;
  ChartProcedure DryTOFLFlaps10;
  ChartProcedure ReqObstacleGradFlaps10;
  ChartProcedure ReqObstacleGradNearFlaps10;
  // Both flap settings.
  ChartProcedure AttitudeFlaps10;
  ChartProcedure AttitudeFlaps20;
  ChartProcedure VenrChart;
  ChartProcedure SecondSegDistChart;
  ChartProcedure AccelSegDistChart;
  FinalSegGradProcedure FinalSegGradChart;
  // Thrust settings and the return Vref.
  ChartProcedure ComputeTakeoffN1s;
  ChartProcedure ComputeMCTN1;
  ChartProcedure ComputeVref;
};

// The table in use. Defined alone in chart_binding.cpp; a test program that defines this
// function itself runs the computation on charts of its own.
TakeoffChartTable& TakeoffCharts();

}  // namespace tarvex
