// The flaps-10 climb limit and second-segment gradient describe one aircraft: read at the
// climb-limited weight, the gradient chart gives 2.4 %, wherever that weight lies between 20000
// and 42000 lb in the takeoff screen's domain (pressure altitude 0 to 14000 ft, OAT from
// ISA - 15 to 54 - 0.0023571 PA), anti-ice off and on. It may read more only where another
// requirement sets the limit: where the flat 45000 lb anti-ice-on lines (up to 4000 ft) are
// read, and where the given sea-level lines decide (anti-ice off below 2000 ft). The generator
// scans this on a finer grid (tools/chartgen/secondseg10.py, its check report).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flaps10/flaps10.h"
#include "support/climb_gradient_at_limit.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::AtLimit;
using testing::kClimbGradient;
constexpr double kTolerance = testing::kClimbGradientTolerance;

constexpr testing::ClimbCharts kFlaps10{ClimbLimitWeightFlaps10, SecondSegGradFlaps10};

AtLimit ReadAtClimbLimit(int antiIce, double pa, double oat) {
  return testing::ReadAtClimbLimit(kFlaps10, antiIce, pa, oat);
}

struct Band {
  const char* name;
  int antiIce;
  double fromPA, toPA;  // ft, the altitudes scanned (by 250 ft)
  bool mayReadMore;     // another requirement sets the limit: at least 2.25 % only
  friend void PrintTo(const Band& b, std::ostream* os) { *os << b.name; }
};

class Flaps10ClimbGradient : public tarvex::testing::SharedStateTestWithParam<Band> {};

TEST_P(Flaps10ClimbGradient, GradientAtTheClimbLimitIsTwoPointFourPercent) {
  const Band& b = GetParam();
  const int compared = testing::ForEachClimbLimitInDomain(
      kFlaps10, b.antiIce, b.fromPA, b.toPA, [&](double pa, double oat, const AtLimit& r) {
        EXPECT_GE(r.gradient, kClimbGradient - kTolerance)
            << pa << " ft, " << oat << " deg C, " << r.weight << " lb";
        if (!b.mayReadMore) {
          EXPECT_LE(r.gradient, kClimbGradient + kTolerance)
              << pa << " ft, " << oat << " deg C, " << r.weight << " lb";
        }
      });
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Domain, Flaps10ClimbGradient,
                         ::testing::Values(Band{"AntiIceOffGivenSeaLevelLines", 0, 0, 1750, true},
                                           Band{"AntiIceOff", 0, 2000, 14000, false},
                                           Band{"AntiIceOnFlatLimitRead", 1, 0, 5750, true},
                                           Band{"AntiIceOn", 1, 6000, 14000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Places where the gradient chart used to read far below 2.4 % at the climb-limited weight.
struct Place {
  int antiIce;
  double pa, oat;
};

TEST(Flaps10ClimbGradientPlaces, HighAndColdAtTheLimitWeight) {
  ResetSharedState();
  for (const Place p : {Place{1, 14000, -27.7}, Place{0, 14000, -5}, Place{0, 13000, 0},
                        Place{1, 5000, 42}, Place{0, 14000, -7.5}}) {
    const AtLimit r = ReadAtClimbLimit(p.antiIce, p.pa, p.oat);
    ASSERT_LE(r.weight, 42000) << p.pa << " ft, " << p.oat << " deg C";
    EXPECT_NEAR(r.gradient, kClimbGradient, kTolerance)
        << "anti-ice " << p.antiIce << ", " << p.pa << " ft, " << p.oat << " deg C";
  }
}

}  // namespace
}  // namespace tarvex
