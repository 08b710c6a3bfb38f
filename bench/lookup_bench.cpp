/*
 * Times LookupByOAT8000 with twelve fixed chart lines, each call at a new temperature.
 */
#include <benchmark/benchmark.h>

#include "app/shared_state.h"
#include "charts/lookup/lookups.h"

namespace {

void BM_LookupByOAT8000(benchmark::State& state) {
  using tarvex::gs;
  for (int k = 1; k <= 12; ++k) gs.ChartLine[k] = 1000.0 + 37.0 * k;
  double t = -45;
  for (auto _ : state) {
    gs.OAT = t;
    tarvex::LookupByOAT8000();
    benchmark::DoNotOptimize(gs.ChartResult);
    // Steps 0.7 from -45 up to 45.3, then wraps to -45.
    t = t > 45 ? -45 : t + 0.7;
  }
}
BENCHMARK(BM_LookupByOAT8000);

}  // namespace
