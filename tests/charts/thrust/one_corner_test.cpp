// An N1 reading along temperature rises to one corner and then falls, as every printed line
// does: at every pressure altitude the takeoff screen lets through (the maximum-continuous chart
// up to 4000 ft above such an airport), anti-ice off and on, no reading of the takeoff, APR or
// maximum-continuous chart has a valley deeper than 0.032 % N1 (the lookup blends a line that
// still rises with one that already falls, whose tenths cannot meet exactly), and the figure the
// screen shows never dips and comes back: not even where the 9000 and 10000 ft APR lines meet,
// whose blend into two peaks (9600 ft: 100.96 at -16 deg C, 100.825 at -13 deg C, 100.965 at
// -9 deg C) would be such a dip. The generator scans the same (tools/chartgen/thrust.py, its
// check report).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/thrust/thrust.h"
#include "read_chart.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using thrust::Chart;

constexpr double kValleyTolerance = 0.032;  // % N1
constexpr double kStep = 0.1;               // deg C

double Read(Chart chart, Int16 antiIce, double pa, double oat) {
  return testing::ReadChart(chart, antiIce, pa, oat);
}

// How deep the deepest valley of a sequence is: the most a value lies below the lower of the
// highest values on either side of it.
double DeepestValley(const std::vector<double>& v) {
  std::vector<double> right(v.size());
  double best = -1e9;
  for (std::size_t i = v.size(); i-- > 0;) right[i] = best = std::max(best, v[i]);
  double left = -1e9, deepest = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    left = std::max(left, v[i]);
    deepest = std::max(deepest, std::min(left, right[i]) - v[i]);
  }
  return deepest;
}

// Every kStep from the first multiple of kStep at or above `from` (each temperature worked out
// from the first, as the generator's scan does, so both read the same temperatures).
std::vector<double> Along(Chart chart, Int16 antiIce, double pa, double from, double to) {
  std::vector<double> v;
  const double first = std::ceil(from / kStep) * kStep;
  for (int i = 0; first + i * kStep <= to + 1e-9; ++i)
    v.push_back(Read(chart, antiIce, pa, first + i * kStep));
  return v;
}

// The temperatures the takeoff screen lets through at a pressure altitude (the
// maximum-continuous chart is read up to 4000 ft above an airport whose limits apply).
double Coldest(double pa) { return 15 - 0.00198 * pa - 15; }
double Hottest(Chart chart, double pa) {
  return 54 - 0.0023571 * (chart == Chart::MaxContinuous ? std::max(0.0, pa - 4000) : pa);
}

using testing::ChartCase;

class ThrustOneCorner : public tarvex::testing::SharedStateTestWithParam<ChartCase> {};

TEST_P(ThrustOneCorner, NoValleyDeeperThanTheTenthsAllow) {
  const ChartCase& c = GetParam();
  const bool mct = c.chart == Chart::MaxContinuous;
  for (double pa = 0; pa <= (mct ? 18000 : 14000); pa += 100) {
    EXPECT_LE(DeepestValley(Along(c.chart, c.antiIce, pa, Coldest(pa), Hottest(c.chart, pa))),
              kValleyTolerance)
        << pa << " ft";
  }
}

// Every break and split temperature of a chart's lines, ascending.
std::vector<double> Breaks(Chart chart, Int16 antiIce) {
  const thrust::LineSet& set = thrust::Lines(chart, antiIce != 0);
  std::vector<double> out;
  for (const auto half : {set.warm, set.cold})
    for (const PiecewiseLine& line : half)
      out.insert(out.end(), line.breaks.begin(), line.breaks.end());
  if (set.split) out.push_back(set.splitTemp);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Every multiple k x step of the temperature the screen lets through at a pressure altitude,
// and every break of the chart's lines among them, ascending.
std::vector<double> Temperatures(const std::vector<double>& breaks, Chart chart, double pa,
                                 double step) {
  const double from = Coldest(pa), to = Hottest(chart, pa);
  std::vector<double> out;
  for (auto k = static_cast<long>(std::ceil(from / step)); k * step <= to + 1e-9; ++k)
    out.push_back(k * step);
  for (const double b : breaks)
    if (b >= from && b <= to + 1e-9) out.push_back(b);
  std::sort(out.begin(), out.end());
  return out;
}

// The figure the screen shows (rounded half up to a tenth) rises to its top and falls, never
// dipping and coming back, at every pressure altitude the screen lets through: every 10 ft,
// temperature every 0.05 deg C and at every break. Between two lines the lookup blends a line
// that already falls with one that still rises; a falling line that does not fall ever faster
// against the other's rise leaves a valley of a few hundredths at altitudes between the 100-ft
// steps (maximum continuous anti-ice on at 5140 ft: 0.0485 % N1 deep near 5 deg C; takeoff
// anti-ice off at 6450 ft around 0 deg C). Where two lines blend to a reading lying on x.x5
// over a stretch (3500 ft above 8 deg C anti-ice on, 6500 ft APR at 6 deg C, 13000 ft APR
// anti-ice on at -8 deg C, ...), the last bit of rounding can flip the tenth back and forth;
// elsewhere a valley of a few thousandths can cross a rounding edge (9800 ft APR anti-ice on:
// 100.96 at -16 deg C shown 101.0, 100.94 at -14 deg C shown 100.9, 100.98 at -10 deg C shown
// 101.0 again).
TEST_P(ThrustOneCorner, ShownFigureNeverDipsAndComesBack) {
  const ChartCase& c = GetParam();
  const bool mct = c.chart == Chart::MaxContinuous;
  const std::vector<double> breaks = Breaks(c.chart, c.antiIce);
  int dips = 0;
  for (int i = 0; i * 10 <= (mct ? 18000 : 14000); ++i) {
    const double pa = i * 10.0;
    std::vector<double> shown;
    for (const double t : Temperatures(breaks, c.chart, pa, 0.05))
      shown.push_back(RoundHalfUpTenth(Read(c.chart, c.antiIce, pa, t)));
    if (DeepestValley(shown) != 0 && ++dips <= 20)
      ADD_FAILURE() << "shown figure dips at " << pa << " ft";
  }
  EXPECT_EQ(dips, 0);
}

INSTANTIATE_TEST_SUITE_P(Charts, ThrustOneCorner, ::testing::ValuesIn(testing::kEveryChart),
                         [](const auto& info) { return std::string(info.param.name); });

class ThrustOneCornerPlaces : public tarvex::testing::SharedStateTest {};

// Between the 9000 and 10000 ft APR lines, anti-ice off, where the knee moves fastest: the shown
// figure rises to its top and falls, never dipping and coming back.
TEST_F(ThrustOneCornerPlaces, AprShownFigureBetween9000And10000Ft) {
  for (double pa = 9100; pa < 10000; pa += 100) {
    std::vector<double> shown;
    for (const double n1 : Along(Chart::TakeoffAPR, 0, pa, -30, 10))
      shown.push_back(RoundHalfUpTenth(n1));
    EXPECT_EQ(DeepestValley(shown), 0) << pa << " ft";
  }
}

}  // namespace
}  // namespace tarvex
