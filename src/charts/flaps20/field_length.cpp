// Flaps-20 dry-runway takeoff field length, an instance of the distance chart
// (charts/kinds/distance_chart.h). Eleven altitude lines (0 to 6000 ft by 1000, then 8000 to
// 14000 by 2000); the 14000-ft line alone carries a light and a heavy set of temperature lines,
// chosen by a boundary weight over OAT that is left in ChartLine(11), beside the ten lines it
// chooses between. The lines, which lookup and which correction member each altitude line
// reads, and the members' terms are generated tables (generated/fieldlength20_tables.h).
#include <cstddef>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/kinds/distance_chart.h"

namespace tarvex {

namespace {

namespace fl = fieldlength20;

// ChartLine element that holds the 14000-ft line's boundary weight.
constexpr std::size_t kBoundaryElement = 11;

const distance_chart::Chart kChart{
    fl::kAltitudeLines, &gs.ChartLine[kBoundaryElement], {1000.0, 6000.0, 2000.0}};

}  // namespace

void DryTOFLLineFlaps20(const double& altitudeLine) {
  distance_chart::ReadAltitudeLine(kChart, altitudeLine);
}

void DryTOFLFlaps20() {
  distance_chart::ReadAtPressAlt(kChart);
  gs.TOFL = gs.ChartResult;
}

// The correction members, each the correction step over its terms.
void CorrectDryTOFLFlaps20Alt0to2000() { ApplyCorrections(fl::kAlt0to2000Corrections); }
void CorrectDryTOFLFlaps20Alt3000to4000() { ApplyCorrections(fl::kAlt3000to4000Corrections); }
void CorrectDryTOFLFlaps20Alt5000() { ApplyCorrections(fl::kAlt5000Corrections); }
void CorrectDryTOFLFlaps20Alt6000to8000() { ApplyCorrections(fl::kAlt6000to8000Corrections); }
void CorrectDryTOFLFlaps20Alt10000to12000() { ApplyCorrections(fl::kAlt10000to12000Corrections); }
void CorrectDryTOFLFlaps20Alt14000() { ApplyCorrections(fl::kAlt14000Corrections); }

}  // namespace tarvex
