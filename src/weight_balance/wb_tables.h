// The flight-manual fits of the weight-and-balance computation, as constant tables read by the
// piecewise-line evaluator: the moment of the fuel load over the fuel quantity, and the
// forward and aft CG limits over the aircraft weight. Coefficients are the flight manual's
// decimal constants, all digits, highest power first.
#pragma once

#include <array>

#include "charts/lookup/fitted_line.h"

namespace tarvex::wb {

// ---- Fuel moment (thousands of lb x in) over the fuel on board (lb) -----------------------
// 24 bands; a fuel weight equal to a break belongs to the band that begins there. The arm of
// the fuel changes with the quantity as the tanks fill, so the moment is not linear in fuel.
inline constexpr std::array<double, 23> kFuelMomentBreaks = {
    500,  2000,  3000,  4000,  4500,  5500,  6000,  6224,  6750,  7000,  8000, 8700,
    9500, 10500, 11230, 11755, 12000, 12280, 12658, 13500, 14500, 15500, 16000};

inline constexpr std::array<Piece, 24> kFuelMomentPieces = {
    Linear(-0.036, 0),                                                // below 500
    Linear(-0.0363, 0.1),                                             // 500
    Linear(-0.0377, 2.9167),                                          // 2000
    Linear(-0.0374, 2),                                               // 3000
    Quadratic(3.11315448428719e-05, -0.301018131164296, 558.3678),    // 4000
    Quadratic(6.80000000010093e-06, -0.0794000000010101, 53.8),       // 4500
    Linear(-0.00200000000000186, -166.2),                             // 5500
    Linear(0.00117410714284808, -185.2446),                           // 6000
    Quadratic(-8.49210337642375e-06, 0.111810769738043, -544.8786),   // 6224
    Quadratic(-0.000154267435952778, 2.11988684434718, -7457.5035),   // 6750
    Quadratic(3.9999999984999e-07, -0.0235999999977489, -31.8),       // 7000
    Quadratic(1.14285714501309e-06, -0.0376571428930689, 33.1143),    // 8000
    Quadratic(-6.33333333181437e-06, 0.147766666638968, -1014.2),     // 8700
    Linear(0.0305, -471.7333),                                        // 9500
    Quadratic(-1.09571173388746e-05, 0.264978022787198, -1725.7471),  // 10500
    Quadratic(-2.29156136317419e-05, 0.534863379325633, -3248.439),   // 11230
    Linear(-0.0391836734694033, 333.0041),                            // 11755
    Linear(-0.0410714285714286, 355.6571),                            // 12000
    Quadratic(1.2298999856278e-05, -0.328405580106754, 2029.451),     // 12280
    Quadratic(4.09773444469309e-07, -0.0318589962782577, 180.7152),   // 12658
    Linear(-0.0212000000000019, 111.5),                               // 13500
    Linear(-0.0215, 115.8667),                                        // 14500
    Linear(-0.0207999999999926, 105),                                 // 15500
    Quadratic(-3.05419894307885e-05, 0.906214656530043, -6908.4852),  // 16000 up
};

inline constexpr PiecewiseLine kFuelMomentLine{kFuelMomentBreaks, kFuelMomentPieces,
                                               BreakTest::Ascending};

// ---- Forward CG limit (% MAC) over the weight (lb) ---------------------------------------
// 32.5 at 21149 lb falling to 14.0 at 23444 lb, 14.0 up to 39132 lb, then rising to 17.07 at
// 42400 lb.
inline constexpr std::array<double, 2> kFwdCGLimitBreaks = {23444, 39132};

inline constexpr std::array<Piece, 3> kFwdCGLimitPieces = {
    Linear(-0.00806100217864924, 202.982),  // below 23444
    Constant(14.0),                         // 23444 to below 39132
    Linear(0.000939412484700101, -22.761),  // 39132 and above
};

inline constexpr PiecewiseLine kFwdCGLimitLine{kFwdCGLimitBreaks, kFwdCGLimitPieces,
                                               BreakTest::Ascending};

// ---- Aft CG limit (% MAC) over the weight (lb) -------------------------------------------
// 32.5 up to 28660 lb, then through 31.8 at 29500, 29.8 at 32000, 27.2 at 36000 and 25.5 at
// 39300 lb to 22.55 at 42400 lb.
inline constexpr std::array<double, 5> kAftCGLimitBreaks = {28660, 29500, 32000, 36000, 39300};

inline constexpr std::array<Piece, 6> kAftCGLimitPieces = {
    Constant(32.5),                                                  // below 28660
    Quadratic(9.80392088619251e-08, -0.00653529372056336, 139.273),  // 28660
    Quadratic(1.00000000011472e-07, -0.00695000000070716, 149.8),    // 29500
    Quadratic(2.50000000007401e-08, -0.00235000000005037, 79.4),     // 32000
    Quadratic(2.68065268016342e-08, -0.00253368298331496, 83.671),   // 36000
    Linear(-0.000951612903225806, 62.898),                           // 39300 and above
};

inline constexpr PiecewiseLine kAftCGLimitLine{kAftCGLimitBreaks, kAftCGLimitPieces,
                                               BreakTest::Ascending};

// ---- CG envelope edges (% MAC, lb) --------------------------------------------------------
// The drawn envelope: nine straight edges `Line1` to `Line9`, each from its first point to its
// second. The top edge `Line1` is drawn at the maximum ramp weight (its weights here are the
// MRW of the type and are replaced by the MRW in force); the other corners lie at the fixed
// weights shown, on the forward limit (`Line7` to `Line9`) and on the aft limit (`Line2` to
// `Line6`). Between corners the edges are straight, also where the aft limit is curved.
struct EnvelopePoint {
  double percentMAC;
  double weight;  // lb
};
struct EnvelopeEdge {
  EnvelopePoint from;
  EnvelopePoint to;
};

inline constexpr std::array<EnvelopeEdge, 9> kEnvelopeEdges = {{
    {{17.07, 42400}, {22.55, 42400}},  // Line1, at MRW
    {{22.55, 42400}, {25.5, 39300}},   // Line2
    {{25.5, 39300}, {27.2, 36000}},    // Line3
    {{27.2, 36000}, {29.8, 32000}},    // Line4
    {{29.8, 32000}, {32.5, 28660}},    // Line5
    {{32.5, 28660}, {32.5, 21149}},    // Line6
    {{32.5, 21149}, {14, 23444}},      // Line7
    {{14, 23444}, {14, 39132}},        // Line8
    {{14, 39132}, {17.07, 42400}},     // Line9
}};

inline constexpr double kMACLength = 113.69;  // in, length of the mean aerodynamic chord

}  // namespace tarvex::wb
