// Constant tables of the landing charts, transcribed digit for digit from the flight-manual
// chart fits. Every curve is a chain of pieces read by the shared piecewise evaluator with
// ascending strict break tests (a value on a break takes the piece above it). A row printed
// as "a2 a1 a0" is a Quadratic(a2, a1, a0) even when a2 is 0, so that each piece can be
// checked against its printed row.
//
// Line arrays are indexed like ChartLine: element k is line k (pressure altitude
// 2000 x (k - 1) ft, or guide line k); element 0, and the lines a chart does not have, are
// empty and never read.
#include "charts/landing/landing_tables.h"

namespace tarvex::landing_tables {

// Dry-runway landing distance without wind D0 (ft) in weight (lb), lines 1-8 = 0-14000 ft
constexpr double kDryLandingDist1Breaks[] = {21001, 31363, 37835, 41655};
constexpr Piece kDryLandingDist1Pieces[] = {
    Quadratic(0, 0.064653403141373, 930.214),
    Quadratic(2.02564895748584e-07, 0.0532356827660159, 1080.658),
    Quadratic(3.45032637644638e-07, 0.0442679729494132, 1221.775),
    Quadratic(4.63779142801845e-06, -0.291305422812002, 7773.165),
    Quadratic(0, 0.0870969479353573, 58.028),
};
constexpr double kDryLandingDist2Breaks[] = {20753.66, 29241.46, 37410.98, 42079.27};
// At exactly 42079.27 lb the straight fifth piece gives about 3871.3 ft, and the fourth piece
// gives the same 3871.3 ft there, so the strict test at this break does not move the distance.
constexpr Piece kDryLandingDist2Pieces[] = {
    Quadratic(0, 0.0646307965745582, 1003.674),
    Quadratic(3.881516051512e-07, 0.0476317087713514, 1189.285),
    Quadratic(4.06987235690259e-07, 0.0431344735870806, 1304.685),
    Quadratic(3.54568906855467e-06, -0.199744413557029, 5998.154),
    Quadratic(0, 0.0917631869568138, 9.954),
};
constexpr double kDryLandingDist3Breaks[] = {21354.9, 31186.6, 38967, 41832};
// At 40000 lb, above 38967 and below 41832, the fourth piece gives 0.0939005 x 40000 + 84.363,
// about 3840 ft.
constexpr Piece kDryLandingDist3Pieces[] = {
    Quadratic(0, 0.0692781966698036, 984.981),
    Quadratic(2.83305483035172e-07, 0.0559896299506484, 1139.561),
    Quadratic(0, 0.0748017545318431, 828.216),
    Quadratic(0, 0.0939005235602094, 84.363),
    Quadratic(0, 0.0951267561077521, 33.068),
};
constexpr double kDryLandingDist4Breaks[] = {21284.15, 30762.2, 36000, 42008.54};
// At 36000 lb the fourth piece gives 2.24953e-6 x 36000^2 - 0.0852694 x 36000 + 3814.304, about
// 3660.0 ft. The third piece, with its negative W^2 term, also gives about 3660.0 ft there.
constexpr Piece kDryLandingDist4Pieces[] = {
    Quadratic(0, 0.0748216608364825, 960.1),
    Quadratic(2.82921679105103e-07, 0.0592596924132941, 1163.155),
    Quadratic(-1.01112997980554e-06, 0.145048123444566, -251.308),
    Quadratic(2.24953401141169e-06, -0.0852694343586339, 3814.304),
    Quadratic(0, 0.102435773145894, -101.126),
};
constexpr double kDryLandingDist5Breaks[] = {21107.32, 30443.9, 39179.27, 41654.88};
// At 35000 lb, between 30443.9 and 39179.27, the third piece gives 2.32581e-7 x 35000^2 +
// 0.0691306 x 35000 + 1039.522, about 3744 ft.
constexpr Piece kDryLandingDist5Pieces[] = {
    Quadratic(0, 0.0757121938904465, 1038.328),
    Quadratic(2.66675426434129e-07, 0.0637201087818734, 1172.64),
    Quadratic(2.32581459859518e-07, 0.0691306312620948, 1039.522),
    Quadratic(0, 0.10332564499253, 56.803),
    Quadratic(0, 0.106888983640418, -91.628),
};
constexpr double kDryLandingDist6Breaks[] = {21178.05, 29524.39, 39073.17, 41937.8};
// At 25000 lb, between 21178.05 and 29524.39, the second piece gives 6.18115e-7 x 25000^2 +
// 0.0500347 x 25000 + 1418.62, about 3056 ft.
constexpr Piece kDryLandingDist6Pieces[] = {
    Quadratic(0, 0.0793568509172503, 1074.864),
    Quadratic(6.18114740853289e-07, 0.0500346649778561, 1418.62),
    Quadratic(5.76093679981737e-07, 0.049621457849671, 1467.449),
    Quadratic(0, 0.109308357449313, 14.822),
    Quadratic(0, 0.113953647097827, -179.991),
};
constexpr double kDryLandingDist7Breaks[] = {21178.05, 29559.76, 37623.17, 42150};
// At 20000 lb, below the first break, the first piece gives 0.0831354 x 20000 + 1118.328, about
// 2781 ft.
constexpr Piece kDryLandingDist7Pieces[] = {
    Quadratic(0, 0.0831354031178538, 1118.328),
    Quadratic(7.43872166992133e-07, 0.0485504478273214, 1517.136),
    Quadratic(6.76138701926597e-07, 0.0475560301934072, 1605.715),
    Quadratic(4.7401897167268e-06, -0.267075705427383, 7690.482),
    Quadratic(0, 0.119715657499696, -191.246),
};
constexpr double kDryLandingDist8Breaks[] = {21178.05, 29347.56, 37304.88, 42150};
// At 43000 lb, above 42150, the last piece gives 0.124704 x 43000 - 141.285, about 5221 ft. No
// piece caps the weight, so heavier weights keep rising along this straight piece.
constexpr Piece kDryLandingDist8Pieces[] = {
    Quadratic(0, 0.0818372197824421, 1286.95),
    Quadratic(7.06350247504316e-07, 0.0555447240236505, 1526.969),
    Quadratic(5.32781517873747e-07, 0.0631432583187404, 1453.462),
    Quadratic(3.92603314320658e-06, -0.195430826923761, 6377.305),
    Quadratic(0, 0.124703658117383, -141.285),
};
// ComputeDryWetLandingDist evaluates elements 1 to 8 at CalcWeight into ChartLine(1..8) before
// LookupByPA. Its loop starts at k = 1, so the empty element 0 is never evaluated.
const std::array<PiecewiseLine, 9> kDryLandingDistLines{
    PiecewiseLine{},
    PiecewiseLine{kDryLandingDist1Breaks, kDryLandingDist1Pieces},
    PiecewiseLine{kDryLandingDist2Breaks, kDryLandingDist2Pieces},
    PiecewiseLine{kDryLandingDist3Breaks, kDryLandingDist3Pieces},
    PiecewiseLine{kDryLandingDist4Breaks, kDryLandingDist4Pieces},
    PiecewiseLine{kDryLandingDist5Breaks, kDryLandingDist5Pieces},
    PiecewiseLine{kDryLandingDist6Breaks, kDryLandingDist6Pieces},
    PiecewiseLine{kDryLandingDist7Breaks, kDryLandingDist7Pieces},
    PiecewiseLine{kDryLandingDist8Breaks, kDryLandingDist8Pieces},
};

// Wind term of the landing distance (ft per kt) in D0 (ft)
constexpr double kLandingDistWindTailwindBreaks[] = {2250, 2750, 3250, 3750, 4250, 4750, 5250};
// The tailwind term, in ft per kt over D0, has seven breaks and eight pieces. At D0 = 3000 ft the
// third piece gives 7.0560e-6 x 3000^2 - 0.0517104 x 3000 + 41.9862, about -49.64. With HeadwindKt
// -10 the distance becomes 3000 + (-49.64)(-10), about 3496 ft: the negative term times the
// negative wind lengthens the distance.
constexpr Piece kLandingDistWindTailwindPieces[] = {
    Quadratic(0, -0.0111384000000004, -17.1078),
    Quadratic(0, -0.00937440000000037, -21.0768),
    Quadratic(7.05599999982482e-06, -0.0517103999989488, 41.9862),
    Quadratic(-1.41135999997924e-05, 0.0894207999985467, -193.0863),
    Quadratic(3.52880000001964e-06, -0.0367226000001573, 31.8552),
    Quadratic(0, -0.0093744000000013, -20.6357),
    Quadratic(-3.52800000098159e-06, 0.0250236000098182, -104.4257),
    Quadratic(0, -0.00584640000000224, -39.5987),
};
// The headwind term uses the same break values as the tailwind term, but in its own array.
constexpr double kLandingDistWindHeadwindBreaks[] = {2250, 2750, 3250, 3750, 4250, 4750, 5250};
// At D0 = 3000 ft the third piece gives 7.0576e-7 x 3000^2 - 0.00677 x 3000 - 0.45838, about
// -14.42 ft per kt. With HeadwindKt 10 the distance becomes 3000 - 144.2, about 2856 ft.
constexpr Piece kLandingDistWindHeadwindPieces[] = {
    Quadratic(0, -0.00252871999999997, -6.95756),
    Quadratic(2.11680000004005e-06, -0.0127665600002004, 5.36128),
    Quadratic(7.05759999952273e-07, -0.00676995999971355, -0.45838),
    Quadratic(-7.05599999960023e-07, 0.00240383999972006, -15.36574),
    Quadratic(-7.05439999877529e-07, 0.00275531999901981, -16.68604),
    Quadratic(-7.05600000046502e-07, 0.00346216000041847, -19.68722),
    Quadratic(0, -0.00341743999999994, -2.92922),
    Quadratic(0, -0.00271175999999978, -6.63404),
};
// It is read only when HeadwindKt < 0. It is read at D0, not at a wind-corrected value, and then
// multiplied by HeadwindKt.
const PiecewiseLine kLandingDistTailwindTerm =
    PiecewiseLine{kLandingDistWindTailwindBreaks, kLandingDistWindTailwindPieces};
// It is read only when HeadwindKt > 0. A wind of exactly 0 reads neither term and leaves D0 as the
// distance.
const PiecewiseLine kLandingDistHeadwindTerm =
    PiecewiseLine{kLandingDistWindHeadwindBreaks, kLandingDistWindHeadwindPieces};

// Landing-climb-limited weight (lb) in OAT (deg C), anti-ice off
constexpr Piece kLDclimbLimitOff1Pieces[] = {
    Quadratic(0, -388.815419, 66808.43),
};
constexpr double kLDclimbLimitOff2Breaks[] = {45.6943};
// At 30 deg C the first piece gives 63850.596 - 397.85742 x 30, about 51915 lb. At the break both
// pieces give about 45670.8 lb, so a temperature on it reads the same weight from either side.
constexpr Piece kLDclimbLimitOff2Pieces[] = {
    Quadratic(0, -397.85742, 63850.596),
    Quadratic(0, -377.954443, 62941.144),
};
constexpr double kLDclimbLimitOff3Breaks[] = {39.4868};
// At 15 deg C, below the break, 60545.863 - 401.281254 x 15 gives about 54527 lb.
constexpr Piece kLDclimbLimitOff3Pieces[] = {
    Quadratic(0, -401.281254, 60545.863),
    Quadratic(0, -372.983878, 59428.49),
};
constexpr double kLDclimbLimitOff4Breaks[] = {37};
// At 37 deg C the break takes the second piece, 55666.67 - 366.666667 x 37, about 42100 lb; the
// first piece also gives about 42100 lb there.
constexpr Piece kLDclimbLimitOff4Pieces[] = {
    Quadratic(0, -388.888888888889, 56488.89),
    Quadratic(0, -366.666666666667, 55666.67),
};
constexpr double kLDclimbLimitOff5Breaks[] = {24.4113};
// At 0 deg C the first piece leaves only its constant, 52476.374 lb.
constexpr Piece kLDclimbLimitOff5Pieces[] = {
    Quadratic(0, -373.454255, 52476.374),
    Quadratic(0, -354.800976, 52021.023),
};
constexpr double kLDclimbLimitOff6Breaks[] = {7.21, 10.22, 24.41};
// At 9 deg C the second piece gives -14.0448 x 81 - 270.9373 x 9 + 49112.892, about 45537 lb. At
// 7.21 deg C the first and second pieces both give about 46429 lb.
constexpr Piece kLDclimbLimitOff6Pieces[] = {
    Quadratic(0, -284.524194, 48480.749),
    Quadratic(-14.04476422, -270.937301, 49112.892),
    Quadratic(0, -348.340796, 48441.931),
    Quadratic(0, -334.290653, 48097.635),
};
constexpr double kLDclimbLimitOff7Breaks[] = {-3.97, 4.55, 11.82, 22.28};
// Two pieces share each source row here. At 0 deg C, between -3.97 and 4.55, the second piece
// leaves only its constant, 44930.248 lb.
constexpr Piece kLDclimbLimitOff7Pieces[] = {
    Quadratic(0, -178.482353, 45332.655),           Quadratic(-4.0232947, -295.816724, 44930.248),
    Quadratic(-2.40555489, -334.300571, 45071.859), Quadratic(-0.93224598, -290.327047, 44346.252),
    Quadratic(0, -319.448692, 44532.317),
};
constexpr double kLDclimbLimitOff8Breaks[] = {-19.75, -12.12, -3.61, -0.6, 9.16, 17.85};
// The first piece has a positive slope, so below -19.75 deg C the weight falls as it gets colder.
// At -20 deg C it gives 46115.088 + 30.535114 x (-20), about 45504 lb.
constexpr Piece kLDclimbLimitOff8Pieces[] = {
    Quadratic(0, 30.535114, 46115.088),
    Quadratic(6.14203206, -28.518183, 42553.01),
    Quadratic(-2.87826319, -229.765092, 41438.928),
    Quadratic(-36.80183938, -459.689897, 41050.995),
    Quadratic(-0.59450769, -296.752203, 41135.723),
    Quadratic(0, -306.528193, 41175.388),
    Quadratic(0, -326.042802, 41523.724),
};
// This is the anti-ice-off set. limit_weight::Read reads it when AntiIce is 0, and
// ComputeLDclimbLimitWeight holds the result at MTOW.
const std::array<PiecewiseLine, 9> kLDclimbLimitOffLines{
    PiecewiseLine{},
    PiecewiseLine{{}, kLDclimbLimitOff1Pieces},
    PiecewiseLine{kLDclimbLimitOff2Breaks, kLDclimbLimitOff2Pieces},
    PiecewiseLine{kLDclimbLimitOff3Breaks, kLDclimbLimitOff3Pieces},
    PiecewiseLine{kLDclimbLimitOff4Breaks, kLDclimbLimitOff4Pieces},
    PiecewiseLine{kLDclimbLimitOff5Breaks, kLDclimbLimitOff5Pieces},
    PiecewiseLine{kLDclimbLimitOff6Breaks, kLDclimbLimitOff6Pieces},
    PiecewiseLine{kLDclimbLimitOff7Breaks, kLDclimbLimitOff7Pieces},
    PiecewiseLine{kLDclimbLimitOff8Breaks, kLDclimbLimitOff8Pieces},
};

// Landing-climb-limited weight (lb) in OAT (deg C), anti-ice on
constexpr Piece kLDclimbLimitOn1Pieces[] = {
    Quadratic(0, -388.815419, 66808.43),
};
constexpr Piece kLDclimbLimitOn2Pieces[] = {
    Quadratic(0, -388.815419, 66808.43),
};
constexpr Piece kLDclimbLimitOn3Pieces[] = {
    Quadratic(0, -388.815419, 66808.43),
};
constexpr double kLDclimbLimitOn4Breaks[] = {5.61, 7.03, 7.74, 8.45};
// The third piece, between 7.03 and 7.74 deg C, is strongly curved. It gives about 45336 lb at
// 7.03, about 45025 lb at 7.5 and about 44665 lb at 7.74, and it matches the pieces on either side
// at both breaks.
constexpr Piece kLDclimbLimitOn4Pieces[] = {
    Quadratic(0, -645.985915, 49982.751),
    Quadratic(-69.98611387, 164.089268, 47640.839),
    Quadratic(-1177.19756659, 16443.067214, -12080.989),
    Quadratic(0, -173.915493, 46011.376),
    Quadratic(0, -133.141509, 45666.836),
};
constexpr double kLDclimbLimitOn5Breaks[] = {-2.37, 0.65, 3.48, 4.9, 7.56};
// Two pieces share each source row here. At 4 deg C, between 3.48 and 4.9, the fourth piece gives
// 317.365 x 16 - 3131.591 x 4 + 50308.537, about 42860 lb. At 4.9 deg C the fourth and fifth
// pieces both give about 42584 lb.
constexpr Piece kLDclimbLimitOn5Pieces[] = {
    Quadratic(0, -422.380282, 45498.849),          Quadratic(-43.87699258, -566.13399, 45404.605),
    Quadratic(-9.29975207, -584.93478, 45402.217), Quadratic(317.36526059, -3131.591306, 50308.537),
    Quadratic(0, -324.958647, 44175.977),          Quadratic(0, -318.323308, 44125.814),
};
constexpr double kLDclimbLimitOn6Breaks[] = {-9.82, -6.98, -4.14, 0.29, 1.35, 3.84, 6.68};
// At 0 deg C, between -4.14 and 0.29, the fourth piece leaves only its constant, 42154.096 lb.
constexpr Piece kLDclimbLimitOn6Pieces[] = {
    Quadratic(0, -208.902256, 43672.28),
    Quadratic(35.20275455, 106.913319, 43378.903),
    Quadratic(51.71754316, 165.141333, 42980.727),
    Quadratic(6.03955029, -223.634865, 42154.096),
    Quadratic(146.61650195, -872.84729, 42330.545),
    Quadratic(-13.20570022, -498.229484, 42116.087),
    Quadratic(78.7343781, -1232.032136, 43578.178),
    Quadratic(0, -345.48368, 41169.351),
};
constexpr double kLDclimbLimitOn7Breaks[] = {-24.89, -19.93, -16.56, -11.59, -6.63,
                                             -1.48,  1.89,   4.02,   5.97,   6.68};
// At -30 deg C, below -24.89, the first piece gives 39691.351 + 242.36036 x 30, about 46962 lb.
constexpr Piece kLDclimbLimitOn7Pieces[] = {
    Quadratic(0, -242.36036, 39691.351),
    Quadratic(-1.56612636, -287.14338, 39546.935),
    Quadratic(11.78740093, 142.220183, 42800.065),
    Quadratic(-18.33009327, -810.593735, 35280.695),
    Quadratic(17.6480362, 15.6823, 40024.361),
    Quadratic(-23.49363633, -450.859604, 38739.648),
    Quadratic(6.16145477, -337.541033, 38842.403),
    Quadratic(97.50123773, -1155.969404, 40062.958),
    Quadratic(-121.45004019, 643.362825, 36367.983),
    Quadratic(0, -273.309859, 37511.93),
    Quadratic(0, -259.909091, 37422.413),
};
constexpr double kLDclimbLimitOn8Breaks[] = {-35.89, -28.44, -21.35, -20.28, -16.38,
                                             -5.56,  -2.72,  -0.77,  5.79,   7.21};
// At 10 deg C, above 7.21, the last piece gives 33902.429 - 183.210682 x 10, about 32070 lb. The
// first piece, below -35.89 deg C, rises with temperature.
constexpr Piece kLDclimbLimitOn8Pieces[] = {
    Quadratic(0, 31.406528, 45563.12),
    Quadratic(-0.39341608, -207.633289, 37490.737),
    Quadratic(9.86217329, 259.645507, 42485.081),
    Quadratic(-49.63838033, -2346.716801, 13960.937),
    Quadratic(41.06967169, 1184.465446, 48267.05),
    Quadratic(2.26667288, -152.435556, 36779.627),
    Quadratic(12.70412329, -87.362676, 36818.773),
    Quadratic(219.71520146, 160.693233, 35961.935),
    Quadratic(12.6048737, -490.845064, 35583.046),
    Quadratic(0, -409.957746, 35537.275),
    Quadratic(0, -183.210682, 33902.429),
};
// This is the anti-ice-on set, which limit_weight::Read takes for any AntiIce other than 0.
const std::array<PiecewiseLine, 9> kLDclimbLimitOnLines{
    PiecewiseLine{},
    PiecewiseLine{{}, kLDclimbLimitOn1Pieces},
    PiecewiseLine{{}, kLDclimbLimitOn2Pieces},
    PiecewiseLine{{}, kLDclimbLimitOn3Pieces},
    PiecewiseLine{kLDclimbLimitOn4Breaks, kLDclimbLimitOn4Pieces},
    PiecewiseLine{kLDclimbLimitOn5Breaks, kLDclimbLimitOn5Pieces},
    PiecewiseLine{kLDclimbLimitOn6Breaks, kLDclimbLimitOn6Pieces},
    PiecewiseLine{kLDclimbLimitOn7Breaks, kLDclimbLimitOn7Pieces},
    PiecewiseLine{kLDclimbLimitOn8Breaks, kLDclimbLimitOn8Pieces},
};

// Brake-energy-limited weight (lb), flaps up, in OAT (deg C)
constexpr Piece kLDbrakeLimit1Pieces[] = {
    Quadratic(0, -94.425, 52155.883),
};
constexpr double kLDbrakeLimit2Breaks[] = {6.9, 46.4};
// At 20 deg C the middle piece gives 0.17786546 x 400 - 90.24909 x 20 + 52118.601, about 50385 lb.
// At 6.9 deg C the pieces on both sides give about 51504 lb.
constexpr Piece kLDbrakeLimit2Pieces[] = {
    Quadratic(0, -94.425, 52155.883),
    Quadratic(0.17786546, -90.24909, 52118.601),
    Quadratic(0, -69.246429, 51527.014),
};
constexpr double kLDbrakeLimit3Breaks[] = {-12.1, 11.7, 40.9};
// At 0 deg C, between -12.1 and 11.7, the second piece leaves only its constant, 50366.755 lb.
constexpr Piece kLDbrakeLimit3Pieces[] = {
    Quadratic(0, -107.017857, 50156.554),
    Quadratic(0.06611811, -88.845822, 50366.755),
    Quadratic(0.34915815, -96.839006, 50421.53),
    Quadratic(0, -72.109091, 49994.152),
};
constexpr double kLDbrakeLimit4Breaks[] = {-32.6329, 2.8101, 33.8228};
constexpr Piece kLDbrakeLimit4Pieces[] = {
    Quadratic(0, -111.899556, 47976.123),
    Quadratic(0.28437768, -86.008806, 48518.178),
    Quadratic(0, -78.433351, 48499.136),
    Quadratic(0, -68.052627, 48148.03),
};
constexpr double kLDbrakeLimit5Breaks[] = {-36.7089, 10.7848, 32.2278};
constexpr Piece kLDbrakeLimit5Pieces[] = {
    Quadratic(0, -106.09435, 46270.143),
    Quadratic(0.23785164, -84.018503, 46760.008),
    Quadratic(0, -75.624679, 46697.147),
    Quadratic(0, -64.865064, 46350.388),
};
constexpr double kLDbrakeLimit6Breaks[] = {-37.2405, -1.0886, 27.2658};
constexpr Piece kLDbrakeLimit6Pieces[] = {
    Quadratic(0, -99.462042, 44680.474),
    Quadratic(0.28347582, -80.308811, 45000.61),
    Quadratic(0.23543537, -82.003473, 44998.822),
    Quadratic(0, -66.309982, 44745.955),
};
constexpr double kLDbrakeLimit7Breaks[] = {-37.0633, -5.6962, 23.5443};
constexpr Piece kLDbrakeLimit7Pieces[] = {
    Quadratic(0, -92.35792, 43057.761),
    Quadratic(0.34985307, -73.264744, 43284.828),
    Quadratic(0, -74.144765, 43291.167),
    Quadratic(0, -66.310072, 43106.704),
};
constexpr double kLDbrakeLimit8Breaks[] = {-36.7089, -5.1646, 19.2911};
constexpr Piece kLDbrakeLimit8Pieces[] = {
    Quadratic(0, -93.61349, 41123.132),
    Quadratic(0.23275875, -74.070621, 41526.876),
    Quadratic(0, -72.795299, 41539.671),
    Quadratic(0, -67.634977, 41440.123),
};
// There is only one set. ComputeLDbrakeLimitWeight reads these eight lines whatever AntiIce holds,
// passes no anti-ice term to the correction step, corrects the weight for slope and wind, and
// holds it at MTOW.
const std::array<PiecewiseLine, 9> kLDbrakeLimitLines{
    PiecewiseLine{},
    PiecewiseLine{{}, kLDbrakeLimit1Pieces},
    PiecewiseLine{kLDbrakeLimit2Breaks, kLDbrakeLimit2Pieces},
    PiecewiseLine{kLDbrakeLimit3Breaks, kLDbrakeLimit3Pieces},
    PiecewiseLine{kLDbrakeLimit4Breaks, kLDbrakeLimit4Pieces},
    PiecewiseLine{kLDbrakeLimit5Breaks, kLDbrakeLimit5Pieces},
    PiecewiseLine{kLDbrakeLimit6Breaks, kLDbrakeLimit6Pieces},
    PiecewiseLine{kLDbrakeLimit7Breaks, kLDbrakeLimit7Pieces},
    PiecewiseLine{kLDbrakeLimit8Breaks, kLDbrakeLimit8Pieces},
};

// Slope term of the brake-energy-limited weight (lb per % of slope) in W (lb)
constexpr double kLDbrakeSlopeDownhillBreaks[] = {40000, 42000, 44000, 46000, 48000, 51000};
// The downhill factor, in lb per % of slope over the running weight, is written as Cubic(a3, a2,
// a1, a0); only the sixth piece, 48000 to 51000 lb, has a W^3 term. At 45000 lb the fourth piece
// gives -4.4075e-6 x 45000^2 + 0.4251725 x 45000 - 9573.145, about 634.4. With RwySlope -1 the
// weight becomes 45000 - 634.4, about 44366 lb.
constexpr Piece kLDbrakeSlopeDownhillPieces[] = {
    Cubic(0, 0, 0.006465, 334.705),
    Cubic(0, 1.76275000584204e-05, -1.43899250479074, 29949.0051),
    Cubic(0, -8.81250001818998e-06, 0.755522501564476, -15580.46503),
    Cubic(0, -4.40750001034165e-06, 0.425172500930825, -9573.14502),
    Cubic(0, -1.32199999724372e-05, 1.25354999740909, -29031.25994),
    Cubic(4.40592938240352e-09, -0.00065207676343118, 32.1740775167502, -528551.14015),
    Cubic(0, 0, -0.011165, 1295.505),
};
// The uphill factor has five breaks and six pieces; it is straight below 40000 lb and from 46000
// lb up.
constexpr double kLDbrakeSlopeUphillBreaks[] = {40000, 42000, 44000, 46000, 49000};
// At 47000 lb, between 46000 and 49000, the fifth piece gives 0.011163 x 47000 + 26.5725, about
// 551.2. With RwySlope 1 the weight becomes about 47551 lb.
constexpr Piece kLDbrakeSlopeUphillPieces[] = {
    Cubic(0, 0, -0.015275, 1084.09),
    Cubic(0, -4.4050000144157e-06, 0.376780001182156, -7550.11002),
    Cubic(0, -1.32175000271296e-05, 1.14346250233336, -24205.52505),
    Cubic(0, -8.81250001909633e-06, 0.804287501718807, -17809.90504),
    Cubic(0, 0, 0.011162999999997, 26.5725),
    Cubic(0, 0, 0.0287900000000149, -837.15),
};
// It is passed to ApplyCorrections as the downhill term and read only when RwySlope < 0.
const PiecewiseLine kLDbrakeDownhillTerm =
    PiecewiseLine{kLDbrakeSlopeDownhillBreaks, kLDbrakeSlopeDownhillPieces};
// This is the uphill term, read only when RwySlope > 0; a slope of exactly 0 reads neither term.
const PiecewiseLine kLDbrakeUphillTerm =
    PiecewiseLine{kLDbrakeSlopeUphillBreaks, kLDbrakeSlopeUphillPieces};

// Wind term of the brake-energy-limited weight (lb per kt) in W (lb)
constexpr double kLDbrakeWindTailwindBreaks[] = {40000, 44000, 48000, 50000};
// The tailwind factor is in lb per kt over the slope-corrected weight. At 46000 lb, between 44000
// and 48000, the third piece gives 0.0145122 x 46000 - 264.414, about 403.1. With HeadwindKt -10
// the weight drops by about 4031 lb.
constexpr Piece kLDbrakeWindTailwindPieces[] = {
    Quadratic(0, 0.0153934999999981, -285.564),
    Quadratic(-1.32187500015589e-06, 0.1220247500131, -2435.814),
    Quadratic(0, 0.0145122500000009, -264.41417),
    Quadratic(0, 0.008343, 31.71),
    Quadratic(0, 0.010106, -56.44),
};
// The headwind factor has two breaks and three straight pieces.
constexpr double kLDbrakeWindHeadwindBreaks[] = {40000, 42000};
// At 41000 lb the second piece gives 0.0036193 x 41000 - 24.3208, about 124.1. With HeadwindKt 10
// the weight rises by about 1241 lb before the MTOW hold.
constexpr Piece kLDbrakeWindHeadwindPieces[] = {
    Quadratic(0, 0.00326670000000019, -10.2168),
    Quadratic(0, 0.00361930000000074, -24.3208),
    Quadratic(0, 0.00450060000000056, -61.3354),
};
// The tailwind term, read only when HeadwindKt < 0, at the weight the slope step left.
const PiecewiseLine kLDbrakeTailwindTerm =
    PiecewiseLine{kLDbrakeWindTailwindBreaks, kLDbrakeWindTailwindPieces};
// The headwind term, read only when HeadwindKt > 0.
const PiecewiseLine kLDbrakeHeadwindTerm =
    PiecewiseLine{kLDbrakeWindHeadwindBreaks, kLDbrakeWindHeadwindPieces};

// Landing climb gradient: corner temperature (deg C) in PressAlt (ft)
constexpr double kLDclimbCornerOffBreaks[] = {2000, 4000, 6000, 8000, 10000, 12000};
// The corner temperature with anti-ice off is written Linear(slope, intercept) over PressAlt, in
// 2000 ft bands. At 5000 ft the third piece gives 27.417 - 0.003778 x 5000, about 8.53 deg C.
// ComputeLDclimbGradient reads the warm lines only when OAT is above it.
constexpr Piece kLDclimbCornerOffPieces[] = {
    Linear(-0.003238, 26.836),  Linear(-0.004027, 28.413), Linear(-0.003778, 27.417),
    Linear(-0.005272, 36.384),  Linear(-0.006767, 48.339), Linear(-0.001245, -6.873),
    Linear(-0.000498, -15.839),
};
// The anti-ice-on corner has seven pieces over the same breaks. At 5000 ft its third piece gives
// 19.197 - 0.003944 x 5000, about -0.52 deg C, about 9 deg C below the anti-ice-off corner there.
constexpr Piece kLDclimbCornerOnPieces[] = {
    Linear(-0.003196, 26.836), Linear(-0.00851, 37.463),  Linear(-0.003944, 19.197),
    Linear(-0.004899, 24.926), Linear(-0.008427, 53.155), Linear(-0.001411, -17.002),
    Linear(0.00054, -40.415),
};
// This is the corner of the anti-ice-off set; two_stage::Read evaluates it at the altitude and
// leaves it in ChartBoundary.
const PiecewiseLine kLDclimbCornerOff{kLDclimbCornerOffBreaks, kLDclimbCornerOffPieces};
// It reuses kLDclimbCornerOffBreaks, so both corner lines change pieces at the same altitudes.
const PiecewiseLine kLDclimbCornerOn{kLDclimbCornerOffBreaks, kLDclimbCornerOnPieces};

// Landing climb gradient (%), cold side, anti-ice off, in OAT
constexpr Piece kLDclimbColdOff1Pieces[] = {
    Quadratic(0, 0.000124, 21.798),
};
constexpr Piece kLDclimbColdOff2Pieces[] = {
    Quadratic(0, 0, 21.793),
};
constexpr Piece kLDclimbColdOff3Pieces[] = {
    Quadratic(0, 0.000159, 21.799),
};
constexpr Piece kLDclimbColdOff4Pieces[] = {
    Quadratic(0, 0.000186, 21.8),
};
constexpr Piece kLDclimbColdOff5Pieces[] = {
    Quadratic(0, 0.000244, 21.802),
};
constexpr Piece kLDclimbColdOff6Pieces[] = {
    Quadratic(0, 0.000405, 21.809),
};
constexpr double kLDclimbColdOff7Breaks[] = {-28.8745, -25.5535};
// At -27 deg C the middle piece gives 18.032 + 0.037308 x 27, about 19.04 %. At -28.8745 the first
// and middle pieces both give about 19.11 %.
constexpr Piece kLDclimbColdOff7Pieces[] = {
    Quadratic(0, 0.024107, 19.805),
    Quadratic(0, -0.037308, 18.032),
    Quadratic(0, -0.011054, 18.703),
};
constexpr double kLDclimbColdOff8Breaks[] = {-32.7768, -27.9613};
// At -30 deg C the middle piece gives 15.377 + 0.025709 x 30, about 16.15 %.
constexpr Piece kLDclimbColdOff8Pieces[] = {
    Quadratic(0, 0.022857, 16.969),
    Quadratic(0, -0.025709, 15.377),
    Quadratic(0, -0.008023, 15.871),
};
// This is the cold set of the anti-ice-off data, chosen in ComputeLDclimbGradient when OAT is at
// or below the corner.
const std::array<PiecewiseLine, 9> kLDclimbColdOffLines{
    PiecewiseLine{},
    PiecewiseLine{{}, kLDclimbColdOff1Pieces},
    PiecewiseLine{{}, kLDclimbColdOff2Pieces},
    PiecewiseLine{{}, kLDclimbColdOff3Pieces},
    PiecewiseLine{{}, kLDclimbColdOff4Pieces},
    PiecewiseLine{{}, kLDclimbColdOff5Pieces},
    PiecewiseLine{{}, kLDclimbColdOff6Pieces},
    PiecewiseLine{kLDclimbColdOff7Breaks, kLDclimbColdOff7Pieces},
    PiecewiseLine{kLDclimbColdOff8Breaks, kLDclimbColdOff8Pieces},
};

// Landing climb gradient (%), cold side, anti-ice on (lines 3-8), in OAT
constexpr Piece kLDclimbColdOn3Pieces[] = {
    Quadratic(0, 0.000192, 21.8),
};
constexpr Piece kLDclimbColdOn4Pieces[] = {
    Quadratic(0, 0.000235, 21.802),
};
constexpr Piece kLDclimbColdOn5Pieces[] = {
    Quadratic(0, 0.000325, 21.806),
};
constexpr Piece kLDclimbColdOn6Pieces[] = {
    Quadratic(0, 0.000952, 21.831),
};
constexpr Piece kLDclimbColdOn7Pieces[] = {
    Quadratic(0, 0.020726, 19.582),
};
constexpr Piece kLDclimbColdOn8Pieces[] = {
    Quadratic(0, 0.019895, 16.766),
};
const std::array<PiecewiseLine, 9> kLDclimbColdOnLines{
    PiecewiseLine{},
    PiecewiseLine{},
    PiecewiseLine{},
    PiecewiseLine{{}, kLDclimbColdOn3Pieces},
    PiecewiseLine{{}, kLDclimbColdOn4Pieces},
    PiecewiseLine{{}, kLDclimbColdOn5Pieces},
    PiecewiseLine{{}, kLDclimbColdOn6Pieces},
    PiecewiseLine{{}, kLDclimbColdOn7Pieces},
    PiecewiseLine{{}, kLDclimbColdOn8Pieces},
};

// Landing climb gradient (%), warm side, anti-ice off, in OAT
constexpr double kLDclimbWarmOff1Breaks[] = {28.4963, 37.297, 46.1808};
constexpr Piece kLDclimbWarmOff1Pieces[] = {
    Quadratic(0, -0.084553, 24.07),
    Quadratic(0.00338686, -0.57652, 35.339),
    Quadratic(0.00111335, -0.413569, 32.424),
    Quadratic(0, -0.300508, 29.577),
};
constexpr double kLDclimbWarmOff2Breaks[] = {22.3524, 28.9114, 39.7048};
constexpr Piece kLDclimbWarmOff2Pieces[] = {
    Quadratic(0, -0.455786, 31.072),
    Quadratic(0.00655558, -0.718729, 33.674),
    Quadratic(-0.00056568, -0.272524, 26.726),
    Quadratic(0, -0.292002, 26.608),
};
constexpr double kLDclimbWarmOff3Breaks[] = {21.9373, 36.6328};
constexpr Piece kLDclimbWarmOff3Pieces[] = {
    Quadratic(0, -0.409781, 26.844),
    Quadratic(0.00031022, -0.313695, 24.587),
    Quadratic(0, -0.292414, 24.223),
};
constexpr double kLDclimbWarmOff4Breaks[] = {9.8985, 16.3745, 26.0886, 32.9797};
constexpr Piece kLDclimbWarmOff4Pieces[] = {
    Quadratic(0, -0.476377, 24.064),         Quadratic(0.00632955, -0.547504, 24.148),
    Quadratic(0.0027662, -0.416635, 22.961), Quadratic(0, -0.288749, 21.507),
    Quadratic(0, -0.279387, 21.198),
};
constexpr double kLDclimbWarmOff5Breaks[] = {-3.3026, 3.0904,  5.9133, 10.1476,
                                             17.0387, 24.8432, 28.5793};
// At 0 deg C, between -3.3026 and 3.0904, the second piece leaves only its constant, 20.075 %.
constexpr Piece kLDclimbWarmOff5Pieces[] = {
    Quadratic(0, -0.285089, 20.149),
    Quadratic(-0.0057421, -0.326668, 20.075),
    Quadratic(-0.02261504, -0.270184, 20.061),
    Quadratic(0.00533316, -0.475637, 20.299),
    Quadratic(0.00502099, -0.445625, 20.026),
    Quadratic(0.00175802, -0.347625, 19.304),
    Quadratic(0, -0.26078, 18.231),
    Quadratic(0, -0.25133, 17.961),
};
constexpr double kLDclimbWarmOff6Breaks[] = {-13.2657, -6.7897, -2.2232, 3.1734,
                                             10.8118,  19.1974, 24.179};
constexpr Piece kLDclimbWarmOff6Pieces[] = {
    Quadratic(0, -0.200251, 17.931),
    Quadratic(-0.00626642, -0.380663, 16.64),
    Quadratic(-0.01475429, -0.483751, 16.332),
    Quadratic(0, -0.351873, 16.552),
    Quadratic(0.00408418, -0.356539, 16.526),
    Quadratic(-0.00288404, -0.187171, 15.509),
    Quadratic(0, -0.24197, 15.498),
    Quadratic(0, -0.232383, 15.266),
};
constexpr double kLDclimbWarmOff7Breaks[] = {-8.7823, 1.845, 9.9816, 18.5332};
constexpr Piece kLDclimbWarmOff7Pieces[] = {
    Quadratic(0, -0.192551, 14.743),        Quadratic(0.00335869, -0.297562, 13.562),
    Quadratic(0.00360798, -0.318682, 13.6), Quadratic(0.00138901, -0.276148, 13.397),
    Quadratic(0, -0.215144, 12.743),
};
constexpr double kLDclimbWarmOff8Breaks[] = {-12.6845, -3.8838, 2.0941, 9.3173, 17.0387};
constexpr Piece kLDclimbWarmOff8Pieces[] = {
    Quadratic(0, -0.16873, 12.205),  Quadratic(-0.00083641, -0.281234, 10.913),
    Quadratic(0, -0.288653, 10.87),  Quadratic(0.00044295, -0.237085, 10.761),
    Quadratic(0, -0.212798, 10.573), Quadratic(0, -0.206841, 10.472),
};
// This is the warm (above-corner) set of the anti-ice-off data.
const std::array<PiecewiseLine, 9> kLDclimbWarmOffLines{
    PiecewiseLine{},
    PiecewiseLine{kLDclimbWarmOff1Breaks, kLDclimbWarmOff1Pieces},
    PiecewiseLine{kLDclimbWarmOff2Breaks, kLDclimbWarmOff2Pieces},
    PiecewiseLine{kLDclimbWarmOff3Breaks, kLDclimbWarmOff3Pieces},
    PiecewiseLine{kLDclimbWarmOff4Breaks, kLDclimbWarmOff4Pieces},
    PiecewiseLine{kLDclimbWarmOff5Breaks, kLDclimbWarmOff5Pieces},
    PiecewiseLine{kLDclimbWarmOff6Breaks, kLDclimbWarmOff6Pieces},
    PiecewiseLine{kLDclimbWarmOff7Breaks, kLDclimbWarmOff7Pieces},
    PiecewiseLine{kLDclimbWarmOff8Breaks, kLDclimbWarmOff8Pieces},
};

// Landing climb gradient (%), warm side, anti-ice on (lines 3-8), in OAT
constexpr Piece kLDclimbWarmOn3Pieces[] = {
    Quadratic(0, -0.329801, 22.93),
};
constexpr double kLDclimbWarmOn4Breaks[] = {-3.1365, -1.2269, 0.4336, 3.9207};
constexpr Piece kLDclimbWarmOn4Pieces[] = {
    Quadratic(0, -0.534553, 19.414),           Quadratic(0.09934317, -0.1113, 19.764),
    Quadratic(-0.07981168, -0.351722, 19.739), Quadratic(0, -0.310172, 19.706),
    Quadratic(0, -0.309527, 19.704),
};
constexpr double kLDclimbWarmOn5Breaks[] = {-5.7103, -2.2232, 2.0941, 6.2454};
constexpr Piece kLDclimbWarmOn5Pieces[] = {
    Quadratic(0, -0.205643, 18.868),          Quadratic(0.02373727, -0.337332, 17.342),
    Quadratic(0.01329914, -0.417086, 17.216), Quadratic(0.01376885, -0.448962, 17.281),
    Quadratic(0, -0.263746, 16.661),
};
constexpr double kLDclimbWarmOn6Breaks[] = {-29.9539, -23.4779, -19.5756, -10.1937,
                                            -4.797,   -1.2269,  2.6753,   6.5775};
constexpr Piece kLDclimbWarmOn6Pieces[] = {
    Quadratic(0, -0.049729, 20.254),           Quadratic(0.00496871, 0.1023, 20.349),
    Quadratic(-0.00922633, -0.587652, 11.975), Quadratic(0.00321686, -0.110165, 16.554),
    Quadratic(-0.00233709, -0.321135, 14.98),  Quadratic(0, -0.51343, 14.005),
    Quadratic(0.01530091, -0.388212, 14.135),  Quadratic(0.01358853, -0.375386, 14.113),
    Quadratic(0, -0.180387, 13.418),
};
constexpr double kLDclimbWarmOn7Breaks[] = {-29.0406, -21.4022, -17.9151, -12.9336, -8.9483,
                                            -6.8727,  -1.8911,  3.6716,   7.9889};
constexpr Piece kLDclimbWarmOn7Pieces[] = {
    Quadratic(0, -0.062366, 16.761),           Quadratic(-0.00225518, -0.271565, 12.588),
    Quadratic(-0.01464364, -0.812535, 6.685),  Quadratic(0.0117205, 0.142793, 15.338),
    Quadratic(0.00425528, -0.027053, 14.39),   Quadratic(-0.00422159, -0.404909, 11.688),
    Quadratic(-0.00159648, -0.375301, 11.767), Quadratic(0.02232605, -0.390031, 11.654),
    Quadratic(0.00719635, -0.296198, 11.513),  Quadratic(0, -0.167076, 10.941),
};
constexpr double kLDclimbWarmOn8Breaks[] = {-30.7841, -24.4742, -17.2509, -7.869,
                                            -2.8044,  0.5166,   4.5849,   6.7435};
constexpr Piece kLDclimbWarmOn8Pieces[] = {
    Quadratic(0, -0.13923, 11.537),
    Quadratic(-0.0004201, -0.147511, 11.68),
    Quadratic(0.00074397, -0.163273, 10.597),
    Quadratic(0.00357622, -0.064175, 11.464),
    Quadratic(0, -0.381484, 9.189),
    Quadratic(0.00847084, -0.338615, 9.242),
    Quadratic(0.02551076, -0.367613, 9.253),
    Quadratic(0, -0.18739, 8.963),
    Quadratic(0, -0.19888, 9.04),
};
// The warm set with anti-ice on is passed from element 3 like the cold set, so both sides of the
// corner fill ChartLine(3..8).
const std::array<PiecewiseLine, 9> kLDclimbWarmOnLines{
    PiecewiseLine{},
    PiecewiseLine{},
    PiecewiseLine{},
    PiecewiseLine{{}, kLDclimbWarmOn3Pieces},
    PiecewiseLine{kLDclimbWarmOn4Breaks, kLDclimbWarmOn4Pieces},
    PiecewiseLine{kLDclimbWarmOn5Breaks, kLDclimbWarmOn5Pieces},
    PiecewiseLine{kLDclimbWarmOn6Breaks, kLDclimbWarmOn6Pieces},
    PiecewiseLine{kLDclimbWarmOn7Breaks, kLDclimbWarmOn7Pieces},
    PiecewiseLine{kLDclimbWarmOn8Breaks, kLDclimbWarmOn8Pieces},
};

// Landing climb gradient guide lines (%) in weight (lb), lines 1-9 = 5..22 % at 32000 lb
constexpr double kLDclimbGuide1Breaks[] = {20431.83, 23421.45, 26859.52, 32000, 34782.01};
constexpr Piece kLDclimbGuide1Pieces[] = {
    Quadratic(0, -0.0018171502674665, 54.857),
    Quadratic(7.97907270028005e-8, -0.0050353338466733, 87.301),
    Quadratic(4.74213671290596e-8, -0.00353047138814013, 69.811),
    Quadratic(2.89047632189326e-8, -0.00251754776716658, 55.963),
    Quadratic(1.84121395041784e-8, -0.00184142350971143, 45.072),
    Quadratic(0, -0.000527640941432621, 21.65),
};
constexpr double kLDclimbGuide2Breaks[] = {20564.71, 22474.74, 24966.09, 28005.54,
                                           32000,    35878.2,  37638.75};
constexpr Piece kLDclimbGuide2Pieces[] = {
    Quadratic(0, -0.00198936330340205, 61.894),
    Quadratic(1.02632432922964e-7, -0.00622930924423696, 105.683),
    Quadratic(7.05805777628809e-8, -0.00479737463908112, 89.691),
    Quadratic(4.26378418414331e-8, -0.00339459098111754, 72.086),
    Quadratic(2.81583761540202e-8, -0.00255578314919233, 59.951),
    Quadratic(2.16150609460723e-8, -0.00212785874980116, 52.958),
    Quadratic(0, -0.000553633807616972, 24.301),
    Quadratic(0, -0.000516846504379571, 22.917),
};
constexpr double kLDclimbGuide3Breaks[] = {22375.09, 24683.74, 27125.26, 30098.27,
                                           33918.34, 37289.96, 40744.64};
constexpr Piece kLDclimbGuide3Pieces[] = {
    Quadratic(0, -0.00188396278051323, 62.914),
    Quadratic(7.34591861774652e-8, -0.00509560995768776, 97.998),
    Quadratic(5.46500625669156e-8, -0.00414071336637623, 85.888),
    Quadratic(3.69828312321392e-8, -0.00316377874284092, 72.388),
    Quadratic(2.61255186576736e-8, -0.00249849912266335, 62.199),
    Quadratic(2.1335946974073e-8, -0.0021710010347754, 56.601),
    Quadratic(1.56816837457269e-8, -0.00176170875441516, 49.201),
    Quadratic(0, -0.00047070207504666, 22.633),
};
constexpr double kLDclimbGuide4Breaks[] = {23952.94, 25813.15, 28437.37, 31061.59,
                                           33253.98, 37240.14, 40761.25, 42106.57};
constexpr Piece kLDclimbGuide4Pieces[] = {
    Quadratic(0, -0.00176659884566364, 63.266),
    Quadratic(8.0685307127535e-8, -0.00558736531299622, 108.492),
    Quadratic(5.87951510655878e-8, -0.00448022242652955, 94.499),
    Quadratic(3.92644654327978e-8, -0.00338755488137587, 79.22),
    Quadratic(3.91369914506224e-8, -0.00340633014281676, 79.926),
    Quadratic(2.2964835525163e-8, -0.00234625256003415, 62.558),
    Quadratic(1.8138490286091e-8, -0.00199898983542943, 56.319),
    Quadratic(0, -0.000509618529420968, 25.747),
    Quadratic(0, -0.000479869865799274, 24.495),
};
constexpr double kLDclimbGuide5Breaks[] = {25613.84, 27839.45, 30380.62, 33619.38,
                                           36625.61, 40179.93, 42604.84};
constexpr Piece kLDclimbGuide5Pieces[] = {
    Quadratic(0, -0.00162780514504736, 62.603),
    Quadratic(6.79519746052314e-8, -0.00507972493916969, 106.439),
    Quadratic(4.173476604288e-8, -0.00362279477890721, 86.198),
    Quadratic(2.98391744602538e-8, -0.00288399979596916, 74.733),
    Quadratic(2.23803736941721e-8, -0.00236073807356301, 65.571),
    Quadratic(1.77156314679224e-8, -0.00200674565657266, 58.864),
    Quadratic(1.17620594679478e-8, -0.00152895648936119, 49.278),
    Quadratic(0, -0.000509077257626998, 27.176),
};
constexpr double kLDclimbGuide6Breaks[] = {27175.09, 29068.51, 32000, 35014.53, 38485.81, 42272.66};
constexpr Piece kLDclimbGuide6Pieces[] = {
    Quadratic(0, -0.0015230766336146, 62.373),
    Quadratic(5.44705861299413e-8, -0.00444223832983319, 101.476),
    Quadratic(4.02748472494908e-8, -0.00361020255374921, 89.285),
    Quadratic(3.34890070821816e-8, -0.00319139605936905, 82.832),
    Quadratic(2.10170748401727e-8, -0.00230863022980139, 67.213),
    Quadratic(1.58239765198281e-8, -0.00190398137128809, 59.332),
    Quadratic(0, -0.00054561502984113, 30.187),
};
constexpr double kLDclimbGuide7Breaks[] = {28835.99, 31144.64, 33187.54,
                                           36559.17, 39814.53, 42621.45};
constexpr Piece kLDclimbGuide7Pieces[] = {
    Quadratic(0, -0.00140426059393598, 61.502),
    Quadratic(3.901509080868e-8, -0.00364615106898032, 93.707),
    Quadratic(3.46287855438574e-8, -0.00334777071878683, 88.669),
    Quadratic(3.41625116254957e-8, -0.00330147722156514, 87.646),
    Quadratic(1.87109637011805e-8, -0.00217757561197956, 67.209),
    Quadratic(1.29428777435497e-8, -0.00170559475341164, 57.561),
    Quadratic(0, -0.000587211200174145, 33.406),
};
constexpr double kLDclimbGuide8Breaks[] = {30496.89, 32008.3,  34449.83, 37223.53,
                                           39665.05, 41907.27, 42588.23};
constexpr Piece kLDclimbGuide8Pieces[] = {
    Quadratic(0, -0.00134817396815431, 62.066),
    Quadratic(1.43588829784432e-8, -0.00218729371373046, 74.301),
    Quadratic(5.65838258191468e-8, -0.00488372631581839, 117.349),
    Quadratic(3.09059703090781e-8, -0.00313538566447609, 87.593),
    Quadratic(2.0871061070016e-8, -0.00238966711773578, 73.739),
    Quadratic(2.16827429969863e-8, -0.00246132878859985, 75.305),
    Quadratic(0, -0.000654957706766731, 37.684),
    Quadratic(0, -0.000621720806215332, 36.269),
};
constexpr double kLDclimbGuide9Breaks[] = {32207.61, 33934.95, 35446.37, 37240.14,
                                           39200,    41259.52, 42986.85};
constexpr Piece kLDclimbGuide9Pieces[] = {
    Quadratic(0, -0.00119599248591265, 60.272),
    Quadratic(6.02123478702442e-8, -0.00524511808100839, 128.224),
    Quadratic(4.90910912209117e-8, -0.00450450810330498, 115.899),
    Quadratic(3.35246897861276e-8, -0.00340848918223124, 96.607),
    Quadratic(2.43928534359058e-8, -0.00274123738174011, 84.423),
    Quadratic(2.074249282026e-8, -0.00245105500597622, 78.657),
    Quadratic(4.99538731348429e-9, -0.00114294035731077, 51.492),
    Quadratic(0, -0.000676800078962577, 40.685),
};
// Ten elements hold nine guide lines. Stage 2 of two_stage::Read fills ChartLine(1..9) from them
// at CalcWeight and interpolates over kGrid at the stage-1 gradient; it skips them when CalcWeight
// equals the reference weight exactly.
const std::array<PiecewiseLine, 10> kLDclimbGuideLines{
    PiecewiseLine{},
    PiecewiseLine{kLDclimbGuide1Breaks, kLDclimbGuide1Pieces},
    PiecewiseLine{kLDclimbGuide2Breaks, kLDclimbGuide2Pieces},
    PiecewiseLine{kLDclimbGuide3Breaks, kLDclimbGuide3Pieces},
    PiecewiseLine{kLDclimbGuide4Breaks, kLDclimbGuide4Pieces},
    PiecewiseLine{kLDclimbGuide5Breaks, kLDclimbGuide5Pieces},
    PiecewiseLine{kLDclimbGuide6Breaks, kLDclimbGuide6Pieces},
    PiecewiseLine{kLDclimbGuide7Breaks, kLDclimbGuide7Pieces},
    PiecewiseLine{kLDclimbGuide8Breaks, kLDclimbGuide8Pieces},
    PiecewiseLine{kLDclimbGuide9Breaks, kLDclimbGuide9Pieces},
};

// Approach climb gradient: corner temperature (deg C) in PressAlt (ft)
constexpr double kApprClimbCornerOffBreaks[] = {2000, 4000, 6000, 8000, 10000, 12000};
// The approach-climb corner with anti-ice off is written Linear(slope, intercept) over PressAlt.
// At 3000 ft the second piece gives 33.519 - 0.004484 x 3000, about 20.07 deg C. The sixth piece
// rises with altitude and the last one falls.
constexpr Piece kApprClimbCornerOffPieces[] = {
    Linear(-0.005736, 36.023), Linear(-0.004484, 33.519), Linear(-0.004322, 32.873),
    Linear(-0.006746, 47.415), Linear(-0.006221, 43.213), Linear(0.000404, -23.034),
    Linear(-0.000646, -10.43),
};
// With anti-ice on the first piece is flat at 7.101 deg C below 2000 ft. At 3000 ft the second
// piece gives 13.24 - 0.00307 x 3000, about 4.03 deg C.
constexpr Piece kApprClimbCornerOnPieces[] = {
    Linear(0, 7.101),           Linear(-0.00307, 13.24),   Linear(-0.004969, 20.835),
    Linear(-0.007877, 38.285),  Linear(-0.004969, 15.018), Linear(0.000162, -36.284),
    Linear(-0.000767, -25.135),
};
// With cornerTakesAbove false, an OAT equal to this corner reads the cold lines.
const PiecewiseLine kApprClimbCornerOff{kApprClimbCornerOffBreaks, kApprClimbCornerOffPieces};
// It reuses kApprClimbCornerOffBreaks, so both corners change pieces at the same altitudes.
const PiecewiseLine kApprClimbCornerOn{kApprClimbCornerOffBreaks, kApprClimbCornerOnPieces};

// Approach climb gradient (%), cold side, anti-ice off, in OAT
constexpr double kApprClimbColdOff1Breaks[] = {-20.2873, -10.5925, 6.8582, 26.3285};
constexpr Piece kApprClimbColdOff1Pieces[] = {
    Quadratic(0, 0.00937, 10.353),   Quadratic(-0.00028194, 0.001237, 10.304),
    Quadratic(0, 0, 10.259),         Quadratic(-0.00011355, 0.000877, 10.258),
    Quadratic(0, -0.005797, 10.355),
};
constexpr double kApprClimbColdOff2Breaks[] = {-33.6984, -23.2765, -6.6338, 11.7056, 15.5027};
constexpr Piece kApprClimbColdOff2Pieces[] = {
    Quadratic(0, 0.008805, 10.732),
    Quadratic(0.0000478, 0.008893, 10.681),
    Quadratic(-0.00012648, -0.000893, 10.548),
    Quadratic(-0.0000551, -0.000157, 10.549),
    Quadratic(0, -0.002107, 10.565),
    Quadratic(0, -0.004443, 10.601),
};
constexpr double kApprClimbColdOff3Breaks[] = {-33.6984, -23.2765, -6.6338, 11.7056};
constexpr Piece kApprClimbColdOff3Pieces[] = {
    Quadratic(0, 0.008805, 10.732),
    Quadratic(0.0000478, 0.008893, 10.681),
    Quadratic(-0.00012648, -0.000893, 10.548),
    Quadratic(-0.0000551, -0.000157, 10.549),
    Quadratic(0, -0.002063, 10.564),
};
constexpr double kApprClimbColdOff4Breaks[] = {-20.2873, -10.5925};
constexpr Piece kApprClimbColdOff4Pieces[] = {
    Quadratic(0, 0.00937, 10.353),
    Quadratic(-0.00028194, 0.001237, 10.304),
    Quadratic(0, 0, 10.259),
};
constexpr double kApprClimbColdOff5Breaks[] = {-20.2873, -10.5925};
constexpr Piece kApprClimbColdOff5Pieces[] = {
    Quadratic(0, 0.00937, 10.353),
    Quadratic(-0.00028194, 0.001237, 10.304),
    Quadratic(0, 0, 10.259),
};
constexpr double kApprClimbColdOff6Breaks[] = {-30.6284};
constexpr Piece kApprClimbColdOff6Pieces[] = {
    Quadratic(0, 0.011226, 9.856),
    Quadratic(0, 0.011742, 9.872),
};
constexpr double kApprClimbColdOff7Breaks[] = {-30.386};
constexpr Piece kApprClimbColdOff7Pieces[] = {
    Quadratic(0, 0.011226, 8.392),
    Quadratic(0, 0.009878, 8.351),
};
constexpr double kApprClimbColdOff8Breaks[] = {-30.386};
constexpr Piece kApprClimbColdOff8Pieces[] = {
    Quadratic(0, 0.010112, 7.041),
    Quadratic(0, 0.010306, 7.047),
};
// This is the cold set of the anti-ice-off data, read at or below the corner.
const std::array<PiecewiseLine, 9> kApprClimbColdOffLines{
    PiecewiseLine{},
    PiecewiseLine{kApprClimbColdOff1Breaks, kApprClimbColdOff1Pieces},
    PiecewiseLine{kApprClimbColdOff2Breaks, kApprClimbColdOff2Pieces},
    PiecewiseLine{kApprClimbColdOff3Breaks, kApprClimbColdOff3Pieces},
    PiecewiseLine{kApprClimbColdOff4Breaks, kApprClimbColdOff4Pieces},
    PiecewiseLine{kApprClimbColdOff5Breaks, kApprClimbColdOff5Pieces},
    PiecewiseLine{kApprClimbColdOff6Breaks, kApprClimbColdOff6Pieces},
    PiecewiseLine{kApprClimbColdOff7Breaks, kApprClimbColdOff7Pieces},
    PiecewiseLine{kApprClimbColdOff8Breaks, kApprClimbColdOff8Pieces},
};

// Approach climb gradient (%), cold side, anti-ice on, in OAT
constexpr double kApprClimbColdOn1Breaks[] = {-31.5171, -9.219, 1.0413};
constexpr Piece kApprClimbColdOn1Pieces[] = {
    Quadratic(0, 0.004785, 10.072),
    Quadratic(0, 0.003601, 10.035),
    Quadratic(0, 0.002349, 10.024),
    Quadratic(0, 0.002641, 10.023),
};
constexpr double kApprClimbColdOn2Breaks[] = {-31.5171, -9.219, 1.0413};
constexpr Piece kApprClimbColdOn2Pieces[] = {
    Quadratic(0, 0.004785, 10.072),
    Quadratic(0, 0.003601, 10.035),
    Quadratic(0, 0.002349, 10.024),
    Quadratic(0, 0.002641, 10.023),
};
constexpr double kApprClimbColdOn3Breaks[] = {-31.5171, -9.219};
constexpr Piece kApprClimbColdOn3Pieces[] = {
    Quadratic(0, 0.004785, 10.072),
    Quadratic(0, 0.003601, 10.035),
    Quadratic(0, 0.002368, 10.024),
};
constexpr double kApprClimbColdOn4Breaks[] = {-31.5171, -18.1059};
constexpr Piece kApprClimbColdOn4Pieces[] = {
    Quadratic(0, 0.004785, 10.072),
    Quadratic(0, 0.003594, 10.035),
    Quadratic(0, 0.003516, 10.033),
};
constexpr Piece kApprClimbColdOn5Pieces[] = {
    Quadratic(0, 0.008506, 10.06),
};
constexpr double kApprClimbColdOn6Breaks[] = {-37.5763};
constexpr Piece kApprClimbColdOn6Pieces[] = {
    Quadratic(0, 0.010654, 9.639),
    Quadratic(0, -0.013788, 8.721),
};
constexpr Piece kApprClimbColdOn7Pieces[] = {
    Quadratic(0, -0.007317, 7.47),
};
constexpr Piece kApprClimbColdOn8Pieces[] = {
    Quadratic(0, 0.007458, 6.736),
};
// This is the cold set of the anti-ice-on data. It has all eight lines, so
// ComputeApprClimbGradient gives it no altitude knots of its own and keeps firstLine 1.
const std::array<PiecewiseLine, 9> kApprClimbColdOnLines{
    PiecewiseLine{},
    PiecewiseLine{kApprClimbColdOn1Breaks, kApprClimbColdOn1Pieces},
    PiecewiseLine{kApprClimbColdOn2Breaks, kApprClimbColdOn2Pieces},
    PiecewiseLine{kApprClimbColdOn3Breaks, kApprClimbColdOn3Pieces},
    PiecewiseLine{kApprClimbColdOn4Breaks, kApprClimbColdOn4Pieces},
    PiecewiseLine{{}, kApprClimbColdOn5Pieces},
    PiecewiseLine{kApprClimbColdOn6Breaks, kApprClimbColdOn6Pieces},
    PiecewiseLine{{}, kApprClimbColdOn7Pieces},
    PiecewiseLine{{}, kApprClimbColdOn8Pieces},
};

// Approach climb gradient (%), warm side, anti-ice off, in OAT
constexpr double kApprClimbWarmOff1Breaks[] = {40.1436, 46.93};
constexpr Piece kApprClimbWarmOff1Pieces[] = {
    Quadratic(0, -0.183191, 16.746),
    Quadratic(0.00210783, -0.349191, 20.013),
    Quadratic(0, -0.156971, 15.634),
};
constexpr double kApprClimbWarmOff2Breaks[] = {28.5099, 43.6984};
constexpr Piece kApprClimbWarmOff2Pieces[] = {
    Quadratic(0, -0.170384, 14.675),
    Quadratic(0.00066326, -0.20862, 15.226),
    Quadratic(0, -0.149097, 13.891),
};
constexpr double kApprClimbWarmOff3Breaks[] = {21.0772, 38.5278};
constexpr Piece kApprClimbWarmOff3Pieces[] = {
    Quadratic(0, -0.171032, 13.197),
    Quadratic(0.00048265, -0.185221, 13.282),
    Quadratic(0, -0.145377, 12.463),
};
constexpr double kApprClimbWarmOff4Breaks[] = {15.8259, 31.9838};
constexpr Piece kApprClimbWarmOff4Pieces[] = {
    Quadratic(0, -0.159943, 11.369),
    Quadratic(0.00041569, -0.166484, 11.368),
    Quadratic(0, -0.135178, 10.792),
};
constexpr double kApprClimbWarmOff5Breaks[] = {-0.8977, 16.7145, 25.9246};
constexpr Piece kApprClimbWarmOff5Pieces[] = {
    Quadratic(0, -0.085212, 9.701),
    Quadratic(0.00043184, -0.149538, 9.642),
    Quadratic(0, -0.136014, 9.537),
    Quadratic(0, -0.128592, 9.345),
};
constexpr double kApprClimbWarmOff6Breaks[] = {-12.8546, -0.1706, 19.219, 27.2172};
constexpr Piece kApprClimbWarmOff6Pieces[] = {
    Quadratic(0, -0.064088, 8.431),          Quadratic(0.00061936, -0.074872, 8.19),
    Quadratic(0.00022726, -0.138514, 8.179), Quadratic(0, -0.125503, 8.013),
    Quadratic(0, -0.118948, 7.835),
};
constexpr double kApprClimbWarmOff7Breaks[] = {-13.6625, -2.2711, 10.8169};
constexpr Piece kApprClimbWarmOff7Pieces[] = {
    Quadratic(0, -0.083418, 6.654),
    Quadratic(0.00110749, -0.050739, 6.894),
    Quadratic(0, -0.120847, 6.739),
    Quadratic(0, -0.121045, 6.742),
};
constexpr double kApprClimbWarmOff8Breaks[] = {-15.9246, -3.3214, 11.3016};
constexpr Piece kApprClimbWarmOff8Pieces[] = {
    Quadratic(0, -0.081327, 5.262),
    Quadratic(0.00059962, -0.050896, 5.594),
    Quadratic(-0.00014618, -0.110315, 5.405),
    Quadratic(0, -0.112916, 5.416),
};
// This is the warm set of the anti-ice-off data, read above the corner.
const std::array<PiecewiseLine, 9> kApprClimbWarmOffLines{
    PiecewiseLine{},
    PiecewiseLine{kApprClimbWarmOff1Breaks, kApprClimbWarmOff1Pieces},
    PiecewiseLine{kApprClimbWarmOff2Breaks, kApprClimbWarmOff2Pieces},
    PiecewiseLine{kApprClimbWarmOff3Breaks, kApprClimbWarmOff3Pieces},
    PiecewiseLine{kApprClimbWarmOff4Breaks, kApprClimbWarmOff4Pieces},
    PiecewiseLine{kApprClimbWarmOff5Breaks, kApprClimbWarmOff5Pieces},
    PiecewiseLine{kApprClimbWarmOff6Breaks, kApprClimbWarmOff6Pieces},
    PiecewiseLine{kApprClimbWarmOff7Breaks, kApprClimbWarmOff7Pieces},
    PiecewiseLine{kApprClimbWarmOff8Breaks, kApprClimbWarmOff8Pieces},
};

// Approach climb gradient (%), warm side, anti-ice on, in OAT
constexpr Piece kApprClimbWarmOn1Pieces[] = {
    Quadratic(0, -0.184975, 11.355),
};
constexpr Piece kApprClimbWarmOn2Pieces[] = {
    Quadratic(0, -0.184975, 11.355),
};
constexpr double kApprClimbWarmOn3Breaks[] = {1.93, 2.9803, 5.5655, 8.474};
// Between 1.93 and 2.9803 deg C the second piece has a large T^2 term. At 2.5 deg C it gives about
// 9.42 %, and at 1.93 it and the first piece both give about 9.95 %.
constexpr Piece kApprClimbWarmOn3Pieces[] = {
    Quadratic(0, -0.082826, 10.106),
    Quadratic(0.67069817, -3.88973, 14.955),
    Quadratic(0.03629525, -0.605275, 10.801),
    Quadratic(0.01010601, -0.304751, 9.939),
    Quadratic(0, -0.134237, 9.22),
};
constexpr double kApprClimbWarmOn4Breaks[] = {-7.0377, 2.8995, 5.1616, 8.07};
constexpr Piece kApprClimbWarmOn4Pieces[] = {
    Quadratic(0, -0.041413, 9.63),           Quadratic(0, -0.231128, 8.296),
    Quadratic(0.00245396, -0.108504, 7.919), Quadratic(-0.00260233, -0.208553, 8.57),
    Quadratic(0, -0.086428, 7.415),
};
constexpr double kApprClimbWarmOn5Breaks[] = {-22.307, -16.4093, -9.1382, -3.4022,
                                              -0.5745, 3.7882,   6.4542};
constexpr Piece kApprClimbWarmOn5Pieces[] = {
    Quadratic(0, -0.132525, 6.572),           Quadratic(0.00322813, 0.026943, 8.523),
    Quadratic(0.0020241, -0.016752, 8.13),    Quadratic(0.00137555, -0.142356, 7.036),
    Quadratic(-0.01439483, -0.230459, 6.919), Quadratic(-0.00133451, -0.21844, 6.922),
    Quadratic(0, -0.123481, 6.543),           Quadratic(0, -0.126505, 6.562),
};
constexpr double kApprClimbWarmOn6Breaks[] = {-23.1957, -6.9569, -2.4327, 2.0916, 5.7271, 7.5045};
constexpr Piece kApprClimbWarmOn6Pieces[] = {
    Quadratic(0, -0.088902, 6.117),          Quadratic(-0.00524299, -0.26045, 4.959),
    Quadratic(0.01903154, 0.063319, 6.036),  Quadratic(-0.03975271, -0.157317, 5.847),
    Quadratic(0.00875985, -0.247421, 5.824), Quadratic(0, -0.144593, 5.522),
    Quadratic(0, -0.128249, 5.399),
};
constexpr double kApprClimbWarmOn7Breaks[] = {-27.8007, -17.4596, -8.088, 1.1221, 4.5961, 7.4237};
constexpr Piece kApprClimbWarmOn7Pieces[] = {
    Quadratic(0, -0.069942, 5.319),           Quadratic(-0.00083146, -0.128493, 4.334),
    Quadratic(-0.00016267, -0.102688, 4.581), Quadratic(-0.0124184, -0.192009, 4.66),
    Quadratic(0.00252289, -0.203977, 4.655),  Quadratic(0.0316521, -0.528104, 5.529),
    Quadratic(0, -0.102434, 4.113),
};
constexpr double kApprClimbWarmOn8Breaks[] = {-30.3052, -21.4991, -10.0269, 0.5566, 4.8384};
constexpr Piece kApprClimbWarmOn8Pieces[] = {
    Quadratic(0, -0.059073, 4.349),        Quadratic(-0.00196143, -0.180942, 2.457),
    Quadratic(0.0044693, 0.054804, 4.553), Quadratic(-0.01151589, -0.216802, 3.437),
    Quadratic(0, -0.193166, 3.42),         Quadratic(0, -0.072697, 2.837),
};
// This is the warm set of the anti-ice-on data, all eight lines.
const std::array<PiecewiseLine, 9> kApprClimbWarmOnLines{
    PiecewiseLine{},
    PiecewiseLine{{}, kApprClimbWarmOn1Pieces},
    PiecewiseLine{{}, kApprClimbWarmOn2Pieces},
    PiecewiseLine{kApprClimbWarmOn3Breaks, kApprClimbWarmOn3Pieces},
    PiecewiseLine{kApprClimbWarmOn4Breaks, kApprClimbWarmOn4Pieces},
    PiecewiseLine{kApprClimbWarmOn5Breaks, kApprClimbWarmOn5Pieces},
    PiecewiseLine{kApprClimbWarmOn6Breaks, kApprClimbWarmOn6Pieces},
    PiecewiseLine{kApprClimbWarmOn7Breaks, kApprClimbWarmOn7Pieces},
    PiecewiseLine{kApprClimbWarmOn8Breaks, kApprClimbWarmOn8Pieces},
};

// Approach climb gradient guide lines (%) in weight (lb), lines 1-6 = 2..11 % at 32000 lb
constexpr double kApprClimbGuide1Breaks[] = {20597.18, 23195.7,  26988.57,
                                             32000,    35349.02, 37301.95};
constexpr Piece kApprClimbGuide1Pieces[] = {
    Quadratic(0, -0.000981171692138145, 28.774),
    Quadratic(3.9462708661216e-8, -0.0025316815009673, 43.968),
    Quadratic(2.43159778994922e-8, -0.00182156569755749, 35.646),
    Quadratic(1.16296249594186e-8, -0.00112421322472716, 26.066),
    Quadratic(3.12040281173349e-9, -0.000532728047654515, 15.852),
    Quadratic(0, -0.000279631118370939, 10.804),
    Quadratic(0, -0.000263359307233078, 10.197),
};
constexpr double kApprClimbGuide2Breaks[] = {20677.88, 23276.39, 27101.55, 30958.98,
                                             33428.38, 37447.21, 42014.79, 43144.59};
constexpr Piece kApprClimbGuide2Pieces[] = {
    Quadratic(0, -0.00110703221809295, 34.322),
    Quadratic(4.93226975484919e-8, -0.003082698159384, 54.086),
    Quadratic(2.69234715147293e-8, -0.00203441217240303, 41.821),
    Quadratic(1.49542250101368e-8, -0.00138245269105195, 32.943),
    Quadratic(3.40003042124371e-8, -0.00259892498576935, 52.349),
    Quadratic(9.51799006695145e-9, -0.00101827527804605, 26.869),
    Quadratic(7.33277166420683e-9, -0.00085518424426852, 23.826),
    Quadratic(0, -0.000234554788458326, 10.694),
    Quadratic(0, -0.000217080287037309, 9.94),
};
constexpr double kApprClimbGuide3Breaks[] = {20516.48, 23857.43, 27940.82, 32000,
                                             35946.2,  40013.45, 43128.45};
constexpr Piece kApprClimbGuide3Pieces[] = {
    Quadratic(0, -0.00134808330335314, 42.414),
    Quadratic(5.81705394542612e-8, -0.00361239811872808, 64.384),
    Quadratic(2.9163707427337e-8, -0.00224612084223863, 48.298),
    Quadratic(1.37777241627309e-8, -0.00139431265078274, 36.51),
    Quadratic(1.0276911104401e-8, -0.00112286273464251, 31.408),
    Quadratic(9.88883433643211e-9, -0.00109863533812413, 31.039),
    Quadratic(3.23970135642637e-9, -0.000555518650122468, 19.952),
    Quadratic(0, -0.000248752223050841, 12.748),
};
constexpr double kApprClimbGuide4Breaks[] = {20532.62, 22872.9,  26730.33,
                                             32000,    37786.15, 42854.07};
constexpr Piece kApprClimbGuide4Pieces[] = {
    Quadratic(0, -0.00156920217329244, 50.372),
    Quadratic(7.30959424643395e-8, -0.00444235906534643, 78.549),
    Quadratic(3.78877705481201e-8, -0.0028057497947621, 59.535),
    Quadratic(1.93089695746218e-8, -0.00181867603283447, 46.425),
    Quadratic(1.16379869134608e-8, -0.00127529344795692, 36.892),
    Quadratic(8.74449366980461e-9, -0.00104900704642587, 32.473),
    Quadratic(0, -0.000294346076985962, 16.192),
};
constexpr double kApprClimbGuide5Breaks[] = {22808.34, 25955.62, 29958.3,
                                             34735.71, 39093.48, 42660.39};
constexpr Piece kApprClimbGuide5Pieces[] = {
    Quadratic(0, -0.00128781252277779, 47.461),
    Quadratic(4.68030424833325e-8, -0.00337178213178858, 70.645),
    Quadratic(3.6964530400465e-8, -0.00288735704373288, 64.7),
    Quadratic(2.43787604955885e-8, -0.00218397392772775, 54.923),
    Quadratic(1.19696952713011e-8, -0.00134991465640494, 40.924),
    Quadratic(8.52585497479266e-9, -0.0010707344607098, 35.273),
    Quadratic(0, -0.000329722829778908, 19.178),
};
constexpr double kApprClimbGuide6Breaks[] = {23809.01, 27133.83, 32024.21,
                                             36785.47, 41094.82, 43112.31};
constexpr Piece kApprClimbGuide6Pieces[] = {
    Quadratic(0, -0.00120461104498578, 46.745),
    Quadratic(4.42253407098749e-8, -0.00328183218390607, 71.131),
    Quadratic(2.66154544836302e-8, -0.0023183662472823, 57.954),
    Quadratic(1.62025108368615e-8, -0.00167990808938657, 48.187),
    Quadratic(1.26301781190335e-8, -0.00143085555156408, 43.859),
    Quadratic(0, -0.000386010905461328, 22.251),
    Quadratic(0, -0.000359359761344726, 21.102),
};
// Seven elements hold six guide lines. Stage 2 fills ChartLine(1..6) from them at CalcWeight and
// interpolates over kGrid at the stage-1 gradient.
const std::array<PiecewiseLine, 7> kApprClimbGuideLines{
    PiecewiseLine{},
    PiecewiseLine{kApprClimbGuide1Breaks, kApprClimbGuide1Pieces},
    PiecewiseLine{kApprClimbGuide2Breaks, kApprClimbGuide2Pieces},
    PiecewiseLine{kApprClimbGuide3Breaks, kApprClimbGuide3Pieces},
    PiecewiseLine{kApprClimbGuide4Breaks, kApprClimbGuide4Pieces},
    PiecewiseLine{kApprClimbGuide5Breaks, kApprClimbGuide5Pieces},
    PiecewiseLine{kApprClimbGuide6Breaks, kApprClimbGuide6Pieces},
};

// Vref (kt) in weight (lb): five bands; the bands meet with small steps, as printed.
constexpr double kVrefBreaks[] = {22149.78, 30167.4, 36281.94, 42061.68};
// At 30000 lb the second piece gives -2.2862e-8 x 30000^2 + 0.00334112 x 30000 + 40.5, about
// 120.16 kt. At the 30167.4 lb break the second piece gives about 120.49 kt and the third about
// 120.43 kt. The break takes the third, so Vref steps down about 0.06 kt there.
constexpr Piece kVrefPieces[] = {
    Linear(0.00233122175797484, 51.6),
    Quadratic(-2.28620766495726e-08, 0.00334111743293619, 40.5),
    Quadratic(-1.63996857616434e-08, 0.00298516479410211, 45.3),
    Quadratic(-1.17395260010876e-08, 0.00266716581118934, 50.7),
    Linear(0.00165019191877515, 72.7),
};
// ComputeVref evaluates this single line at CalcWeight; no altitude or temperature enters.
const PiecewiseLine kVrefLine{kVrefBreaks, kVrefPieces};

// Contamination factor F on the dry-runway landing distance, in the contaminant depth d
// (inches for "US", mm for "EU"); "c0 - c1 d" is written Linear(-c1, c0). Depth bands run
// from their lower bound (inclusive) to their upper bound (exclusive).
constexpr double kWaterUSBreaks[] = {0.12, 0.25};
// Standing water: because the lower bound is inclusive, 0.12 in or 3 mm already reads the second
// factor piece.
constexpr double kWaterEUBreaks[] = {3, 6.3};
// Slush and wet snow share these US depth breaks.
constexpr double kSlushWetSnowUSBreaks[] = {0.1, 0.25};
constexpr double kSlushWetSnowEUBreaks[] = {2.5, 6.3};
// Dry snow breaks at 0.15 in or 4 mm. For all three contaminants, 0.25 in or 6.3 mm closes the
// middle band.
constexpr double kDrySnowUSBreaks[] = {0.15, 0.25};
constexpr double kDrySnowEUBreaks[] = {4, 6.3};
// Standing water and slush, with reversers: 1.92, 1.7, 1.8 - 0.4 d (EU 1.798 - 0.015625 d).
constexpr Piece kWaterSlushWithUS[] = {Constant(1.92), Constant(1.7), Linear(-0.4, 1.8)};
// At 10 mm, past 6.3, the EU third piece gives 1.798 - 0.015625 x 10, about 1.642. At 0.3 in the
// US third piece gives 1.8 - 0.12 = 1.68.
constexpr Piece kWaterSlushWithEU[] = {Constant(1.92), Constant(1.7), Linear(-0.015625, 1.798)};
// Standing water and slush, without reversers.
constexpr Piece kWaterSlushWithoutUS[] = {Constant(1.92), Linear(-1.333333, 3.033),
                                          Linear(-1.2, 3)};
// Without reversers the middle band falls with depth: standing water at 0.2 in reads 3.033 -
// 1.333333 x 0.2, about 2.766, above the 1.92 of shallower depths.
constexpr Piece kWaterSlushWithoutEU[] = {Constant(1.92), Linear(-0.052632, 3.032),
                                          Linear(-0.046875, 2.995)};
// Wet snow.
constexpr Piece kWetSnowWithUS[] = {Constant(1.4), Constant(1.7), Linear(-0.4, 1.8)};
// Wet snow with reversers differs from water and slush only in its first band, 1.4 instead of
// 1.92.
constexpr Piece kWetSnowWithEU[] = {Constant(1.4), Constant(1.7), Linear(-0.015625, 1.798)};
// Without reversers wet snow also differs only in its first band, 1.8 instead of 1.92.
constexpr Piece kWetSnowWithoutUS[] = {Constant(1.8), Linear(-1.333333, 3.033), Linear(-1.2, 3)};
constexpr Piece kWetSnowWithoutEU[] = {Constant(1.8), Linear(-0.052632, 3.032),
                                       Linear(-0.046875, 2.995)};
// Dry snow.
constexpr Piece kDrySnowWithUS[] = {Constant(1.4), Linear(-1, 1.65), Constant(1.4)};
// Dry snow with reversers returns to 1.4 in its third band; in the middle band 0.2 in reads 1.65 -
// 0.2 = 1.45.
constexpr Piece kDrySnowWithEU[] = {Constant(1.4), Linear(-0.043478, 1.674), Constant(1.4)};
// Without reversers 0.2 in reads 2.05 - 0.2 = 1.85, and 0.3 in reads 1.9 - 0.4 x 0.3 = 1.78.
constexpr Piece kDrySnowWithoutUS[] = {Constant(1.8), Linear(-1, 2.05), Linear(-0.4, 1.9)};
constexpr Piece kDrySnowWithoutEU[] = {Constant(1.8), Linear(-0.043478, 2.074),
                                       Linear(-0.015625, 1.898)};
// Compacted snow and ice: one factor at any depth.
constexpr Piece kCompactedSnowWith[] = {Constant(1.4)};
// Compacted snow and ice have no breaks, and one line serves both US and EU, so neither depth nor
// UnitSystem changes their factor.
constexpr Piece kCompactedSnowWithout[] = {Constant(1.8)};
// Ice with reversers reads 2.8 at any depth.
constexpr Piece kIceWith[] = {Constant(2.8)};
// Ice without reversers has factor 4 and Vref coefficient 0.009. In ComputeContamLandingDist, a
// 3000 ft dry distance with VrefIncrement 10 becomes 3000 x 4 x 1.09 = 13080 ft.
constexpr Piece kIceWithout[] = {Constant(4)};

// Per condition: the factor lines with and without reversers, then the Vref-increment
// coefficient k (V = 1 + k x VrefIncrement) with and without reversers.
const std::array<ContamFactorEntry, 6> kContamFactor{{
    // 2 standing water
    {{PiecewiseLine{kWaterUSBreaks, kWaterSlushWithUS},
      PiecewiseLine{kWaterEUBreaks, kWaterSlushWithEU}},
     {PiecewiseLine{kWaterUSBreaks, kWaterSlushWithoutUS},
      PiecewiseLine{kWaterEUBreaks, kWaterSlushWithoutEU}},
     0.015,
     0.022},
    // 3 slush
    {{PiecewiseLine{kSlushWetSnowUSBreaks, kWaterSlushWithUS},
      PiecewiseLine{kSlushWetSnowEUBreaks, kWaterSlushWithEU}},
     {PiecewiseLine{kSlushWetSnowUSBreaks, kWaterSlushWithoutUS},
      PiecewiseLine{kSlushWetSnowEUBreaks, kWaterSlushWithoutEU}},
     0.015,
     0.022},
    // 4 wet snow
    {{PiecewiseLine{kSlushWetSnowUSBreaks, kWetSnowWithUS},
      PiecewiseLine{kSlushWetSnowEUBreaks, kWetSnowWithEU}},
     {PiecewiseLine{kSlushWetSnowUSBreaks, kWetSnowWithoutUS},
      PiecewiseLine{kSlushWetSnowEUBreaks, kWetSnowWithoutEU}},
     0.015,
     0.022},
    // 5 dry snow
    {{PiecewiseLine{kDrySnowUSBreaks, kDrySnowWithUS},
      PiecewiseLine{kDrySnowEUBreaks, kDrySnowWithEU}},
     {PiecewiseLine{kDrySnowUSBreaks, kDrySnowWithoutUS},
      PiecewiseLine{kDrySnowEUBreaks, kDrySnowWithoutEU}},
     0.012,
     0.015},
    // 6 compacted snow
    {{PiecewiseLine{{}, kCompactedSnowWith}, PiecewiseLine{{}, kCompactedSnowWith}},
     {PiecewiseLine{{}, kCompactedSnowWithout}, PiecewiseLine{{}, kCompactedSnowWithout}},
     0.012,
     0.015},
    // 7 ice
    {{PiecewiseLine{{}, kIceWith}, PiecewiseLine{{}, kIceWith}},
     {PiecewiseLine{{}, kIceWithout}, PiecewiseLine{{}, kIceWithout}},
     0.007,
     0.009},
}};

}  // namespace tarvex::landing_tables
