// Approach climb gradient: stage 1 at the reference weight of 32000 lb from temperature and
// pressure altitude (warm and cold sides of a corner temperature), stage 2 over six guide
// lines in weight.
#include <array>

#include "app/shared_state.h"
#include "charts/landing/landing_charts.h"
#include "charts/landing/landing_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

namespace lt = landing_tables;

namespace {

// Guide lines: the gradient at 32000 lb that each one stands for (%); the last band is 1 wide.
const auto kGridWidths = KnotWidths(lt::kApprClimbGuideLabels);
const KnotTable kGrid{lt::kApprClimbGuideLabels, kGridWidths};

}  // namespace

void InterpApprClimbGrid() {
  gs.ChartResult = InterpolateKnots(kGrid, gs.ChartLine.data(), gs.ChartResult);
}

void ComputeApprClimbGradient() {
  // Any anti-ice value other than 0 reads the anti-ice-on data (the window sets 0 or 1), so
  // that the lookup never runs on lines left by another chart.
  const bool antiIceOn = gs.AntiIce != 0;
  gs.ChartBoundary =
      EvaluateLine(antiIceOn ? lt::kApprClimbCornerOn : lt::kApprClimbCornerOff, gs.PressAlt);
  const bool warm = gs.OAT > gs.ChartBoundary;
  const auto& lines = antiIceOn ? (warm ? lt::kApprClimbWarmOnLines : lt::kApprClimbColdOnLines)
                                : (warm ? lt::kApprClimbWarmOffLines : lt::kApprClimbColdOffLines);
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();

  if (gs.CalcWeight != lt::kApprClimbReferenceWeight) {
    for (int j = 1; j <= 6; ++j)
      gs.ChartLine[j] = EvaluateLine(lt::kApprClimbGuideLines[j], gs.CalcWeight);
    InterpApprClimbGrid();
  }
  gs.ApprClimbGradient = gs.ChartResult;
}

}  // namespace tarvex
