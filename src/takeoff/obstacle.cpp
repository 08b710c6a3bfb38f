// The obstacle (or the equivalent obstacle of a SID) against the takeoff flight-path charts:
// its classification, the gradient required to clear it, and the searches for the heaviest
// weight that clears it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/fitted_line.h"
#include "takeoff/chart_table.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

void Run(void (*procedure)()) {
  if (procedure != nullptr) {
    procedure();
  } else {
    gs.OffChartFlag = -1;
  }
}

constexpr double kFlaps10ChartLength = 70000;  // ft
constexpr double kFlaps20ChartLength = 67000;  // ft
constexpr double kCloseInDistance = 9500;      // ft
constexpr double kHighestObstacle = 4500;      // ft

// Second-segment reach (ft) of an obstacle of height h (ft).
constexpr std::array<double, 3> kReach10Breaks{540.2857, 2103.572, 4317.857};
constexpr std::array<Piece, 4> kReach10Pieces{
    Linear(34.91743, 15832.9), Cubic(5.97734e-06, -0.030889628, 58.3780328, 11330.1),
    Cubic(1.3973e-07, -0.002232927, 10.9217322, 38682.5), Linear(-0.9280099, 59470.4)};
constexpr PiecewiseLine kReach10{kReach10Breaks, kReach10Pieces};

constexpr std::array<double, 4> kReach20Breaks{590.0746, 1302.796, 3069.105, 4087.279};
constexpr std::array<Piece, 5> kReach20Pieces{
    Linear(22.5975751, 24856.3), Cubic(1.347947e-05, -0.048213043, 66.2068263, 13141.3),
    Cubic(1.08518e-06, -0.008726361, 24.5982081, 27729.9),
    Quadratic(0.00025191, -0.0689364, 50240.2), Linear(1.5337527, 47898)};
constexpr PiecewiseLine kReach20{kReach20Breaks, kReach20Pieces};

double FirstSegmentLine(double distance) { return 365 - 0.008 * distance; }

bool CloseIn() {
  gs.ChartBoundary = FirstSegmentLine(gs.ObstacleRefDist);
  return gs.ObstacleRefDist <= kCloseInDistance && gs.ObstacleHeight <= gs.ChartBoundary;
}

// Field length at the trial weight, the runway left beyond it, and the obstacle's distance
// from the end of the field length.
void PlaceObstacle() {
  if (gs.RwyCondition < 2) {
    ComputeTOFL();
  } else {
    FindContamTOFL();
  }
  gs.RwyExcess = ToInt16(gs.RwyLength - gs.TOFL);
  gs.ObstacleRefDist = gs.RwyExcess + gs.ObstacleDist;
}

// At or beyond the chart length the obstacle charts have no line: the flight-path search takes
// over (ClassifyObstacle puts such an obstacle beyond the chart too).
bool BeyondChart() { return gs.ObstacleRefDist >= gs.FlightPathChartLength; }

// The flaps-10 short-range lines whose band the lookup never reads, short of the line whose
// band test also asks for a distance beyond the boundary: the line just before it (8, the 10 %
// line; close-in 11, the 13 %).
constexpr std::size_t kFlaps10FarSkippedLine = 8;
constexpr std::size_t kFlaps10NearSkippedLine = 11;

// Where the required-gradient charts step up as the obstacle lies farther out, from
// `distance` on: the boundary where the long-range lines take over from the short-range ones
// (the two printed sets do not meet there), the flaps-10 short-range line the lookup leaves
// for the band above it (from the extended band of the next pair, up to about 0.2 % less;
// close-in much more), and the end of the close-in area. The chart at each such distance,
// just beyond it, asks more than just short of it.
int StepUpDistances(double distance, std::array<double, 5>& at) {
  const double refDist = gs.ObstacleRefDist;
  const bool flaps10 = gs.FlapsSel == 1;
  int n = 0;
  auto add = [&](double d) {
    if (d >= distance) at[n++] = d;
  };
  // The lines of the short-range set: a distance of 0 lies short of every boundary.
  gs.ObstacleRefDist = 0;
  Run(flaps10 ? TakeoffCharts().ReqObstacleGradFlaps10 : Flaps20Charts().ReqObstacleGradFlaps20);
  add(gs.ChartBoundary);
  if (flaps10 && gs.ChartLine[kFlaps10FarSkippedLine] < gs.ChartBoundary) {
    add(gs.ChartLine[kFlaps10FarSkippedLine]);
  }
  const double closeInEnd = std::min(kCloseInDistance, (365 - gs.ObstacleHeight) / 0.008);
  if (refDist <= closeInEnd) {
    // (a thousandth of a foot on, clear of the rounding of the first-segment line's test)
    add(closeInEnd + 0.001);
    Run(flaps10 ? TakeoffCharts().ReqObstacleGradNearFlaps10
                : Flaps20Charts().ReqObstacleGradNearFlaps20);
    add(gs.ChartBoundary);
    if (flaps10 && gs.ChartLine[kFlaps10NearSkippedLine] < gs.ChartBoundary) {
      add(gs.ChartLine[kFlaps10NearSkippedLine]);
    }
  }
  gs.ObstacleRefDist = refDist;
  return n;
}

// The final segment up to the obstacle at the current weight, after the level-off point:
// FinalSegDist, ReqFinalSegGrad and the net, wind-corrected final-segment gradient read at
// the obstacle's altitude.
void FinalSegmentToObstacle() {
  gs.FinalSegDist = gs.ObstacleRefDist - (gs.AccelSegDist + gs.SecondSegDist);
  if (gs.FinalSegDist == 0) {
    // The obstacle stands at the start of the final segment: no gradient is needed to reach it.
    gs.ReqFinalSegGrad = 0;
  } else {
    gs.ReqFinalSegGrad = (gs.ObstacleHeight - gs.NetLevelOffHeight + 35) * 100 / gs.FinalSegDist;
  }
  double altitude =
      gs.FinalSegDist * (gs.ReqFinalSegGrad + 0.8) / 100 + gs.PressAlt + gs.LevelOffHeight;
  if (altitude < gs.PressAlt + 1500) altitude = gs.PressAlt + 1500;
  const double temperature = gs.OAT - (altitude - gs.PressAlt) * 2 / 1000;
  TakeoffCharts().FinalSegGradChart(temperature, altitude);
  gs.NetFinalSegGrad -= 0.8;
  CorrectFinalSegGrad();
}

// One trial of the net flight-path search at CalcWeight. With `levelOffFirst` a trial that the
// net level-off height already clears computes nothing more.
bool NetFlightPathTrial(bool levelOffFirst) {
  PlaceObstacle();
  ComputeSecondSegGrad();
  ComputeLevelOffPoint();
  Run(TakeoffCharts().AccelSegDistChart);
  gs.NetLevelOffHeight = gs.LevelOffHeight - 0.008 * gs.SecondSegDist;
  const bool clearsAtLevelOff = gs.ObstacleHeight + 35 <= gs.NetLevelOffHeight;
  if (levelOffFirst && clearsAtLevelOff) return true;
  if (gs.AccelSegDist + gs.SecondSegDist >= gs.ObstacleRefDist) return clearsAtLevelOff;
  FinalSegmentToObstacle();
  return clearsAtLevelOff || gs.NetFinalSegGrad >= gs.ReqFinalSegGrad;
}

double StartWeight() {
  double start = gs.TOclimbLimitWeight;
  if (gs.TOfieldLimitWeight < start) start = gs.TOfieldLimitWeight;
  return start < gs.MTOW ? start : gs.MTOW;
}

// The gradient the obstacle chart requires of an obstacle of this height standing at the end
// of the chart (its long-range lines, which run on without a break to the chart length),
// rounded as the required-gradient search rounds it.
double ReqObstacleGradAtChartEnd() {
  SetFlightPathChartLength();
  const double refDist = gs.ObstacleRefDist;
  gs.ObstacleRefDist = gs.FlightPathChartLength;
  Run(gs.FlapsSel == 1 ? TakeoffCharts().ReqObstacleGradFlaps10
                       : Flaps20Charts().ReqObstacleGradFlaps20);
  gs.ObstacleRefDist = refDist;
  return std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
}

// Does the path at CalcWeight keep climbing after the level-off point? The net,
// wind-corrected final-segment gradient read at the obstacle's height (at least 1500 ft).
bool FinalSegmentClimbs() {
  double altitude = gs.PressAlt + gs.ObstacleHeight;
  if (altitude < gs.PressAlt + 1500) altitude = gs.PressAlt + 1500;
  TakeoffCharts().FinalSegGradChart(gs.OAT - 2 * (altitude - gs.PressAlt) / 1000, altitude);
  gs.NetFinalSegGrad -= 0.8;
  CorrectFinalSegGrad();
  return gs.NetFinalSegGrad >= 0;
}

// The heaviest weight from `start` down to `end` whose second-segment gradient meets the
// obstacle chart at its end and whose path keeps climbing beyond it, in the coarse and fine
// steps of the other searches; 0 when none.
double ChartEndWeight(double start, double end) {
  const double required = ReqObstacleGradAtChartEnd();
  auto clears = [required](double weight) {
    gs.CalcWeight = weight;
    ComputeSecondSegGrad();
    return gs.SecondSegGrad >= required && FinalSegmentClimbs();
  };
  if (clears(start)) return start;
  // Coarse steps down to `end` (the last one taken at `end` itself), then fine steps down
  // from the last failing weight to the coarse weight that cleared.
  double failing = start;
  double cleared = 0;
  const double coarse = (start - end) / 50;
  for (double weight = start - coarse;; weight -= coarse) {
    if (weight < end) weight = end;
    if (clears(weight)) {
      cleared = weight;
      break;
    }
    if (weight <= end) return 0;
    failing = weight;
  }
  const double fine = coarse / 50;
  for (double weight = failing - fine; weight > cleared; weight -= fine) {
    if (clears(weight)) return weight;
  }
  return cleared;
}

}  // namespace

double SecondSegReachFlaps10(double h) { return EvaluateLine(kReach10, h); }
double SecondSegReachFlaps20(double h) { return EvaluateLine(kReach20, h); }

void SetFlightPathChartLength() {
  gs.FlightPathChartLength = gs.FlapsSel == 1 ? kFlaps10ChartLength : kFlaps20ChartLength;
}

void ClassifyObstacle() {
  SetFlightPathChartLength();
  if (gs.ObstacleHeight > kHighestObstacle || gs.ObstacleRefDist >= gs.FlightPathChartLength) {
    gs.ObstacleSegment = 3;
    return;
  }
  if (CloseIn()) {
    gs.ObstacleSegment = 0;
    return;
  }
  gs.ChartBoundary = gs.FlapsSel == 1 ? SecondSegReachFlaps10(gs.ObstacleHeight)
                                      : SecondSegReachFlaps20(gs.ObstacleHeight);
  gs.ObstacleSegment = gs.ObstacleRefDist <= gs.ChartBoundary ? 1 : 2;
}

void ComputeReqObstacleGrad() {
  const bool flaps10 = gs.FlapsSel == 1;
  const double chartLength = flaps10 ? kFlaps10ChartLength : kFlaps20ChartLength;
  if (gs.ObstacleRefDist >= chartLength) {
    gs.ObstacleSegment = 3;  // no chart line reaches it; ReqObstacleGrad is not read
  } else if (CloseIn()) {
    gs.ObstacleSegment = 0;
    Run(flaps10 ? TakeoffCharts().ReqObstacleGradNearFlaps10
                : Flaps20Charts().ReqObstacleGradNearFlaps20);
  } else {
    gs.ObstacleSegment = 1;
    Run(flaps10 ? TakeoffCharts().ReqObstacleGradFlaps10 : Flaps20Charts().ReqObstacleGradFlaps20);
  }
  if (gs.ObstacleHeight > kHighestObstacle) gs.ObstacleSegment = 3;
}

// The gradient the required-gradient search asks of the obstacle at ObstacleRefDist, rounded
// to 0.01 %. An obstacle nearer the runway is never easier to clear than the same obstacle
// farther out, so it is asked at least what the charts ask of it anywhere farther out within
// them: where the charts step up (StepUpDistances), the gradient just beyond the step holds
// for the distances short of it that the charts would ask less of. A longer runway, which
// carries the obstacle farther out from the end of the field length, then never lowers the
// weight; no weight rises above what the charts give at the obstacle's own distance.
// ObstacleSegment, ChartBoundary and ChartLine are left as the chart at ObstacleRefDist
// leaves them.
void ComputeReqObstacleGradRnd() {
  const double distance = gs.ObstacleRefDist;
  const double chartLength = gs.FlapsSel == 1 ? kFlaps10ChartLength : kFlaps20ChartLength;
  std::array<double, 5> stepUps{};
  const int n = StepUpDistances(distance, stepUps);
  double farther = -1e300;
  for (int i = 0; i < n; ++i) {
    gs.ObstacleRefDist = std::nextafter(stepUps[i], 1e300);
    if (gs.ObstacleRefDist >= chartLength) continue;
    ComputeReqObstacleGrad();
    farther = std::max(farther, gs.ReqObstacleGrad);
  }
  gs.ObstacleRefDist = distance;
  ComputeReqObstacleGrad();
  if (farther > gs.ReqObstacleGrad) gs.ReqObstacleGrad = farther;
  gs.ReqObstacleGrad = std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
  gs.ReqObstacleGradRnd = gs.ReqObstacleGrad;
}

void ComputeObstacleLimitWeight() {
  gs.StdFlightPathUsed = 0;
  gs.ObstacleBeyondChartFlag = 0;
  // With no weight from MinTOW up allowed by the field length or the climb (an off-chart
  // field-length search leaves 0), there is no weight to search from.
  if (StartWeight() < gs.MinTOW) {
    gs.TOobstacleLimitWeight = 0;
    gs.OffChartFlag = -1;
    return;
  }

  // Classify the obstacle where the required-gradient search would first place it: at the
  // start weight, from this computation's inputs.
  gs.CalcWeight = StartWeight();
  PlaceObstacle();
  ClassifyObstacle();

  const Int16 offChartBefore = gs.OffChartFlag;
  double flightPathStart = 0;
  if (gs.ObstacleSegment == 3) {
    flightPathStart = gs.TOfieldLimitWeight;
    FindFlightPathLimitWeight(gs.TOfieldLimitWeight, gs.MinTOW);
  } else {
    FindObstacleLimitWeight();
    if (gs.ObstacleBeyondChartFlag == 1) {
      flightPathStart = gs.SearchWeightHi;
      FindFlightPathLimitWeight(gs.SearchWeightHi, gs.SearchWeightLo);
    }
  }

  // An obstacle beyond the end of the obstacle charts is never harder to clear than the same
  // obstacle at their end, while the path keeps climbing: the flight-path search, whose
  // level-off and acceleration geometry lies below the charts' long-range lines, does not
  // take the weight under what the charts give there. Without this the weight fell by up to
  // a few thousand pounds where a longer runway or a stronger headwind carried the obstacle
  // past the chart length. Obstacles higher than the charts go by the flight path alone.
  if (flightPathStart > 0 && gs.ObstacleHeight <= kHighestObstacle) {
    const double searched = gs.TOobstacleLimitWeight;
    const double start = flightPathStart < StartWeight() ? flightPathStart : StartWeight();
    if (searched < start) {
      const Int16 segment = gs.ObstacleSegment;
      const double netFinalSegGrad = gs.NetFinalSegGrad;
      const double atChartEnd = ChartEndWeight(start, searched > gs.MinTOW ? searched : gs.MinTOW);
      gs.ObstacleSegment = segment;
      if (atChartEnd > searched) {
        gs.TOobstacleLimitWeight = atChartEnd;
        gs.OffChartFlag = offChartBefore;
        // The final-segment gradient the takeoff shows is the one at this weight.
        gs.CalcWeight = atChartEnd;
        FinalSegmentClimbs();
      } else {
        gs.NetFinalSegGrad = netFinalSegGrad;
      }
    }
  }

  gs.StdFlightPathUsed = 0;
  if (gs.StdFlightPathOption == 0) return;
  SetFlightPathChartLength();
  if (gs.ObstacleHeight < 4765 - 0.008 * gs.FlightPathChartLength && gs.ObstacleSegment == 3 &&
      gs.TOobstacleLimitWeight < gs.MTOW) {
    const double flightPathWeight = gs.TOobstacleLimitWeight;
    FindStdFlightPathWeight();
    gs.StdFlightPathUsed = 1;
    if (gs.TOobstacleLimitWeight <= flightPathWeight) {
      gs.TOobstacleLimitWeight = flightPathWeight;
      gs.StdFlightPathUsed = 0;
    }
  }
}

void FindObstacleLimitWeight() {
  gs.ObstacleBeyondChartFlag = 0;
  gs.CalcWeight = StartWeight();
  const double start = gs.CalcWeight;
  SetFlightPathChartLength();

  PlaceObstacle();
  if (BeyondChart()) {
    gs.SearchWeightHi = gs.CalcWeight;
    gs.SearchWeightLo = gs.MinTOW;
    gs.ObstacleBeyondChartFlag = 1;
    return;
  }
  ComputeReqObstacleGradRnd();
  ComputeSecondSegGrad();
  if (gs.SecondSegGrad >= gs.ReqObstacleGradRnd) {
    gs.TOobstacleLimitWeight = start;
    return;
  }

  // Steps down from the last failing weight until a weight clears the obstacle or the
  // obstacle leaves the charts; false when MinTOW is reached without either.
  auto stepDown = [](double step, bool fine) {
    for (;;) {
      gs.SearchWeightHi = gs.CalcWeight;
      gs.SearchWeightLo = gs.SearchWeightHi - step;
      gs.CalcWeight = gs.SearchWeightLo;
      PlaceObstacle();
      if (BeyondChart()) {
        // The last weight whose obstacle lay within the charts is kept for the hand-over;
        // no required gradient is read for an obstacle the charts do not reach.
        gs.CalcWeight = gs.SearchWeightHi;
        return true;
      }
      ComputeReqObstacleGradRnd();
      ComputeSecondSegGrad();
      if (gs.SecondSegGrad >= gs.ReqObstacleGradRnd) {
        if (fine) gs.TOobstacleLimitWeight = gs.CalcWeight;
        return true;
      }
      if (std::floor(gs.SearchWeightLo) <= std::floor(gs.MinTOW)) return false;
    }
  };

  double step = (gs.CalcWeight - gs.MinTOW) / 50;
  if (!stepDown(step, false)) {
    gs.OffChartFlag = -1;
    gs.TOobstacleLimitWeight = 0;
    return;
  }
  step /= 50;
  gs.CalcWeight = gs.SearchWeightHi;
  if (!stepDown(step, true)) {
    gs.OffChartFlag = -1;
    gs.TOobstacleLimitWeight = 0;
    return;
  }
  if (BeyondChart()) {
    gs.ObstacleBeyondChartFlag = 1;
    gs.SearchWeightLo = gs.MinTOW;
  }
}

void FindFlightPathLimitWeight(double startWeight, double endWeight) {
  SetFlightPathChartLength();
  gs.CalcWeight = startWeight;
  if (NetFlightPathTrial(true)) {
    gs.TOobstacleLimitWeight = gs.CalcWeight;
    return;
  }

  double step = (startWeight - endWeight) / 50;
  for (int stage = 0; stage < 2; ++stage) {
    if (stage == 1) {
      step /= 50;
      gs.CalcWeight = gs.SearchWeightHi;
    }
    for (;;) {
      gs.SearchWeightHi = gs.CalcWeight;
      gs.CalcWeight -= step;
      if (NetFlightPathTrial(false)) {
        gs.TOobstacleLimitWeight = gs.CalcWeight;
        break;
      }
      if (gs.CalcWeight <= endWeight) {
        gs.OffChartFlag = -1;
        gs.TOobstacleLimitWeight = 0;
        return;
      }
    }
  }

  // The figures at the weight found.
  gs.CalcWeight = gs.TOobstacleLimitWeight;
  PlaceObstacle();
  ComputeSecondSegGrad();
  ComputeLevelOffPoint();
  Run(TakeoffCharts().AccelSegDistChart);
  gs.NetLevelOffHeight = gs.LevelOffHeight - 0.008 * gs.SecondSegDist;
  FinalSegmentToObstacle();
  ClassifyObstacle();
}

void FindStdFlightPathWeight() {
  SetFlightPathChartLength();
  const double flightPathWeight = gs.TOobstacleLimitWeight;
  gs.CalcWeight = StartWeight();
  const double clearance = gs.ObstacleHeight + 35;

  ComputeSecondSegGrad();
  double height = StdPathSecondSegHeight(gs.SecondSegGrad);
  if (height + 35 >= clearance) {
    gs.TOobstacleLimitWeight = gs.CalcWeight;
    return;
  }
  const double step = (gs.CalcWeight - flightPathWeight) / 60;
  if (step <= 0) {
    gs.TOobstacleLimitWeight = flightPathWeight;
    return;
  }
  for (;;) {
    const double previous = height + 35;
    gs.CalcWeight -= step;
    ComputeSecondSegGrad();
    height = StdPathSecondSegHeight(gs.SecondSegGrad);
    if (height + 35 >= clearance) {
      // Where the height line crosses the obstacle, between the failing and the passing weight
      // (previous < clearance <= height + 35, so the difference is not 0).
      gs.TOobstacleLimitWeight =
          (gs.CalcWeight + step) - step * (previous - clearance) / (previous - (height + 35));
      return;
    }
    if (std::floor(gs.CalcWeight) < std::floor(flightPathWeight)) {
      gs.TOobstacleLimitWeight = 0;
      return;
    }
  }
}

}  // namespace tarvex
