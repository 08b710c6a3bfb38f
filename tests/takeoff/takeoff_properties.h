// Properties every takeoff result must have, whatever the charts: checked after ComputeTakeoff
// on a grid of cases by the stand-in and the real-chart tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/shared_state.h"

namespace tarvex::testing {

// The takeoff weight within every limit, MTOW and the proposed weight; V1 held between V1mini,
// VR and Vmbe in the order ComputeTakeoff applies them; figures finite. `where` names the case.
inline void ExpectTakeoffProperties(const std::string& where) {
  if (gs.OffChartFlag != 0) return;  // nothing is shown
  const double w = gs.CalcWeight;
  EXPECT_LE(w, gs.TOfieldLimitWeight) << where;
  EXPECT_LE(w, gs.TOclimbLimitWeight) << where;
  EXPECT_LE(w, gs.TObrakeLimitWeight) << where;
  EXPECT_LE(w, gs.TOobstacleLimitWeight) << where;
  EXPECT_LE(w, gs.MTOW) << where;
  EXPECT_GE(w, gs.MinTOW) << where;
  if (gs.ProposedWeight != 0) {
    EXPECT_LE(w, gs.ProposedWeight) << where;
  }
  for (double limit : {gs.TOfieldLimitWeight, gs.TOclimbLimitWeight, gs.TObrakeLimitWeight,
                       gs.TOobstacleLimitWeight}) {
    EXPECT_LE(limit, gs.MTOW) << where;
  }
  EXPECT_LE(gs.TOFL, gs.RwyLength) << where;
  EXPECT_GE(gs.SecondSegGrad, 2.4) << where;
  EXPECT_LE(gs.V1, gs.VR) << where;
  const bool vmbeLimits = gs.RwyCondition == 0 || (gs.RwyCondition == 1 && gs.FlapsSel == 1);
  if (vmbeLimits) {
    EXPECT_LE(gs.V1, gs.Vmbe) << where;
    if (gs.Vmbe >= gs.V1mini) {
      EXPECT_GE(gs.V1, gs.V1mini) << where;
    }
  } else {
    EXPECT_GE(gs.V1, gs.V1mini) << where;
  }
  EXPECT_NE(gs.NetFinalSegGrad, 777.7) << where;
  for (double v : {gs.TOFL, gs.V1, gs.VR, gs.V2, gs.V1mini, gs.Venr, gs.Vref, gs.Vfr,
                   gs.SecondSegGrad, gs.NetFinalSegGrad, gs.RecommendedAttitude, gs.TakeoffN1,
                   gs.TakeoffN1APR, gs.MCTN1, gs.LevelOffHeight}) {
    EXPECT_TRUE(std::isfinite(v)) << where;
  }
}

}  // namespace tarvex::testing
