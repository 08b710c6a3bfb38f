// Wet-runway takeoff distance for flaps 10 and flaps 20, each an instance of the distance chart
// (charts/kinds/distance_chart.h). Eight altitude lines, 0 to 14000 ft by 2000; each holds a
// light-weight set of temperature lines (the distance changes little with weight, and rises
// again toward the lightest weights) and a heavy-weight set (it climbs steeply), chosen by the
// altitude line's regime weight over OAT, which is left in ChartBoundary. The lines are
// corrected for anti-ice (from 4000 ft up), slope and wind. The lines, which lookup and which
// correction terms each altitude line reads, and the terms are generated tables
// (generated/wetdist10_tables.h, generated/wetdist20_tables.h).
//
// Also the temperature lookup that both flap settings' charts read at their 10000-ft line.
#include <array>

#include "app/shared_state.h"
#include "charts/kinds/distance_chart.h"
#include "charts/lookup/lookups.h"
#include "charts/wet/generated/wetdist10_tables.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

constexpr std::array<double, 12> kOATWet10000Knots{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35};
constexpr auto kOATWet10000Widths = KnotWidths(kOATWet10000Knots);
constexpr KnotTable kOATWet10000{kOATWet10000Knots, kOATWet10000Widths};

// Every 2000 ft throughout.
constexpr distance_chart::AltitudeSpacing kEvery2000Ft{2000.0, 0.0, 2000.0};

const distance_chart::Chart kFlaps10{wetdist10::kAltitudeLines, &gs.ChartBoundary, kEvery2000Ft};
const distance_chart::Chart kFlaps20{wetdist20::kAltitudeLines, &gs.ChartBoundary, kEvery2000Ft};

}  // namespace

void LookupByOATWet10000() {
  gs.ChartResult = InterpolateKnots(kOATWet10000, gs.ChartLine.data(), gs.OAT);
}

void WetTOFLLineFlaps10(const double& altitudeLine) {
  distance_chart::ReadAltitudeLine(kFlaps10, altitudeLine);
}

void WetTOFLLineFlaps20(const double& altitudeLine) {
  distance_chart::ReadAltitudeLine(kFlaps20, altitudeLine);
}

void WetTOFLFlaps10() {
  distance_chart::ReadAtPressAlt(kFlaps10);
  gs.WetTOFL = gs.ChartResult;
}

void WetTOFLFlaps20() {
  distance_chart::ReadAtPressAlt(kFlaps20);
  gs.WetTOFL = gs.ChartResult;
}

// The correction terms of each altitude line, each the correction step over its terms.
void CorrectWetTOFLFlaps10Alt0() { ApplyCorrections(wetdist10::kAlt0Corrections); }
void CorrectWetTOFLFlaps10Alt2000() { ApplyCorrections(wetdist10::kAlt2000Corrections); }
void CorrectWetTOFLFlaps10Alt4000() { ApplyCorrections(wetdist10::kAlt4000Corrections); }
void CorrectWetTOFLFlaps10Alt6000() { ApplyCorrections(wetdist10::kAlt6000Corrections); }
void CorrectWetTOFLFlaps10Alt8000() { ApplyCorrections(wetdist10::kAlt8000Corrections); }
void CorrectWetTOFLFlaps10Alt10000() { ApplyCorrections(wetdist10::kAlt10000Corrections); }
void CorrectWetTOFLFlaps10Alt12000() { ApplyCorrections(wetdist10::kAlt12000Corrections); }
void CorrectWetTOFLFlaps10Alt14000() { ApplyCorrections(wetdist10::kAlt14000Corrections); }
void CorrectWetTOFLFlaps20Alt0() { ApplyCorrections(wetdist20::kAlt0Corrections); }
void CorrectWetTOFLFlaps20Alt2000() { ApplyCorrections(wetdist20::kAlt2000Corrections); }
void CorrectWetTOFLFlaps20Alt4000() { ApplyCorrections(wetdist20::kAlt4000Corrections); }
void CorrectWetTOFLFlaps20Alt6000() { ApplyCorrections(wetdist20::kAlt6000Corrections); }
void CorrectWetTOFLFlaps20Alt8000() { ApplyCorrections(wetdist20::kAlt8000Corrections); }
void CorrectWetTOFLFlaps20Alt10000() { ApplyCorrections(wetdist20::kAlt10000Corrections); }
void CorrectWetTOFLFlaps20Alt12000() { ApplyCorrections(wetdist20::kAlt12000Corrections); }
void CorrectWetTOFLFlaps20Alt14000() { ApplyCorrections(wetdist20::kAlt14000Corrections); }

}  // namespace tarvex
