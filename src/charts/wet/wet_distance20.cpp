// Flaps-20 wet-runway takeoff distance at one altitude line.
//
// The chart has eight altitude lines, 0 to 14000 ft by 2000. Each holds one temperature line
// per knot of its temperature lookup, in two sets: a light-weight set, in which the distance
// changes little with weight (and rises again toward the lightest weights), and a
// heavy-weight set, in which it climbs steeply. The regime weight of the altitude line, a
// function of OAT alone, chooses the set once for all its temperature lines: the light set
// below it, the heavy set at or above it. The lines are evaluated at CalcWeight into
// ChartLine(1..n), interpolated at OAT by the line's lookup, and corrected for anti-ice
// (from 4000 ft), slope and wind.
//
// The coefficients are generated tables (generated/wetdist20_tables.h).
#include <array>
#include <span>

#include "app/shared_state.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

namespace wd = wetdist20;

struct AltitudeLine {
  double altitude;                       // ft
  void (*lookup)();                      // temperature lookup over ChartLine(1..n)
  std::span<const PiecewiseLine> light;  // below the regime weight
  std::span<const PiecewiseLine> heavy;  // at or above the regime weight
  const PiecewiseLine& regime;           // regime weight (lb) over OAT
  void (*correct)();                     // anti-ice, slope and wind correction of the line
};

const std::array<AltitudeLine, 8> kAltitudeLines{{
    {0, LookupByOAT0, wd::kAlt0LightLines, wd::kAlt0HeavyLines, wd::kRegime0,
     CorrectWetTOFLFlaps20Alt0},
    {2000, LookupByOAT2000, wd::kAlt2000LightLines, wd::kAlt2000HeavyLines, wd::kRegime2000,
     CorrectWetTOFLFlaps20Alt2000},
    {4000, LookupByOAT4000, wd::kAlt4000LightLines, wd::kAlt4000HeavyLines, wd::kRegime4000,
     CorrectWetTOFLFlaps20Alt4000},
    // The 6000-ft line's temperatures are the knots of the 5000-ft dry lookup.
    {6000, LookupByOAT5000, wd::kAlt6000LightLines, wd::kAlt6000HeavyLines, wd::kRegime6000,
     CorrectWetTOFLFlaps20Alt6000},
    {8000, LookupByOAT8000, wd::kAlt8000LightLines, wd::kAlt8000HeavyLines, wd::kRegime8000,
     CorrectWetTOFLFlaps20Alt8000},
    {10000, LookupByOATWet10000, wd::kAlt10000LightLines, wd::kAlt10000HeavyLines, wd::kRegime10000,
     CorrectWetTOFLFlaps20Alt10000},
    {12000, LookupByOAT12000, wd::kAlt12000LightLines, wd::kAlt12000HeavyLines, wd::kRegime12000,
     CorrectWetTOFLFlaps20Alt12000},
    {14000, LookupByOAT14000, wd::kAlt14000LightLines, wd::kAlt14000HeavyLines, wd::kRegime14000,
     CorrectWetTOFLFlaps20Alt14000},
}};

}  // namespace

void WetTOFLLineFlaps20(const double& altitudeLine) {
  const double altitude = altitudeLine;  // the caller's value is only read
  gs.ChartResult = 0;
  const AltitudeLine* line = nullptr;
  for (const AltitudeLine& candidate : kAltitudeLines) {
    if (altitude == candidate.altitude) {
      line = &candidate;
      break;
    }
  }
  if (line == nullptr) return;  // not a tabulated altitude line: 0, nothing else touched

  gs.ChartBoundary = EvaluateLine(line->regime, gs.OAT);
  // A weight equal to the regime weight takes the heavy set.
  const std::span<const PiecewiseLine> set =
      gs.CalcWeight < gs.ChartBoundary ? line->light : line->heavy;
  for (std::size_t k = 0; k < set.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(set[k], gs.CalcWeight);
  line->lookup();
  line->correct();
}

}  // namespace tarvex
