// Landing climb gradient: stage 1 at the reference weight of 32000 lb from temperature and
// pressure altitude (warm and cold sides of a corner temperature), stage 2 over nine guide
// lines in weight.
#include <array>

#include "app/shared_state.h"
#include "charts/kinds/two_stage_chart.h"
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

// A two-stage chart (charts/kinds/two_stage_chart.h): the warm lines hold above the corner
// temperature, the cold ones at and below it; with anti-ice on the altitude lines start at
// 4000 ft (ChartLine 3 to 8, over their own altitude knots). Any anti-ice value other than 0
// reads the anti-ice-on data (the window sets 0 or 1), so that stage 1 never runs on lines left
// by another chart.
void ComputeLDclimbGradient() {
  const two_stage::Tables tables{
      {lt::LinesFrom(lt::kLDclimbColdOffLines), lt::LinesFrom(lt::kLDclimbWarmOffLines),
       &lt::kLDclimbCornerOff, false},
      {lt::LinesFrom<3>(lt::kLDclimbColdOnLines), lt::LinesFrom<3>(lt::kLDclimbWarmOnLines),
       &lt::kLDclimbCornerOn, false, &kAntiIcePA, 3},
      lt::LinesFrom(lt::kLDclimbGuideLines),
      lt::kLDclimbReferenceWeight,
      nullptr};
  two_stage::Read({tables, knots::kPA, kGrid}, gs.OAT, gs.PressAlt);
  gs.LDclimbGradient = gs.ChartResult;
}

}  // namespace tarvex
