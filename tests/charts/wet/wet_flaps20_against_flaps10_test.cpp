// Wet flaps 20 against wet flaps 10, through both charts' real procedures and the dry field
// length and climb-limited weight of each setting.
//
// At sea level, where both wet charts are printed, flaps 20 needs up to 1.045 times the wet
// runway of flaps 10 at the heavy weights. Above it the flaps-10 wet lines are ours: they kept
// their ratio to the dry flaps-10 distance level with altitude, while the flaps-20 wet lines,
// anchored on the values printed at altitude, make theirs grow, so that flaps 20 needed up to
// 1.173 times the runway of flaps 10 (14000 ft, 3.8 deg C, 30000 lb, anti-ice on; 316066 of
// 1103843 points of the grid below above 1.05).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "charts/wet/wet.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

constexpr double kPrintedShare = 1.05;  // flaps 20 over flaps 10, wet, at sea level

double IsaMinus15(double pa) { return -0.00198 * pa; }
double Isa(double pa) { return 15 - 0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

void SetCase(double pa, double oat, double weight, int antiIce) {
  gs.PressAlt = pa;
  gs.ChartPA = std::floor(pa);
  gs.OAT = oat;
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.RwySlope = 0;
  gs.HeadwindKt = 0;
}

double Wet(void (*chart)(), double pa, double oat, double weight, int antiIce) {
  SetCase(pa, oat, weight, antiIce);
  chart();
  return gs.WetTOFL;
}

double Dry(void (*chart)(), double pa, double oat, double weight) {
  SetCase(pa, oat, weight, 0);
  chart();
  return gs.TOFL;
}

double ClimbLimit(void (*chart)(), double pa, double oat, int antiIce) {
  SetCase(pa, oat, 0, antiIce);
  chart();
  return gs.TOclimbLimitWeight;
}

// The heaviest weight compared: the lower of the two settings' climb-limited weights and MTOW.
double TopWeight(double pa, double oat, int antiIce) {
  return std::min({ClimbLimit(ClimbLimitWeightFlaps10, pa, oat, antiIce),
                   ClimbLimit(ClimbLimitWeightFlaps20, pa, oat, antiIce), gs.MTOW});
}

class WetFlaps20AgainstFlaps10 : public tarvex::testing::SharedStateTest {
 protected:
  void SetUp() override {
    tarvex::testing::SharedStateTest::SetUp();
    gs.MTOW = 42200;
  }
};

// Level and calm, anti-ice off and on, from 30000 lb up to the lower climb limit, every 250 ft,
// 0.5 deg C and 100 lb: flaps 20 needs at most the printed sea-level share of flaps 10's wet
// runway at every altitude.
TEST_F(WetFlaps20AgainstFlaps10, NeedsAtMostThePrintedSeaLevelShareOfTheRunway) {
  long compared = 0, over = 0;
  double worst = 0;
  std::string at;
  for (int antiIce : {0, 1}) {
    for (double pa = 0; pa <= 14000; pa += 250) {
      for (double t = IsaMinus15(pa); t <= TempLimit(pa); t += 0.5) {
        const double top = TopWeight(pa, t, antiIce);
        for (double w = 30000; w <= top; w += 100) {
          const double share =
              Wet(WetTOFLFlaps20, pa, t, w, antiIce) / Wet(WetTOFLFlaps10, pa, t, w, antiIce);
          ++compared;
          if (share > kPrintedShare) ++over;
          if (share > worst) {
            worst = share;
            at = std::to_string(pa) + " ft, " + std::to_string(t) + " C, " + std::to_string(w) +
                 " lb, anti-ice " + std::to_string(antiIce);
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 1000000);
  EXPECT_EQ(over, 0) << "of " << compared << "; worst " << worst << " at " << at;
}

// The wet runway costs more where the air is thin: the ratio of the wet distance to the dry field
// length of the same setting, averaged over ISA - 15 to ISA + 20 deg C and 30000 lb to the lower
// climb limit, grows from sea level to each altitude line at least as much for flaps 10 as the
// flaps-20 lines printed at altitude make it grow for flaps 20. (At 14000 ft the flaps-10 ratio
// fell by 1 % while the flaps-20 one grew by 8 %.)
TEST_F(WetFlaps20AgainstFlaps10, Flaps10WetToDryRatioGrowsWithAltitudeAsFlaps20s) {
  std::array<double, 8> mean10{}, mean20{};
  for (int i = 0; i < 8; ++i) {
    const double pa = 2000.0 * i;
    double sum10 = 0, sum20 = 0;
    int n = 0;
    for (double t = IsaMinus15(pa); t <= Isa(pa) + 20; t += 1) {
      const double top = TopWeight(pa, t, 0);
      for (double w = 30000; w <= top; w += 500) {
        sum10 += Wet(WetTOFLFlaps10, pa, t, w, 0) / Dry(DryTOFLFlaps10, pa, t, w);
        sum20 += Wet(WetTOFLFlaps20, pa, t, w, 0) / Dry(DryTOFLFlaps20, pa, t, w);
        ++n;
      }
    }
    ASSERT_GT(n, 100) << pa << " ft";
    mean10[i] = sum10 / n;
    mean20[i] = sum20 / n;
  }
  for (int i = 1; i < 8; ++i) {
    EXPECT_GE(mean10[i] / mean10[0], mean20[i] / mean20[0])
        << 2000 * i << " ft: flaps 10 " << mean10[i] << " (sea level " << mean10[0]
        << "), flaps 20 " << mean20[i] << " (sea level " << mean20[0] << ")";
  }
}

}  // namespace
}  // namespace tarvex
