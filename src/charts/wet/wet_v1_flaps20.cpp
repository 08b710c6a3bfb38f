// Wet-runway V1 with flaps 20 (see wet_v1_chart.h for the procedure). The takeoff computation
// reads it for a wet runway with flaps 20, and for every contaminated runway (either flap
// setting) as the base V1 that it then adjusts for the contaminant.
#include "charts/wet/generated/wetv1_20_tables.h"
#include "charts/wet/wet.h"
#include "charts/wet/wet_v1_chart.h"

namespace tarvex {

namespace {

// Knots of the second stage: the guide lines' V1 at the reference weight, 87.5 to 105 kt.
constexpr auto kRefWidths = KnotWidths(wetv1_20::kGuideLabels);
const KnotTable kRefTable{wetv1_20::kGuideLabels, kRefWidths};

const wet_v1::Tables kTables{wetv1_20::kCornerOff,     wetv1_20::kCornerOn,
                             wetv1_20::kOffBelowLines, wetv1_20::kOffAboveLines,
                             wetv1_20::kOnBelowLines,  wetv1_20::kOnAboveLines,
                             wetv1_20::kGuides,        wetv1_20::kDownhill,
                             wetv1_20::kUphill,        wetv1_20::kTailwind,
                             wetv1_20::kHeadwind,      wetv1_20::kReferenceWeight};

}  // namespace

void LookupWetV1ByRefFlaps20() {
  gs.ChartResult = InterpolateKnots(kRefTable, gs.ChartLine.data(), gs.ChartResult);
}

void WetV1Flaps20() { wet_v1::Run(kTables, LookupWetV1ByRefFlaps20); }

}  // namespace tarvex
