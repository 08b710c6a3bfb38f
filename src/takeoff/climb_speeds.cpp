// The dispatch of the climb-limited weight, the second-segment gradient, the attitude and the
// takeoff speeds to the charts of the flap setting and runway condition, with the offsets
// that turn the flaps-20 wet-runway speeds into contaminated-runway speeds.
#include <array>

#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

// V1 offsets (kt) on contaminated runways 2 to 8: {without, with thrust reversers}.
constexpr std::array<std::array<double, 2>, 7> kContamV1Offset{{
    {-2, 6},   // 2 standing water or slush, shallow
    {8, 13},   // 3 standing water or slush, deep
    {3.5, 7},  // 4 wet snow, shallow
    {12, 15},  // 5 wet snow, deep
    {2, 8.5},  // 6 dry snow, shallow
    {9, 14},   // 7 dry snow, deep
    {-4, 0},   // 8 compacted snow
}};

// V1mini correction on contaminated runways 2 to 7: lowering k (kt) and the ramp a s + c.
struct V1miniCorrection {
  double k, a, c;
};
constexpr std::array<V1miniCorrection, 6> kContamV1miniCorrection{{
    {2, -0.2, 19.6},
    {4, -0.4, 39.2},
    {2.5, -0.25, 24.5},
    {4, -0.4, 39.2},
    {1, -0.1, 9.8},
    {1.5, -0.15, 14.7},
}};

}  // namespace

void ComputeClimbLimitWeight() {
  if (gs.FlapsSel == 1) {
    Charts().ClimbLimitWeightFlaps10();
  } else {
    Charts().ClimbLimitWeightFlaps20();
  }
}

void ComputeSecondSegGrad() {
  gs.ChartOAT = gs.OAT;
  gs.ChartPA = gs.PressAlt;
  if (gs.FlapsSel == 1) {
    Charts().SecondSegGradFlaps10();
  } else {
    Charts().SecondSegGradFlaps20();
  }
  ComputeV2();  // the wind correction needs V2 at this weight
  Charts().CorrectSecondSegGrad();
}

void ComputeTOattitude() {
  if (gs.FlapsSel == 1) {
    Charts().AttitudeFlaps10();
  } else {
    Charts().AttitudeFlaps20();
  }
}

void ComputeV1() {
  if (gs.RwyCondition == 0) {
    (gs.FlapsSel == 1 ? Charts().DryV1Flaps10 : Charts().DryV1Flaps20)();
  } else if (gs.RwyCondition == 1) {
    (gs.FlapsSel == 1 ? Charts().WetV1Flaps10 : Charts().WetV1Flaps20)();
  } else if (gs.RwyCondition == 9) {
    // Ice: V1 is V1mini of the wet and contaminated runway.
    Charts().WetV1mini();
    gs.V1 = gs.V1mini;
  } else {
    // A contaminated takeoff is made with flaps 20 whatever the flap setting says.
    Charts().WetV1Flaps20();
    if (gs.RwyCondition >= 2 && gs.RwyCondition <= 8) {
      gs.V1 += kContamV1Offset[gs.RwyCondition - 2][gs.WithTR != 0 ? 1 : 0];
    }
  }
}

void ComputeVR() { (gs.FlapsSel == 1 ? Charts().VRFlaps10 : Charts().VRFlaps20)(); }

void ComputeV2() {
  gs.ChartOAT = gs.OAT;
  gs.ChartPA = gs.PressAlt;
  (gs.FlapsSel == 1 ? Charts().V2Flaps10 : Charts().V2Flaps20)();
}

void ComputeV1mini() {
  if (gs.RwyCondition == 0) {
    Charts().DryV1mini();
    return;
  }
  Charts().WetV1mini();
  if (gs.RwyCondition < 2 || gs.RwyCondition > 7) return;  // wet, compacted snow, ice
  const V1miniCorrection& cor = kContamV1miniCorrection[gs.RwyCondition - 2];
  gs.ChartResult = gs.V1mini;
  if (gs.V1mini > 108) {
    // Well above the ramp: lowered by the full k. A speed lowered here does not get the ramp
    // as well, so that the corrected V1mini rises steadily with the wet-runway V1mini.
    gs.ChartResult = gs.V1mini - cor.k;
  } else if (gs.ChartResult >= 98) {
    gs.ChartResult = gs.ChartResult + (cor.a * gs.ChartResult + cor.c);
  }
  gs.V1mini = gs.ChartResult;
}

void ComputeVmbe() {
  if (gs.RwyCondition == 0) {
    (gs.FlapsSel == 1 ? Charts().DryVmbeFlaps10 : Charts().DryVmbeFlaps20)();
  } else if (gs.RwyCondition == 1) {
    Charts().WetVmbe();
  }
  // Contaminated runway: no Vmbe; the caller's value stands.
}

}  // namespace tarvex
