// Chart lines for the kinds' tests, small enough to work out by hand: each line one piece over
// the whole variable.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex::testing {

// A line of the one piece given (which must outlive the line).
constexpr PiecewiseLine Straight(const Piece& piece) {
  return {{}, std::span<const Piece>(&piece, 1)};
}

// One line for each of the pieces given (which must outlive the lines).
template <std::size_t N>
constexpr std::array<PiecewiseLine, N> Straights(const std::array<Piece, N>& pieces) {
  std::array<PiecewiseLine, N> lines{};
  for (std::size_t k = 0; k < N; ++k) lines[k] = Straight(pieces[k]);
  return lines;
}

}  // namespace tarvex::testing
