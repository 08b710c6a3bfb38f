// The dry takeoff field length of each flap setting across the takeoff screen's domain: one
// call is what each trial weight of the field-length-limited weight search costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"

namespace {

struct Point {
  double pressAlt, oat, weight;
};

// A grid over pressure altitude (0 to 14000 ft), temperature (ISA - 15 to the screen's limit)
// and weight (20000 to 42200 lb).
std::vector<Point> Grid() {
  std::vector<Point> points;
  for (double pa = 0; pa <= 14000; pa += 500)
    for (double f = 0; f <= 1.0; f += 0.125) {
      const double lo = -0.00198 * pa, hi = 54 - 0.0023571 * pa;
      for (double w = 20000; w <= 42200; w += 2220) points.push_back({pa, lo + f * (hi - lo), w});
    }
  return points;
}

// The field length of one flap setting, its chart procedure given.
void BM_DryTOFL(benchmark::State& state, void (*chart)()) {
  using tarvex::gs;
  const std::vector<Point> points = Grid();
  gs.AntiIce = static_cast<tarvex::Int16>(state.range(0));
  gs.RwySlope = state.range(0) ? 1.5 : 0.0;
  gs.HeadwindKt = state.range(0) ? -5.0 : 0.0;
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = points[i];
    gs.PressAlt = p.pressAlt;
    gs.OAT = p.oat;
    gs.CalcWeight = p.weight;
    chart();
    benchmark::DoNotOptimize(gs.TOFL);
    i = i + 1 == points.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
// 0: no corrections; 1: anti-ice, uphill slope and tailwind.
BENCHMARK_CAPTURE(BM_DryTOFL, Flaps10, tarvex::DryTOFLFlaps10)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_DryTOFL, Flaps20, tarvex::DryTOFLFlaps20)->Arg(0)->Arg(1);

}  // namespace
