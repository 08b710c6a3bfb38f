// The climb figures of the takeoff flight path at the takeoff weight, and the level-off
// geometry that the SID/obstacle searches use at every trial weight. The printed level-off and
// standard-path lines are generated (generated/flight_path_tables.h).
#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/lookup/fitted_line.h"
#include "takeoff/generated/flight_path_tables.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

// Reads the net, wind-corrected final-segment gradient at temperature t and altitude a.
void NetFinalSegGradAt(double temperature, double altitude) {
  Charts().FinalSegGradChart(temperature, altitude);
  gs.NetFinalSegGrad -= 0.8;
  CorrectFinalSegGrad();
}

}  // namespace

double StdPathSecondSegHeight(double secondSegGrad) {
  return EvaluateLine(gs.FlapsSel == 2 ? flight_path::kStdPath20 : flight_path::kStdPath10,
                      secondSegGrad);
}

void ComputeLevelOffHeight() {
  gs.LevelOffHeight = 0.008 * gs.ObstacleRefDist + gs.ObstacleHeight + 35;
  if (gs.LevelOffHeight < 400) gs.LevelOffHeight = 400;
}

void ComputeLevelOffPoint() {
  const double g = gs.SecondSegGrad;
  if (gs.FlapsSel != 1 && gs.FlapsSel != 2) return;
  const bool flaps20 = gs.FlapsSel == 2;
  if ((flaps20 && g > 11.055) || (!flaps20 && g > 10.94)) {
    Charts().SecondSegDistChart();
    gs.LevelOffHeight = 4800;
    return;
  }
  gs.ChartResult =
      EvaluateLine(flaps20 ? flight_path::kLevelOffHeight20 : flight_path::kLevelOffHeight10, g);
  gs.SecondSegDist =
      EvaluateLine(flaps20 ? flight_path::kLevelOffDist20 : flight_path::kLevelOffDist10, g);
  gs.LevelOffHeight = 0.008 * gs.SecondSegDist + gs.ChartResult + 35;
}

// The obstacle is placed as the weight searches place it: from the end of the field length the
// takeoff shows, on a contaminated runway the longer one it needs there.
void ComputeObstaclePath() {
  PlaceObstacle();
  ClassifyObstacle();
  if (gs.ObstacleSegment != 3) {
    ComputeSecondSegGrad();
    ComputeLevelOffHeight();
    return;
  }
  if (gs.StdFlightPathUsed == 1 && gs.CalcWeight == gs.TOobstacleLimitWeight) {
    // Limited by the standard flight path: level off over the end of the charts.
    ComputeSecondSegGrad();
    gs.LevelOffHeight =
        StdPathSecondSegHeight(gs.SecondSegGrad) + 35 + (gs.FlapsSel == 2 ? 536 : 560);
    return;
  }
  ComputeSecondSegGrad();
  ComputeLevelOffPoint();
  Charts().AccelSegDistChart();
  gs.NetLevelOffHeight = gs.LevelOffHeight - 0.008 * gs.SecondSegDist;
  gs.FinalSegDist = gs.ObstacleRefDist - (gs.AccelSegDist + gs.SecondSegDist);
  if (gs.FinalSegDist <= 0) {
    gs.FinalSegDist = 0;
    gs.ReqFinalSegGrad = 0;
  } else {
    gs.ReqFinalSegGrad = (gs.ObstacleHeight - gs.NetLevelOffHeight + 35) * 100 / gs.FinalSegDist;
  }
  double altitude =
      gs.FinalSegDist * (gs.ReqFinalSegGrad + 0.9) / 100 + gs.PressAlt + gs.LevelOffHeight;
  if (altitude < gs.PressAlt + 1500) altitude = gs.PressAlt + 1500;
  NetFinalSegGradAt(gs.OAT - (altitude - gs.PressAlt) * 2 / 1000, altitude);
}

void ComputeSIDPath() {
  PlaceObstacle();
  ClassifyObstacle();
  if (gs.ObstacleRefDist > gs.FlightPathChartLength) {
    ComputeSIDPathBeyondChart();
  } else {
    ComputeSIDPathInChart();
  }
}

void ComputeSIDPathInChart() {
  ComputeSecondSegGrad();
  ComputeLevelOffHeight();
}

void ComputeSIDPathBeyondChart() {
  ComputeSecondSegGrad();
  ComputeLevelOffPoint();
  Charts().AccelSegDistChart();
  const double sidHeight = gs.SIDAltitude - gs.FieldElevation;
  const double temperature = gs.OAT - 2 * sidHeight / 1000;
  double altitude = sidHeight + gs.PressAlt;
  if (altitude < gs.PressAlt + 1500) altitude = gs.PressAlt + 1500;
  NetFinalSegGradAt(temperature, altitude);
}

void CorrectFinalSegGrad() { Charts().ApplyFinalSegWind(); }

}  // namespace tarvex
