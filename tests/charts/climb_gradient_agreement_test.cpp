// The climb limit and the second-segment gradient of one flap setting describe one aircraft:
// read at the climb-limited weight, the gradient chart gives 2.4 %, wherever that weight lies
// between 20000 lb and MTOW in the takeoff screen's domain (pressure altitude 0 to 14000 ft,
// OAT from ISA - 15 to 54 - 0.0023571 PA), anti-ice off and on. Where the weight is held at
// MTOW the limit lies above it, and the gradient there must read no less. The generators scan
// this on the same grid (tools/chartgen/secondseg10.py and secondseg20.py, their check
// reports).
//
// Flaps 10 may read more only where another requirement sets the limit: where the flat
// 45000 lb anti-ice-on lines (up to 4000 ft) are read, and where the given sea-level lines
// decide (anti-ice off below 2000 ft).
//
// Flaps 20: with anti-ice on between 2000 and 4000 ft the given lines disagree with each other
// when hot (the given 2000 ft gradient line reads 1.9 % at 32000 lb at 47.5 deg C, where the
// given limit there is a flat 45000 lb), so that band is left out; below 2000 ft the flat limit
// lies above MTOW.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "support/climb_gradient_at_limit.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::AtLimit;
using testing::EveryCase;
using testing::kClimbGradient;
using testing::SettingCase;
using testing::SettingName;
constexpr double kTolerance = testing::kClimbGradientTolerance;

// A band of the domain, scanned by 250 ft.
struct Band {
  const char* name;
  int antiIce;
  double fromPA, toPA;  // ft
  bool mayReadMore;     // another requirement sets the limit: at least 2.25 % only
};

// Places where a gradient chart out of step with the climb limit reads far below 2.4 % at the
// climb-limited weight (each one where the climb sets the limit, below MTOW).
struct Place {
  int antiIce;
  double pa, oat;
};

struct ClimbSetting {
  const char* name;
  testing::ClimbCharts charts;
  std::span<const Band> bands;
  std::span<const Place> places;
  friend void PrintTo(const ClimbSetting* s, std::ostream* os) { *os << s->name; }
};

constexpr Band kFlaps10Bands[] = {{"AntiIceOffGivenSeaLevelLines", 0, 0, 1750, true},
                                  {"AntiIceOff", 0, 2000, 14000, false},
                                  {"AntiIceOnFlatLimitRead", 1, 0, 5750, true},
                                  {"AntiIceOn", 1, 6000, 14000, false}};
constexpr Place kFlaps10Places[] = {
    {1, 14000, -27.7}, {0, 14000, -5}, {0, 13000, 0}, {1, 5000, 42}, {0, 14000, -7.5}};
const ClimbSetting kFlaps10{
    "Flaps10", {ClimbLimitWeightFlaps10, SecondSegGradFlaps10}, kFlaps10Bands, kFlaps10Places};

constexpr Band kFlaps20Bands[] = {{"AntiIceOff", 0, 0, 14000, false},
                                  {"AntiIceOn", 1, 4000, 14000, false}};
// Anti-ice on near 9300 ft and -10 deg C, between the sharp turns of the 8000 and 10000 ft
// lines, the limit comes near MTOW: the gradient there read 2.241 % (9260 ft, -9.89 deg C) and,
// in a whole takeoff, 2.249 % (9282 ft, -10.02 deg C).
constexpr Place kFlaps20Places[] = {{0, 10000, 30},   {0, 12000, -10}, {0, 14000, 20},
                                    {1, 14000, 5.5},  {1, 8000, 0},    {1, 9260, -9.89},
                                    {1, 9282, -10.02}};
const ClimbSetting kFlaps20{
    "Flaps20", {ClimbLimitWeightFlaps20, SecondSegGradFlaps20}, kFlaps20Bands, kFlaps20Places};

const ClimbSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

class ClimbGradientAtTheLimit
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<ClimbSetting, Band>> {};

TEST_P(ClimbGradientAtTheLimit, IsTwoPointFourPercent) {
  const auto& [setting, b] = GetParam();
  const int compared = testing::ForEachClimbLimitInDomain(
      setting->charts, b.antiIce, b.fromPA, b.toPA, [&](double pa, double oat, const AtLimit& r) {
        EXPECT_GE(r.gradient, kClimbGradient - kTolerance)
            << pa << " ft, " << oat << " deg C, " << r.weight << " lb";
        if (!b.mayReadMore && !r.HeldAtMTOW()) {
          EXPECT_LE(r.gradient, kClimbGradient + kTolerance)
              << pa << " ft, " << oat << " deg C, " << r.weight << " lb";
        }
      });
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Domain, ClimbGradientAtTheLimit,
                         ::testing::ValuesIn(EveryCase<ClimbSetting, Band>(kSettings,
                                                                           &ClimbSetting::bands)),
                         SettingName{});

class ClimbGradientPlaces : public tarvex::testing::SharedStateTestWithParam<const ClimbSetting*> {
};

TEST_P(ClimbGradientPlaces, AtTheLimitWeight) {
  const ClimbSetting& setting = *GetParam();
  for (const Place p : setting.places) {
    const AtLimit r = testing::ReadAtClimbLimit(setting.charts, p.antiIce, p.pa, p.oat);
    ASSERT_FALSE(r.HeldAtMTOW()) << p.pa << " ft, " << p.oat << " deg C";
    EXPECT_NEAR(r.gradient, kClimbGradient, kTolerance)
        << "anti-ice " << p.antiIce << ", " << p.pa << " ft, " << p.oat << " deg C";
  }
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, ClimbGradientPlaces, ::testing::ValuesIn(kSettings),
                         SettingName{});

}  // namespace
}  // namespace tarvex
