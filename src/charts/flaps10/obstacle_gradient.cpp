// Climb gradient (%) required to clear an obstacle with flaps 10: one chart for a close-in
// obstacle (under the first-segment line, within 9500 ft) and one for every other obstacle
// within the chart length. Each gradient line gives the distance (ft from the end of the
// takeoff field length) at which a path of that gradient reaches the obstacle height; the
// distances are linear in the height. A boundary distance, a function of the height, chooses
// one of two line sets; the gradient is then interpolated between the two lines that bracket
// the obstacle's distance. Line 0 is the 2.4 % line, line k (1 to 17) the (k + 2) % line.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/obstacle_lookup.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
// ---- Obstacles beyond the close-in area -------------------------------------------------

// Boundary distance (ft) over the obstacle height h (ft), breaks tested h < break: the
// second-segment reach of the flight path.
constexpr std::array<double, 3> kFarBoundaryBreaks{540.2857, 2103.572, 4317.857};
constexpr std::array<Piece, 4> kFarBoundaryPieces{
    Linear(34.91743, 15832.9),
    Cubic(0.00000597734, -0.030889628, 58.3780328, 11330.1),
    Cubic(0.00000013973, -0.002232927, 10.9217322, 38682.5),
    Linear(-0.9280099, 59470.4)};
constexpr PiecewiseLine kFarBoundary{kFarBoundaryBreaks, kFarBoundaryPieces};

// Distance (ft) of each gradient line at height h. First set: distances short of the
// boundary (18 lines); second set: distances at or beyond it (10 lines).
constexpr std::array<Piece, 18> kFarFirstSet{
    Linear(67.0751217, 86.7),     // 2.4 %
    Linear(52.4091513, -152.9),   // 3 %
    Linear(37.0334679, 87.8),     // 4 %
    Linear(28.8334294, 47.6),     // 5 %
    Linear(23.8311162, -273),     // 6 %
    Linear(20.2620694, -322.6),   // 7 %
    Linear(17.6893227, -373.8),   // 8 %
    Linear(15.7318313, -449.7),   // 9 %
    Linear(14.1220971, -489.8),   // 10 %
    Linear(12.8724813, -502.4),   // 11 %
    Linear(11.866332, -628.7),    // 12 %
    Linear(10.9670989, -691.2),   // 13 %
    Linear(10.3257351, -935.5),   // 14 %
    Linear(9.7008557, -809.9),    // 15 %
    Linear(9.0589537, -669.3),    // 16 %
    Linear(8.5782261, -607.6),    // 17 %
    Linear(8.193447, -767.6),     // 18 %
    Linear(7.8066732, -688.2)};   // 19 %
constexpr std::array<Piece, 10> kFarSecondSet{
    Linear(83.9390613, -7575.4),   // 2.4 %
    Linear(61.814356, -7259.9),    // 3 %
    Linear(44.4963022, -9451.4),   // 4 %
    Linear(35.3943757, -11738.6),  // 5 %
    Linear(29.3518992, -12717),    // 6 %
    Linear(25.0200717, -13056.5),  // 7 %
    Linear(22.205396, -14495),     // 8 %
    Linear(20.1098094, -16054.2),  // 9 %
    Linear(17.9062923, -15314.6),  // 10 %
    Linear(17.2005544, -19379)};   // 11 %

// ---- Close-in obstacles -----------------------------------------------------------------

constexpr std::array<double, 4> kNearBoundaryBreaks{8.8692, 66.9623, 186.6962, 356.541};
constexpr std::array<Piece, 5> kNearBoundaryPieces{
    Linear(77.9310084, 0),
    Quartic(-0.000435937406649744, 0.07141029252, -4.372065441, 138.26649, -238.3),
    Cubic(0.00038748833, -0.174836118, 27.2054956, 938.5),
    Quartic(0.000000726030441017775, -0.00071137207, 0.248050241, -36.0047699, 4268.4),
    Linear(0.9034348, 2131.9)};
constexpr PiecewiseLine kNearBoundary{kNearBoundaryBreaks, kNearBoundaryPieces};

// First set: 18 lines through the origin; second set: 15 lines.
constexpr std::array<Piece, 18> kNearFirstSet{
    Linear(79.780589, 0),   // 2.4 %
    Linear(77.2073586, 0),  // 3 %
    Linear(45.1205066, 0),  // 4 %
    Linear(31.003717, 0),   // 5 %
    Linear(23.22723, 0),    // 6 %
    Linear(18.9015135, 0),  // 7 %
    Linear(15.9965826, 0),  // 8 %
    Linear(13.7620595, 0),  // 9 %
    Linear(12.0671561, 0),  // 10 %
    Linear(10.7097578, 0),  // 11 %
    Linear(9.6241052, 0),   // 12 %
    Linear(8.7246585, 0),   // 13 %
    Linear(7.9915785, 0),   // 14 %
    Linear(7.7084819, 0),   // 15 %
    Linear(7.4039236, 0),   // 16 %
    Linear(7.0303751, 0),   // 17 %
    Linear(6.6703919, 0),   // 18 %
    Linear(6.3783357, 0)};  // 19 %
constexpr std::array<Piece, 15> kNearSecondSet{
    Linear(66.8895732, 135.2),   // 2.4 %
    Linear(52.0952753, 284.4),   // 3 %
    Linear(36.8281387, 309.4),   // 4 %
    Linear(28.6232626, 170.3),   // 5 %
    Linear(23.6621258, -33.7),   // 6 %
    Linear(20.2050983, -179.2),  // 7 %
    Linear(17.5747295, -236.8),  // 8 %
    Linear(15.6169976, -323.1),  // 9 %
    Linear(14.0553039, -406.4),  // 10 %
    Linear(12.8348269, -498.3),  // 11 %
    Linear(11.8052444, -572.7),  // 12 %
    Linear(10.8886854, -618.9),  // 13 %
    Linear(10.3830465, -747.6),  // 14 %
    Linear(9.938095, -732.3),    // 15 %
    Linear(8.8339054, -481.1)};  // 16 %

// clang-format on

static_assert(ObstacleBoundaryWellFormed(kFarBoundaryBreaks, kFarBoundaryPieces));
static_assert(ObstacleBoundaryWellFormed(kNearBoundaryBreaks, kNearBoundaryPieces));

constexpr ObstacleChart kFarChart{kFarBoundary, kFarFirstSet, kFarSecondSet, 9};
constexpr ObstacleChart kNearChart{kNearBoundary, kNearFirstSet, kNearSecondSet, 12};

}  // namespace

void LookupObstacleGradFlaps10() { LookupObstacleGrad(kFarChart); }
void LookupObstacleGradNearFlaps10() { LookupObstacleGrad(kNearChart); }

void ReqObstacleGradFlaps10() {
  FillObstacleLines(kFarChart);
  LookupObstacleGradFlaps10();
  gs.ReqObstacleGrad = gs.ChartResult;
}

void ReqObstacleGradNearFlaps10() {
  FillObstacleLines(kNearChart);
  LookupObstacleGradNearFlaps10();
  gs.ReqObstacleGrad = gs.ChartResult;
}

}  // namespace tarvex
