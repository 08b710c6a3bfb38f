// Landing climb gradient: stage 1 at the reference weight of 32000 lb from temperature and
// pressure altitude (warm and cold sides of a corner temperature), stage 2 over nine guide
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

// The anti-ice-on lines exist from 4000 ft up (ChartLine 3 to 8).
const auto kAntiIcePAWidths = KnotWidths(lt::kLDclimbAntiIcePA);
const KnotTable kAntiIcePA{lt::kLDclimbAntiIcePA, kAntiIcePAWidths};

// Guide lines: the gradient at 32000 lb that each one stands for (%).
const auto kGridWidths = KnotWidths(lt::kLDclimbGuideLabels);
const KnotTable kGrid{lt::kLDclimbGuideLabels, kGridWidths};

}  // namespace

void InterpLDclimbByPA() {
  // lines[1] is ChartLine(3), the 4000 ft line.
  gs.ChartResult = InterpolateKnots(kAntiIcePA, gs.ChartLine.data() + 2, gs.PressAlt);
}

void InterpLDclimbGrid() {
  gs.ChartResult = InterpolateKnots(kGrid, gs.ChartLine.data(), gs.ChartResult);
}

void ComputeLDclimbGradient() {
  // Any anti-ice value other than 0 reads the anti-ice-on data (the window sets 0 or 1), so
  // that stage 1 never runs on lines left by another chart.
  if (gs.AntiIce == 0) {
    gs.ChartBoundary = EvaluateLine(lt::kLDclimbCornerOff, gs.PressAlt);
    const auto& lines =
        gs.OAT > gs.ChartBoundary ? lt::kLDclimbWarmOffLines : lt::kLDclimbColdOffLines;
    for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k], gs.OAT);
    LookupByPA();
  } else {
    gs.ChartBoundary = EvaluateLine(lt::kLDclimbCornerOn, gs.PressAlt);
    const auto& lines =
        gs.OAT > gs.ChartBoundary ? lt::kLDclimbWarmOnLines : lt::kLDclimbColdOnLines;
    for (int k = 3; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k], gs.OAT);
    InterpLDclimbByPA();
  }

  if (gs.CalcWeight != lt::kLDclimbReferenceWeight) {
    for (int j = 1; j <= 9; ++j)
      gs.ChartLine[j] = EvaluateLine(lt::kLDclimbGuideLines[j], gs.CalcWeight);
    InterpLDclimbGrid();
  }
  gs.LDclimbGradient = gs.ChartResult;
}

}  // namespace tarvex
