// Takeoff safety speed V2 and rotation speed VR with flaps 10: piecewise linear in the weight,
// with no altitude or temperature lines. The pieces meet only approximately at their breaks
// (steps up to about 0.07 kt), as the flight manual's fits do; nothing blends them.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
// V2 (kt) from the weight (lb); weight bands tested W < break from the bottom.
constexpr std::array<double, 5> kV2Breaks{22400, 25361.54, 27630.77, 35592.31, 42669.23};
constexpr std::array<Piece, 6> kV2Pieces{
    Linear(0.0000804740377919027, 107.718),
    Linear(0.000113420720300845, 106.98),
    Linear(0.00209335325198403, 56.766),
    Linear(0.00193437791932675, 61.221),
    Linear(0.00171258888057334, 69.134),
    Linear(0.00165123232570174, 71.692)};
constexpr PiecewiseLine kV2{kV2Breaks, kV2Pieces};

// VR (kt) from the weight (lb).
constexpr std::array<double, 4> kVRBreaks{25323, 30015, 37400, 41823};
constexpr std::array<Piece, 5> kVRPieces{
    Linear(-0.00000941974378291622, 107.219),
    Linear(0.00207152491319418, 54.56),
    Linear(0.00186959496417232, 60.689),
    Linear(0.00173411711508027, 65.684),
    Linear(0.00165957446808561, 68.802)};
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

// Neither procedure touches ChartLine or ChartResult.
void V2Flaps10() { gs.V2 = EvaluateLine(kV2, gs.CalcWeight); }

void VRFlaps10() { gs.VR = EvaluateLine(kVR, gs.CalcWeight); }

}  // namespace tarvex
