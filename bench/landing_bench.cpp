// ComputeLanding over a grid of the landing envelope: pressure altitude 0 to 14000 ft,
// temperatures ISA - 30 to ISA + 40, weights 20000 to 42200 lb, every runway condition,
// tailwind to headwind. Each iteration runs one case of the grid, in turn; the median of the
// repetitions is the figure to read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "app/startup.h"
#include "landing/landing.h"

namespace {

struct Case {
  double pressAlt, oat, weight, headwind, rwyLength;
  tarvex::Int16 condition, withTR, antiIce;
};

constexpr std::size_t kCases = 8 * 8 * 9 * 8;

std::array<Case, kCases> MakeGrid() {
  std::array<Case, kCases> grid{};
  std::size_t n = 0;
  const double winds[] = {-10, -5, 0, 20};
  for (int a = 0; a < 8; ++a) {
    const double pa = 2000.0 * a;
    const double isa = 15 - 0.00198 * pa;
    for (int t = 0; t < 8; ++t) {
      const double oat = std::max(-40.0, isa - 30 + 10.0 * t);
      for (int w = 0; w < 9; ++w) {
        for (int c = 0; c < 8; ++c) {
          grid[n++] = Case{pa,
                           oat,
                           20000 + 2775.0 * w,
                           winds[(t + c) % 4],
                           3000.0 + 900.0 * ((w + c) % 8),
                           static_cast<tarvex::Int16>(c),
                           static_cast<tarvex::Int16>(c % 2),
                           static_cast<tarvex::Int16>(oat <= 10 && t % 2)};
        }
      }
    }
  }
  return grid;
}

void BM_ComputeLanding(benchmark::State& state) {
  using tarvex::gs;
  static const std::array<Case, kCases> grid = MakeGrid();
  tarvex::ResetSharedState();
  tarvex::SetCountsAndLimits();
  gs.UnitSystem = "US";
  gs.ContamDepth = 0.2;
  gs.VrefIncrement = 5;
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = grid[i];
    i = i + 1 == kCases ? 0 : i + 1;
    gs.PressAlt = c.pressAlt;
    gs.OAT = c.oat;
    gs.ProposedWeight = c.weight;
    gs.CalcWeight = c.weight;
    gs.HeadwindKt = c.headwind;
    gs.RwyLength = c.rwyLength;
    gs.RwyCondition = c.condition;
    gs.WithTR = c.withTR;
    gs.AntiIce = c.antiIce;
    gs.OffChartFlag = 0;
    tarvex::ComputeLanding();
    benchmark::DoNotOptimize(gs.LDdistLimitWeight);
    benchmark::DoNotOptimize(gs.Venr);
  }
}
BENCHMARK(BM_ComputeLanding)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
