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
  // Held at MTOW: the limit lies above it, so the gradient there reads at least what it reads
  // at the limit (it falls with weight).
  bool HeldAtMTOW() const { return weight >= kMTOW; }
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

// Calls check(pa, oat, reading) wherever the climb-limited weight lies between 20000 lb and
// MTOW (held there included) in the takeoff screen's domain, from fromPA to toPA by 50 ft and
// OAT from ISA - 15 to 54 - 0.0023571 PA by 0.1 deg C (fine enough to see a dip between knots
// where the lines turn sharply); returns how many places it compared.
template <class Check>
int ForEachClimbLimitInDomain(const ClimbCharts& charts, int antiIce, double fromPA, double toPA,
                              Check check) {
  int compared = 0;
  for (double pa = fromPA; pa <= toPA; pa += 50) {
    const double isaLess15 = -0.00198 * pa;
    for (int tenth = static_cast<int>(std::ceil(isaLess15 * 10));
         tenth <= static_cast<int>(std::floor((54 - 0.0023571 * pa) * 10)); ++tenth) {
      const double oat = tenth / 10.0;
      const AtLimit r = ReadAtClimbLimit(charts, antiIce, pa, oat);
      if (r.weight < 20000) continue;
      ++compared;
      check(pa, oat, r);
    }
  }
  return compared;
}

}  // namespace tarvex::testing
