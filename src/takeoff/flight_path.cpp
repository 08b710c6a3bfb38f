// The climb figures of the takeoff flight path at the takeoff weight, and the level-off
// geometry that the SID/obstacle searches use at every trial weight.
#include <array>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/chart_table.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

// Second-segment height hg (ft) and distance (ft) to the level-off point, as functions of the
// second-segment gradient G (%), strict tests G < break in ascending order.
constexpr std::array<double, 5> kLevelOff20Breaks{3, 5, 7, 9, 11};
constexpr std::array<Piece, 6> kLevelOffHeight20Pieces{
    Linear(454.239666666672, -571.333),
    Quadratic(5.04714999999966, 418.909650000003, -510.767),
    Linear(423.956999999999, -409.825),
    Quadratic(18.1705000000736, 137.266499998822, 706.654),
    Quadratic(10.0944999996602, 238.217500006806, 452.251),
    Linear(550.599999995069, -1762.522)};
constexpr std::array<Piece, 6> kLevelOffDist20Pieces{
    Linear(8768.39999999981, 15622.51),
    Quadratic(-1164.65500000006, 13212.8250000005, 12771.13),
    Quadratic(-261.044999999574, 4156.63499999492, 35461.83),
    Quadratic(100.400000003532, -983.910000056645, 53734.84),
    Quadratic(20.0800000017089, 381.529999965822, 47951.8),
    Linear(1460.36363631116, 38514.31)};
constexpr PiecewiseLine kLevelOffHeight20{kLevelOff20Breaks, kLevelOffHeight20Pieces};
constexpr PiecewiseLine kLevelOffDist20{kLevelOff20Breaks, kLevelOffDist20Pieces};

constexpr std::array<double, 5> kLevelOff10Breaks{3, 5, 7, 9, 10.94};
constexpr std::array<Piece, 6> kLevelOffHeight10Pieces{
    Linear(501.346000000003, -722.746),
    Quadratic(-7.06545000001076, 558.206050000087, -829.737),
    Quadratic(-14.1319999999914, 631.898999999899, -1021.538),
    Quadratic(-10.0945000002761, 587.487500004426, -908.495),
    Quadratic(-12.1780324642228, 635.151616821139, -1168.706),
    Linear(336.466666665733, 641.397)};
constexpr std::array<Piece, 6> kLevelOffDist10Pieces{
    Linear(14383.6666666668, -2127.42),
    Quadratic(-1645.7650000005, 18384.3850000041, 682.31),
    Quadratic(-582.039999999307, 8570.02999999173, 23160.96),
    Quadratic(-180.634999995777, 3351.77499993244, 40019.9),
    Quadratic(-98.3987716722576, 1869.5766617841, 46698.551),
    Linear(-354.333333147524, 59251.407)};
constexpr PiecewiseLine kLevelOffHeight10{kLevelOff10Breaks, kLevelOffHeight10Pieces};
constexpr PiecewiseLine kLevelOffDist10{kLevelOff10Breaks, kLevelOffDist10Pieces};

// Second-segment height (ft) of the standard flight path.
constexpr std::array<double, 4> kStdPath20Breaks{3, 5, 7, 9};
constexpr std::array<Piece, 5> kStdPath20Pieces{
    Linear(514.804833333337, -351.28), Quadratic(9.08450000001382, 429.00649999989, -175.64),
    Quadratic(4.03800000001318, 438.084999999843, -94.87),
    Quadratic(13.1219999999052, 267.50400000152, 654.08), Linear(389.636999999988, 617.76)};
constexpr PiecewiseLine kStdPath20{kStdPath20Breaks, kStdPath20Pieces};

constexpr std::array<double, 3> kStdPath10Breaks{3, 5, 8};
constexpr std::array<Piece, 4> kStdPath10Pieces{
    Linear(541.72216666667, -373.48), Quadratic(-4.03800000003776, 563.260000000304, -401.76),
    Cubic(-3.02799999875927, 51.4754999757605, 220.08450015531, 304.78),
    Linear(478.465000000026, -18.16)};
constexpr PiecewiseLine kStdPath10{kStdPath10Breaks, kStdPath10Pieces};

// The field length at the takeoff weight from the dry/wet procedure on every runway, and the
// obstacle's distance from its end.
void PlaceObstacleAtTakeoffWeight() {
  ComputeTOFL();
  gs.RwyExcess = ToInt16(gs.RwyLength - gs.TOFL);
  gs.ObstacleRefDist = gs.RwyExcess + gs.ObstacleDist;
}

// Reads the net, wind-corrected final-segment gradient at temperature t and altitude a.
void NetFinalSegGradAt(double temperature, double altitude) {
  Charts().FinalSegGradChart(temperature, altitude);
  gs.NetFinalSegGrad -= 0.8;
  CorrectFinalSegGrad();
}

}  // namespace

double StdPathSecondSegHeight(double secondSegGrad) {
  return EvaluateLine(gs.FlapsSel == 2 ? kStdPath20 : kStdPath10, secondSegGrad);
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
  gs.ChartResult = EvaluateLine(flaps20 ? kLevelOffHeight20 : kLevelOffHeight10, g);
  gs.SecondSegDist = EvaluateLine(flaps20 ? kLevelOffDist20 : kLevelOffDist10, g);
  gs.LevelOffHeight = 0.008 * gs.SecondSegDist + gs.ChartResult + 35;
}

void ComputeObstaclePath() {
  PlaceObstacleAtTakeoffWeight();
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
    gs.ReqFinalSegGrad =
        (gs.ObstacleHeight - gs.NetLevelOffHeight + 35) * 100 / gs.FinalSegDist;
  }
  double altitude =
      gs.FinalSegDist * (gs.ReqFinalSegGrad + 0.9) / 100 + gs.PressAlt + gs.LevelOffHeight;
  if (altitude < gs.PressAlt + 1500) altitude = gs.PressAlt + 1500;
  NetFinalSegGradAt(gs.OAT - (altitude - gs.PressAlt) * 2 / 1000, altitude);
}

void ComputeSIDPath() {
  PlaceObstacleAtTakeoffWeight();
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
