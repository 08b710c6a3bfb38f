// Flaps-20 dry-runway takeoff field length.
//
// The chart has eleven altitude lines (0 to 6000 ft by 1000, then 8000 to 14000 by 2000).
// Each altitude line holds one temperature line per knot of its temperature lookup; each
// temperature line is a chain of fitted pieces over CalcWeight. The 14000-ft line alone carries
// two sets of temperature lines, one below and one at or above a boundary weight that depends
// on OAT; the boundary weight is left in ChartLine(11), beside the ten lines it chooses between.
// DryTOFLLineFlaps20 reads one altitude line and applies that line's anti-ice, slope and wind
// correction; DryTOFLFlaps20 interpolates between the two corrected altitude lines around
// PressAlt.
//
// The lines' coefficients are generated tables (generated/fieldlength20_tables.h).
#include <array>
#include <cmath>
#include <span>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

namespace fl = fieldlength20;

struct AltitudeLine {
  double altitude;                       // ft
  void (*lookup)();                      // temperature lookup over ChartLine(1..n)
  std::span<const PiecewiseLine> light;  // the only set, or the set below the boundary weight
  std::span<const PiecewiseLine> heavy;  // the set at or above the boundary weight, or empty
  const PiecewiseLine* boundary;         // boundary weight over OAT, or null with one set
  void (*correct)();                     // anti-ice, slope and wind correction of the line
};

constexpr std::span<const PiecewiseLine> kOneSet{};

// ChartLine element that holds the 14000-ft line's boundary weight.
constexpr std::size_t kBoundaryElement = 11;

constexpr std::array<AltitudeLine, 11> kAltitudeLines{{
    {0, LookupByOAT0, fl::kAlt0Lines, kOneSet, nullptr, CorrectDryTOFLFlaps20Alt0to2000},
    {1000, LookupByOAT0, fl::kAlt1000Lines, kOneSet, nullptr, CorrectDryTOFLFlaps20Alt0to2000},
    {2000, LookupByOAT2000, fl::kAlt2000Lines, kOneSet, nullptr, CorrectDryTOFLFlaps20Alt0to2000},
    {3000, LookupByOAT2000, fl::kAlt3000Lines, kOneSet, nullptr,
     CorrectDryTOFLFlaps20Alt3000to4000},
    {4000, LookupByOAT4000, fl::kAlt4000Lines, kOneSet, nullptr,
     CorrectDryTOFLFlaps20Alt3000to4000},
    {5000, LookupByOAT5000, fl::kAlt5000Lines, kOneSet, nullptr, CorrectDryTOFLFlaps20Alt5000},
    {6000, LookupByOAT5000, fl::kAlt6000Lines, kOneSet, nullptr,
     CorrectDryTOFLFlaps20Alt6000to8000},
    {8000, LookupByOAT8000, fl::kAlt8000Lines, kOneSet, nullptr,
     CorrectDryTOFLFlaps20Alt6000to8000},
    {10000, LookupByOAT10000, fl::kAlt10000Lines, kOneSet, nullptr,
     CorrectDryTOFLFlaps20Alt10000to12000},
    {12000, LookupByOAT12000, fl::kAlt12000Lines, kOneSet, nullptr,
     CorrectDryTOFLFlaps20Alt10000to12000},
    {14000, LookupByOAT14000, fl::kAlt14000LowerLines, fl::kAlt14000UpperLines,
     &fl::kBoundary14000, CorrectDryTOFLFlaps20Alt14000},
}};

}  // namespace

void DryTOFLLineFlaps20(const double& altitudeLine) {
  gs.ChartResult = 0;
  const AltitudeLine* line = nullptr;
  for (const AltitudeLine& candidate : kAltitudeLines) {
    if (altitudeLine == candidate.altitude) {
      line = &candidate;
      break;
    }
  }
  if (line == nullptr) return;  // not a tabulated altitude line: 0, nothing else touched

  std::span<const PiecewiseLine> set = line->light;
  if (line->boundary != nullptr) {
    // A weight equal to the boundary weight takes the heavy set.
    gs.ChartLine[kBoundaryElement] = EvaluateLine(*line->boundary, gs.OAT);
    if (!(gs.CalcWeight < gs.ChartLine[kBoundaryElement])) set = line->heavy;
  }
  for (std::size_t k = 0; k < set.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(set[k], gs.CalcWeight);
  line->lookup();
  line->correct();
}

void DryTOFLFlaps20() {
  // 1000-ft steps up to 6000 ft, 2000-ft steps from there; both lines are read in full even
  // when PressAlt lies on the lower one.
  const double step = gs.PressAlt < 6000 ? 1000.0 : 2000.0;
  const double lo = std::floor(gs.PressAlt / step) * step;
  DryTOFLLineFlaps20(lo);
  const double yLo = gs.ChartResult;
  const double hi = lo + step;
  DryTOFLLineFlaps20(hi);
  const double yHi = gs.ChartResult;
  const double f = ((gs.PressAlt - hi) + step) / step;
  gs.ChartResult = yLo + f * (yHi - yLo);
  gs.TOFL = gs.ChartResult;
}

}  // namespace tarvex
