// Gross final-segment climb gradient, for both flap settings: a two-stage chart read at the
// temperature and altitude its caller passes (the field plus 1500 ft, or a point of the flight
// path). Stage 1 reads the gradient at 32000 lb from five altitude lines (0 to 20000 ft) in
// temperature; stage 2 carries it to the weight along six guide lines labelled by their
// gradient at 32000 lb (2 to 12 %). Nothing is rounded, clamped or flagged: a negative gradient
// is a valid result, and the callers take the net margin and the wind correction off it. An
// instance of the two-stage chart (charts/kinds/two_stage_chart.h).
#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/finalseg_tables.h"
#include "charts/kinds/two_stage_chart.h"

namespace tarvex {

namespace {

constexpr auto kAltitudeWidths = KnotWidths(finalseg::kAltitudes);
constexpr auto kGradientWidths = KnotWidths(finalseg::kGradientLabels);
const KnotTable kFinalSegAltitude{finalseg::kAltitudes, kAltitudeWidths};
const KnotTable kFinalSegGradient{finalseg::kGradientLabels, kGradientWidths};

}  // namespace

void LookupFinalSegByAltitude(double altitude) {
  gs.ChartResult = InterpolateKnots(kFinalSegAltitude, gs.ChartLine.data(), altitude);
}

void LookupFinalSegByGrad() {
  gs.ChartResult = InterpolateKnots(kFinalSegGradient, gs.ChartLine.data(), gs.ChartResult);
}

void FinalSegGradChart(double temperature, double altitude) {
  // Anti-ice off is 0. The takeoff screen sets only 0 or 1; any other code takes the
  // anti-ice-on lines too, as the V1 and second-segment charts do, rather than carrying a
  // stale ChartResult into stage 2.
  two_stage::Read({finalseg::kTables, kFinalSegAltitude, kFinalSegGradient}, temperature, altitude);
  gs.NetFinalSegGrad = gs.ChartResult;
}

}  // namespace tarvex
