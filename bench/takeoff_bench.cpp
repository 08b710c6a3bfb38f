// ComputeTakeoff over a grid of flaps-10 dry-runway cases (pressure altitude 0 to 12000 ft,
// temperatures from ISA - 20 to ISA + 30, three runway lengths, calm wind, a tailwind and a
// headwind), without and with an obstacle 900 ft high 15000 ft beyond the runway. The counter
// per_case is the time of one computation; run with --benchmark_repetitions=9
// --benchmark_report_aggregates_only=true for the median.
//
// BM_ContaminatedObstacleTakeoff: contaminated SID and obstacle takeoffs by runway length (see
// there); BM_ContaminatedObstacleTakeoffProposed: the same with a proposed weight below the
// weight each shows.
//
// Every chart is the program's own, the flaps-20 family's dry V1mini and second-segment wind
// and bank correction (which flaps-10 takeoffs read too) included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include "app/shared_state.h"
#include "app/startup.h"
#include "takeoff/takeoff.h"
#include "takeoff/takeoff_case.h"

namespace {

using tarvex::gs;

struct Case {
  double pressAlt, oat, rwy, headwind;
};

std::vector<Case> Grid() {
  std::vector<Case> cases;
  for (double pa = 0; pa <= 12000; pa += 3000) {
    const double isa = 15 - 0.00198 * pa;
    for (double dev : {-20.0, 0.0, 15.0, 30.0}) {
      for (double rwy : {4500.0, 6500.0, 9000.0}) {
        for (double wind : {-5.0, 0.0, 15.0}) {
          cases.push_back({pa, std::round(isa + dev), rwy, wind});
        }
      }
    }
  }
  return cases;
}

void Setup(double mode) {
  tarvex::ResetSharedState();
  tarvex::SetCountsAndLimits();
  gs.FlapsSel = 1;
  gs.RwyCondition = 0;
  gs.WithTR = 1;
  gs.ObstacleSIDMode = mode;
  gs.ObstacleHeight = mode == 0 ? 0 : 900;
  gs.ObstacleDist = mode == 0 ? 0 : 15000;
}

void BM_ComputeTakeoff(benchmark::State& state) {
  const double mode = static_cast<double>(state.range(0));
  Setup(mode);
  const std::vector<Case> grid = Grid();
  for (auto _ : state) {
    for (const Case& c : grid) {
      gs.PressAlt = c.pressAlt;
      gs.OAT = c.oat;
      gs.ISATemp = 15 - 0.00198 * c.pressAlt;
      gs.RwyLength = c.rwy;
      gs.HeadwindKt = c.headwind;
      gs.Vmbe = 0;
      tarvex::ComputeTakeoff();
      benchmark::DoNotOptimize(gs.CalcWeight);
    }
  }
  // Time per case.
  state.counters["per_case"] = benchmark::Counter(
      static_cast<double>(grid.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeTakeoff)->ArgName("obstacle")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Contaminated SID and obstacle takeoffs on one runway length (the argument, ft): every
// contaminant with and without reversers, both flap settings, anti-ice off and on, up- and
// downhill, in air from sea level to 12000 ft, a SID to 4000 ft above the airport at 600 ft/nm
// and obstacles close in, within and beyond the charts. The contaminated field length is
// searched at every trial weight of the SID/obstacle searches; its cost should not grow with
// the runway. Each case is run as the tests run it (the shared state reset, the inputs set,
// ComputeTakeoff). per_case is the mean time of one case; max_case_us the slowest case, each
// timed by its quickest run (a run the machine interrupted does not count).
std::vector<tarvex::testing::TakeoffCase> ContaminatedGrid(double runway) {
  struct Air {
    double pressAlt, oat, slope, headwind;
  };
  struct Obstacle {
    double mode, height, distance;
  };
  const Air airs[] = {{0, 15, 1, 10}, {2000, -4, -1, 0}, {6000, 5, 2, 30}, {12000, -20, -2, 45}};
  // The SID's equivalent obstacle as the takeoff window forms it (ft per nm).
  const Obstacle obstacles[] = {{1, 4000, 4000 * 6076.115 / 600},
                                {2, 300, 5000},
                                {2, 1500, 30000},
                                {2, 2500, 66000},
                                {2, 3000, 90000}};
  std::vector<tarvex::testing::TakeoffCase> cases;
  for (tarvex::Int16 condition = 2; condition <= 9; ++condition) {
    for (tarvex::Int16 reversers : {0, 1}) {
      for (tarvex::Int16 flaps : {1, 2}) {
        for (tarvex::Int16 antiIce : {0, 1}) {
          for (const Air& a : airs) {
            for (const Obstacle& o : obstacles) {
              cases.push_back({.flaps = flaps,
                               .condition = condition,
                               .mode = o.mode,
                               .pressAlt = a.pressAlt,
                               .oat = a.oat,
                               .slope = a.slope,
                               .headwind = a.headwind,
                               .rwy = runway,
                               .antiIce = antiIce,
                               .withTR = reversers,
                               .height = o.height,
                               .distance = o.distance});
            }
          }
        }
      }
    }
  }
  return cases;
}

// Runs the cases of `grid` as the tests run them, timing each by its quickest run.
void TimeCases(benchmark::State& state, const std::vector<tarvex::testing::TakeoffCase>& grid) {
  std::vector<double> quickest(grid.size(), 1e300);
  for (auto _ : state) {
    for (std::size_t i = 0; i < grid.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      tarvex::testing::RunTakeoffCase(grid[i]);
      const std::chrono::duration<double, std::micro> took =
          std::chrono::steady_clock::now() - start;
      quickest[i] = std::min(quickest[i], took.count());
      benchmark::DoNotOptimize(gs.CalcWeight);
    }
  }
  state.counters["per_case"] = benchmark::Counter(
      static_cast<double>(grid.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["max_case_us"] = *std::max_element(quickest.begin(), quickest.end());
}

void BM_ContaminatedObstacleTakeoff(benchmark::State& state) {
  TimeCases(state, ContaminatedGrid(static_cast<double>(state.range(0))));
}
BENCHMARK(BM_ContaminatedObstacleTakeoff)
    ->ArgName("runway")
    ->Arg(6000)
    ->Arg(12000)
    ->Arg(18000)
    ->Unit(benchmark::kMicrosecond);

// The same cases with a proposed weight 1000 lb below the weight each shows without one: the
// searches as before, every figure at the proposed weight.
void BM_ContaminatedObstacleTakeoffProposed(benchmark::State& state) {
  auto grid = ContaminatedGrid(static_cast<double>(state.range(0)));
  for (auto& c : grid) {
    tarvex::testing::RunTakeoffCase(c);
    c.proposed = std::max(gs.MinTOW, std::floor(gs.CalcWeight) - 1000);
  }
  TimeCases(state, grid);
}
BENCHMARK(BM_ContaminatedObstacleTakeoffProposed)
    ->ArgName("runway")
    ->Arg(6000)
    ->Arg(12000)
    ->Arg(18000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
