// The constant tables of the weight-and-balance computation: the flight manual's fits (the
// moment of the fuel load over the fuel quantity, the forward and aft CG limits over the
// aircraft weight), generated from their printed file into generated/wb_fits_tables.h, and
// the drawn CG envelope and the length of the mean aerodynamic chord.
#pragma once

#include <array>

#include "weight_balance/generated/wb_fits_tables.h"

namespace tarvex::wb {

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
