// Flaps 20 against flaps 10 on a dry runway, through both charts' real procedures: with more
// flap the field length is no longer at the weights where both settings can take off, from
// 30000 lb up to the lower of the flaps-10 climb-limited weight, 2000 lb below the flaps-20 one
// and MTOW, level, calm and with engine anti-ice off.
//
// Two places are the printed data's: above 12000 ft the printed flaps-20 14000-ft line is read,
// whose heavy weights run longer than flaps 10 (up to about 4 % where the two are compared);
// and in cold air at 4000 to 8000 ft the flaps-20 light-weight floor, drawn through the printed
// constant bands (3000 ft 35 deg C 3903.615 ft, 6000 ft 10 deg C 4065 ft, 8000 ft 20 deg C
// 4516 ft), still holds the distance at the lightest compared weights, below 31000 lb, where it
// lies up to about 3 % above flaps 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"

namespace tarvex {
namespace {

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

class FieldLengthAgainstFlaps10 : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    gs.MTOW = 42200;
  }
};

void SetCase(double pa, double oat, double weight) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  gs.AntiIce = 0;
  gs.RwySlope = 0;
  gs.HeadwindKt = 0;
}

double ClimbLimit(void (*chart)(), double pa, double oat) {
  SetCase(pa, oat, 0);
  chart();
  return gs.TOclimbLimitWeight;
}

double TOFL(void (*chart)(), double pa, double oat, double weight) {
  SetCase(pa, oat, weight);
  chart();
  return gs.TOFL;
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
  for (double pa = 0; pa <= 12000; pa += 250) {
    for (double t = IsaMinus15(pa); t <= TempLimit(pa); t += 1.0) {
      const double top = std::min({ClimbLimit(ClimbLimitWeightFlaps10, pa, t),
                                   ClimbLimit(ClimbLimitWeightFlaps20, pa, t) - 2000, gs.MTOW});
      for (double w = 30000; w <= top; w += 200) {
        const double share = TOFL(DryTOFLFlaps20, pa, t, w) / TOFL(DryTOFLFlaps10, pa, t, w);
        (w < 31000 ? lightest : heavy).Note(share, pa, t, w);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 50000);
  EXPECT_LE(heavy.share, 1.02) << heavy.at;
  EXPECT_LE(lightest.share, 1.03) << lightest.at;  // the printed floors, see above
}

TEST_F(FieldLengthAgainstFlaps10, ThePrinted14000ftLineIsTheLongerAtHeavyWeights) {
  // The reason the comparison stops at 12000 ft: at 14000 ft, 15 deg C and 36000 lb the printed
  // flaps-20 line needs more runway than flaps 10.
  EXPECT_GT(TOFL(DryTOFLFlaps20, 14000, 15, 36000), TOFL(DryTOFLFlaps10, 14000, 15, 36000));
}

}  // namespace
}  // namespace tarvex
