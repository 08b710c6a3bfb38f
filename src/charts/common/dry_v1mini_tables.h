// The dry-runway V1mini chart's lines, as the flight manual's fits print them: eight
// pressure-altitude lines of V1mini at 32000 lb in the outside air temperature (deg C), and five
// guide lines in the weight (lb) labelled by their V1mini at 32000 lb (99 to 103 kt). Every
// line tests its breaks "x < break" from the bottom, so a value on a break takes the piece
// above it. Neighbouring pieces meet only to within 0.001 kt, as printed; nothing blends them.
#pragma once

#include <array>
#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex::v1mini {

// The weight at which the altitude lines give V1mini; compared exactly, with no tolerance.
inline constexpr double kReferenceWeight = 32000.0;

// clang-format off

// ---- Altitude lines, V1mini (kt) at 32000 lb against OAT (deg C) ----------------------------
inline constexpr std::array<double, 3> kAlt0Breaks{-30.2141, -10.1606, 29.0669};
inline constexpr std::array<Piece, 4> kAlt0Pieces{
    Linear(-0.008933, 102.56),
    Linear(-0.006587, 102.631),
    Quadratic(8.081e-05, -0.009385, 102.594),
    Linear(-0.05178, 103.895)};
inline constexpr PiecewiseLine kAlt0{kAlt0Breaks, kAlt0Pieces};

inline constexpr std::array<double, 4> kAlt2000Breaks{-30.2141, -10.1606, 17.2811, 33.4646};
inline constexpr std::array<Piece, 5> kAlt2000Pieces{
    Linear(-0.008933, 102.56),
    Linear(-0.006587, 102.631),
    Quadratic(0.00016871, -0.009222, 102.587),
    Linear(-0.054407, 103.418),
    Linear(-0.043152, 103.042)};
inline constexpr PiecewiseLine kAlt2000{kAlt2000Breaks, kAlt2000Pieces};

inline constexpr std::array<double, 3> kAlt4000Breaks{-26.1683, 9.5411, 25.1969};
inline constexpr std::array<Piece, 4> kAlt4000Pieces{
    Linear(-0.009506, 102.273),
    Quadratic(-6.07e-05, -0.007173, 102.376),
    Linear(-0.05062, 102.785),
    Linear(-0.044025, 102.619)};
inline constexpr PiecewiseLine kAlt4000{kAlt4000Breaks, kAlt4000Pieces};

inline constexpr std::array<double, 3> kAlt6000Breaks{-27.3996, 0.9216, 20.2715};
inline constexpr std::array<Piece, 4> kAlt6000Pieces{
    Linear(-0.003633, 102.29),
    Quadratic(0.00018418, -0.002895, 102.172),
    Linear(-0.047778, 102.214),
    Linear(-0.039032, 102.037)};
inline constexpr PiecewiseLine kAlt6000{kAlt6000Breaks, kAlt6000Pieces};

inline constexpr std::array<double, 3> kAlt8000Breaks{-24.0574, -6.4665, 23.7897};
inline constexpr std::array<Piece, 4> kAlt8000Pieces{
    Linear(-0.008338, 101.881),
    Linear(-0.00751, 101.901),
    Quadratic(0.00020022, -0.045665, 101.646),
    Linear(-0.037925, 101.575)};
inline constexpr PiecewiseLine kAlt8000{kAlt8000Breaks, kAlt8000Pieces};

inline constexpr std::array<double, 3> kAlt10000Breaks{-32.1491, -19.4837, 12.7075};
inline constexpr std::array<Piece, 4> kAlt10000Pieces{
    Linear(-0.00583, 101.674),
    Quadratic(-0.00036975, -0.026039, 101.407),
    Quadratic(-0.0001958, -0.034149, 101.183),
    Linear(-0.03352, 101.143)};
inline constexpr PiecewiseLine kAlt10000{kAlt10000Breaks, kAlt10000Pieces};

inline constexpr std::array<double, 3> kAlt12000Breaks{-28.1033, -6.4665, 9.1893};
inline constexpr std::array<Piece, 4> kAlt12000Pieces{
    Linear(-0.003687, 101.23),
    Quadratic(-0.00074539, -0.044079, 100.683),
    Linear(-0.030934, 100.737),
    Linear(-0.029735, 100.726)};
inline constexpr PiecewiseLine kAlt12000{kAlt12000Breaks, kAlt12000Pieces};

inline constexpr std::array<double, 3> kAlt14000Breaks{-29.1587, -4.0038, 9.717};
inline constexpr std::array<Piece, 4> kAlt14000Pieces{
    Constant(100.937),
    Quadratic(-0.00055975, -0.036062, 100.361),
    Linear(-0.03209, 100.368),
    Linear(-0.027808, 100.327)};
inline constexpr PiecewiseLine kAlt14000{kAlt14000Breaks, kAlt14000Pieces};

// ---- Guide lines, V1mini (kt) against the weight (lb) ---------------------------------------
// Guide 1: 99 kt at 32000 lb.
inline constexpr std::array<double, 4> kGuide1Breaks{22696.46, 29283.51, 37064.71, 41147.92};
inline constexpr std::array<Piece, 5> kGuide1Pieces{
    Linear(-8.96152943434502e-05, 101.414),
    Quadratic(-4.29835195480925e-10, -3.53157671174091e-05, 100.403),
    Quadratic(-4.01747036108665e-09, 0.000250616161989751, 95.106),
    Linear(-9.5023278255696e-06, 99.228),
    Constant(98.837)};
inline constexpr PiecewiseLine kGuide1{kGuide1Breaks, kGuide1Pieces};

// Guide 2: 100 kt.
inline constexpr std::array<double, 4> kGuide2Breaks{22311.25, 28436.05, 35446.84, 42033.9};
inline constexpr std::array<Piece, 5> kGuide2Pieces{
    Linear(-0.00014497982602425, 104.184),
    Quadratic(3.7080598442583e-09, -0.00030208794905455, 105.844),
    Quadratic(1.87636766595385e-10, -7.55602135831838e-05, 102.249),
    Quadratic(2.57135261769588e-09, -0.000237471947084656, 104.993),
    Linear(-1.97499694585721e-05, 100.384)};
inline constexpr PiecewiseLine kGuide2{kGuide2Breaks, kGuide2Pieces};

// Guide 3: 101 kt.
inline constexpr std::array<double, 4> kGuide3Breaks{22812.02, 28513.1, 35600.93, 42149.46};
inline constexpr std::array<Piece, 5> kGuide3Pieces{
    Linear(-0.000219635975400201, 107.258),
    Quadratic(4.93557211703583e-09, -0.000409692711212014, 109.026),
    Quadratic(4.15173108433477e-09, -0.000361883459158529, 108.3),
    Quadratic(1.126145889637e-09, -0.000155619358418882, 104.791),
    Linear(-5.13372043739921e-05, 102.396)};
inline constexpr PiecewiseLine kGuide3{kGuide3Breaks, kGuide3Pieces};

// Guide 4: 102 kt.
inline constexpr std::array<double, 5> kGuide4Breaks{22426.81, 27896.76, 32057.01, 38836.67,
                                                     41841.29};
inline constexpr std::array<Piece, 6> kGuide4Pieces{
    Linear(-0.000289915652100834, 110.262),
    Quadratic(7.37757155432104e-09, -0.00058384537821127, 113.143),
    Quadratic(8.6261814342602e-09, -0.00066158649586113, 114.34),
    Quadratic(3.58631994355801e-09, -0.000357158183893103, 109.76),
    Linear(-8.38375568288106e-05, 104.554),
    Linear(-6.28601361968055e-05, 103.677)};
inline constexpr PiecewiseLine kGuide4{kGuide4Breaks, kGuide4Pieces};

// Guide 5: 103 kt.
inline constexpr std::array<double, 5> kGuide5Breaks{21617.87, 26394.45, 30516.18, 34907.55,
                                                     40955.32};
inline constexpr std::array<Piece, 6> kGuide5Pieces{
    Linear(-0.000361243684725418, 113.274),
    Quadratic(7.53689338853708e-09, -0.000649935956211702, 115.993),
    Quadratic(7.7551641579652e-09, -0.000643523666761451, 115.672),
    Quadratic(7.51412480505708e-09, -0.000650481875319254, 116.109),
    Quadratic(2.90833852720963e-09, -0.000345606591383356, 111.078),
    Linear(-9.43322754615972e-05, 105.666)};
inline constexpr PiecewiseLine kGuide5{kGuide5Breaks, kGuide5Pieces};

// clang-format on

// ChartLine(k) is altitude line k (2000 x (k - 1) ft), then guide line k.
inline constexpr std::array<PiecewiseLine, 8> kAltLines{kAlt0,    kAlt2000,  kAlt4000,  kAlt6000,
                                                        kAlt8000, kAlt10000, kAlt12000, kAlt14000};
inline constexpr std::array<PiecewiseLine, 5> kGuides{kGuide1, kGuide2, kGuide3, kGuide4, kGuide5};

}  // namespace tarvex::v1mini
