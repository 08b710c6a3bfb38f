// The chart lookups: linear interpolation of a chart's lines, held in ChartLine(1..n), between
// the fixed knots of one variable, leaving the value in ChartResult.
//
// The band is chosen by strict less-than tests in ascending order: the first k from 2 to n-1
// with x < K(k), else k = n. So a value equal to an inner knot takes the band above it, every
// x below K(2) takes band 2 and every x at or above K(n-1) takes band n; beyond the end knots
// the end bands extrapolate without limit. With the band width W(k) a constant of the table:
//   t = (K(k) - x) / W(k);  d = line(k) - line(k-1);  ChartResult = line(k) - t * d.
// Lookups never round, clamp or fail.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "app/shared_state.h"

namespace tarvex {

// A knot table: knots K(1..n) (stored from index 0) and the width of each band k = 2..n
// (stored at index k-1; index 0 unused).
struct KnotTable {
  std::span<const double> knots;
  std::span<const double> widths;
};

// The interpolation itself, on lines(1..n) (lines[0] unused), at x.
inline double InterpolateKnots(const KnotTable& table, const double* lines, double x) {
  const std::size_t n = table.knots.size();
  std::size_t k = n;  // 1-based band index
  for (std::size_t j = 2; j <= n - 1; ++j) {
    if (x < table.knots[j - 1]) {
      k = j;
      break;
    }
  }
  const double t = (table.knots[k - 1] - x) / table.widths[k - 1];
  const double d = lines[k] - lines[k - 1];
  return lines[k] - t * d;
}

// Band widths K(k) - K(k-1), computed once at compile time from the knots.
template <std::size_t N>
constexpr std::array<double, N> KnotWidths(const std::array<double, N>& knots) {
  std::array<double, N> w{};
  for (std::size_t k = 1; k < N; ++k) w[k] = knots[k] - knots[k - 1];
  return w;
}

// The sixteen shared lookups. Each reads its input variable and ChartLine(1..n) and writes
// ChartResult.
void LookupByPA();                    // x = PressAlt, 0 to 14000 ft by 2000
void LookupByChartPA();               // x = ChartPA, 0 to 14000 ft by 2000
void LookupDryV1ByRefFlaps20();       // x = ChartResult (kt), 100 to 125 by 2.5
void LookupDryV1ByRefFlaps10();       // x = ChartResult (kt), 107.5 to 125 by 2.5
void LookupV1miniByRef();             // x = ChartResult (kt), 99 to 103 by 1
void LookupDryVmbeByRef();            // x = ChartResult (kt), 117.5 to 162.5 by 7.5
void LookupSecondSegByGradFlaps20();  // x = ChartResult (%), 0 to 10 by 2
void LookupSecondSegByGradFlaps10();  // x = ChartResult (%), 2 to 10 by 2, then 11
void LookupByOAT0();                  // x = OAT, the 0 and 1000 ft field-length lines
void LookupByOAT2000();
void LookupByOAT4000();
void LookupByOAT5000();
void LookupByOAT8000();
void LookupByOAT10000();
void LookupByOAT12000();
void LookupByOAT14000();

// The knot tables, for the tests and for chart families that reuse a set of knots.
namespace knots {
extern const KnotTable kPA;
extern const KnotTable kChartPA;
extern const KnotTable kDryV1RefFlaps20;
extern const KnotTable kDryV1RefFlaps10;
extern const KnotTable kV1miniRef;
extern const KnotTable kDryVmbeRef;
extern const KnotTable kSecondSegGradFlaps20;
extern const KnotTable kSecondSegGradFlaps10;
extern const KnotTable kOAT0;
extern const KnotTable kOAT2000;
extern const KnotTable kOAT4000;
extern const KnotTable kOAT5000;
extern const KnotTable kOAT8000;
extern const KnotTable kOAT10000;
extern const KnotTable kOAT12000;
extern const KnotTable kOAT14000;
}  // namespace knots

}  // namespace tarvex
