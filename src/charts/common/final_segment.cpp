// Gross final-segment climb gradient, for both flap settings: a two-stage chart read at the
// temperature and altitude its caller passes (the field plus 1500 ft, or a point of the flight
// path). Stage 1 reads the gradient at 32000 lb from five altitude lines (0 to 20000 ft) in
// temperature; stage 2 carries it to the weight along six guide lines labelled by their
// gradient at 32000 lb (2 to 12 %). Nothing is rounded, clamped or flagged: a negative gradient
// is a valid result, and the callers take the net margin and the wind correction off it.
#include <array>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/finalseg_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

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
  const auto& lines = gs.AntiIce == 0 ? finalseg::kOffLines : finalseg::kOnLines;
  for (int k = 1; k <= 5; ++k) gs.ChartLine[k] = EvaluateLine(lines[k - 1], temperature);
  LookupFinalSegByAltitude(altitude);

  // The reference weight is compared exactly.
  if (gs.CalcWeight != finalseg::kReferenceWeight) {
    for (int k = 1; k <= 6; ++k)
      gs.ChartLine[k] = EvaluateLine(finalseg::kGuides[k - 1], gs.CalcWeight);
    LookupFinalSegByGrad();
  }

  gs.NetFinalSegGrad = gs.ChartResult;
}

}  // namespace tarvex
