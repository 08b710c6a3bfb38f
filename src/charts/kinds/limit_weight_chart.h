// The limit-weight chart: the climb-limited takeoff weight of each flap setting, the takeoff
// limit weights on deep dry snow and slush, and the landing-climb- and brake-energy-limited
// landing weights. Eight pressure-altitude lines (0 to 14000 ft by 2000), each in the outside
// air temperature, one set with engine anti-ice off and one with it on, read at OAT and
// interpolated at PressAlt; the chart's weight is held at most at a limit. The brake-energy
// chart (one set of lines) reads its lines here, then corrects the weight with the correction
// step (correction_step.h) and holds it itself.
//
// A chart is an instance of this kind: its tables (written by its generator, or for the
// landing charts built from their printed tables) and its limit, given by the named procedure
// that reads it and stores its result.
#pragma once

#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex::limit_weight {

// The eight altitude lines of one anti-ice setting, in ChartLine order.
using AltitudeLines = std::span<const PiecewiseLine, 8>;

// One chart's tables.
struct Tables {
  AltitudeLines antiIceOff;
  AltitudeLines antiIceOn;
};

// The lines at OAT into ChartLine(1..8), interpolated at PressAlt into ChartResult.
void ReadLines(AltitudeLines lines);

// Reads the chart for AntiIce (any code other than 0 reads the anti-ice-on lines): the weight,
// at most `limit`, in ChartResult.
void Read(const Tables& tables, double limit);

}  // namespace tarvex::limit_weight
