// Flaps-10 dry-runway takeoff field length, an instance of the distance chart
// (charts/kinds/distance_chart.h). Eleven altitude lines (0 to 6000 ft by 1000, then 8000 to
// 14000 by 2000); from 4000 ft up (5000 ft excepted) an altitude line carries a light and a
// heavy set of temperature lines, chosen by a boundary weight over OAT that is not kept. The
// lines, which lookup and which correction member each altitude line reads, and the members'
// terms are generated tables (generated/fieldlength10_tables.h). The 0-2000 ft member has no
// anti-ice term; its slope and wind terms are the 3000-ft ones.
#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/kinds/distance_chart.h"

namespace tarvex {

namespace {

namespace fl = fieldlength10;

const distance_chart::Chart kChart{fl::kAltitudeLines, nullptr, {1000.0, 6000.0, 2000.0}};

}  // namespace

void DryTOFLLineFlaps10(const double& altitudeLine) {
  distance_chart::ReadAltitudeLine(kChart, altitudeLine);
}

void DryTOFLFlaps10() {
  distance_chart::ReadAtPressAlt(kChart);
  gs.TOFL = gs.ChartResult;
}

// The correction members, each the correction step over its terms.
void CorrectDryTOFLFlaps10Alt0to2000() { ApplyCorrections(fl::kAlt0to2000Corrections); }
void CorrectDryTOFLFlaps10Alt3000() { ApplyCorrections(fl::kAlt3000Corrections); }
void CorrectDryTOFLFlaps10Alt4000() { ApplyCorrections(fl::kAlt4000Corrections); }
void CorrectDryTOFLFlaps10Alt5000() { ApplyCorrections(fl::kAlt5000Corrections); }
void CorrectDryTOFLFlaps10Alt6000() { ApplyCorrections(fl::kAlt6000Corrections); }
void CorrectDryTOFLFlaps10Alt8000() { ApplyCorrections(fl::kAlt8000Corrections); }
void CorrectDryTOFLFlaps10Alt10000to12000() { ApplyCorrections(fl::kAlt10000to12000Corrections); }
void CorrectDryTOFLFlaps10Alt14000() { ApplyCorrections(fl::kAlt14000Corrections); }

}  // namespace tarvex
