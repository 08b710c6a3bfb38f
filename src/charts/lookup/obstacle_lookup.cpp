#include "charts/lookup/obstacle_lookup.h"

#include "app/shared_state.h"

namespace tarvex {

namespace {

// Gradient (%) of line k.
constexpr double LineGradient(std::size_t k) { return k == 0 ? 2.4 : static_cast<double>(k + 2); }

// The band between lines k - 1 and k, extended beyond its lines as far as D needs:
// g(k-1) + (g(k) - g(k-1)) (L(k-1) - D) / (L(k-1) - L(k)). Where the two lines meet at this
// height (an obstacle at runway level, where the close-in lines pass through the origin), the
// interpolation has no divisor: D short of them takes the steeper line's gradient, D at or
// beyond them the shallower line's.
double BandGradient(const double* L, std::size_t k, double D) {
  const double span = L[k - 1] - L[k];
  if (span == 0) return D < L[k] ? LineGradient(k) : LineGradient(k - 1);
  const double step = k == 1 ? 0.6 : 1.0;
  return LineGradient(k - 1) + step * (L[k - 1] - D) / span;
}

// The line search over ChartLine(0..last) at the distance D: the first line from line 1 that D
// lies beyond gives the band below it; short of every line, the set's last band, extended.
double SearchGradient(std::size_t last, std::size_t boundaryLine, double D, double boundary) {
  const double* L = gs.ChartLine.data();
  // Beyond line 1, and beyond line 0 too: the 2.4-3 % band, which gives less than 2.4 % beyond
  // line 0. For an obstacle only a few feet high the 2.4 % line may lie short of the 3 % line;
  // the band then runs the wrong way (the farther the obstacle, the steeper), so the distance,
  // beyond both, needs no more than the chart's least gradient.
  if (D > L[1]) return L[0] <= L[1] ? LineGradient(0) : BandGradient(L, 1, D);
  for (std::size_t k = 2; k < last; ++k) {
    bool beyond = D > L[k];
    if (k == boundaryLine) beyond = beyond && D > boundary;
    if (beyond) return BandGradient(L, k, D);
  }
  return BandGradient(L, last, D);
}

}  // namespace

void FillObstacleLines(const ObstacleChart& chart) {
  const double h = gs.ObstacleHeight;
  gs.ChartBoundary = EvaluateLine(chart.boundary, h);
  const auto set = gs.ObstacleRefDist < gs.ChartBoundary ? chart.firstSet : chart.secondSet;
  for (std::size_t k = 0; k < set.size(); ++k) gs.ChartLine[k] = EvaluatePiece(set[k], h);
}

void LookupObstacleGrad(const ObstacleChart& chart) {
  const double D = gs.ObstacleRefDist;
  const bool firstSet = D < gs.ChartBoundary;
  const std::size_t last = (firstSet ? chart.firstSet.size() : chart.secondSet.size()) - 1;
  gs.ChartResult = SearchGradient(last, chart.boundaryLine, D, gs.ChartBoundary);
}

void ReadObstacleGrad(const ObstacleChart& chart) {
  FillObstacleLines(chart);
  LookupObstacleGrad(chart);
  gs.ReqObstacleGrad = gs.ChartResult;
}

}  // namespace tarvex
