// The flaps-20 climb limit and second-segment gradient describe one aircraft: read at the
// climb-limited weight, the gradient chart gives 2.4 %, wherever that weight lies between 20000
// and 42000 lb in the takeoff screen's domain (pressure altitude 0 to 14000 ft, OAT from
// ISA - 15 to 54 - 0.0023571 PA), anti-ice off and on. With anti-ice on between 2000 and
// 4000 ft the given lines disagree with each other when hot (the given 2000 ft gradient line
// reads 1.9 % at 32000 lb at 47.5 deg C, where the given limit there is a flat 45000 lb), so
// that band is left out; below 2000 ft the flat limit lies above MTOW. The generator scans this
// on a finer grid (tools/chartgen/secondseg20.py, its check report).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flaps20/flaps20.h"
#include "support/climb_gradient_at_limit.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::AtLimit;
using testing::kClimbGradient;
constexpr double kTolerance = testing::kClimbGradientTolerance;

constexpr testing::ClimbCharts kFlaps20{ClimbLimitWeightFlaps20, SecondSegGradFlaps20};

AtLimit ReadAtClimbLimit(int antiIce, double pa, double oat) {
  return testing::ReadAtClimbLimit(kFlaps20, antiIce, pa, oat);
}

struct Band {
  const char* name;
  int antiIce;
  double fromPA, toPA;  // ft, the altitudes scanned (by 250 ft)
  friend void PrintTo(const Band& b, std::ostream* os) { *os << b.name; }
};

class Flaps20ClimbGradient : public tarvex::testing::SharedStateTestWithParam<Band> {};

TEST_P(Flaps20ClimbGradient, GradientAtTheClimbLimitIsTwoPointFourPercent) {
  const Band& b = GetParam();
  const int compared = testing::ForEachClimbLimitInDomain(
      kFlaps20, b.antiIce, b.fromPA, b.toPA, [](double pa, double oat, const AtLimit& r) {
        EXPECT_NEAR(r.gradient, kClimbGradient, kTolerance)
            << pa << " ft, " << oat << " deg C, " << r.weight << " lb";
      });
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Domain, Flaps20ClimbGradient,
                         ::testing::Values(Band{"AntiIceOff", 0, 0, 14000},
                                           Band{"AntiIceOn", 1, 4000, 14000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Places where the gradient chart used to read far below 2.4 % at the climb-limited weight.
struct Place {
  int antiIce;
  double pa, oat;
};

TEST(Flaps20ClimbGradientPlaces, AtTheLimitWeight) {
  ResetSharedState();
  for (const Place p : {Place{0, 10000, 30}, Place{0, 12000, -10}, Place{0, 14000, 20},
                        Place{1, 14000, 5.5}, Place{1, 8000, 0}}) {
    const AtLimit r = ReadAtClimbLimit(p.antiIce, p.pa, p.oat);
    ASSERT_LE(r.weight, 42000) << p.pa << " ft, " << p.oat << " deg C";
    EXPECT_NEAR(r.gradient, kClimbGradient, kTolerance)
        << "anti-ice " << p.antiIce << ", " << p.pa << " ft, " << p.oat << " deg C";
  }
}

}  // namespace
}  // namespace tarvex
