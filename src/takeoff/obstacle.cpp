// The obstacle (or the equivalent obstacle of a SID) against the takeoff flight-path charts:
// its classification, the gradient required to clear it, and the searches for the heaviest
// weight that clears it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/flaps10/generated/obstacle_gradient10_tables.h"
#include "charts/flaps20/generated/obstacle_gradient20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

constexpr double kFlaps10ChartLength = 70000;  // ft
constexpr double kFlaps20ChartLength = 67000;  // ft
constexpr double kCloseInDistance = 9500;      // ft
constexpr double kHighestObstacle = 4500;      // ft

// The second-segment reach (ft) of an obstacle of height h (ft) is the boundary of each flap
// setting's required-gradient chart beyond the close-in area (obstacle10/20::kFarBoundary).

double FirstSegmentLine(double distance) { return 365 - 0.008 * distance; }

bool CloseIn() {
  gs.ChartBoundary = FirstSegmentLine(gs.ObstacleRefDist);
  return gs.ObstacleRefDist <= kCloseInDistance && gs.ObstacleHeight <= gs.ChartBoundary;
}

// The obstacle's distance by which the weight searches judge whether the obstacle charts reach
// it (set by PlaceObstacle). On a contaminated runway the field length never ends short of the
// dry field length, and the flight path starts at its end; to the searches the obstacle is still
// beyond the charts wherever it lies beyond them from the end of the contaminated distance
// alone. Near the charts' end the flight path asks more than the charts, so the lighter weight
// of the two stands.
double chartRefDist = 0;

// At or beyond the chart length the obstacle charts have no line: the flight-path search takes
// over (ClassifyPlacedObstacle puts such an obstacle beyond the chart too).
bool BeyondChart() { return chartRefDist >= gs.FlightPathChartLength; }

// ClassifyObstacle for the obstacle as the searches place it.
void ClassifyPlacedObstacle() {
  ClassifyObstacle();
  if (BeyondChart()) gs.ObstacleSegment = 3;
}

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
  (flaps10 ? Charts().ReqObstacleGradFlaps10 : Charts().ReqObstacleGradFlaps20)();
  add(gs.ChartBoundary);
  if (flaps10 && gs.ChartLine[kFlaps10FarSkippedLine] < gs.ChartBoundary) {
    add(gs.ChartLine[kFlaps10FarSkippedLine]);
  }
  const double closeInEnd = std::min(kCloseInDistance, (365 - gs.ObstacleHeight) / 0.008);
  if (refDist <= closeInEnd) {
    // (a thousandth of a foot on, clear of the rounding of the first-segment line's test)
    add(closeInEnd + 0.001);
    (flaps10 ? Charts().ReqObstacleGradNearFlaps10 : Charts().ReqObstacleGradNearFlaps20)();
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
  Charts().FinalSegGradChart(temperature, altitude);
  gs.NetFinalSegGrad -= 0.8;
  CorrectFinalSegGrad();
}

// The net path's height (ft above the runway) where the obstacle stands, up to the start of the
// final segment: 35 ft at the end of the field length, rising in a straight line to the net
// level-off height at the level-off point, then level across the acceleration segment.
double NetHeightBeforeFinalSegment() {
  const double distance = gs.ObstacleRefDist;
  if (gs.SecondSegDist <= 0 || distance >= gs.SecondSegDist) return gs.NetLevelOffHeight;
  return 35 + (gs.NetLevelOffHeight - 35) * distance / gs.SecondSegDist;
}

// The searches step down in this many equal steps, first coarse, then fine.
constexpr int kSearchSteps = 50;

// The k-th of the equal steps from `from` towards `to`: worked out from `from` afresh at each
// step (a running sum of steps drifts by a few units in the last place), and the last step is
// `to` itself, so that a search whose limit lies on its end weight finds that weight exactly.
double TrialWeight(double from, double to, double step, int k) {
  return k >= kSearchSteps ? to : from - k * step;
}

// One trial of the net flight-path search at CalcWeight: does the net path pass 35 ft above
// the obstacle where the obstacle stands? An obstacle in the second segment is measured against
// the path climbing there, not against the level-off height reached farther out; one in the
// final segment against the path as the final segment carries it on, which does not keep the
// level-off height where the net final-segment gradient is negative. With `levelOffFirst` a
// trial whose path clears the obstacle at the level-off height keeps the final-segment figures
// as they were: it reads the final segment only to see that the path does not sink below the
// obstacle there.
bool NetFlightPathTrial(bool levelOffFirst) {
  PlaceObstacle();
  ComputeSecondSegGrad();
  ComputeLevelOffPoint();
  Charts().AccelSegDistChart();
  gs.NetLevelOffHeight = gs.LevelOffHeight - 0.008 * gs.SecondSegDist;
  const bool clearsBeforeFinalSegment = gs.ObstacleHeight + 35 <= NetHeightBeforeFinalSegment();
  const bool beforeFinalSegment = gs.AccelSegDist + gs.SecondSegDist >= gs.ObstacleRefDist;
  if (beforeFinalSegment) return clearsBeforeFinalSegment;
  if (levelOffFirst && clearsBeforeFinalSegment) {
    const double netFinalSegGrad = gs.NetFinalSegGrad;
    const double finalSegDist = gs.FinalSegDist;
    const double reqFinalSegGrad = gs.ReqFinalSegGrad;
    FinalSegmentToObstacle();
    const bool holds = gs.NetFinalSegGrad >= gs.ReqFinalSegGrad;
    gs.NetFinalSegGrad = netFinalSegGrad;
    gs.FinalSegDist = finalSegDist;
    gs.ReqFinalSegGrad = reqFinalSegGrad;
    return holds;
  }
  // Where the level-off height clears the obstacle the gradient needed is at most 0: the path
  // passes unless it descends onto the obstacle.
  FinalSegmentToObstacle();
  return gs.NetFinalSegGrad >= gs.ReqFinalSegGrad;
}

// Does the obstacle lie beyond the charts from the end of the field length the takeoff shows at
// `weight`? The standard flight path stands only for such an obstacle: a heavier weight needs
// more runway and may bring the obstacle back within the charts, which then decide.
bool BeyondChartsAt(double weight) {
  gs.CalcWeight = weight;
  PlaceObstacle();
  return gs.ObstacleRefDist >= gs.FlightPathChartLength;
}

double StartWeight() {
  double start = gs.TOclimbLimitWeight;
  if (gs.TOfieldLimitWeight < start) start = gs.TOfieldLimitWeight;
  return start < gs.MTOW ? start : gs.MTOW;
}

}  // namespace

void PlaceObstacle() {
  if (gs.RwyCondition < 2) {
    ComputeTOFL();
    gs.RwyExcess = ToInt16(gs.RwyLength - gs.TOFL);
    chartRefDist = gs.RwyExcess + gs.ObstacleDist;
  } else {
    const ContamFieldLength lengths = ComputeContamFieldLength();
    gs.TOFL = lengths.fieldLength;
    chartRefDist = ToInt16(gs.RwyLength - lengths.contaminatedDistance) + gs.ObstacleDist;
    gs.RwyExcess = ToInt16(gs.RwyLength - lengths.fieldLength);
  }
  gs.ObstacleRefDist = gs.RwyExcess + gs.ObstacleDist;
}

double SecondSegReachFlaps10(double h) { return EvaluateLine(obstacle10::kFarBoundary, h); }
double SecondSegReachFlaps20(double h) { return EvaluateLine(obstacle20::kFarBoundary, h); }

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
    (flaps10 ? Charts().ReqObstacleGradNearFlaps10 : Charts().ReqObstacleGradNearFlaps20)();
  } else {
    gs.ObstacleSegment = 1;
    (flaps10 ? Charts().ReqObstacleGradFlaps10 : Charts().ReqObstacleGradFlaps20)();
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
  gs.ReqObstacleGrad = RoundHalfUpHundredth(gs.ReqObstacleGrad);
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
  ClassifyPlacedObstacle();

  if (gs.ObstacleSegment == 3) {
    FindFlightPathLimitWeight(gs.TOfieldLimitWeight, gs.MinTOW);
  } else {
    FindObstacleLimitWeight();
    if (gs.ObstacleBeyondChartFlag == 1) {
      FindFlightPathLimitWeight(gs.SearchWeightHi, gs.SearchWeightLo);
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
    if (gs.TOobstacleLimitWeight <= flightPathWeight || !BeyondChartsAt(gs.TOobstacleLimitWeight)) {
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

  // Steps down from the last failing weight `from` towards `to` in `steps` equal steps until a
  // weight clears the obstacle or the obstacle leaves the charts; false when the last step
  // (MinTOW in the coarse stage) is reached without either. Each trial weight is worked out
  // from `from` afresh, and the last one is `to` itself, so the search ends on MinTOW exactly.
  auto stepDown = [](double from, double to, bool fine) {
    const double step = (from - to) / kSearchSteps;
    for (int k = 1;; ++k) {
      gs.SearchWeightHi = gs.CalcWeight;
      gs.SearchWeightLo = TrialWeight(from, to, step, k);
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
      if (k >= kSearchSteps || std::floor(gs.SearchWeightLo) <= std::floor(gs.MinTOW)) {
        return false;
      }
    }
  };

  if (!stepDown(gs.CalcWeight, gs.MinTOW, false)) {
    gs.OffChartFlag = -1;
    gs.TOobstacleLimitWeight = 0;
    return;
  }
  // Fine steps from the last failing weight down to the coarse weight that ended the stage.
  const double coarseEnd = gs.SearchWeightLo;
  gs.CalcWeight = gs.SearchWeightHi;
  if (!stepDown(gs.CalcWeight, coarseEnd, true)) {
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

  // Coarse steps from the start weight to the end weight, then fine steps from the last
  // failing weight to the coarse weight that cleared; the last step of each lands on its end
  // exactly.
  double from = startWeight;
  double to = endWeight;
  for (int stage = 0; stage < 2; ++stage) {
    if (stage == 1) {
      to = gs.TOobstacleLimitWeight;
      from = gs.SearchWeightHi;
      gs.CalcWeight = from;
    }
    const double step = (from - to) / kSearchSteps;
    for (int k = 1;; ++k) {
      gs.SearchWeightHi = gs.CalcWeight;
      gs.CalcWeight = TrialWeight(from, to, step, k);
      if (NetFlightPathTrial(false)) {
        gs.TOobstacleLimitWeight = gs.CalcWeight;
        break;
      }
      if (k >= kSearchSteps || gs.CalcWeight <= endWeight) {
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
  Charts().AccelSegDistChart();
  gs.NetLevelOffHeight = gs.LevelOffHeight - 0.008 * gs.SecondSegDist;
  FinalSegmentToObstacle();
  ClassifyPlacedObstacle();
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
