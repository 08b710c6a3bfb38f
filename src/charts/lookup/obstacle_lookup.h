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

// The chart procedure's first half: ChartBoundary at ObstacleHeight, the line set that
// ObstacleRefDist falls in, and the lines of that set at the height into ChartLine(0..n). A set
// of fewer lines leaves the other ChartLine elements as they were.
void FillObstacleLines(const ObstacleChart& chart);

// The lookup: the gradient (%) at ObstacleRefDist over the lines filled above, into
// ChartResult. Lines the chosen set does not fill are never read.
//
// The gradient does not always fall as the obstacle lies farther out: it steps up where the
// charts are drawn so, and the lookup keeps those steps exactly as printed.
// - At the boundary the long-range lines take over from the short-range ones, and the two sets
//   do not meet there. Beyond the close-in area the long-range lines ask up to about 0.23 %
//   more just beyond the boundary than the short-range ones just short of it (flaps 10 near
//   4000 ft, about 0.035 % at 500 ft; flaps 20 0.73 % at 200 ft, 0.23 % at 300 ft, 0.026 % at
//   500 ft, more below 200 ft, where the gradients asked lie well under 2.4 %), at other
//   heights a little less.
// - Where the chart has a boundary line m (flaps 10), the short-range band between lines m - 1
//   and m is never read: short of line m - 1 the band of lines m and m + 1, extended, asks
//   g(m) - (L(m - 1) - L(m)) / (L(m) - L(m + 1)) %, less than line m - 1's own gradient,
//   which holds just beyond it. Obstacles beyond the close-in area step from 9.89 % to 10 % at
//   1000 ft (0.11 %), by up to 0.21 % near 3970 ft, the highest whose line 8 lies short of
//   the boundary; close-in obstacles, whose lines pass through the origin, from 11.41 % to
//   13 % at every height (1.59 %).
// The takeoff's required-gradient search asks of an obstacle no less than these charts ask of
// it farther out (ComputeReqObstacleGradRnd), so none of these steps makes a longer runway
// lower the SID/obstacle-limited weight.
void LookupObstacleGrad(const ObstacleChart& chart);

// The whole chart: both halves above, the gradient also into ReqObstacleGrad.
void ReadObstacleGrad(const ObstacleChart& chart);

}  // namespace tarvex
