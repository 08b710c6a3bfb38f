// Chart lines as chains of fitted pieces over one variable.
//
// A line is an ordered list of breaks b1 < b2 < ... < bm and m + 1 pieces; each piece is a
// polynomial of degree 0 to 4 in the variable. Which piece applies is found by strict tests
// against the breaks, in one of two directions:
// - Ascending ("<"): x < b1 takes piece 0, else x < b2 piece 1, ..., else the last piece;
//   a value equal to a break takes the piece above it.
// - Descending (">"): x > bm takes the last piece, else x > b(m-1) the one below, ..., else
//   piece 0; a value equal to a break takes the piece below it.
// The outermost pieces continue without limit: nothing is clamped.
//
// A piece's value is summed from its highest power down, c[d] x^d + ... + c[1] x + c[0], as
// the flight-manual fits are written; x^2 is x * x, x^3 and x^4 come from std::pow. The
// chart-data generator in tools/ mirrors this arithmetic exactly.
//
// Everything here is constant data and arithmetic: no allocation, no I/O.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

namespace tarvex {

enum class BreakTest { Ascending, Descending };

struct Piece {
  int degree;   // 0 constant, 1 linear, 2 quadratic, 3 cubic, 4 quartic
  double c[5];  // c[k] multiplies x^k
};

// Shorthands for writing coefficient tables in the order the fits are printed.
constexpr Piece Constant(double c0) { return {0, {c0, 0, 0, 0, 0}}; }
constexpr Piece Linear(double c1, double c0) { return {1, {c0, c1, 0, 0, 0}}; }
constexpr Piece Quadratic(double c2, double c1, double c0) { return {2, {c0, c1, c2, 0, 0}}; }
constexpr Piece Cubic(double c3, double c2, double c1, double c0) {
  return {3, {c0, c1, c2, c3, 0}};
}
constexpr Piece Quartic(double c4, double c3, double c2, double c1, double c0) {
  return {4, {c0, c1, c2, c3, c4}};
}

inline double EvaluatePiece(const Piece& p, double x) {
  switch (p.degree) {
    case 0:
      return p.c[0];
    case 1:
      return p.c[1] * x + p.c[0];
    case 2:
      return p.c[2] * (x * x) + p.c[1] * x + p.c[0];
    case 3:
      return p.c[3] * std::pow(x, 3) + p.c[2] * (x * x) + p.c[1] * x + p.c[0];
    default:
      return p.c[4] * std::pow(x, 4) + p.c[3] * std::pow(x, 3) + p.c[2] * (x * x) + p.c[1] * x +
             p.c[0];
  }
}

struct PiecewiseLine {
  std::span<const double> breaks;  // ascending
  std::span<const Piece> pieces;   // breaks.size() + 1 of them
  BreakTest test = BreakTest::Ascending;
};

// Index of the piece that the line's break tests choose for x.
inline std::size_t PieceIndex(const PiecewiseLine& line, double x) {
  const std::size_t m = line.breaks.size();
  if (line.test == BreakTest::Ascending) {
    for (std::size_t k = 0; k < m; ++k)
      if (x < line.breaks[k]) return k;
    return m;
  }
  for (std::size_t k = m; k > 0; --k)
    if (x > line.breaks[k - 1]) return k;
  return 0;
}

inline double EvaluateLine(const PiecewiseLine& line, double x) {
  return EvaluatePiece(line.pieces[PieceIndex(line, x)], x);
}

// True when the line's tables are consistent: one more piece than breaks, breaks strictly
// ascending, degrees 0 to 4. Tests run it over every line of every chart.
inline bool IsWellFormed(const PiecewiseLine& line) {
  if (line.pieces.size() != line.breaks.size() + 1) return false;
  for (std::size_t k = 1; k < line.breaks.size(); ++k)
    if (!(line.breaks[k - 1] < line.breaks[k])) return false;
  for (const Piece& p : line.pieces)
    if (p.degree < 0 || p.degree > 4) return false;
  return true;
}

}  // namespace tarvex
