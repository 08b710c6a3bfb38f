// Wet-runway V1 with flaps 10 (see wet_v1_chart.h for the procedure). The takeoff computation
// reads it for a wet runway with flaps 10.
#include "charts/wet/generated/wetv1_10_tables.h"
#include "charts/wet/wet.h"
#include "charts/wet/wet_v1_chart.h"

namespace tarvex {

namespace {

// Knots of the second stage: the guide lines' V1 at the reference weight, 90 to 107.5 kt.
constexpr auto kRefWidths = KnotWidths(wetv1_10::kGuideLabels);
const KnotTable kRefTable{wetv1_10::kGuideLabels, kRefWidths};

const wet_v1::Tables kTables{wetv1_10::kCornerOff,     wetv1_10::kCornerOn,
                             wetv1_10::kOffBelowLines, wetv1_10::kOffAboveLines,
                             wetv1_10::kOnBelowLines,  wetv1_10::kOnAboveLines,
                             wetv1_10::kGuides,        wetv1_10::kDownhill,
                             wetv1_10::kUphill,        wetv1_10::kTailwind,
                             wetv1_10::kHeadwind,      wetv1_10::kReferenceWeight};

}  // namespace

void LookupWetV1ByRefFlaps10() {
  gs.ChartResult = InterpolateKnots(kRefTable, gs.ChartLine.data(), gs.ChartResult);
}

void WetV1Flaps10() { wet_v1::Run(kTables, LookupWetV1ByRefFlaps10); }

}  // namespace tarvex
