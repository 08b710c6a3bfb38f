// The wet-runway V1mini chart's lines (both flap settings, wet and contaminated runways), as
// the flight manual's fits print them: eight pressure-altitude lines of V1mini at 32000 lb in
// the outside air temperature (deg C), and five guide lines in the weight (lb) labelled by
// their V1mini at 32000 lb (99 to 103 kt). Every line tests its breaks "x < break" from the
// bottom, so a value on a break takes the piece above it. Neighbouring pieces meet only to
// within 0.001 kt, as printed; nothing blends them.
#pragma once

#include <array>

#include "charts/lookup/fitted_line.h"

namespace tarvex::wet_v1mini {

// The weight at which the altitude lines give V1mini; compared exactly, with no tolerance.
inline constexpr double kReferenceWeight = 32000.0;

// clang-format off

// 0 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 4> kAlt0Breaks{-33.5829, -5.4278, 13.1016, 29.4652};
inline constexpr std::array<Piece, 5> kAlt0Pieces{
    Linear(-0.009312, 102.549),
    Quadratic(7.044e-05, -0.002985, 102.682),
    Quadratic(0.00011309, -0.010668, 102.639),
    Quadratic(0.00012725, -0.016508, 102.713),
    Linear(-0.050495, 103.825)};
inline constexpr PiecewiseLine kAlt0{kAlt0Breaks, kAlt0Pieces};

// 2000 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 5> kAlt2000Breaks{-34.1444, -5.1872, 16.4706, 35.9626, 43.5027};
inline constexpr std::array<Piece, 6> kAlt2000Pieces{
    Linear(-0.010192, 102.514),
    Quadratic(6.873e-05, -0.003568, 102.66),
    Quadratic(2.607e-05, -0.009607, 102.63),
    Quadratic(0.00022849, -0.06373, 103.466),
    Linear(-0.042798, 103.009),
    Linear(-0.041915, 102.97)};
inline constexpr PiecewiseLine kAlt2000{kAlt2000Breaks, kAlt2000Pieces};

// 4000 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 4> kAlt4000Breaks{-27.0053, 9.5722, 26.8984, 35.3209};
inline constexpr std::array<Piece, 5> kAlt4000Pieces{
    Linear(-0.007717, 102.33),
    Quadratic(5.335e-05, -0.005689, 102.346),
    Quadratic(0.00040673, -0.064896, 102.881),
    Linear(-0.045509, 102.654),
    Linear(-0.040155, 102.464)};
inline constexpr PiecewiseLine kAlt4000{kAlt4000Breaks, kAlt4000Pieces};

// 6000 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 4> kAlt6000Breaks{-29.9733, 0.7487, 24.0909, 31.7112};
inline constexpr std::array<Piece, 5> kAlt6000Pieces{
    Linear(-0.006034, 102.197),
    Quadratic(8.205e-05, -0.004167, 102.179),
    Quadratic(0.00034343, -0.054336, 102.216),
    Linear(-0.042347, 102.127),
    Linear(-0.039844, 102.047)};
inline constexpr PiecewiseLine kAlt6000{kAlt6000Breaks, kAlt6000Pieces};

// 8000 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 4> kAlt8000Breaks{-30.6952, -6.8717, 19.5989, 27.139};
inline constexpr std::array<Piece, 5> kAlt8000Pieces{
    Linear(-0.006502, 101.956),
    Quadratic(0.00018279, 9.2e-05, 101.986),
    Quadratic(0.00024795, -0.046593, 101.662),
    Linear(-0.037453, 101.578),
    Linear(-0.03493, 101.51)};
inline constexpr PiecewiseLine kAlt8000{kAlt8000Breaks, kAlt8000Pieces};

// 10000 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 3> kAlt10000Breaks{-20.1872, 4.0374, 23.1283};
inline constexpr std::array<Piece, 4> kAlt10000Pieces{
    Linear(-0.007127, 101.649),
    Quadratic(-0.00013831, -0.033879, 101.165),
    Quadratic(9.387e-05, -0.03742, 101.175),
    Linear(-0.035039, 101.171)};
inline constexpr PiecewiseLine kAlt10000{kAlt10000Breaks, kAlt10000Pieces};

// 12000 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 3> kAlt12000Breaks{-20.0267, 10.2139, 17.0321};
inline constexpr std::array<Piece, 4> kAlt12000Pieces{
    Linear(-0.005067, 101.207),
    Quadratic(-0.00013397, -0.031334, 100.735),
    Linear(-0.029597, 100.703),
    Linear(-0.032707, 100.756)};
inline constexpr PiecewiseLine kAlt12000{kAlt12000Breaks, kAlt12000Pieces};

// 14000 ft line: V1mini (kt) at 32000 lb against OAT (deg C).
inline constexpr std::array<double, 4> kAlt14000Breaks{-20.107, -10.0802, 4.4385, 13.5027};
inline constexpr std::array<Piece, 5> kAlt14000Pieces{
    Linear(-0.006107, 100.722),
    Quadratic(-0.00065031, -0.039747, 100.308),
    Quadratic(-0.00044609, -0.033091, 100.354),
    Linear(-0.028927, 100.327),
    Linear(-0.025578, 100.282)};
inline constexpr PiecewiseLine kAlt14000{kAlt14000Breaks, kAlt14000Pieces};

// 99 kt guide line: V1mini (kt) against the weight (lb).
inline constexpr std::array<double, 4> kGuide99Breaks{22813.5, 28842.44, 35755.63, 41905.14};
inline constexpr std::array<Piece, 5> kGuide99Pieces{
    Linear(-8.43118909200854e-05, 101.307),
    Quadratic(3.58365323464685e-09, -0.000235026247419529, 102.881),
    Quadratic(8.25773739560348e-10, -7.65598788917329e-05, 100.604),
    Quadratic(2.27615511796622e-10, -2.74499323065734e-05, 99.613),
    Linear(-8.20931893135593e-16, 98.863)};
inline constexpr PiecewiseLine kGuide99{kGuide99Breaks, kGuide99Pieces};

// 100 kt guide line: V1mini (kt) against the weight (lb).
inline constexpr std::array<double, 5> kGuide100Breaks{21567.52, 27475.88, 32000, 37604.5, 41543.41};
inline constexpr std::array<Piece, 6> kGuide100Pieces{
    Linear(-0.0001407318566913, 104.084),
    Quadratic(6.47554554682368e-09, -0.000432995507677531, 107.375),
    Quadratic(5.57024705961198e-09, -0.000412371886539945, 107.492),
    Quadratic(-2.00025630264411e-09, 9.01412835682127e-05, 99.164),
    Linear(-3.56443787748817e-05, 101.065),
    Linear(-3.16726892167795e-05, 100.9)};
inline constexpr PiecewiseLine kGuide100{kGuide100Breaks, kGuide100Pieces};

// 101 kt guide line: V1mini (kt) against the weight (lb).
inline constexpr std::array<double, 4> kGuide101Breaks{22250.8, 27757.23, 34348.88, 40337.62};
inline constexpr std::array<Piece, 5> kGuide101Pieces{
    Linear(-0.000217767946403881, 107.198),
    Quadratic(4.37893744167719e-09, -0.000382881330865374, 108.704),
    Quadratic(2.39445866512912e-09, -0.000249125432121867, 106.52),
    Quadratic(1.08246887750478e-09, -0.000154534100174236, 104.819),
    Linear(-5.30950496674002e-05, 102.488)};
inline constexpr PiecewiseLine kGuide101{kGuide101Breaks, kGuide101Pieces};

// 102 kt guide line: V1mini (kt) against the weight (lb).
inline constexpr std::array<double, 5> kGuide102Breaks{21808.68, 26993.57, 32000, 38247.59, 41623.79};
inline constexpr std::array<Piece, 6> kGuide102Pieces{
    Linear(-0.000290113349032146, 110.244),
    Quadratic(8.4977599034751e-09, -0.000642949939491177, 113.897),
    Quadratic(9.94973647882436e-09, -0.000733482061545008, 115.283),
    Quadratic(2.65214090958271e-09, -0.000293627890363986, 108.68),
    Linear(-8.31704282923513e-05, 104.511),
    Linear(-6.65124109507062e-05, 103.817)};
inline constexpr PiecewiseLine kGuide102{kGuide102Breaks, kGuide102Pieces};

// 103 kt guide line: V1mini (kt) against the weight (lb).
inline constexpr std::array<double, 5> kGuide103Breaks{21647.91, 27114.15, 32000, 38729.9, 41744.37};
inline constexpr std::array<Piece, 6> kGuide103Pieces{
    Linear(-0.000354605749903883, 113.098),
    Quadratic(9.8317304793846e-09, -0.000754613739700289, 117.15),
    Quadratic(8.27557302076344e-09, -0.000676867842629312, 116.186),
    Quadratic(4.0561465121145e-09, -0.000427814179287137, 112.537),
    Linear(-0.00011312104615426, 106.433),
    Linear(-9.6289829769414e-05, 105.73)};
inline constexpr PiecewiseLine kGuide103{kGuide103Breaks, kGuide103Pieces};

// clang-format on

// Altitude lines in ChartLine order (0 to 14000 ft), guide lines in label order (99 to 103 kt).
inline constexpr std::array<PiecewiseLine, 8> kAltLines{kAlt0,    kAlt2000,  kAlt4000,  kAlt6000,
                                                        kAlt8000, kAlt10000, kAlt12000, kAlt14000};
inline constexpr std::array<PiecewiseLine, 5> kGuides{kGuide99, kGuide100, kGuide101, kGuide102,
                                                      kGuide103};

}  // namespace tarvex::wet_v1mini
