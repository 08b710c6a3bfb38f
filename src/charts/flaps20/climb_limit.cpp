// Climb-limited takeoff weight with flaps 20: eight pressure-altitude lines (0 to 14000 ft by
// 2000), each piecewise in the airport temperature OAT (not ChartOAT), one set with engine
// anti-ice off and one with it on, interpolated in pressure altitude and held at MTOW. The
// anti-ice-off set and the anti-ice-on 0, 2000 and 14000 ft lines are the flight manual's
// fits; the anti-ice-on lines of 4000 to 12000 ft are generated (generated/climb20_tables.h).
// The pieces of a printed line meet at their breaks only to within a few pounds, as the
// flight manual's fits do; nothing blends them.
#include "charts/flaps20/climb_limit.h"

#include <array>
#include <cstddef>
#include <span>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/climb20_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
constexpr std::span<const double> kNoBreaks{};

// ---- Anti-ice off: weight (lb) over OAT (deg C), breaks tested OAT < break ----------------
constexpr std::array<Piece, 1> kOff0Pieces{Linear(-377.739246911732, 61253.372)};
constexpr std::array<double, 1> kOff2000Breaks{40};
constexpr std::array<Piece, 2> kOff2000Pieces{
    Linear(-405, 58880),
    Linear(-360, 57080)};
constexpr std::array<Piece, 1> kOff4000Pieces{Linear(-375, 54550)};
constexpr std::array<double, 2> kOff6000Breaks{27.776, 30};
constexpr std::array<Piece, 3> kOff6000Pieces{
    Linear(-362.899534300077, 50754.847),
    Linear(-393.41276978411, 51602.383),
    Linear(-321.376366153277, 49441.291)};
constexpr std::array<double, 1> kOff8000Breaks{21.2338};
constexpr std::array<Piece, 2> kOff8000Pieces{
    Linear(-345.948967031507, 46963.251),
    Linear(-316.631291792808, 46340.726)};
constexpr std::array<double, 3> kOff10000Breaks{0.0157, 16.4597, 26.1847};
constexpr std::array<Piece, 4> kOff10000Pieces{
    Linear(-207.668017720802, 43463),
    Quadratic(0.781897255726501, -345.15037459577, 43465.159),
    Linear(-313.539331619543, 43156.683),
    Linear(-299.040220898905, 42777.028)};
constexpr std::array<double, 5> kOff12000Breaks{-18.9037, -9.3556, -3.5206, 2.8448, 17.5206};
constexpr std::array<Piece, 6> kOff12000Pieces{
    Linear(28.3577432377076, 44083.936),
    Quadratic(-4.56051111574627, -317.163526609047, 39182.004),
    Quadratic(13.2184159771003, 13.1318452678812, 40715.975),
    Quadratic(10.3386204130462, -253.29059772079, 39813.702),
    Linear(-307.448997669633, 40051.441),
    Linear(-289.809597620486, 39742.388)};
constexpr std::array<double, 5> kOff14000Breaks{-19.4342, -10.4165, -2.9902, 6.0275, 13.8075};
constexpr std::array<Piece, 6> kOff14000Pieces{
    Linear(26.0032457952176, 40774.922),
    Quadratic(4.43540526107212, -53.2782144463142, 37558.951),
    Linear(-152.060663759486, 37010.862),
    Quadratic(2.76311452303461, -287.888288065065, 36581.611),
    Linear(-274.119537275068, 36599.006),
    Linear(-278.27552078424, 36656.389)};

// ---- Anti-ice on ---------------------------------------------------------------------------
// 0 and 2000 ft: 45000 lb at every temperature.
constexpr std::array<Piece, 1> kOn0Pieces{Constant(45000)};
constexpr std::array<double, 9> kOn14000Breaks{-37.8232, -33.0491, -30.9273, -22.4401, -14.1297,
                                               -3.3438, -1.7525, 3.1984, 5.4971};
constexpr std::array<Piece, 10> kOn14000Pieces{
    Linear(28.4802456169261, 40377.394),
    Quadratic(0.342270486107998, -53.2712523017285, 36795.641),
    Quadratic(-20.878808646505, -1468.65703667478, 13196.99),
    Quadratic(-3.91489605517004, -408.289215006406, 29765.357),
    Quadratic(12.4490703753018, 217.722711153882, 35572.919),
    Linear(-171.597069144814, 32556.327),
    Quadratic(-198.352098641008, -1320.99188262679, 30932.002),
    Quadratic(-1.03663733510834, -461.301828979668, 31832.602),
    Linear(-437.047026580235, 31744.421),
    Linear(-192.243677789447, 30398.713)};
// clang-format on

// The lines in ChartLine order: 0, 2000, 4000 ... 14000 ft.
// clang-format off
constexpr std::array<PiecewiseLine, 8> kAntiIceOffLines{
    PiecewiseLine{kNoBreaks, kOff0Pieces},              // 0 ft
    PiecewiseLine{kOff2000Breaks, kOff2000Pieces},      // 2000 ft
    PiecewiseLine{kNoBreaks, kOff4000Pieces},           // 4000 ft
    PiecewiseLine{kOff6000Breaks, kOff6000Pieces},      // 6000 ft
    PiecewiseLine{kOff8000Breaks, kOff8000Pieces},      // 8000 ft
    PiecewiseLine{kOff10000Breaks, kOff10000Pieces},    // 10000 ft
    PiecewiseLine{kOff12000Breaks, kOff12000Pieces},    // 12000 ft
    PiecewiseLine{kOff14000Breaks, kOff14000Pieces}};   // 14000 ft
constexpr std::array<PiecewiseLine, 8> kAntiIceOnLines{
    PiecewiseLine{kNoBreaks, kOn0Pieces},               // 0 ft
    PiecewiseLine{kNoBreaks, kOn0Pieces},               // 2000 ft
    climb20::kOn4000,                                   // 4000 ft (generated)
    climb20::kOn6000,                                   // 6000 ft (generated)
    climb20::kOn8000,                                   // 8000 ft (generated)
    climb20::kOn10000,                                  // 10000 ft (generated)
    climb20::kOn12000,                                  // 12000 ft (generated)
    PiecewiseLine{kOn14000Breaks, kOn14000Pieces}};     // 14000 ft
// clang-format on

}  // namespace

// The anti-ice-off and anti-ice-on line tables, for the tests.
std::span<const PiecewiseLine> ClimbLimitLinesFlaps20(bool antiIceOn) {
  return antiIceOn ? std::span<const PiecewiseLine>(kAntiIceOnLines)
                   : std::span<const PiecewiseLine>(kAntiIceOffLines);
}

void ClimbLimitWeightFlaps20() {
  // Any anti-ice code other than 0 reads the anti-ice-on lines.
  const auto& lines = gs.AntiIce == 0 ? kAntiIceOffLines : kAntiIceOnLines;
  for (std::size_t k = 0; k < lines.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();
  if (gs.ChartResult > gs.MTOW) gs.ChartResult = gs.MTOW;
  gs.TOclimbLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
