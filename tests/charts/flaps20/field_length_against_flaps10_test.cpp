// Flaps 20 against flaps 10 on a dry runway, through both charts' real procedures: with more
// flap the field length is no longer at the weights where both settings can take off, from
// 30000 lb up to the lower of the flaps-10 climb-limited weight, 2000 lb below the flaps-20 one
// and MTOW (within 2 %), level, calm and with engine anti-ice off at every pressure altitude,
// and on the same runway with slope and wind from 4000 ft up.
//
// Above 12000 ft the printed flaps-20 14000-ft line is read, whose heavy weights run longer and
// steeper than flaps 10's model; the flaps-10 14000-ft heavy lines are lengthened where the
// compared weights need it. Beyond them (above the climb limits) the printed line stays the
// longer. Below 4000 ft the slope and wind factors are printed: the flaps-20 uphill factor
// climbs from 4000 to 6000 ft of distance, the flaps-10 one from 5500 to 7000 ft, so that with
// an uphill slope flaps 20 needs up to 40 % more runway there. From the 4000-ft line up the
// flaps-10 factors are held on the flaps-20 side; the 4000-ft uphill factor's last piece, a line
// from 7000 ft, starts at the flaps-20 factor's level and climbs within the allowance of the
// printed factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

class FieldLengthAgainstFlaps10 : public tarvex::testing::SharedStateTest {
 protected:
  void SetUp() override {
    tarvex::testing::SharedStateTest::SetUp();
    gs.MTOW = 42200;
  }
};

void SetCase(double pa, double oat, double weight, double slope = 0, double wind = 0) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  gs.AntiIce = 0;
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
}

double ClimbLimit(void (*chart)(), double pa, double oat) {
  SetCase(pa, oat, 0);
  chart();
  return gs.TOclimbLimitWeight;
}

double TOFL(void (*chart)(), double pa, double oat, double weight, double slope = 0,
            double wind = 0) {
  SetCase(pa, oat, weight, slope, wind);
  chart();
  return gs.TOFL;
}

// The weights compared at pa and oat: from 30000 lb up to this one.
double TopWeight(double pa, double oat) {
  return std::min({ClimbLimit(ClimbLimitWeightFlaps10, pa, oat),
                   ClimbLimit(ClimbLimitWeightFlaps20, pa, oat) - 2000, gs.MTOW});
}

struct Worst {
  double share = 0;
  std::string at;
  void Note(double s, double pa, double t, double w) {
    if (s > share) {
      share = s;
      at = std::to_string(pa) + " ft, " + std::to_string(t) + " C, " + std::to_string(w) + " lb";
    }
  }
};

TEST_F(FieldLengthAgainstFlaps10, HeavyWeightsNeedNoMoreRunway) {
  Worst heavy, lightest;
  int compared = 0;
  for (double pa = 0; pa <= 14000; pa += 250) {
    for (double t = IsaMinus15(pa); t <= TempLimit(pa); t += 0.5) {
      const double top = TopWeight(pa, t);
      for (double w = 30000; w <= top; w += 100) {
        const double share = TOFL(DryTOFLFlaps20, pa, t, w) / TOFL(DryTOFLFlaps10, pa, t, w);
        (w < 31000 ? lightest : heavy).Note(share, pa, t, w);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 200000);
  EXPECT_LE(heavy.share, 1.02) << heavy.at;
  // The lightest compared weights, where the flaps-20 light-weight floor may still hold the
  // distance in cold air at 4000 to 8000 ft (the printed 6000-ft 10 deg C band, 4065 ft, lies at
  // 1.015 of flaps 10 at 30000 lb).
  EXPECT_LE(lightest.share, 1.02) << lightest.at;
}

// Between the 12000-ft and 14000-ft lines the printed flaps-20 line is read with our flaps-10
// one: pressure altitude by 100 ft. With the model's own 14000-ft line instead the worst point
// would be 13100 ft, 3.56 deg C, 35100 lb (8326.1 ft against 8029.9 ft).
TEST_F(FieldLengthAgainstFlaps10, AboveTheTopTwoLinesHeavyWeightsNeedNoMoreRunway) {
  Worst worst;
  int compared = 0;
  for (double pa = 12000; pa <= 14000; pa += 100) {
    for (double t = IsaMinus15(pa); t <= TempLimit(pa); t += 0.5) {
      const double top = TopWeight(pa, t);
      for (double w = 30000; w <= top; w += 100) {
        worst.Note(TOFL(DryTOFLFlaps20, pa, t, w) / TOFL(DryTOFLFlaps10, pa, t, w), pa, t, w);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 30000);
  EXPECT_LE(worst.share, 1.02) << worst.at;
  EXPECT_LE(TOFL(DryTOFLFlaps20, 13100, -25.938 + 29.5, 35100),
            1.02 * TOFL(DryTOFLFlaps10, 13100, -25.938 + 29.5, 35100));
}

struct RunwayCase {
  const char* name;
  double slope, wind;
  friend void PrintTo(const RunwayCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthAgainstFlaps10OnTheSameRunway : public FieldLengthAgainstFlaps10,
                                                 public ::testing::WithParamInterface<RunwayCase> {
};

// The same runway slope and wind cost both flap settings alike: from 4000 ft, where the factors
// stop being printed, to 14000 ft flaps 20 still needs no more runway than flaps 10 within 2 %,
// the 4000-ft line with an uphill slope included, at the screen's slopes and winds (2.5 %, a
// 10 kt tailwind, a 50 kt headwind; a correction is linear in each, so its ends bound it).
TEST_P(FieldLengthAgainstFlaps10OnTheSameRunway, NeedsNoMoreRunwayFrom4000ft) {
  const RunwayCase& c = GetParam();
  Worst above, line4000;
  for (double pa = 4000; pa <= 14000; pa += 250) {
    for (double t = IsaMinus15(pa); t <= TempLimit(pa); t += 1.0) {
      const double top = TopWeight(pa, t);
      for (double w = 30000; w <= top; w += 300) {
        const double share = TOFL(DryTOFLFlaps20, pa, t, w, c.slope, c.wind) /
                             TOFL(DryTOFLFlaps10, pa, t, w, c.slope, c.wind);
        (pa < 5000 && c.slope > 0 ? line4000 : above).Note(share, pa, t, w);
      }
    }
  }
  EXPECT_LE(above.share, 1.02) << above.at;
  EXPECT_LE(line4000.share, 1.02) << line4000.at;
}

INSTANTIATE_TEST_SUITE_P(
    SlopeAndWind, FieldLengthAgainstFlaps10OnTheSameRunway,
    ::testing::Values(RunwayCase{"Uphill", 2.5, 0}, RunwayCase{"Downhill", -2.5, 0},
                      RunwayCase{"Tailwind", 0, -10}, RunwayCase{"Headwind", 0, 50},
                      RunwayCase{"UphillTailwind", 2.5, -10}, RunwayCase{"UphillHeadwind", 2.5, 50},
                      RunwayCase{"DownhillTailwind", -2.5, -10},
                      RunwayCase{"DownhillHeadwind", -2.5, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldLengthAgainstFlaps10, BelowThe4000ftLineThePrintedUphillFactorsMakeFlaps20TheLonger) {
  // 2000 ft, 2 deg C, 40200 lb, 2.5 % uphill: both lines read printed factors only.
  EXPECT_GT(TOFL(DryTOFLFlaps20, 2000, 2, 40200, 2.5, 0),
            1.3 * TOFL(DryTOFLFlaps10, 2000, 2, 40200, 2.5, 0));
}

TEST_F(FieldLengthAgainstFlaps10, ThePrinted14000ftLineIsTheLongerAboveTheClimbLimits) {
  // At 14000 ft, 15 deg C and 36000 lb, above both climb limits, the printed flaps-20 line needs
  // more runway than flaps 10.
  ASSERT_LT(TopWeight(14000, 15), 36000);
  EXPECT_GT(TOFL(DryTOFLFlaps20, 14000, 15, 36000), TOFL(DryTOFLFlaps10, 14000, 15, 36000));
}

}  // namespace
}  // namespace tarvex
