// Running a V1 chart procedure (dry or wet, either flap setting) from one row of inputs, and
// replaying a generator's probe rows through it to the bit.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "app/shared_state.h"

namespace tarvex::testing {

struct V1Input {
  double weight;     // lb
  int antiIce;       // the AntiIce code
  double pressAlt;   // ft
  double oat;        // deg C
  double slope = 0;  // %, uphill positive
  double wind = 0;   // kt, headwind positive
};

// Sets the chart's inputs, runs it and returns V1 (kt).
inline double RunV1Chart(void (*chart)(), const V1Input& in) {
  gs.CalcWeight = in.weight;
  gs.AntiIce = static_cast<Int16>(in.antiIce);
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
  chart();
  return gs.V1;
}

// Every probe row (CalcWeight, AntiIce, PressAlt, OAT, RwySlope, HeadwindKt, V1) gives its V1
// exactly: the generator's mirror of the lookup and the chart agree to the bit.
inline void ExpectProbesReplayed(void (*chart)(), std::span<const std::array<double, 7>> probes) {
  for (const auto& p : probes) {
    const double v = RunV1Chart(chart, {p[0], static_cast<int>(p[1]), p[2], p[3], p[4], p[5]});
    EXPECT_EQ(v, p[6]) << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3]
                       << " slope " << p[4] << " wind " << p[5];
  }
}

}  // namespace tarvex::testing
