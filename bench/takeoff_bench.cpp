// ComputeTakeoff over a grid of flaps-10 dry-runway cases (pressure altitude 0 to 12000 ft,
// temperatures from ISA - 20 to ISA + 30, three runway lengths, calm wind, a tailwind and a
// headwind), without and with an obstacle 900 ft high 15000 ft beyond the runway. The counter
// per_case is the time of one computation; run with --benchmark_repetitions=9
// --benchmark_report_aggregates_only=true for the median.
//
// Every chart is the program's own, the flaps-20 family's dry V1mini and second-segment wind
// and bank correction (which flaps-10 takeoffs read too) included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/shared_state.h"
#include "app/startup.h"
#include "takeoff/takeoff.h"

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

}  // namespace
