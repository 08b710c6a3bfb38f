// Climb-limited takeoff weight with flaps 10: eight pressure-altitude lines (0 to 14000 ft by
// 2000), each piecewise in the outside air temperature, one set with engine anti-ice off and
// one with it on, interpolated in pressure altitude and held at MTOW. The pieces of a line
// meet at their breaks only to within a few pounds (the anti-ice-on 14000 ft line steps by
// about 41 lb at -2.57 deg C), as the flight manual's fits do.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
constexpr std::array<double, 0> kNoBreaks{};

// ---- Anti-ice off: weight (lb) over OAT (deg C), breaks tested T < break ----------------
// 0 ft and 2000 ft: one line.
constexpr std::array<Piece, 1> kOff0Pieces{Linear(-364.799999999941, 61161.15)};
constexpr std::array<Piece, 1> kOff4000Pieces{Linear(-366.686206896553, 58093.758)};
constexpr std::array<Piece, 1> kOff6000Pieces{Linear(-363.520312500003, 54598.883)};
constexpr std::array<Piece, 1> kOff8000Pieces{Linear(-357.320218579236, 51124.31)};
constexpr std::array<double, 2> kOff10000Breaks{10.4, 29.7};
constexpr std::array<Piece, 3> kOff10000Pieces{
    Linear(-421.469565217394, 48195.533),
    Quadratic(1.39350845017632, -398.3392743443, 47804.257),
    Linear(-325.388461538519, 46866.817)};
constexpr std::array<double, 2> kOff12000Breaks{4.3, 23.3};
constexpr std::array<Piece, 3> kOff12000Pieces{
    Linear(-289.234615384615, 43751.689),
    Quadratic(2.80417526659618, -411.347342621209, 44224.924),
    Linear(-342.975675675628, 44154.223)};
constexpr std::array<double, 6> kOff14000Breaks{-19.9, -12.8, -5.4, -2.6, 11.1, 19.4};
constexpr std::array<Piece, 7> kOff14000Pieces{
    Linear(29.6663366336637, 44948.99),
    Quadratic(0.781054066368111, -187.94826442412, 40309.154),
    Quadratic(1.29877149876109, -140.706953317151, 40829.02),
    Quadratic(-28.8504464285221, -482.589285713889, 39862.007),
    Quadratic(0.583872744800886, -306.007443878252, 40122.144),
    Linear(-305.786746987955, 40191.633),
    Linear(-302.792307692305, 40133.541)};

// ---- Anti-ice on -----------------------------------------------------------------------
// 0, 2000 and 4000 ft: 45000 lb at every temperature.
constexpr std::array<Piece, 1> kOn0Pieces{Constant(45000)};
constexpr std::array<double, 2> kOn6000Breaks{6.82, 8.06};
constexpr std::array<Piece, 3> kOn6000Pieces{
    Linear(-598.603773585379, 48564.478),
    Quadratic(56.2617335313247, -1562.07782075304, 52518.502),
    Linear(-187.268749999835, 45092.506)};
constexpr std::array<double, 3> kOn8000Breaks{-0.09, 2.57, 4.52};
constexpr std::array<Piece, 4> kOn8000Pieces{
    Linear(-482.198113207548, 44209.482),
    Quadratic(-53.3651936444745, -463.996425024858, 44211.553),
    Quadratic(121.968928534633, -1389.00072895155, 45430.749),
    Linear(-324.253187613848, 43109.964)};
constexpr std::array<double, 7> kOn10000Breaks{-9.83, -7.35, -4.87, -0.97, 0.98, 3.99, 6.65};
constexpr std::array<Piece, 8> kOn10000Pieces{
    Linear(-232.792452830254, 42264.15),
    Quadratic(9.33514330294205, -280.251270313403, 40895.585),
    Linear(-476.511606759747, 39956.804),
    Quadratic(4.72508623455, -216.446522031251, 41112.691),
    Quadratic(-136.145529264042, -369.223160091971, 41097.043),
    Quadratic(8.64315655190534, -569.956488062976, 41154.706),
    Quadratic(57.0492137881369, -1037.69536402906, 42250.355),
    Linear(-338.562146892665, 40123.978)};
constexpr std::array<double, 9> kOn12000Breaks{-24,   -18.16, -13.73, -8.94, -3.98,
                                               -1.15, 0.27,   4.7,    6.29};
constexpr std::array<Piece, 10> kOn12000Pieces{
    Linear(-161.359154929103, 40574.13),
    Quadratic(-19.2496431098762, -1071.1146110467, 29827.794),
    Quadratic(-28.8289857669624, -1146.13739448317, 31624.509),
    Quadratic(7.06510838233694, -193.074076479741, 37943.569),
    Quadratic(10.2218893855799, -63.3747213963749, 38850.78),
    Quadratic(15.0203206033451, -153.380384280142, 38416.548),
    Quadratic(-53.1501282445175, -592.905915672078, 38001.249),
    Quadratic(-8.02881443192382, -449.464738097263, 37959.231),
    Quadratic(146.404414375101, -2129.98451398278, 42446.244),
    Linear(-263.881355932214, 36500.814)};
constexpr std::array<double, 8> kOn14000Breaks{-37.82, -33.04, -24.71, -20.11,
                                               -13.73, -2.57,  1.86,   5.23};
constexpr std::array<Piece, 9> kOn14000Pieces{
    Linear(0.000000000151424716216108, 43212.99),
    Quadratic(-2.36924964314697, -249.006368624816, 37184.431),
    Cubic(-1.03343691498329, -97.3828774751895, -3230.47317426102, 5123.761),
    Quartic(-15.5910061407126, -1415.3857367249, -48095.2806035386, -725182.675308628,
            -4054120.235),
    Quartic(-1.58063378479163, -106.157515795938, -2635.40200079981, -28907.3397712057,
            -80336.519),
    Quartic(-0.459421858234592, -15.4221523652236, -179.390935253609, -1039.77261672504,
            34298.872),
    Cubic(10.8201929448071, 1.72796285789474, -557.255032355463, 34726.75),
    Cubic(70.88848189022, -724.265902080732, 1790.50165928336, 32485.04),
    Linear(-203.07173913043, 33241.655)};

// clang-format on

// Every table: one more piece than breaks, breaks strictly ascending.
template <std::size_t B, std::size_t P>
constexpr bool WellFormed(const std::array<double, B>& breaks, const std::array<Piece, P>&) {
  for (std::size_t k = 1; k < B; ++k)
    if (!(breaks[k - 1] < breaks[k])) return false;
  return P == B + 1;
}
static_assert(WellFormed(kNoBreaks, kOff0Pieces));
static_assert(WellFormed(kNoBreaks, kOff4000Pieces));
static_assert(WellFormed(kNoBreaks, kOff6000Pieces));
static_assert(WellFormed(kNoBreaks, kOff8000Pieces));
static_assert(WellFormed(kOff10000Breaks, kOff10000Pieces));
static_assert(WellFormed(kOff12000Breaks, kOff12000Pieces));
static_assert(WellFormed(kOff14000Breaks, kOff14000Pieces));
static_assert(WellFormed(kNoBreaks, kOn0Pieces));
static_assert(WellFormed(kOn6000Breaks, kOn6000Pieces));
static_assert(WellFormed(kOn8000Breaks, kOn8000Pieces));
static_assert(WellFormed(kOn10000Breaks, kOn10000Pieces));
static_assert(WellFormed(kOn12000Breaks, kOn12000Pieces));
static_assert(WellFormed(kOn14000Breaks, kOn14000Pieces));

// The lines in ChartLine order: 0, 2000, 4000 ... 14000 ft.
// clang-format off
constexpr std::array<PiecewiseLine, 8> kAntiIceOffLines{
    PiecewiseLine{kNoBreaks, kOff0Pieces},              // 0 ft
    PiecewiseLine{kNoBreaks, kOff0Pieces},              // 2000 ft: the same line
    PiecewiseLine{kNoBreaks, kOff4000Pieces},           // 4000 ft
    PiecewiseLine{kNoBreaks, kOff6000Pieces},           // 6000 ft
    PiecewiseLine{kNoBreaks, kOff8000Pieces},           // 8000 ft
    PiecewiseLine{kOff10000Breaks, kOff10000Pieces},    // 10000 ft
    PiecewiseLine{kOff12000Breaks, kOff12000Pieces},    // 12000 ft
    PiecewiseLine{kOff14000Breaks, kOff14000Pieces}};   // 14000 ft
constexpr std::array<PiecewiseLine, 8> kAntiIceOnLines{
    PiecewiseLine{kNoBreaks, kOn0Pieces},             // 0 ft
    PiecewiseLine{kNoBreaks, kOn0Pieces},             // 2000 ft
    PiecewiseLine{kNoBreaks, kOn0Pieces},             // 4000 ft
    PiecewiseLine{kOn6000Breaks, kOn6000Pieces},      // 6000 ft
    PiecewiseLine{kOn8000Breaks, kOn8000Pieces},      // 8000 ft
    PiecewiseLine{kOn10000Breaks, kOn10000Pieces},    // 10000 ft
    PiecewiseLine{kOn12000Breaks, kOn12000Pieces},    // 12000 ft
    PiecewiseLine{kOn14000Breaks, kOn14000Pieces}};   // 14000 ft
// clang-format on

}  // namespace

void ClimbLimitWeightFlaps10() {
  // Any anti-ice code other than 0 reads the anti-ice-on lines.
  const auto& lines = gs.AntiIce == 0 ? kAntiIceOffLines : kAntiIceOnLines;
  for (std::size_t k = 0; k < lines.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();
  if (gs.ChartResult > gs.MTOW) gs.ChartResult = gs.MTOW;
  gs.TOclimbLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
