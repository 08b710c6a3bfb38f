// Climb gradient (%) required to clear an obstacle with flaps 20: one chart for a close-in
// obstacle (under the first-segment line, within 9500 ft) and one for every other obstacle
// within the chart length. Each gradient line gives the distance (ft from the end of the
// takeoff field length) at which a path of that gradient reaches the obstacle height; the
// distances are linear in the height. A boundary distance, a function of the height (for the
// far chart the second-segment reach), chooses the short-range set (17 lines) or the
// long-range set (10 lines far, 14 close-in); the gradient is then interpolated between the two
// lines that bracket the obstacle's distance. Line 0 is the 2.4 % line, line k (1 to 16) the
// (k + 2) % line.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/obstacle_lookup.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
// ---- Obstacles beyond the close-in area -------------------------------------------------

// Boundary distance (ft) over the obstacle height h (ft), breaks tested h < break: the
// second-segment reach of the flight path.
constexpr std::array<double, 4> kFarBoundaryBreaks{590.0746, 1302.796, 3069.105, 4087.279};
constexpr std::array<Piece, 5> kFarBoundaryPieces{
    Linear(22.5975751, 24856.3),
    Cubic(1.347947e-05, -0.048213043, 66.2068263, 13141.3),
    Cubic(1.08518e-06, -0.008726361, 24.5982081, 27729.9),
    Quadratic(0.00025191, -0.0689364, 50240.2),
    Linear(1.5337527, 47898)};
constexpr PiecewiseLine kFarBoundary{kFarBoundaryBreaks, kFarBoundaryPieces};

// Distance (ft) of each gradient line at height h. Short-range set: distances short of the
// boundary (17 lines); long-range set: distances at or beyond it (10 lines).
constexpr std::array<Piece, 17> kFarShortSet{
    Linear(70.077006, -47.7),     // 2.4 %
    Linear(52.4073465, 3.9),      // 3 %
    Linear(37.5421405, -27.8),    // 4 %
    Linear(29.050645, -139.5),    // 5 %
    Linear(24.0361076, -360.3),   // 6 %
    Linear(20.2606365, -337.4),   // 7 %
    Linear(17.6810693, -408.1),   // 8 %
    Linear(15.6243612, -373.9),   // 9 %
    Linear(14.0841847, -494),     // 10 %
    Linear(12.780861, -468.9),    // 11 %
    Linear(11.9051724, -677.2),   // 12 %
    Linear(11.0360654, -645.2),   // 13 %
    Linear(10.2265452, -628.5),   // 14 %
    Linear(9.6522968, -794.5),    // 15 %
    Linear(9.1096884, -927.4),    // 16 %
    Linear(8.6645819, -1008.6),   // 17 %
    Linear(8.2515303, -1075.1)};  // 18 %
constexpr std::array<Piece, 10> kFarLongSet{
    Linear(82.6805577, -6243.8),   // 2.4 %
    Linear(62.9891643, -8241.8),   // 3 %
    Linear(46.5943645, -11447.5),  // 4 %
    Linear(36.0436107, -12239.9),  // 5 %
    Linear(29.8118053, -12963.6),  // 6 %
    Linear(25.1332399, -12538.6),  // 7 %
    Linear(22.331722, -14180.9),   // 8 %
    Linear(19.8217425, -14746.1),  // 9 %
    Linear(19.9390404, -23004.5),  // 10 %
    Linear(20.8885745, -35224.6)}; // 11 %

// ---- Close-in obstacles -----------------------------------------------------------------

constexpr std::array<double, 4> kNearBoundaryBreaks{4.878, 53.2151, 190.6874, 341.02};
constexpr std::array<Piece, 5> kNearBoundaryPieces{
    Linear(107.3625666, 0),
    Cubic(0.01250844258, -1.682209333, 87.4542602, 141.7),
    Cubic(0.00010984112, -0.056864131, 11.7195883, 1437.2),
    Cubic(-9.37819e-06, 0.000142042, 2.3763856, 1972.6),
    Linear(-0.7644761, 2688.3)};
constexpr PiecewiseLine kNearBoundary{kNearBoundaryBreaks, kNearBoundaryPieces};

// Short-range set: 17 lines through the origin; long-range set: 14 lines.
constexpr std::array<Piece, 17> kNearShortSet{
    Linear(85.3019239, 0),   // 2.4 %
    Linear(72.5573616, 0),   // 3 %
    Linear(44.7603863, 0),   // 4 %
    Linear(32.0674046, 0),   // 5 %
    Linear(23.3959171, 0),   // 6 %
    Linear(18.5422464, 0),   // 7 %
    Linear(15.6914527, 0),   // 8 %
    Linear(14.2204772, 0),   // 9 %
    Linear(12.2836066, 0),   // 10 %
    Linear(10.9449574, 0),   // 11 %
    Linear(9.752699, 0),     // 12 %
    Linear(8.8402176, 0),    // 13 %
    Linear(8.1738291, 0),    // 14 %
    Linear(7.527803, 0),     // 15 %
    Linear(6.9865838, 0),    // 16 %
    Linear(6.5253321, 0),    // 17 %
    Linear(6.0775069, 0)};   // 18 %
constexpr std::array<Piece, 14> kNearLongSet{
    Linear(70.028878, 162.5),    // 2.4 %
    Linear(52.2842689, 320.6),   // 3 %
    Linear(37.2516687, 310.6),   // 4 %
    Linear(28.786188, 201.5),    // 5 %
    Linear(23.8018375, -53.4),   // 6 %
    Linear(20.1960243, -194),    // 7 %
    Linear(17.6321039, -280),    // 8 %
    Linear(15.533494, -219.2),   // 9 %
    Linear(14.0538573, -354.6),  // 10 %
    Linear(12.8706425, -439.7),  // 11 %
    Linear(11.8411353, -521.4),  // 12 %
    Linear(10.9318942, -571.9),  // 13 %
    Linear(10.1747091, -601.3),  // 14 %
    Linear(10.5226959, -981.5)}; // 15 %

// clang-format on

static_assert(ObstacleBoundaryWellFormed(kFarBoundaryBreaks, kFarBoundaryPieces));
static_assert(ObstacleBoundaryWellFormed(kNearBoundaryBreaks, kNearBoundaryPieces));

constexpr ObstacleChart kFarChart{kFarBoundary, kFarShortSet, kFarLongSet};
constexpr ObstacleChart kNearChart{kNearBoundary, kNearShortSet, kNearLongSet};

}  // namespace

void LookupObstacleGradFlaps20() { LookupObstacleGrad(kFarChart); }
void LookupObstacleGradNearFlaps20() { LookupObstacleGrad(kNearChart); }

void ReqObstacleGradFlaps20() {
  FillObstacleLines(kFarChart);
  LookupObstacleGradFlaps20();
  gs.ReqObstacleGrad = gs.ChartResult;
}

void ReqObstacleGradNearFlaps20() {
  FillObstacleLines(kNearChart);
  LookupObstacleGradNearFlaps20();
  gs.ReqObstacleGrad = gs.ChartResult;
}

}  // namespace tarvex
