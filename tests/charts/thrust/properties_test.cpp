// The thrust charts behave as a flight manual's do over everything the takeoff screen lets
// through (pressure altitude 0 to 14000 ft, temperature from ISA - 15 up to
// 54 - 0.0023571 x PA; the maximum-continuous chart at the level-off altitude, up to 4000 ft
// above such an airport), anti-ice off and on, scanned through the real procedures:
// - N1 stays between 80 and 105 % N1;
// - N1 rises with temperature up to the knee and falls beyond it: where both lines of a
//   pressure-altitude segment still rise, the chart rises; where both have passed their knee,
//   it falls (between the two knees the lookup blends a rising and a falling line; a line's
//   knee is where it comes within 0.01 % N1 of its highest value, up to where it leaves it);
// - N1 rises with altitude wherever the higher line of a segment has not passed its knee.
//   Beyond the knee the flight manual's own data has N1 falling with altitude (takeoff N1
//   96.5 at 0 ft and 95.4 at 5000 ft, 30 deg C; 97.4875 at 10000 ft and 97.3625 at 12000 ft,
//   5 deg C; 101.2 at 12000 ft and 101.0 at 14000 ft, -20 deg C), so nothing is asked there;
// - takeoff N1 with APR is never below the takeoff N1 by more than the given sea-level lines
//   dip (0.031 % N1 near 15 deg C, where their different pieces run through the same tenths):
//   the automatic reserve is never less thrust than takeoff;
// - maximum-continuous N1 is at most the takeoff N1.
// The anti-ice-on lines above 8 deg C continue their top band, along the flat-rated side while
// the line's corner lies above it (as the sea-level line does) and along the limited side once
// it has passed the corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/thrust/thrust.h"
#include "read_chart.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using thrust::Chart;

constexpr double kLevelOffMax = 4000;  // ft above the airport
constexpr double kKneeMargin = 0.3;    // deg C either side of a knee left free
constexpr double kStep = 0.25;         // deg C between scanned temperatures

double ColdLimit(double pa) { return -0.00198 * pa; }  // ISA - 15
double HotLimit(Chart chart, double pa) {
  if (chart == Chart::MaxContinuous) pa = std::max(0.0, pa - kLevelOffMax);
  return 54 - 0.0023571 * pa;
}
double TopPA(Chart chart) { return chart == Chart::MaxContinuous ? 18000 : 14000; }

// Runs a chart at (pa, oat); its lines at oat stay in ChartLine(1..n).
using testing::ReadChart;

using testing::ChartCase;

// Where the domain reads line k of a chart: from the segments on both sides of its knot.
std::array<double, 2> ReadRange(Chart chart, std::size_t k) {
  const auto knots = thrust::Knots(chart);
  const double top = TopPA(chart);
  const double below = std::min(k > 0 ? knots[k - 1] : knots[k], top);
  const double above = std::min(k + 1 < knots.size() ? knots[k + 1] : knots[k], top);
  return {ColdLimit(above), HotLimit(chart, below)};
}

// Line k of a chart at oat (the chart leaves its lines in ChartLine).
double LineAt(Chart chart, Int16 antiIce, std::size_t k, double oat) {
  ReadChart(chart, antiIce, 0, oat);
  return gs.ChartLine[k + 1];
}

// Where line k is at its highest where it is read (its flat-rating knee, or the flat top it
// keeps for a while): the first and last temperatures within 0.01 % N1 of its highest value,
// infinite while it still rises at the warm end.
struct Knee {
  double first, last;
};

Knee KneeOf(Chart chart, Int16 antiIce, std::size_t k) {
  const auto range = ReadRange(chart, k);
  std::array<double, 2000> values{};
  const int steps =
      std::min(static_cast<int>((range[1] - range[0]) / 0.05), static_cast<int>(values.size()) - 1);
  double best = -1e9;
  for (int i = 0; i <= steps; ++i) {
    values[i] = LineAt(chart, antiIce, k, range[0] + (range[1] - range[0]) * i / steps);
    best = std::max(best, values[i]);
  }
  int first = -1, last = -1;
  for (int i = 0; i <= steps; ++i)
    if (values[i] >= best - 0.01) {
      if (first < 0) first = i;
      last = i;
    }
  const auto at = [&](int i) {
    return i == steps ? std::numeric_limits<double>::infinity()
                      : range[0] + (range[1] - range[0]) * i / steps;
  };
  return {at(first), at(last)};
}

class ThrustDomain : public tarvex::testing::SharedStateTestWithParam<ChartCase> {
 protected:
  void SetUp() override {
    tarvex::testing::SharedStateTestWithParam<ChartCase>::SetUp();
    const auto knots = thrust::Knots(GetParam().chart);
    n_ = knots.size();
    for (std::size_t k = 0; k < n_; ++k)
      knees_[k] = KneeOf(GetParam().chart, GetParam().antiIce, k);
  }

  double N1(double pa, double oat) const {
    return ReadChart(GetParam().chart, GetParam().antiIce, pa, oat);
  }
  std::size_t SegmentOf(double pa) const {  // lower line of the lookup's segment
    const auto knots = thrust::Knots(GetParam().chart);
    std::size_t i = 0;
    while (i + 2 < n_ && !(pa < knots[i + 1])) ++i;
    return i;
  }

  template <typename F>
  void Scan(F f) const {
    const double top = TopPA(GetParam().chart);
    for (double pa = 0; pa <= top; pa += 100) {
      const double lo = std::ceil(ColdLimit(pa) / kStep) * kStep;
      for (double t = lo; t <= HotLimit(GetParam().chart, pa) + 1e-9; t += kStep) f(pa, t);
    }
  }

  std::size_t n_ = 0;
  std::array<Knee, 13> knees_{};
};

TEST_P(ThrustDomain, StaysBetween80And105) {
  Scan([&](double pa, double t) {
    const double v = N1(pa, t);
    ASSERT_GE(v, 80) << pa << " ft, " << t << " deg C";
    ASSERT_LE(v, 105) << pa << " ft, " << t << " deg C";
  });
}

TEST_P(ThrustDomain, RisesUpToTheKneeAndFallsBeyond) {
  const double top = TopPA(GetParam().chart);
  for (double pa = 0; pa <= top; pa += 100) {
    const std::size_t i = SegmentOf(pa);
    const double kneeLo = std::min(knees_[i].first, knees_[i + 1].first) - kKneeMargin;
    const double kneeHi = std::max(knees_[i].last, knees_[i + 1].last) + kKneeMargin;
    double t = std::ceil(ColdLimit(pa) / kStep) * kStep;
    double prev = N1(pa, t);
    for (t += kStep; t <= HotLimit(GetParam().chart, pa) + 1e-9; t += kStep) {
      const double v = N1(pa, t);
      const double mid = t - kStep / 2;
      if (mid < kneeLo) {
        ASSERT_GE(v - prev, -1e-9) << pa << " ft, " << t << " deg C";
      }
      if (mid > kneeHi) {
        ASSERT_LE(v - prev, 1e-9) << pa << " ft, " << t << " deg C";
      }
      prev = v;
    }
  }
}

TEST_P(ThrustDomain, RisesWithAltitudeBelowTheHigherLinesKnee) {
  int checked = 0;
  Scan([&](double pa, double t) {
    const std::size_t i = SegmentOf(pa);
    if (t > knees_[i + 1].first) return;
    N1(pa, t);
    ++checked;
    ASSERT_GE(gs.ChartLine[i + 2] - gs.ChartLine[i + 1], -1e-9)
        << pa << " ft, " << t << " deg C: lines " << i + 1 << " and " << i + 2;
  });
  EXPECT_GT(checked, 1000);
}

TEST_P(ThrustDomain, AllocatesNothing) {
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations(
                [&] { Scan([&](double pa, double t) { sink = sink + N1(pa, t); }); }),
            0u);
}

INSTANTIATE_TEST_SUITE_P(Thrust, ThrustDomain, ::testing::ValuesIn(testing::kEveryChart),
                         [](const ::testing::TestParamInfo<ChartCase>& info) {
                           return std::string(info.param.name);
                         });

// The charts against each other, over the takeoff domain.
template <typename F>
void ScanTakeoffDomain(F f) {
  for (double pa = 0; pa <= 14000; pa += 100) {
    const double lo = std::ceil(ColdLimit(pa) / kStep) * kStep;
    for (double t = lo; t <= HotLimit(Chart::Takeoff, pa) + 1e-9; t += kStep) f(pa, t);
  }
}

class ThrustCharts : public tarvex::testing::SharedStateTest {};

TEST_F(ThrustCharts, AntiIceOnIsAnyValueOtherThanZero) {
  for (const Chart chart : {Chart::Takeoff, Chart::TakeoffAPR, Chart::MaxContinuous})
    for (const double pa : {0.0, 3300.0, 9100.0, 13999.0})
      for (const double t : {-25.0, -7.5, 0.0, 8.0, 21.0}) {
        const double one = ReadChart(chart, 1, pa, t);
        EXPECT_EQ(ReadChart(chart, 2, pa, t), one);
        EXPECT_EQ(ReadChart(chart, 3, pa, t), one);
        EXPECT_EQ(ReadChart(chart, -1, pa, t), one);
      }
}

// The most the given sea-level APR lines lie below the given sea-level takeoff lines where the
// domain reads them.
double GivenAprDip() {
  double dip = 0;
  for (const Int16 antiIce : {Int16{0}, Int16{1}}) {
    const auto range = ReadRange(Chart::Takeoff, 0);
    for (double t = range[0]; t <= range[1]; t += 0.01)
      dip = std::max(
          dip, LineAt(Chart::Takeoff, antiIce, 0, t) - LineAt(Chart::TakeoffAPR, antiIce, 0, t));
  }
  return dip;
}

TEST_F(ThrustCharts, AprIsNeverBelowTakeoffBeyondTheGivenLinesDip) {
  const double dip = GivenAprDip();
  ASSERT_NEAR(dip, 0.03125, 0.0002);
  for (const Int16 antiIce : {Int16{0}, Int16{1}})
    ScanTakeoffDomain([&](double pa, double t) {
      const double takeoff = ReadChart(Chart::Takeoff, antiIce, pa, t);
      ASSERT_GE(ReadChart(Chart::TakeoffAPR, antiIce, pa, t), takeoff - dip - 1e-9)
          << "anti-ice " << antiIce << ", " << pa << " ft, " << t << " deg C";
    });
  // Places where the screens could show less APR thrust than takeoff thrust (98.5 against 98.6).
  EXPECT_GE(ReadChart(Chart::TakeoffAPR, 0, 5000, 5), ReadChart(Chart::Takeoff, 0, 5000, 5) - dip);
  EXPECT_GE(ReadChart(Chart::TakeoffAPR, 0, 1000, 23),
            ReadChart(Chart::Takeoff, 0, 1000, 23) - dip);
}

// Below the takeoff knee the APR lines are the takeoff lines, read to the same tenths: within
// 0.07 % N1 up to 2 deg C below the knee, where the domain reads them (anti-ice on, from the
// takeoff chart's last break up: below it that chart only continues its bottom band).
TEST_F(ThrustCharts, AprAgreesWithTakeoffBelowTheKnee) {
  for (const Int16 antiIce : {Int16{0}, Int16{1}}) {
    const auto& takeoff = thrust::Lines(Chart::Takeoff, antiIce != 0);
    for (std::size_t k = 0; k < 13; ++k) {
      const auto range = ReadRange(Chart::Takeoff, k);
      const double knee = KneeOf(Chart::Takeoff, antiIce, k).first;
      const PiecewiseLine& coldest = takeoff.split ? takeoff.cold[k] : takeoff.warm[k];
      const double from = std::max(range[0], coldest.breaks.front());
      for (double t = from; t <= std::min(knee - 2, range[1]); t += 0.05)
        ASSERT_NEAR(LineAt(Chart::TakeoffAPR, antiIce, k, t), LineAt(Chart::Takeoff, antiIce, k, t),
                    0.07)
            << "anti-ice " << antiIce << ", line " << k + 1 << ", " << t << " deg C";
    }
  }
}

TEST_F(ThrustCharts, MaxContinuousIsAtMostTakeoff) {
  for (const Int16 antiIce : {Int16{0}, Int16{1}})
    ScanTakeoffDomain([&](double pa, double t) {
      const double takeoff = ReadChart(Chart::Takeoff, antiIce, pa, t);
      ASSERT_LE(ReadChart(Chart::MaxContinuous, antiIce, pa, t), takeoff)
          << "anti-ice " << antiIce << ", " << pa << " ft, " << t << " deg C";
    });
}

}  // namespace
}  // namespace tarvex
