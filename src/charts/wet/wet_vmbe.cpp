// Wet-runway maximum brake-energy speed (Vmbe), one chart for both flap settings: a two-stage
// chart with corrections. Stage 1 reads Vmbe at 42000 lb from eight pressure-altitude lines in
// temperature; stage 2 carries it to the weight along five guide lines labelled by their Vmbe
// at 42000 lb, with this chart's own lookup; then the runway slope and the wind correct it,
// each factor read at the running value. Flap setting and anti-ice play no part; nothing is
// clamped.
#include "app/shared_state.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/wet.h"
#include "charts/wet/generated/wet_vmbe_tables.h"

namespace tarvex {

namespace {

constexpr auto kGuideWidths = KnotWidths(wet_vmbe::kGuideLabels);
constexpr KnotTable kGuideKnots{wet_vmbe::kGuideLabels, kGuideWidths};

// One correction term: V + f(V) x amount, f read at the running value V.
double Corrected(double v, const PiecewiseLine& factor, double amount) {
  return v + EvaluateLine(factor, v) * amount;
}

}  // namespace

// The second stage: Vmbe at the weight from the guide lines in ChartLine(1..5), at the
// stage-1 value in ChartResult. Bands 127.5-135, 135-142.5, 142.5-150 and 150-152.5 kt; the
// first extrapolates below 127.5 kt, the last (2.5 kt wide) above 152.5 kt.
void LookupWetVmbeByRef() {
  gs.ChartResult = InterpolateKnots(kGuideKnots, gs.ChartLine.data(), gs.ChartResult);
}

void WetVmbe() {
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(wet_vmbe::kAltLines[k - 1], gs.OAT);
  LookupByPA();

  // At exactly the reference weight the altitude lookup is the answer; at any other weight the
  // guide lines carry it (they pass within 0.001 kt of their labels there).
  if (gs.CalcWeight != wet_vmbe::kReferenceWeight) {
    for (int k = 1; k <= 5; ++k)
      gs.ChartLine[k] = EvaluateLine(wet_vmbe::kGuides[k - 1], gs.CalcWeight);
    LookupWetVmbeByRef();
  }

  // Slope first, then wind, the wind factor read at the slope-corrected value. A downhill
  // slope and a tailwind (both negative) lower Vmbe; zero applies no term.
  if (gs.RwySlope < 0)
    gs.ChartResult = Corrected(gs.ChartResult, wet_vmbe::kDownhillFactor, gs.RwySlope);
  if (gs.RwySlope > 0)
    gs.ChartResult = Corrected(gs.ChartResult, wet_vmbe::kUphillFactor, gs.RwySlope);
  if (gs.HeadwindKt < 0)
    gs.ChartResult = Corrected(gs.ChartResult, wet_vmbe::kTailwindFactor, gs.HeadwindKt);
  if (gs.HeadwindKt > 0)
    gs.ChartResult = Corrected(gs.ChartResult, wet_vmbe::kHeadwindFactor, gs.HeadwindKt);

  gs.Vmbe = gs.ChartResult;
}

}  // namespace tarvex
