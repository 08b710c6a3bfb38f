// The deep-contaminant limit weights against the flaps-20 climb limit. On deep dry snow,
// slush, standing water or wet snow the takeoff puts the contaminant's limit weight in place of
// the climb-limited weight (a contaminated runway is flown with flaps 20), so the limit must
// never allow more than the climb limit of the same altitude, temperature and anti-ice setting,
// over the takeoff screen's domain (pressure altitude 0 to 14000 ft, OAT from ISA - 15 to
// 54 - 0.0023571 PA). Both are compared as the takeoff uses them: each through its own chart
// and lookup, the contaminant capped at 44800 lb, both at MTOW.
//
// A few printed contaminant lines lie above the climb limit of their altitude (deep dry snow
// when hot at 4000 and 6000 ft, anti-ice off; deep dry snow at 4000 ft, anti-ice on, against the
// supplied climb line there). Near them the lookup carries that excess into the bands on either
// side; what it forces is what the lookup gives with every supplied contaminant line at the
// climb-limit line of its altitude (the highest a supplied line may run). Beyond that nothing
// may lie above the climb limit. The generator scans the same (tools/chartgen/contaminant.py,
// its check report).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/lookups.h"
#include "support/shared_state_test.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {
namespace {

constexpr double kCap = 44800;       // lb, the contaminant charts' own cap
constexpr double kTolerance = 0.01;  // lb

struct Chart {
  const char* name;
  Int16 condition;
  Int16 antiIce;
  int printedLines;  // lines 1 to this one are printed in full; the others are supplied
  friend void PrintTo(const Chart& c, std::ostream* os) { *os << c.name; }
};

struct Reading {
  double climb = 0;                     // TOclimbLimitWeight (at most MTOW)
  double contam = 0;                    // TOcontamLimitWeight (at most 44800 lb)
  std::array<double, 9> climbLines{};   // the climb-limit lines at OAT (1 to 8)
  std::array<double, 9> contamLines{};  // the contaminant lines at OAT (1 to 8)
};

Reading Read(const Chart& c, double pa, double oat) {
  gs.FlapsSel = 2;
  gs.RwyCondition = c.condition;
  gs.AntiIce = c.antiIce;
  gs.PressAlt = pa;
  gs.OAT = oat;
  Reading r;
  ClimbLimitWeightFlaps20();
  r.climb = gs.TOclimbLimitWeight;
  for (int k = 1; k <= 8; ++k) r.climbLines[k] = gs.ChartLine[k];
  ComputeContamLimitWeight();
  r.contam = gs.TOcontamLimitWeight;
  for (int k = 1; k <= 8; ++k) r.contamLines[k] = gs.ChartLine[k];
  return r;
}

// The excess the printed contaminant lines force at this point (at most MTOW, less the climb
// limit): every supplied line at the climb-limit line of its altitude, through the same lookup.
double ForcedExcess(const Chart& c, const Reading& r) {
  for (int k = 1; k <= 8; ++k)
    gs.ChartLine[k] = k <= c.printedLines ? r.contamLines[k] : r.climbLines[k];
  LookupByPA();
  return std::min(std::min(gs.ChartResult, kCap), gs.MTOW) - r.climb;
}

class DeepContaminantAgainstClimbLimit : public tarvex::testing::SharedStateTestWithParam<Chart> {
 protected:
  void SetUp() override {
    tarvex::testing::SharedStateTestWithParam<Chart>::SetUp();
    SetCountsAndLimits();
  }
};

TEST_P(DeepContaminantAgainstClimbLimit, NeverAllowsMoreThanThePrintedLinesForce) {
  const Chart& c = GetParam();
  int points = 0, free = 0;
  for (double pa = 0; pa <= 14000; pa += 100) {
    const double lo = -0.00198 * pa, hi = 54 - 0.0023571 * pa;
    for (double oat = std::ceil(lo * 2) / 2; oat <= hi; oat += 0.5) {
      const Reading r = Read(c, pa, oat);
      const double excess = std::min(r.contam, gs.MTOW) - r.climb;
      const double forced = ForcedExcess(c, r);
      ++points;
      if (forced <= kTolerance) ++free;
      EXPECT_LE(excess, std::max(forced, 0.0) + kTolerance)
          << pa << " ft, " << oat << " deg C: limit " << r.contam << " lb, climb limit " << r.climb
          << " lb, the printed lines force " << forced << " lb";
    }
  }
  EXPECT_GT(points, 14000);
  EXPECT_GT(free, points * 9 / 10);  // the printed excess stays local
}

INSTANTIATE_TEST_SUITE_P(Charts, DeepContaminantAgainstClimbLimit,
                         ::testing::Values(Chart{"DrySnowAntiIceOff", 7, 0, 5},
                                           Chart{"DrySnowAntiIceOn", 7, 1, 3},
                                           Chart{"SlushAntiIceOff", 3, 0, 1},
                                           Chart{"SlushAntiIceOn", 3, 1, 3},
                                           Chart{"WetSnowAntiIceOn", 5, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class DeepContaminantAgainstClimbLimitPlaces : public tarvex::testing::SharedStateTest {};

// Places on the supplied lines of 8000 to 14000 ft that a wrong fit puts far above the climb
// limit: there the limit lies at or under it.
TEST_F(DeepContaminantAgainstClimbLimitPlaces, AtOrUnderTheClimbLimit) {
  SetCountsAndLimits();
  struct Place {
    Chart chart;
    double pa, oat;
  };
  for (const Place& p : {Place{{"DrySnowAntiIceOn", 7, 1, 3}, 14000, -20},
                         Place{{"DrySnowAntiIceOn", 7, 1, 3}, 12000, -25},
                         Place{{"DrySnowAntiIceOff", 7, 0, 5}, 14000, -27.5},
                         Place{{"SlushAntiIceOff", 3, 0, 1}, 7900, 20},
                         Place{{"SlushAntiIceOn", 3, 1, 3}, 14000, -27.5},
                         Place{{"SlushAntiIceOn", 3, 1, 3}, 6000, 3.8}}) {
    const Reading r = Read(p.chart, p.pa, p.oat);
    EXPECT_LE(std::min(r.contam, gs.MTOW), r.climb + kTolerance)
        << p.chart.name << ", " << p.pa << " ft, " << p.oat << " deg C";
  }
}

}  // namespace
}  // namespace tarvex
