// Approach climb gradient: stage 1 at the reference weight of 32000 lb from temperature and
// pressure altitude (warm and cold sides of a corner temperature), stage 2 over six guide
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

// Guide lines: the gradient at 32000 lb that each one stands for (%); the last band is 1 wide.
const auto kGridWidths = KnotWidths(lt::kApprClimbGuideLabels);
const KnotTable kGrid{lt::kApprClimbGuideLabels, kGridWidths};

}  // namespace

void InterpApprClimbGrid() {
  gs.ChartResult = InterpolateKnots(kGrid, gs.ChartLine.data(), gs.ChartResult);
}

// A two-stage chart (charts/kinds/two_stage_chart.h): the warm lines hold above the corner
// temperature, the cold ones at and below it. Any anti-ice value other than 0 reads the
// anti-ice-on data (the window sets 0 or 1), so that the lookup never runs on lines left by
// another chart.
void ComputeApprClimbGradient() {
  const two_stage::Tables tables{
      {lt::LinesFrom(lt::kApprClimbColdOffLines), lt::LinesFrom(lt::kApprClimbWarmOffLines),
       &lt::kApprClimbCornerOff, false},
      {lt::LinesFrom(lt::kApprClimbColdOnLines), lt::LinesFrom(lt::kApprClimbWarmOnLines),
       &lt::kApprClimbCornerOn, false},
      lt::LinesFrom(lt::kApprClimbGuideLines),
      lt::kApprClimbReferenceWeight,
      nullptr};
  two_stage::Read({tables, knots::kPA, kGrid}, gs.OAT, gs.PressAlt);
  gs.ApprClimbGradient = gs.ChartResult;
}

}  // namespace tarvex
