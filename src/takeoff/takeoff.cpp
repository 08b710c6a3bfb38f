// ComputeTakeoff: the four limit weights, the takeoff weight, and the figures at that weight,
// in one fixed sequence of chart calls.
#include "takeoff/takeoff.h"

#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

constexpr double kNotComputed = 777.7;            // NetFinalSegGrad marker
constexpr double kLeastSecondSegGrad = 2.4;       // %
constexpr double kContamObstacleMargin = 20;      // ft added to the obstacle on contamination
constexpr double kLevelOffWithoutObstacle = 400;  // ft

// Does the takeoff weight fit the runway by a field-length search's rule? Either its field
// length fits (`fits`), or it lies in the search's last bracket, from the bracket's lighter
// weight up to the limit the search interpolated, where the search itself took it as fitting.
bool WithinFieldLimit(bool fits, double bracketLo, double limit) {
  return fits || (gs.CalcWeight >= bracketLo && gs.CalcWeight <= limit);
}

}  // namespace

void ComputeTakeoff() {
  gs.NetFinalSegGrad = kNotComputed;
  gs.OffChartFlag = 0;
  const bool contaminated = gs.RwyCondition >= 2;
  const bool withObstacle = gs.ObstacleSIDMode == 1 || gs.ObstacleSIDMode == 2;

  gs.CalcWeight = gs.ProposedWeight == 0 ? gs.MTOW : gs.ProposedWeight;

  // Climb limit (on a contaminated runway the contaminant's limit in its place). A deep
  // contaminant's limit never lifts the weight above the climb limit: a few of its printed
  // lines lie above the climb-limit line of their altitude when hot, where a heavier weight
  // would not make the second-segment gradient.
  ComputeClimbLimitWeight();
  if (contaminated) {
    ComputeContamLimitWeight();
    if (gs.TOcontamLimitWeight < gs.TOclimbLimitWeight) {
      gs.TOclimbLimitWeight = gs.TOcontamLimitWeight;
    }
  }
  if (gs.TOclimbLimitWeight > gs.MTOW) gs.TOclimbLimitWeight = gs.MTOW;
  if (gs.TOclimbLimitWeight < gs.MinTOW) {
    gs.OffChartFlag = -1;
    gs.TOclimbLimitWeight = 0;
    return;
  }

  // Brake energy acts through V1 <= Vmbe only.
  gs.TObrakeLimitWeight = gs.MTOW;

  // Field length. Each search's last bracket is kept: a weight inside it fits by the search's
  // own interpolation.
  FindFieldLimitWeight();
  const double fieldBracketLo = gs.SearchWeightLo;
  const double dryFieldLimit = gs.TOfieldLimitWeight;
  double contamBracketLo = 0;
  double contamFieldLimit = 0;
  if (contaminated) {
    FindContamFieldLimitWeight();
    contamBracketLo = gs.SearchWeightLo;
    contamFieldLimit = gs.TOcontamFieldLimitWeight;
    if (gs.TOcontamFieldLimitWeight < gs.TOfieldLimitWeight) {
      gs.TOfieldLimitWeight = gs.TOcontamFieldLimitWeight;
    }
  }

  // SID or obstacle.
  const bool raisedObstacle = withObstacle && contaminated;
  const double typedObstacleHeight = gs.ObstacleHeight;
  if (raisedObstacle) gs.ObstacleHeight += kContamObstacleMargin;
  if (withObstacle) {
    ComputeObstacleLimitWeight();
  } else {
    gs.TOobstacleLimitWeight = gs.MTOW;
  }
  if (gs.TOobstacleLimitWeight > gs.MTOW) gs.TOobstacleLimitWeight = gs.MTOW;
  if (withObstacle && gs.TOobstacleLimitWeight < gs.MinTOW) gs.OffChartFlag = -1;

  // Takeoff weight: the least limit (a tie keeps the earlier), at most MTOW and the proposed
  // weight.
  gs.CalcWeight = gs.TOfieldLimitWeight;
  if (gs.TOclimbLimitWeight < gs.CalcWeight) gs.CalcWeight = gs.TOclimbLimitWeight;
  if (gs.TObrakeLimitWeight < gs.CalcWeight) gs.CalcWeight = gs.TObrakeLimitWeight;
  if (gs.TOobstacleLimitWeight < gs.CalcWeight) gs.CalcWeight = gs.TOobstacleLimitWeight;
  if (gs.CalcWeight > gs.MTOW) gs.CalcWeight = gs.MTOW;
  if (gs.ProposedWeight != 0 && gs.CalcWeight > gs.ProposedWeight) {
    gs.CalcWeight = gs.ProposedWeight;
  }

  // Flight path and climb gradients at the takeoff weight.
  if (gs.ObstacleSIDMode == 2) {
    ComputeObstaclePath();
  } else if (gs.ObstacleSIDMode == 1) {
    ComputeSIDPath();
  } else {
    ComputeSecondSegGrad();
  }
  if (gs.NetFinalSegGrad == kNotComputed) {
    // 1500 ft above the airport, 2 deg C per 1000 ft colder; the chart's gross gradient.
    Charts().FinalSegGradChart(gs.OAT - 3, gs.PressAlt + 1500);
  }
  if (gs.SecondSegGrad < kLeastSecondSegGrad) gs.SecondSegGrad = kLeastSecondSegGrad;

  // Field length at the takeoff weight. A weight below the field-length limit may still need
  // more runway than there is: at light weights the distances fall as the weight rises. Such a
  // weight is not offered; a lighter one needs at least as much runway there.
  bool fitsRunway;
  if (contaminated) {
    ComputeTOFL();  // the dry field length, and the wet distance against the full runway
    fitsRunway =
        WithinFieldLimit(gs.TOFL <= gs.RwyLength, fieldBracketLo, dryFieldLimit) &&
        WithinFieldLimit(gs.WetTOFL <= gs.EquivWetRwyLength, contamBracketLo, contamFieldLimit);
    gs.TOFL = ComputeContamFieldLength().fieldLength;
    ComputeEquivWetRwyLength();  // again of the full runway, not of the last trial length
  } else {
    ComputeTOFL();
    fitsRunway = WithinFieldLimit(gs.TOFL <= gs.RwyLength, fieldBracketLo, dryFieldLimit);
  }
  if (!fitsRunway) gs.OffChartFlag = -1;
  if (gs.TOFL > gs.RwyLength) gs.TOFL = gs.RwyLength;
  if (!contaminated && gs.CalcWeight == gs.TOfieldLimitWeight && gs.CalcWeight < gs.MTOW) {
    gs.TOFL = gs.RwyLength;  // field-length limited: the whole runway
  }

  // Speeds, and V1 held between V1mini, VR and Vmbe.
  ComputeV1();
  ComputeVR();
  ComputeV1mini();
  ComputeVmbe();
  if (gs.V1 < gs.V1mini) gs.V1 = gs.V1mini;
  if (gs.VR < gs.V1mini) {
    gs.OffChartFlag = -1;
  } else if (gs.V1 > gs.VR) {
    gs.V1 = gs.VR;
  }
  if (gs.RwyCondition == 0 && gs.V1 > gs.Vmbe) gs.V1 = gs.Vmbe;
  if (gs.RwyCondition == 1 && gs.FlapsSel == 1 && gs.V1 > gs.Vmbe) gs.V1 = gs.Vmbe;

  ComputeTOattitude();
  Charts().VenrChart();
  Charts().ComputeVref();
  gs.Vfr = gs.V2 + 10;

  // Thrust: takeoff N1 at the airport, maximum-continuous N1 at the level-off point.
  gs.ChartOAT = gs.OAT;
  gs.ChartPA = gs.PressAlt;
  Charts().ComputeTakeoffN1s();
  if (!withObstacle) gs.LevelOffHeight = kLevelOffWithoutObstacle;
  gs.ChartPA = gs.PressAlt + gs.LevelOffHeight;
  // Read at the level-off altitude and the temperature there, 2 deg C per 1000 ft colder.
  gs.ChartOAT = gs.OAT - 2 * gs.LevelOffHeight / 1000;
  Charts().ComputeMCTN1();

  if (raisedObstacle) gs.ObstacleHeight = typedObstacleHeight;
}

}  // namespace tarvex
