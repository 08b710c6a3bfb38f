// The wet-runway Vmbe chart's lines (both flap settings), as the flight manual's fits print
// them: eight pressure-altitude lines of Vmbe at 42000 lb in the outside air temperature
// (deg C), five guide lines in the weight (lb) labelled by their Vmbe at 42000 lb (127.5, 135,
// 142.5, 150 and 152.5 kt), and the four correction factors in the running Vmbe (kt).
//
// The altitude and guide lines test their breaks from the top down, "x > break" (a value on a
// break takes the piece below it); the correction factors test "V < break" from the bottom (a
// value on a break takes the piece above it). Neighbouring pieces meet only to within 0.001
// kt, as printed; nothing blends them.
#pragma once

#include <array>
#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex::wet_vmbe {

// The weight at which the altitude lines give Vmbe; compared exactly, with no tolerance.
inline constexpr double kReferenceWeight = 42000.0;

// Knots of the guide lines' lookup (LookupWetVmbeByRef): their labels, kt.
inline constexpr std::array<double, 5> kGuideLabels{127.5, 135, 142.5, 150, 152.5};

// clang-format off

// ---- Altitude lines (0, 2000, 4000 and 6000 ft are one line) ---------------------------------
// 0, 2000, 4000 and 6000 ft line: Vmbe (kt) at 42000 lb against OAT (deg C).
inline constexpr std::array<Piece, 1> kAlt0Pieces{
    Linear(-0.125, 175)};
inline constexpr PiecewiseLine kAlt0{std::span<const double>{}, kAlt0Pieces};

// 8000 ft line: Vmbe (kt) at 42000 lb against OAT (deg C).
inline constexpr std::array<Piece, 1> kAlt8000Pieces{
    Linear(-0.240987, 159.064)};
inline constexpr PiecewiseLine kAlt8000{std::span<const double>{}, kAlt8000Pieces};

// 10000 ft line: Vmbe (kt) at 42000 lb against OAT (deg C).
inline constexpr std::array<Piece, 1> kAlt10000Pieces{
    Quadratic(0.000901350846867894, -0.26822, 150.326)};
inline constexpr PiecewiseLine kAlt10000{std::span<const double>{}, kAlt10000Pieces};

// 12000 ft line: Vmbe (kt) at 42000 lb against OAT (deg C).
inline constexpr std::array<double, 4> kAlt12000Breaks{-29.5108, -21.0504, -8.3597, 7.1511};
inline constexpr std::array<Piece, 5> kAlt12000Pieces{
    Linear(-0.518264, 135.355),
    Quadratic(0.0139055873695176, 0.223319, 145.129),
    Quadratic(0.00265979281487706, -0.249511, 140.159),
    Linear(-0.206772, 140.702),
    Linear(-0.206048, 140.697)};
inline constexpr PiecewiseLine kAlt12000{kAlt12000Breaks, kAlt12000Pieces, BreakTest::Descending};

// 14000 ft line: Vmbe (kt) at 42000 lb against OAT (deg C).
inline constexpr std::array<double, 3> kAlt14000Breaks{-33.1367, -23.0647, -9.1655};
inline constexpr std::array<Piece, 4> kAlt14000Pieces{
    Linear(-0.49754, 124.942),
    Linear(-0.417921, 127.58),
    Linear(-0.292031, 130.484),
    Linear(-0.177916, 131.53)};
inline constexpr PiecewiseLine kAlt14000{kAlt14000Breaks, kAlt14000Pieces, BreakTest::Descending};

// ---- Guide lines ----------------------------------------------------------------------------
// 127.5 kt guide line: Vmbe (kt) against the weight (lb).
inline constexpr std::array<double, 5> kGuide127_5Breaks{35937, 36458, 38585, 40711.25, 43199};
inline constexpr std::array<Piece, 6> kGuide127_5Pieces{
    Linear(-0.00670529595016652, 391.167),
    Linear(-0.00557255278311077, 350.46),
    Quadratic(2.68042849383492e-07, -0.0245155858086002, 684.806),
    Quadratic(2.29703012050136e-07, -0.0215340936420606, 626.846),
    Quadratic(3.74528956929514e-08, -0.00571822198753941, 301.598),
    Linear(-0.00228790669973439, 223.305)};
inline constexpr PiecewiseLine kGuide127_5{kGuide127_5Breaks, kGuide127_5Pieces, BreakTest::Descending};

// 135 kt guide line: Vmbe (kt) against the weight (lb).
inline constexpr std::array<double, 3> kGuide135Breaks{38023, 40470.52, 43440};
inline constexpr std::array<Piece, 4> kGuide135Pieces{
    Linear(-0.00499326683291611, 340.158),
    Quadratic(2.64320657701836e-07, -0.0249401518433802, 716.457),
    Quadratic(1.56683904059673e-07, -0.0162154060971593, 539.657),
    Linear(-0.00239370438906964, 234.91)};
inline constexpr PiecewiseLine kGuide135{kGuide135Breaks, kGuide135Pieces, BreakTest::Descending};

// 142.5 kt guide line: Vmbe (kt) against the weight (lb).
inline constexpr std::array<double, 3> kGuide142_5Breaks{40269.91, 42000, 43560};
inline constexpr std::array<Piece, 4> kGuide142_5Pieces{
    Linear(-0.00469687861950257, 338.441),
    Quadratic(2.96436712174177e-07, -0.0283171547874709, 808.906),
    Quadratic(2.25986495761579e-07, -0.0225504045770576, 690.977),
    Linear(-0.00249586364768319, 246.204)};
inline constexpr PiecewiseLine kGuide142_5{kGuide142_5Breaks, kGuide142_5Pieces, BreakTest::Descending};

// 150 kt guide line: Vmbe (kt) against the weight (lb).
inline constexpr std::array<double, 3> kGuide150Breaks{41514, 42000, 43640};
inline constexpr std::array<Piece, 4> kGuide150Pieces{
    Linear(-0.00372314049604893, 306.614),
    Linear(-0.00422057613169136, 327.264),
    Quadratic(3.42308806759971e-07, -0.0329787408452208, 931.274),
    Linear(-0.00311781743436172, 280.054)};
inline constexpr PiecewiseLine kGuide150{kGuide150Breaks, kGuide150Pieces, BreakTest::Descending};

// 152.5 kt guide line: Vmbe (kt) against the weight (lb).
inline constexpr std::array<double, 1> kGuide152_5Breaks{42798};
inline constexpr std::array<Piece, 2> kGuide152_5Pieces{
    Linear(-0.003949749373436, 318.389),
    Linear(-0.00353620731210296, 300.691)};
inline constexpr PiecewiseLine kGuide152_5{kGuide152_5Breaks, kGuide152_5Pieces, BreakTest::Descending};

// ---- Correction factors: kt per % of slope, kt per kt of wind ------------------------------
// Downhill factor against the running Vmbe (kt).
inline constexpr std::array<double, 3> kDownhillFactorBreaks{127.5, 137.5, 147.5};
inline constexpr std::array<Piece, 4> kDownhillFactorPieces{
    Linear(0.0595000000000073, -2.51715),
    Linear(0.0745200000000114, -4.4322),
    Quadratic(-0.000501000000433609, 0.219800000123598, -14.93617),
    Linear(0.0795300000000316, -5.14623)};
inline constexpr PiecewiseLine kDownhillFactor{kDownhillFactorBreaks, kDownhillFactorPieces};

// Uphill factor against the running Vmbe (kt).
inline constexpr std::array<double, 2> kUphillFactorBreaks{127.5, 132.5};
inline constexpr std::array<Piece, 3> kUphillFactorPieces{
    Linear(0.0806600000000071, -4.7412),
    Linear(0.0806599999999889, -4.7412),
    Linear(0.090669999999991, -6.06752)};
inline constexpr PiecewiseLine kUphillFactor{kUphillFactorBreaks, kUphillFactorPieces};

// Tailwind factor against the running Vmbe (kt).
inline constexpr std::array<double, 3> kTailwindFactorBreaks{127.5, 137.5, 147.5};
inline constexpr std::array<Piece, 4> kTailwindFactorPieces{
    Linear(0.00989800000000287, 0.46764),
    Quadratic(0.000500400000245887, -0.118204000065172, 8.66602),
    Quadratic(0.000500400000575673, -0.124206000164086, 9.4913),
    Linear(0.0209100000000126, -1.02649)};
inline constexpr PiecewiseLine kTailwindFactor{kTailwindFactorBreaks, kTailwindFactorPieces};

// Headwind factor against the running Vmbe (kt).
inline constexpr std::array<Piece, 1> kHeadwindFactorPieces{
    Linear(0.000823600000001079, 0.51516)};
inline constexpr PiecewiseLine kHeadwindFactor{std::span<const double>{}, kHeadwindFactorPieces};

// clang-format on

// Altitude lines in ChartLine order (0 to 14000 ft), guide lines in label order.
inline constexpr std::array<PiecewiseLine, 8> kAltLines{kAlt0,    kAlt0,     kAlt0,     kAlt0,
                                                        kAlt8000, kAlt10000, kAlt12000, kAlt14000};
inline constexpr std::array<PiecewiseLine, 5> kGuides{kGuide127_5, kGuide135, kGuide142_5,
                                                      kGuide150, kGuide152_5};

}  // namespace tarvex::wet_vmbe
