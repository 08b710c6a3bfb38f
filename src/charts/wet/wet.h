// The wet- and contaminated-runway takeoff charts that the takeoff computation reads: V1mini and
// Vmbe for wet and contaminated runways, wet-runway V1 and wet-runway takeoff distance for
// flaps 10 and 20 (the flaps-20 wet V1 and distance also serve the contaminated runway), and the
// limit weights on deep dry snow and deep slush.
//
// Every procedure returns nothing: it reads the shared state and leaves its result in the named
// shared value (and in ChartResult). Only the wet distance's single altitude lines take an
// argument, the altitude line to read. Most are instances of a chart kind (charts/kinds/): the
// two-stage charts (V1mini, Vmbe, V1) are in two_stage_charts.cpp.
#pragma once

namespace tarvex {

struct PiecewiseLine;

void WetV1mini();           // V1mini, wet or contaminated runway, both flap settings
void WetVmbe();             // Vmbe, wet runway, both flap settings
void LookupWetVmbeByRef();  // the wet Vmbe chart's second stage: ChartResult from ChartLine(1..5)
void WetV1Flaps10();        // V1 (and ChartBoundary), wet runway, flaps 10
void WetV1Flaps20();  // V1 (and ChartBoundary), wet runway, flaps 20; base V1 when contaminated
void LookupWetV1ByRefFlaps10();  // wet V1 flaps 10, second stage: 90 to 107.5 kt by 2.5
void LookupWetV1ByRefFlaps20();  // wet V1 flaps 20, second stage: 87.5 to 105 kt by 2.5
void WetTOFLFlaps10();           // WetTOFL, wet runway, flaps 10
void WetTOFLFlaps20();  // WetTOFL, wet runway, flaps 20; reference distance when contaminated

// The wet takeoff distance at one tabulated altitude line (0 to 14000 ft by 2000): leaves the
// corrected distance in ChartResult (0 for any other altitude), ChartBoundary the regime weight.
void WetTOFLLineFlaps10(const double& altitudeLine);
void WetTOFLLineFlaps20(const double& altitudeLine);
// Temperature lookup of the wet distance charts' 10000-ft line (knots -40, -20, -10, -5, 0 ...
// 35 deg C), on ChartLine(1..12) at OAT.
void LookupByOATWet10000();
// Anti-ice, slope and wind corrections of the flaps-20 wet distance at one altitude line,
// in place on ChartResult.
void CorrectWetTOFLFlaps20Alt0();
void CorrectWetTOFLFlaps20Alt2000();
void CorrectWetTOFLFlaps20Alt4000();
void CorrectWetTOFLFlaps20Alt6000();
void CorrectWetTOFLFlaps20Alt8000();
void CorrectWetTOFLFlaps20Alt10000();
void CorrectWetTOFLFlaps20Alt12000();
void CorrectWetTOFLFlaps20Alt14000();

// Anti-ice, slope and wind corrections of the flaps-10 wet distance at one altitude line,
// in place on ChartResult.
void CorrectWetTOFLFlaps10Alt0();
void CorrectWetTOFLFlaps10Alt2000();
void CorrectWetTOFLFlaps10Alt4000();
void CorrectWetTOFLFlaps10Alt6000();
void CorrectWetTOFLFlaps10Alt8000();
void CorrectWetTOFLFlaps10Alt10000();
void CorrectWetTOFLFlaps10Alt12000();
void CorrectWetTOFLFlaps10Alt14000();

// The wet runway length equivalent to a contaminated runway (RwyCondition 2 to 9) of length
// ChartResult (ft), with or without the thrust reversers (WithTR), into ChartResult; any other
// runway condition leaves ChartResult as it is.
void EquivWetLengthChart();
// The line EquivWetLengthChart reads under the current runway condition and reversers (straight
// pieces in the runway length, breaks tested "L < break"); null on a dry or wet runway.
const PiecewiseLine* EquivWetLengthLine();

// Limit weight on deep dry snow (runway condition 7) and on deep slush (conditions 3 and 5), from
// OAT, PressAlt and AntiIce, at most 44800 lb; writes TOcontamLimitWeight.
void ComputeDeepDrySnowLimit();
void ComputeDeepSlushLimit();

}  // namespace tarvex
