#include <benchmark/benchmark.h>

#include "app/shared_state.h"
#include "charts/thrust/thrust.h"

namespace {

// The thrust step of one takeoff computation: takeoff and APR N1 at the airport, then the
// maximum-continuous N1 at the level-off altitude.
void BM_TakeoffThrustStep(benchmark::State& state) {
  using tarvex::gs;
  gs.AntiIce = static_cast<tarvex::Int16>(state.range(0));
  double pa = 0, t = -25;
  for (auto _ : state) {
    gs.ChartPA = pa;
    gs.ChartOAT = t;
    tarvex::ComputeTakeoffN1s();
    gs.ChartPA = pa + 400;
    tarvex::ComputeMCTN1();
    benchmark::DoNotOptimize(gs.MCTN1);
    pa = pa > 13500 ? 0 : pa + 317;
    t = t > 45 ? -25 : t + 0.7;
  }
}
BENCHMARK(BM_TakeoffThrustStep)->Arg(0)->Arg(1);

}  // namespace
