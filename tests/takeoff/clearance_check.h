// Checks of a shown takeoff weight against the obstacle and the runway, worked out here from
// the flight-path geometry and the charts, not by the searches that found the weight: does the
// net flight path pass 35 ft above the obstacle where the obstacle stands, do the obstacle
// charts cover it, and does the field length fit the runway.
//
// The net path starts 35 ft above the end of the takeoff field length, rises in a straight
// line to the net level-off height at the level-off point, stays level across the acceleration
// segment and then climbs at the net, wind-corrected final-segment gradient.
#pragma once

#include <algorithm>
#include <cmath>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex::testing {

// The field length a takeoff at `weight` shows: on a contaminated runway the runway the
// contaminated distance needs, but never less than the dry field length at that weight.
inline double ShownFieldLength(double weight) {
  gs.CalcWeight = weight;
  ComputeTOFL();
  if (gs.RwyCondition < 2) return gs.TOFL;
  const double dry = gs.TOFL;
  FindContamTOFL();
  return std::max(dry, gs.TOFL);
}

struct Clearance {
  double obstacleDistance = 0;  // ft from the end of the field length
  bool withinCharts = false;    // the obstacle charts cover the obstacle
  bool chartsClear = false;     // the second-segment gradient meets the charts' requirement
  double netHeight = 0;         // ft, the net path's height where the obstacle stands
  double needed = 0;            // ft, the obstacle's height + 35
  // With the standard-flight-path option on, for an obstacle beyond the charts that the
  // standard path is taken for (lower than 4765 ft less 0.008 of the charts' length): the
  // standard path's second-segment height + 35 ft.
  bool stdPathApplies = false;
  double stdPathHeight = 0;
  bool NetPathClears() const { return netHeight >= needed - 1e-6; }
  // The standard path's weight is interpolated between two trials: within half a foot.
  bool StdPathClears() const { return stdPathApplies && stdPathHeight >= needed - 0.5; }
};

// The obstacle as the takeoff placed it (20 ft higher on a contaminated runway), checked at
// `weight`. Works on the shared state: run it after ComputeTakeoff, which leaves the inputs.
inline Clearance CheckClearance(double weight, double typedHeight) {
  Clearance c;
  const bool contaminated = gs.RwyCondition >= 2;
  const double height = typedHeight + (contaminated ? 20 : 0);
  gs.ObstacleHeight = height;
  const double x = ToInt16(gs.RwyLength - ShownFieldLength(weight)) + gs.ObstacleDist;
  c.obstacleDistance = x;
  c.needed = height + 35;

  gs.ObstacleRefDist = x;
  SetFlightPathChartLength();
  ComputeSecondSegGrad();
  const double gradient = gs.SecondSegGrad;
  c.withinCharts = x < gs.FlightPathChartLength && height <= 4500;
  if (c.withinCharts) {
    ComputeReqObstacleGrad();
    c.chartsClear = gradient >= std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
  }
  c.stdPathApplies = gs.StdFlightPathOption != 0 && x >= gs.FlightPathChartLength &&
                     height < 4765 - 0.008 * gs.FlightPathChartLength;
  if (c.stdPathApplies) c.stdPathHeight = StdPathSecondSegHeight(gradient) + 35;

  ComputeLevelOffPoint();
  Charts().AccelSegDistChart();
  const double secondSeg = gs.SecondSegDist;
  const double levelOffGross = gs.LevelOffHeight;
  const double levelOffNet = levelOffGross - 0.008 * secondSeg;
  const double finalStart = secondSeg + gs.AccelSegDist;
  if (x < secondSeg) {
    c.netHeight = 35 + (levelOffNet - 35) * x / secondSeg;
  } else if (x <= finalStart) {
    c.netHeight = levelOffNet;
  } else {
    // The final-segment gradient is read where the gross path stands when the net path just
    // clears the obstacle (2 deg C colder per 1000 ft, at least 1500 ft above the airport).
    const double run = x - finalStart;
    const double gross = c.needed + 0.008 * (secondSeg + run);
    double altitude = gs.PressAlt + gross;
    if (altitude < gs.PressAlt + 1500) altitude = gs.PressAlt + 1500;
    Charts().FinalSegGradChart(gs.OAT - 2 * (altitude - gs.PressAlt) / 1000, altitude);
    gs.NetFinalSegGrad -= 0.8;
    CorrectFinalSegGrad();
    c.netHeight = levelOffNet + gs.NetFinalSegGrad * run / 100;
  }
  return c;
}

// How far (ft) the field length at `weight` runs past the runway (<= 0: it fits); on a
// contaminated runway also the wet distance past the full runway's equivalent wet length,
// whichever is more.
inline double FieldLengthExcess(double weight) {
  gs.CalcWeight = weight;
  ComputeTOFL();
  double excess = gs.TOFL - gs.RwyLength;
  if (gs.RwyCondition >= 2 && gs.WetTOFL - gs.EquivWetRwyLength > excess) {
    excess = gs.WetTOFL - gs.EquivWetRwyLength;
  }
  return excess;
}

}  // namespace tarvex::testing
