// Reading the second-segment gradient at the climb-limited weight, for the tests that hold the
// climb limit and the gradient chart of one flap setting to each other.
#pragma once

#include <cmath>

#include "app/shared_state.h"
#include "app/startup.h"

namespace tarvex::testing {

constexpr double kClimbGradient = 2.4;            // %
constexpr double kClimbGradientTolerance = 0.15;  // %

// One flap setting's climb-limit weight and second-segment gradient charts.
struct ClimbCharts {
  void (*climbLimitWeight)();
  void (*secondSegGrad)();
};

// The climb-limited weight as the takeoff computes it (held at MTOW), and the gradient there.
struct AtLimit {
  double weight;
  double gradient;
};

inline AtLimit ReadAtClimbLimit(const ClimbCharts& charts, int antiIce, double pa, double oat) {
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.MTOW = kMTOW;
  charts.climbLimitWeight();
  const double weight = gs.TOclimbLimitWeight;
  gs.CalcWeight = weight;
  gs.ChartPA = pa;
  gs.ChartOAT = oat;
  charts.secondSegGrad();
  return {weight, gs.SecondSegGrad};
}

// Calls check(pa, oat, reading) wherever the climb-limited weight lies between 20000 and
// 42000 lb in the takeoff screen's domain, from fromPA to toPA by 250 ft and OAT from ISA - 15
// to 54 - 0.0023571 PA by 1 deg C; returns how many places it compared.
template <class Check>
int ForEachClimbLimitInDomain(const ClimbCharts& charts, int antiIce, double fromPA, double toPA,
                              Check check) {
  int compared = 0;
  for (double pa = fromPA; pa <= toPA; pa += 250) {
    const double isaLess15 = -0.00198 * pa;
    for (double oat = std::ceil(isaLess15); oat <= 54 - 0.0023571 * pa; oat += 1) {
      const AtLimit r = ReadAtClimbLimit(charts, antiIce, pa, oat);
      if (r.weight < 20000 || r.weight > 42000) continue;
      ++compared;
      check(pa, oat, r);
    }
  }
  return compared;
}

}  // namespace tarvex::testing
