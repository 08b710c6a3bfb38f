// The procedures of the takeoff computation that ComputeTakeoff runs, in the order it runs
// them. Like every chart procedure they take no arguments (unless an operand is needed) and
// work on the shared state. Declared here for ComputeTakeoff and the tests.
#pragma once

namespace tarvex {

// ---- Climb limit, second segment, attitude ---------------------------------------------
void ComputeClimbLimitWeight();  // TOclimbLimitWeight for the flap setting
void ComputeSecondSegGrad();     // SecondSegGrad (wind and bank corrected) and V2 at CalcWeight
void ComputeTOattitude();        // RecommendedAttitude

// ---- Speeds ----------------------------------------------------------------------------
void ComputeV1();
void ComputeVR();
void ComputeV2();
void ComputeV1mini();
void ComputeVmbe();

// ---- Field length ----------------------------------------------------------------------
// Each leaves its result where the takeoff reads it, and the working values of its last chart
// reading (ChartResult, ChartLine) behind.
// TOFL at CalcWeight (to 0.01 ft): the dry field length, on a wet runway the longer of it and
// the wet distance, which is WetTOFL; on a contaminated runway TOFL keeps the dry field length
// and WetTOFL the wet distance, and EquivWetRwyLength holds the full runway's equivalent.
void ComputeTOFL();
// TOfieldLimitWeight: the heaviest weight whose TOFL fits the runway (0 and OffChartFlag -1 when
// none from MinTOW up does), also left in CalcWeight when found; TOFL, SearchWeightHi and
// SearchWeightLo are those of its last trials.
void FindFieldLimitWeight();
// TOcontamFieldLimitWeight: the same search with the wet distance against the full runway's
// equivalent wet length.
void FindContamFieldLimitWeight();
// TOFL: the shortest runway whose equivalent wet length, to the foot, exceeds the wet distance
// at CalcWeight, stepped down from RwyLength (at least 2300 ft; RwyLength itself when the two
// are equal); WetTOFL is the wet distance, TrialRwyLength and EquivWetRwyLength those of its
// last trial length.
void FindContamTOFL();
// The two lengths of a contaminated runway at a weight.
struct ContamFieldLength {
  double fieldLength;           // ft, the field length shown: the longer of the two below
  double contaminatedDistance;  // ft, FindContamTOFL's length alone
};
// The lengths of a contaminated runway at CalcWeight: FindContamTOFL's length, and the field
// length, which is never shorter than the dry field length at the weight, which the runway must
// hold on every condition (as on a wet runway, the longer of the two). Leaves TOFL,
// TrialRwyLength, EquivWetRwyLength and WetTOFL as FindContamTOFL leaves them; the caller puts
// the field length where it uses it.
[[nodiscard]] ContamFieldLength ComputeContamFieldLength();

// ---- Contaminated runway ---------------------------------------------------------------
void ComputeEquivWetRwyLength();    // EquivWetRwyLength of RwyLength
void ComputeEquivWetTrialLength();  // EquivWetRwyLength of TrialRwyLength
void ComputeContamLimitWeight();    // TOcontamLimitWeight (the deep-contaminant charts)

// ---- Obstacle and SID ------------------------------------------------------------------
// The field length at CalcWeight (TOFL, as the takeoff shows it on every runway condition), the
// runway left beyond it (RwyExcess) and the obstacle's distance from its end (ObstacleRefDist).
void PlaceObstacle();
void ClassifyObstacle();          // ObstacleSegment, FlightPathChartLength
void ComputeReqObstacleGrad();    // ReqObstacleGrad, ObstacleSegment (0, 1, 3)
void SetFlightPathChartLength();  // FlightPathChartLength
// ReqObstacleGrad and ReqObstacleGradRnd as the required-gradient search compares them: the
// charts' gradient at ObstacleRefDist, but never less than they ask farther out, to 0.01 %.
void ComputeReqObstacleGradRnd();
// Second-segment reach (ft from the end of the field length) of an obstacle of height h.
double SecondSegReachFlaps10(double h);
double SecondSegReachFlaps20(double h);

void ComputeObstacleLimitWeight();  // TOobstacleLimitWeight, StdFlightPathUsed
void FindObstacleLimitWeight();
void FindFlightPathLimitWeight(double startWeight, double endWeight);
void FindStdFlightPathWeight();

// ---- Flight-path figures ---------------------------------------------------------------
void ComputeObstaclePath();
void ComputeSIDPath();
void ComputeSIDPathInChart();
void ComputeSIDPathBeyondChart();
void ComputeLevelOffHeight();
void ComputeLevelOffPoint();
double StdPathSecondSegHeight(double secondSegGrad);

// ---- Final-segment wind correction -----------------------------------------------------
void CorrectFinalSegGrad();  // the flight path's entry to the chart ApplyFinalSegWind

}  // namespace tarvex
