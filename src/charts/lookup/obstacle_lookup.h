// The lookup of the required-obstacle-gradient charts, both flap settings. Each chart has a
// boundary distance over the obstacle height that chooses one of two sets of gradient lines;
// each line gives the distance (ft from the end of the takeoff field length) at which a path of
// that gradient reaches the obstacle height. Line 0 is the 2.4 % line, line k (k >= 1) the
// (k + 2) % line. The gradient is interpolated between the two lines that bracket the
// obstacle's reference distance.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex {

struct ObstacleChart {
  const PiecewiseLine& boundary;
  std::span<const Piece> firstSet;   // reference distance short of the boundary
  std::span<const Piece> secondSet;  // at or beyond it
  // The line whose band test of the first set also asks for a distance beyond the boundary
  // (so the band between lines m - 1 and m is never used); 0 where the chart has none.
  std::size_t boundaryLine = 0;
};

// A boundary table: one more piece than breaks, breaks strictly ascending (checked at compile
// time on each chart's printed table).
template <std::size_t B, std::size_t P>
constexpr bool ObstacleBoundaryWellFormed(const std::array<double, B>& breaks,
                                          const std::array<Piece, P>&) {
  for (std::size_t k = 1; k < B; ++k)
    if (!(breaks[k - 1] < breaks[k])) return false;
  return P == B + 1;
}

// The chart procedure's first half: ChartBoundary at ObstacleHeight, the line set that
// ObstacleRefDist falls in, and the lines of that set at the height into ChartLine(0..n). A set
// of fewer lines leaves the other ChartLine elements as they were.
void FillObstacleLines(const ObstacleChart& chart);

// The lookup: the gradient (%) at ObstacleRefDist over the lines filled above, into
// ChartResult. Lines the chosen set does not fill are never read.
void LookupObstacleGrad(const ObstacleChart& chart);

}  // namespace tarvex
