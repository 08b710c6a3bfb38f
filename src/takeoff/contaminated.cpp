// Contaminated runways: the wet runway length equivalent to a contaminated runway, and which
// limit weight of the deep contaminants applies.
#include <array>

#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/lookup/fitted_line.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

// ---- Equivalent wet runway length (ft) of a contaminated runway of length L (ft) ---------
// Linear pieces, strict tests L < break in ascending order.

constexpr std::array<double, 4> kWater2NoTRBreaks{5591.673, 7673.797, 11359.24, 13577.54};
constexpr std::array<Piece, 5> kWater2NoTRPieces{
    Linear(0.716373, -227.943), Linear(0.713523, -212.008), Linear(0.713762, -214.101),
    Linear(0.715026, -228.268), Linear(0.711217, -176.546)};
constexpr std::array<double, 4> kWater2TRBreaks{4641.154, 6577.792, 8887.704, 12993.73};
constexpr std::array<Piece, 5> kWater2TRPieces{
    Linear(0.816415, -243.825), Linear(0.819338, -256.433), Linear(0.821472, -270.812),
    Linear(0.821016, -266.637), Linear(0.821836, -277.72)};

constexpr std::array<double, 4> kWater3NoTRBreaks{5582.888, 9272.728, 12259.74, 13805.96};
constexpr std::array<Piece, 5> kWater3NoTRPieces{
    Linear(0.564971, 365.805), Linear(0.564942, 365.23), Linear(0.564701, 368.207),
    Linear(0.565277, 361.027), Linear(0.564755, 367.811)};
constexpr std::array<double, 4> kWater3TRBreaks{5479.925, 8523.212, 13050.82, 13810.54};
constexpr std::array<Piece, 5> kWater3TRPieces{
    Linear(0.680513, 161.533), Linear(0.679522, 167.545), Linear(0.679848, 164.43),
    Linear(0.673347, 249.125), Linear(0.676767, 201.889)};

constexpr std::array<double, 4> kWetSnow4NoTRBreaks{5580.929, 8343.162, 11816.81, 13973.02};
constexpr std::array<Piece, 5> kWetSnow4NoTRPieces{
    Linear(0.902341, -1066.523), Linear(0.899634, -1051.322), Linear(0.901798, -1068.901),
    Linear(0.900853, -1058.192), Linear(0.901769, -1071.052)};
constexpr std::array<double, 4> kWetSnow4TRBreaks{5425, 8129.707, 11029.29, 13344.56};
constexpr std::array<Piece, 5> kWetSnow4TRPieces{
    Linear(0.931145, -851.461), Linear(0.939064, -893.611), Linear(0.937322, -880.559),
    Linear(0.937951, -888.02), Linear(0.935765, -858.167)};

constexpr std::array<double, 4> kWetSnow5NoTRBreaks{6028.858, 8729.611, 12624.84, 13674.4};
constexpr std::array<Piece, 5> kWetSnow5NoTRPieces{
    Linear(0.768034, -849.12), Linear(0.761347, -809.506), Linear(0.762682, -821.669),
    Linear(0.758651, -769.726), Linear(0.764687, -852.267)};
constexpr std::array<double, 4> kWetSnow5TRBreaks{5849.582, 8243.933, 11995.82, 13889.33};
constexpr std::array<Piece, 5> kWetSnow5TRPieces{
    Linear(0.797858, -702.09), Linear(0.799305, -710.36), Linear(0.800105, -716.976),
    Linear(0.798552, -699.366), Linear(0.804449, -780.622)};

constexpr std::array<double, 5> kDrySnow6NoTRBreaks{5733.905, 8288.671, 11194.61, 13055.81,
                                                    14003.97};
constexpr std::array<Piece, 6> kDrySnow6NoTRPieces{
    Linear(0.817188, -523.905), Linear(0.819857, -538.732), Linear(0.818539, -528.12),
    Linear(0.819861, -544.41),  Linear(0.816212, -495.795), Linear(0.823986, -604.659)};
constexpr std::array<double, 5> kDrySnow6TRBreaks{4948.557, 7350.69, 9902.133, 12238.39,
                                                  13599.75};
constexpr std::array<Piece, 6> kDrySnow6TRPieces{
    Linear(0.893616, -465.834), Linear(0.897249, -484.562), Linear(0.894492, -463.558),
    Linear(0.894619, -464.191), Linear(0.89606, -482.26),   Linear(0.893222, -443.665)};

constexpr std::array<double, 5> kDrySnow7NoTRBreaks{5514.423, 7353.679, 9947.951, 12436.87,
                                                    13788.88};
constexpr std::array<Piece, 6> kDrySnow7NoTRPieces{
    Linear(0.726971, -328),     Linear(0.725011, -317.638), Linear(0.724786, -316.083),
    Linear(0.72371, -304.576),  Linear(0.727617, -353.5),   Linear(0.724977, -317.045)};
constexpr std::array<double, 4> kDrySnow7TRBreaks{5203.262, 7715.182, 10723.34, 13182.56};
constexpr std::array<Piece, 5> kDrySnow7TRPieces{
    Linear(0.77562, -123.201), Linear(0.774588, -117.127), Linear(0.776146, -129.817),
    Linear(0.773371, -99.902), Linear(0.774372, -113.264)};

constexpr std::array<double, 4> kCompacted8NoTRBreaks{5251.568, 8013.802, 10033.88, 12664.37};
constexpr std::array<Piece, 5> kCompacted8NoTRPieces{
    Linear(1.004317, -1218.744), Linear(0.999172, -1191.86), Linear(1.000296, -1200.918),
    Linear(1.002689, -1223.23),  Linear(1.00077, -1200.36)};
constexpr std::array<double, 4> kCompacted8TRBreaks{4360, 7003.764, 9998.745, 11834.38};
constexpr std::array<Piece, 5> kCompacted8TRPieces{
    Linear(1.04346, -549.487), Linear(1.043445, -549.36), Linear(1.04275, -544.426),
    Linear(1.0436, -552.508),  Linear(1.041649, -529.843)};

constexpr std::array<double, 4> kIce9Breaks{6090.339, 8457.34, 11399.62, 14082.81};
constexpr std::array<Piece, 5> kIce9Pieces{
    Linear(0.50011, 497.903),  Linear(0.500734, 494.39), Linear(0.499494, 503.966),
    Linear(0.500475, 493.684), Linear(0.508826, 375.849)};

// Conditions 2 to 8: {without, with thrust reversers}; condition 9 has one set for both.
constexpr std::array<std::array<PiecewiseLine, 2>, 7> kEquivLength{{
    {{{kWater2NoTRBreaks, kWater2NoTRPieces}, {kWater2TRBreaks, kWater2TRPieces}}},
    {{{kWater3NoTRBreaks, kWater3NoTRPieces}, {kWater3TRBreaks, kWater3TRPieces}}},
    {{{kWetSnow4NoTRBreaks, kWetSnow4NoTRPieces}, {kWetSnow4TRBreaks, kWetSnow4TRPieces}}},
    {{{kWetSnow5NoTRBreaks, kWetSnow5NoTRPieces}, {kWetSnow5TRBreaks, kWetSnow5TRPieces}}},
    {{{kDrySnow6NoTRBreaks, kDrySnow6NoTRPieces}, {kDrySnow6TRBreaks, kDrySnow6TRPieces}}},
    {{{kDrySnow7NoTRBreaks, kDrySnow7NoTRPieces}, {kDrySnow7TRBreaks, kDrySnow7TRPieces}}},
    {{{kCompacted8NoTRBreaks, kCompacted8NoTRPieces},
      {kCompacted8TRBreaks, kCompacted8TRPieces}}},
}};
constexpr PiecewiseLine kEquivLengthIce{kIce9Breaks, kIce9Pieces};

void EquivWetLength(double length) {
  gs.ChartResult = length;
  if (gs.RwyCondition >= 2 && gs.RwyCondition <= 8) {
    gs.ChartResult =
        EvaluateLine(kEquivLength[gs.RwyCondition - 2][gs.WithTR != 0 ? 1 : 0], length);
  } else if (gs.RwyCondition == 9) {
    gs.ChartResult = EvaluateLine(kEquivLengthIce, length);
  }
  gs.EquivWetRwyLength = gs.ChartResult;
}

}  // namespace

void ComputeEquivWetRwyLength() { EquivWetLength(gs.RwyLength); }

void ComputeEquivWetTrialLength() { EquivWetLength(gs.TrialRwyLength); }

void ComputeContamLimitWeight() {
  gs.TOcontamLimitWeight = gs.TOclimbLimitWeight;
  if (gs.RwyCondition == 7) Charts().ComputeDeepDrySnowLimit();
  if (gs.RwyCondition == 3 || gs.RwyCondition == 5) Charts().ComputeDeepSlushLimit();
}

}  // namespace tarvex
