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

// The weight at which the altitude lines give the gradient; compared exactly.
constexpr double kFinalSegReferenceWeight = 32000.0;

constexpr std::array<double, 5> kAltitudeKnots{0, 5000, 10000, 15000, 20000};
constexpr auto kAltitudeWidths = KnotWidths(kAltitudeKnots);
constexpr std::array<double, 6> kGradientKnots{2, 4, 6, 8, 10, 12};
constexpr auto kGradientWidths = KnotWidths(kGradientKnots);
const KnotTable kFinalSegAltitude{kAltitudeKnots, kAltitudeWidths};
const KnotTable kFinalSegGradient{kGradientKnots, kGradientWidths};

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

  if (gs.CalcWeight != kFinalSegReferenceWeight) {
    for (int k = 1; k <= 6; ++k)
      gs.ChartLine[k] = EvaluateLine(finalseg::kGuides[k - 1], gs.CalcWeight);
    LookupFinalSegByGrad();
  }

  gs.NetFinalSegGrad = gs.ChartResult;
}

}  // namespace tarvex
