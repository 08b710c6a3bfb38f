// En-route climb speed Venr and the horizontal distances of the second and the acceleration
// segments of the takeoff flight path. These three single-variable charts serve both flap
// settings; Venr serves the landing results too.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
// Venr (1.345 Vsr, kt) from the weight (lb).
constexpr std::array<double, 3> kVenrBreaks{24000, 33200, 38000};
constexpr std::array<Piece, 4> kVenrPieces{
    Linear(0.003, 65),
    Quadratic(-0.0000000181159420294121, 0.00364492753625615, 59.957),
    Linear(0.00229166666666667, 84.917),
    Linear(0.00216666666666667, 89.667)};
constexpr PiecewiseLine kVenr{kVenrBreaks, kVenrPieces};

// Second-segment distance (ft) from the second-segment gradient (%). The bands are tested
// from the top as G > break, so a gradient on a break takes the piece below it; the pieces
// join at the breaks.
constexpr std::array<double, 5> kSecondSegDistFlaps10Breaks{10, 12, 14, 16, 18};
constexpr std::array<Piece, 6> kSecondSegDistFlaps10Pieces{
    Linear(-7385.85000000009, 134952.33),
    Quadratic(963.380000004076, -26252.0600000898, 227276.43),
    Quadratic(361.270000002978, -12604.2600000774, 150206.67),
    Quadratic(-20.0650000068107, -1906.83499979559, 75184.38),
    Quadratic(40.1399999868534, -3211.21999955278, 80642.06),
    Linear(-1485.19999999972, 62579.06)};
constexpr PiecewiseLine kSecondSegDistFlaps10{kSecondSegDistFlaps10Breaks,
                                              kSecondSegDistFlaps10Pieces,
                                              BreakTest::Descending};

// Flaps 20: the same rule, except that a gradient of exactly 10 % already takes the quadratic
// of the 10-12 % band. The first break is therefore the largest double below 10
// (0x1.3ffffffffffffp+3 = 10 - 2^-49): G > it holds exactly when G >= 10.
constexpr double kJustBelow10 = 0x1.3ffffffffffffp+3;
constexpr std::array<double, 5> kSecondSegDistFlaps20Breaks{kJustBelow10, 12, 14, 16, 18};
constexpr std::array<Piece, 6> kSecondSegDistFlaps20Pieces{
    Linear(-6980.93999999994, 131835.48),
    Quadratic(1564.69000000762, -39839.4300001678, 303951.38),
    Quadratic(60.1800000025237, -4914.73000006566, 101504.42),
    Quadratic(100.3000000097, -5436.28000029115, 100942.6),
    Quadratic(120.360000004505, -5937.78000015322, 103831.24),
    Linear(-1725.1799999997, 67001.08)};
constexpr PiecewiseLine kSecondSegDistFlaps20{kSecondSegDistFlaps20Breaks,
                                              kSecondSegDistFlaps20Pieces,
                                              BreakTest::Descending};

// Acceleration-segment distance (ft) from the second-segment gradient (%); bands tested
// G < break from the bottom.
constexpr std::array<double, 8> kAccelSegDistFlaps20Breaks{2.528,   3.2239,  4.4219,  6.7209,
                                                           9.1873,  12.2967, 15.9875, 16.8507};
constexpr std::array<Piece, 9> kAccelSegDistFlaps20Pieces{
    Linear(-10355.511022, 58536.812),
    Quadratic(2875.66621762, -25482.504569, 78400.09),
    Quadratic(1142.5225754, -13783.938172, 58698.564),
    Quadratic(465.70207979, -8028.890207, 46484.324),
    Quadratic(308.804516, -5957.131527, 39647.382),
    Quadratic(13.79531873, -507.036632, 14476.413),
    Quadratic(1.24084016, -200.738579, 12608.306),
    Linear(-151.765524, 12142.508),
    Linear(-171.606847, 12476.848)};
constexpr PiecewiseLine kAccelSegDistFlaps20{kAccelSegDistFlaps20Breaks,
                                             kAccelSegDistFlaps20Pieces};

constexpr std::array<double, 10> kAccelSegDistFlaps10Breaks{
    2.4928, 3.1182, 4.1488, 5.6639, 7.6722, 9.9801, 11.8299, 13.5916, 15.8642, 17.5378};
constexpr std::array<Piece, 11> kAccelSegDistFlaps10Pieces{
    Linear(-17672.887768, 82748.405),
    Quadratic(5428.60817962, -42364.701436, 110566.505),
    Quadratic(1759.82647188, -20055.348278, 76673.673),
    Quadratic(805.55763713, -12124.991116, 60197.599),
    Quadratic(349.72058532, -7029.999421, 45963.22),
    Quadratic(134.02639982, -3722.686904, 33285.189),
    Quadratic(192.93493877, -4989.214399, 40057.828),
    Quadratic(79.8353532, -2327.853101, 24402.085),
    Quadratic(18.20238501, -690.335046, 13531.151),
    Linear(-183.179374, 10066.578),
    Linear(-165.732765, 9760.603)};
constexpr PiecewiseLine kAccelSegDistFlaps10{kAccelSegDistFlaps10Breaks,
                                             kAccelSegDistFlaps10Pieces};

// clang-format on

// Every table: one more piece than breaks, breaks strictly ascending.
template <std::size_t B, std::size_t P>
constexpr bool WellFormed(const std::array<double, B>& breaks, const std::array<Piece, P>&) {
  for (std::size_t k = 1; k < B; ++k)
    if (!(breaks[k - 1] < breaks[k])) return false;
  return P == B + 1;
}
static_assert(WellFormed(kVenrBreaks, kVenrPieces));
static_assert(WellFormed(kSecondSegDistFlaps10Breaks, kSecondSegDistFlaps10Pieces));
static_assert(WellFormed(kSecondSegDistFlaps20Breaks, kSecondSegDistFlaps20Pieces));
static_assert(WellFormed(kAccelSegDistFlaps20Breaks, kAccelSegDistFlaps20Pieces));
static_assert(WellFormed(kAccelSegDistFlaps10Breaks, kAccelSegDistFlaps10Pieces));

// FlapsSel 2 selects the flaps-20 set; every other value the flaps-10 set.
bool Flaps20Set() { return gs.FlapsSel == 2; }

}  // namespace

void VenrChart() {
  gs.ChartResult = EvaluateLine(kVenr, gs.CalcWeight);
  gs.Venr = gs.ChartResult;
}

void SecondSegDistChart() {
  // ChartResult is left as it is: the level-off procedure still holds a value there.
  gs.SecondSegDist =
      EvaluateLine(Flaps20Set() ? kSecondSegDistFlaps20 : kSecondSegDistFlaps10, gs.SecondSegGrad);
}

void AccelSegDistChart() {
  gs.ChartResult = gs.SecondSegGrad;
  gs.ChartResult =
      EvaluateLine(Flaps20Set() ? kAccelSegDistFlaps20 : kAccelSegDistFlaps10, gs.ChartResult);
  gs.AccelSegDist = gs.ChartResult;
}

}  // namespace tarvex
