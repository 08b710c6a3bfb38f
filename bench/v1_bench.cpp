// V1 with flaps 10 on a dry runway across the takeoff screen's domain: one call is two
// lookups over eight lines each plus the corrections.
#include <benchmark/benchmark.h>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"

namespace {

void BM_DryV1Flaps10AcrossTheGrid(benchmark::State& state) {
  using tarvex::gs;
  gs.RwySlope = -0.8;
  gs.HeadwindKt = 6;
  int i = 0;
  for (auto _ : state) {
    gs.AntiIce = static_cast<tarvex::Int16>(i & 1);
    gs.PressAlt = (i % 15) * 1000.0;
    const double cold = -0.00198 * gs.PressAlt, hot = 54 - 0.0023571 * gs.PressAlt;
    gs.OAT = cold + (hot - cold) * ((i / 15) % 11) / 10.0;
    gs.CalcWeight = 20000 + 200.0 * ((i / 165) % 112);
    tarvex::DryV1Flaps10();
    benchmark::DoNotOptimize(gs.V1);
    i = (i + 1) % (165 * 112);
  }
}
BENCHMARK(BM_DryV1Flaps10AcrossTheGrid);

}  // namespace
