// Flaps-10 wet-runway takeoff distance at one tabulated altitude line.
//
// Eight altitude lines, 0 to 14000 ft every 2000 ft. Each holds one temperature line per knot
// of its temperature lookup, in two sets: the light-weight set, read when CalcWeight lies below
// the altitude line's regime weight e(OAT), and the heavy-weight set, read at or above it. The
// set is chosen once for the whole altitude line from the actual OAT. Each temperature line is a
// chain of pieces over CalcWeight; the lookup interpolates the lines at OAT and the altitude
// line's correction then applies anti-ice, slope and wind. WetTOFLFlaps10 reads two of these
// lines and interpolates between them in pressure altitude.
//
// The coefficients are generated tables (generated/wetdist10_tables.h).
#include <array>
#include <span>

#include "app/shared_state.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist10_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

namespace wd = wetdist10;

struct AltitudeLine {
  double altitude;                       // ft
  void (*lookup)();                      // temperature lookup over ChartLine(1..n)
  const PiecewiseLine& regimeWeight;     // e(OAT), lb
  std::span<const PiecewiseLine> light;  // CalcWeight < e
  std::span<const PiecewiseLine> heavy;  // CalcWeight >= e
  void (*correct)();                     // anti-ice, slope and wind correction of the line
};

const std::array<AltitudeLine, 8> kAltitudeLines{{
    {0, LookupByOAT0, wd::kRegime0, wd::kAlt0LightLines, wd::kAlt0HeavyLines,
     CorrectWetTOFLFlaps10Alt0},
    {2000, LookupByOAT2000, wd::kRegime2000, wd::kAlt2000LightLines, wd::kAlt2000HeavyLines,
     CorrectWetTOFLFlaps10Alt2000},
    {4000, LookupByOAT4000, wd::kRegime4000, wd::kAlt4000LightLines, wd::kAlt4000HeavyLines,
     CorrectWetTOFLFlaps10Alt4000},
    {6000, LookupByOAT5000, wd::kRegime6000, wd::kAlt6000LightLines, wd::kAlt6000HeavyLines,
     CorrectWetTOFLFlaps10Alt6000},
    {8000, LookupByOAT8000, wd::kRegime8000, wd::kAlt8000LightLines, wd::kAlt8000HeavyLines,
     CorrectWetTOFLFlaps10Alt8000},
    {10000, LookupByOATWet10000, wd::kRegime10000, wd::kAlt10000LightLines, wd::kAlt10000HeavyLines,
     CorrectWetTOFLFlaps10Alt10000},
    {12000, LookupByOAT12000, wd::kRegime12000, wd::kAlt12000LightLines, wd::kAlt12000HeavyLines,
     CorrectWetTOFLFlaps10Alt12000},
    {14000, LookupByOAT14000, wd::kRegime14000, wd::kAlt14000LightLines, wd::kAlt14000HeavyLines,
     CorrectWetTOFLFlaps10Alt14000},
}};

}  // namespace

void WetTOFLLineFlaps10(const double& altitudeLine) {
  gs.ChartResult = 0;
  const AltitudeLine* line = nullptr;
  for (const AltitudeLine& candidate : kAltitudeLines) {
    if (altitudeLine == candidate.altitude) {
      line = &candidate;
      break;
    }
  }
  if (line == nullptr) return;  // not a tabulated altitude line: 0, nothing else touched

  gs.ChartBoundary = EvaluateLine(line->regimeWeight, gs.OAT);
  // A weight equal to the regime weight takes the heavy-weight set.
  const std::span<const PiecewiseLine> set =
      gs.CalcWeight < gs.ChartBoundary ? line->light : line->heavy;
  for (std::size_t k = 0; k < set.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(set[k], gs.CalcWeight);
  line->lookup();
  line->correct();
}

}  // namespace tarvex
