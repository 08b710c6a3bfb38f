// The wet-runway two-stage charts, each an instance of the two-stage chart
// (charts/kinds/two_stage_chart.h): its generated tables and the knots of its two lookups. The
// second stages of the wet V1 and wet Vmbe charts have knots of their own (their guide lines'
// labels, printed with the charts).
#include "app/shared_state.h"
#include "charts/kinds/two_stage_chart.h"
#include "charts/wet/generated/wet_v1mini_tables.h"
#include "charts/wet/generated/wet_vmbe_tables.h"
#include "charts/wet/generated/wetv1_10_tables.h"
#include "charts/wet/generated/wetv1_20_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

// Wet V1: the guide lines' V1 at the reference weight, 90 to 107.5 kt (flaps 10) and 87.5 to
// 105 kt (flaps 20).
constexpr auto kWetV1RefWidthsFlaps10 = KnotWidths(wetv1_10::kGuideLabels);
const KnotTable kWetV1RefFlaps10{wetv1_10::kGuideLabels, kWetV1RefWidthsFlaps10};
constexpr auto kWetV1RefWidthsFlaps20 = KnotWidths(wetv1_20::kGuideLabels);
const KnotTable kWetV1RefFlaps20{wetv1_20::kGuideLabels, kWetV1RefWidthsFlaps20};

// Wet Vmbe: bands 127.5-135, 135-142.5, 142.5-150 and 150-152.5 kt; the first extrapolates
// below 127.5 kt, the last (2.5 kt wide) above 152.5 kt.
constexpr auto kWetVmbeRefWidths = KnotWidths(wet_vmbe::kGuideLabels);
const KnotTable kWetVmbeRef{wet_vmbe::kGuideLabels, kWetVmbeRefWidths};

}  // namespace

void LookupWetV1ByRefFlaps10() {
  gs.ChartResult = InterpolateKnots(kWetV1RefFlaps10, gs.ChartLine.data(), gs.ChartResult);
}

void LookupWetV1ByRefFlaps20() {
  gs.ChartResult = InterpolateKnots(kWetV1RefFlaps20, gs.ChartLine.data(), gs.ChartResult);
}

void LookupWetVmbeByRef() {
  gs.ChartResult = InterpolateKnots(kWetVmbeRef, gs.ChartLine.data(), gs.ChartResult);
}

// Wet V1: stage 1 reads V1 at 32000 lb from eight pressure-altitude lines in temperature, from
// one of four sets chosen by engine anti-ice and by the outside air temperature against a corner
// temperature of the pressure altitude (left in ChartBoundary); stage 2 carries it to the weight
// along eight guide lines; then the slope and the wind correct it. Nothing is rounded or limited
// here: holding V1 between V1mini, VR and Vmbe is the takeoff computation's business. The
// flaps-20 chart also gives every contaminated runway (either flap setting) its base V1.
void WetV1Flaps10() {
  two_stage::Read({wetv1_10::kTables, knots::kPA, kWetV1RefFlaps10}, gs.OAT, gs.PressAlt);
  gs.V1 = gs.ChartResult;
}

void WetV1Flaps20() {
  two_stage::Read({wetv1_20::kTables, knots::kPA, kWetV1RefFlaps20}, gs.OAT, gs.PressAlt);
  gs.V1 = gs.ChartResult;
}

// Wet Vmbe, one chart for both flap settings: eight pressure-altitude lines of Vmbe at
// 42000 lb, five guide lines labelled by it, then the slope and the wind. Flap setting and
// anti-ice play no part; nothing is clamped.
void WetVmbe() {
  two_stage::Read({wet_vmbe::kTables, knots::kPA, kWetVmbeRef}, gs.OAT, gs.PressAlt);
  gs.Vmbe = gs.ChartResult;
}

// Wet V1mini, one chart for both flap settings, read for a wet runway and for every
// contaminant: eight pressure-altitude lines of V1mini at 32000 lb, five guide lines labelled by
// it (99 to 103 kt). Flap setting, anti-ice, slope and wind play no part, and there are no
// corrections or clamps. At any weight but exactly the reference weight the guide lines carry
// it (they pass within 0.0005 kt of their labels there, so the result does not jump).
void WetV1mini() {
  two_stage::Read({wet_v1mini::kTables, knots::kPA, knots::kV1miniRef}, gs.OAT, gs.PressAlt);
  gs.V1mini = gs.ChartResult;
}

}  // namespace tarvex
