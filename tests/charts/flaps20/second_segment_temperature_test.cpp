// The flaps-20 second-segment gradient never rises with temperature more than the printed lines
// make it: at each weight, the most it rises over 10 deg C anywhere in the takeoff screen's
// domain (pressure altitude 0 to 14000 ft, OAT from ISA - 15 to 54 - 0.0023571 PA, anti-ice off
// and on) is no more than where only printed lines are read (the sea-level line with anti-ice
// off; the sea-level line, which is also the 2000 ft line, with anti-ice on: 0.032 % at
// 32000 lb). The generator scans the same on a finer grid (tools/chartgen/secondseg20.py, its
// check report).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

constexpr double kWindow = 10;  // deg C
constexpr double kStep = 0.1;   // deg C

double Gradient(double weight, int antiIce, double pa, double oat) {
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.ChartPA = pa;
  gs.ChartOAT = oat;
  SecondSegGradFlaps20();
  return gs.SecondSegGrad;
}

struct Rise {
  double amount = 0, from = 0, to = 0;
};

// The most the gradient rises from one temperature to a warmer one at most kWindow higher.
Rise LargestRise(double weight, int antiIce, double pa) {
  const double lo = -0.00198 * pa, hi = 54 - 0.0023571 * pa;
  std::vector<double> temps, values;
  for (double t = std::ceil(lo / kStep) * kStep; t <= hi; t += kStep) {
    temps.push_back(t);
    values.push_back(Gradient(weight, antiIce, pa, t));
  }
  Rise best;
  const int span = static_cast<int>(std::lround(kWindow / kStep));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t first = i > static_cast<std::size_t>(span) ? i - span : 0;
    for (std::size_t j = first; j < i; ++j) {
      if (values[i] - values[j] > best.amount) best = {values[i] - values[j], temps[j], temps[i]};
    }
  }
  return best;
}

double PrintedRise(double weight) {
  double most = LargestRise(weight, 0, 0).amount;
  for (double pa = 0; pa <= 2000; pa += 250)
    most = std::max(most, LargestRise(weight, 1, pa).amount);
  return most;
}

class SecondSegFlaps20Temperature : public tarvex::testing::SharedStateTestWithParam<double> {};

TEST_P(SecondSegFlaps20Temperature, RisesNoMoreThanThePrintedLines) {
  const double weight = GetParam();
  const double printed = PrintedRise(weight);
  EXPECT_GT(printed, 0.01);
  EXPECT_LT(printed, 0.06);
  for (int antiIce : {0, 1}) {
    for (double pa = 0; pa <= 14000; pa += 250) {
      const Rise r = LargestRise(weight, antiIce, pa);
      EXPECT_LE(r.amount, printed + 1e-9)
          << weight << " lb, anti-ice " << antiIce << ", " << pa << " ft: from " << r.from << " to "
          << r.to << " deg C, printed lines " << printed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Weights, SecondSegFlaps20Temperature,
                         ::testing::Values(20000.0, 32000.0, 42200.0), [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param)) + "lb";
                         });

class SecondSegFlaps20TemperaturePlaces : public tarvex::testing::SharedStateTest {};

// Where the supplied 2000 ft line rises 0.10 % (32000 lb) from -4 to 4.7 deg C, the chart rises
// no more than the printed lines do.
TEST_F(SecondSegFlaps20TemperaturePlaces, LowAltitudeColdSide) {
  for (double pa : {1000.0, 2000.0, 3000.0}) {
    EXPECT_LE(Gradient(32000, 0, pa, 4.7), Gradient(32000, 0, pa, -3.9) + 0.033) << pa << " ft";
    EXPECT_LE(Gradient(20000, 0, pa, 4.7), Gradient(20000, 0, pa, -3.9) + 0.052) << pa << " ft";
  }
}

}  // namespace
}  // namespace tarvex
