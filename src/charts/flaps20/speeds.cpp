// Takeoff safety speed V2 and rotation speed VR with flaps 20: each a chain of pieces in the
// weight alone, with no altitude or temperature lines. Below its first break each speed is
// constant; above its last it rises linearly without limit. Neighbouring pieces meet only to
// within 0.002 kt at their breaks, as the flight manual's fits do; nothing blends them.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
// V2 (kt) from the weight (lb); weight bands tested W < break from the bottom.
constexpr std::array<double, 5> kV2Breaks{23520.84, 27373.73, 33076.01, 40126.8, 42785.29};
constexpr std::array<Piece, 6> kV2Pieces{
    Constant(109.251),
    Linear(9.94837641354428e-05, 106.911),
    Quadratic(-2.26609196736907e-08, 0.00326044134177281, 37.365),
    Quadratic(-1.42422414629061e-08, 0.00276866236368232, 44.42),
    Linear(0.00158601311270716, 68.944),
    Linear(0.0016046684918676, 68.146)};
constexpr PiecewiseLine kV2{kV2Breaks, kV2Pieces};

// VR (kt) from the weight (lb).
constexpr std::array<double, 4> kVRBreaks{27335, 30456, 36043, 42785};
constexpr std::array<Piece, 5> kVRPieces{
    Constant(106.95),
    Linear(0.00191948358252812, 54.48),
    Quadratic(-1.98044239239857e-08, 0.00313548163549195, 35.816),
    Quadratic(-8.90328344997909e-09, 0.00235712319243456, 49.708),
    Linear(0.00161764705882264, 65.049)};
constexpr PiecewiseLine kVR{kVRBreaks, kVRPieces};
// clang-format on

// Every table: one more piece than breaks, breaks strictly ascending.
template <std::size_t B, std::size_t P>
constexpr bool WellFormed(const std::array<double, B>& breaks, const std::array<Piece, P>&) {
  for (std::size_t k = 1; k < B; ++k)
    if (!(breaks[k - 1] < breaks[k])) return false;
  return P == B + 1;
}
static_assert(WellFormed(kV2Breaks, kV2Pieces));
static_assert(WellFormed(kVRBreaks, kVRPieces));

}  // namespace

// Neither procedure touches ChartLine or ChartResult. (The constant lowest piece of V2 is
// the printed 109.251 kt, stored as it stands.)
void V2Flaps20() { gs.V2 = EvaluateLine(kV2, gs.CalcWeight); }

void VRFlaps20() { gs.VR = EvaluateLine(kVR, gs.CalcWeight); }

}  // namespace tarvex
