// The program's shared state: every value that crosses from one window, computation or
// chart to another lives in this one record, under its flight-manual name. The windows
// write the inputs here, call a computation (which takes no arguments), and read the
// results back; chart procedures read their inputs and leave their results here too.
//
// Conventions of the record:
// - doubles carry quantities (lb, ft, kt, deg C, %, % N1, % MAC);
// - 16-bit integers carry codes and flags; a flag is -1 for true and 0 for false;
// - strings carry texts;
// - at program start every number is 0, every flag false and every text empty; `Main`
//   then sets the fixed values (see startup.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvex {

using Int16 = std::int16_t;
using Flag = std::int16_t;  // -1 true, 0 false
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

// The eight typed values a takeoff or landing report opens with, as one window's Go read them.
struct ReportEntries {
  double FieldElevEntry = 0;  // ft
  double Altimeter = 0;       // in-Hg, or hPa above 100
  double RwyHeadingEntry = 0;
  double RwyLengthEntry = 0;
  double RwySlopeEntry = 0;
  double TempEntry = 0;
  double WindDirEntry = 0;
  double WindSpeedEntry = 0;
};

struct SharedState {
  // ---- Start-up and fixed values -------------------------------------------------------
  std::string ProgramFolder;
  Int16 MainFormTop = 0;   // twips
  Int16 MainFormLeft = 0;  // twips
  std::string VersionText;
  std::string TailNumber;
  std::string AircraftType;
  std::string UnitSystem;                  // "US" or "EU"
  std::array<std::string, 4> TitleSuffix;  // element 1 used
  Flag SettingsFlag1 = 0;
  Flag SettingsFlag2 = 0;
  Int16 TOInputCount = 0;
  Int16 LDInputCount = 0;
  Int16 SeatSlotCount = 0;
  Int16 BaggageSlotCount = 0;
  Flag NightViewFlag = 0;
  Int16 FormSizeMode = 0;
  double MinFormWidth = 0;   // twips
  double MinFormHeight = 0;  // twips
  double HandoffWeight = 0;  // lb

  // Weight limits (lb).
  double MRW = 0;
  double MTOW = 0;
  double MLW = 0;
  double MZFW = 0;
  double MinTOW = 0;
  double MinLDW = 0;

  // ---- Screens and settings file -------------------------------------------------------
  std::string ActiveScreen;  // "Takeoff", "Landing" or "WB"
  Int16 DataReady = 0;       // 1 once the settings file has been written
  std::string ArptSearchText;
  Flag SIDunitChoice = 0;  // true: SID gradients in %, false: in ft/nm
  Int16 SIDgradUnit = 0;
  Int16 UseProposedWeight = 0;
  Int16 TOantiIce = 0;
  Int16 TOwithTR = 0;
  Int16 TOautoAPR = 0;
  Int16 TOantiSkid = 0;
  Int16 TORwyCondition = 0;
  double TOcontamDepth = 0;
  Int16 StdFlightPathOption = 0;
  Int16 NonStdFlightPath = 0;
  Int16 LDRwyCondition = 0;
  Int16 LDantiIce = 0;
  Int16 LDwithTR = 0;
  Int16 LDantiSkid = 0;
  double LDcontamDepth = 0;
  double SavedVrefIncrement = 0;  // kt
  Int16 AntiSkid = 0;

  // Entry values as typed into the boxes of the screen whose Go ran last (before clamps).
  double FieldElevEntry = 0;                // ft
  double Altimeter = 0;                     // in-Hg, or hPa above 100
  std::array<double, 4> RwyHeadingEntry{};  // element 1 used
  std::array<double, 4> RwyLengthEntry{};
  std::array<double, 4> RwySlopeEntry{};
  std::array<double, 4> TempEntry{};
  std::array<double, 4> WindDirEntry{};
  std::array<double, 4> WindSpeedEntry{};

  // ---- Computation inputs --------------------------------------------------------------
  double PressAlt = 0;         // ft
  double OAT = 0;              // deg C
  double ISATemp = 0;          // deg C
  double HeadwindKt = 0;       // kt, negative = tailwind
  double RwyLength = 0;        // ft
  double RwySlope = 0;         // %, uphill positive
  double FieldElevation = 0;   // ft
  Int16 AntiIce = 0;           // 0 off, 1 on
  Int16 WithTR = 0;            // 1 with thrust reversers, 0 without
  double ProposedWeight = 0;   // lb, 0 = none
  Int16 RwyCondition = 0;      // list index of the active window's runway-condition list
  Int16 FlapsSel = 0;          // 1 = flaps 10, 2 = flaps 20
  double ObstacleSIDMode = 0;  // 0 neither, 1 SID gradient, 2 obstacle
  double ObstacleHeight = 0;   // ft above the airport
  double ObstacleDist = 0;     // ft from the departure end of the runway
  double SIDGradient = 0;
  double SIDAltitude = 0;
  Int16 TurnBankAngle = 0;  // 0, 5, 10 or 15 deg
  double ContamDepth = 0;   // in or mm by UnitSystem
  Int16 VrefIncrement = 0;  // 0, 5, 10, 15 or 20 kt
  double CalcWeight = 0;    // lb: weight under evaluation, then the result weight
  Int16 OffChartFlag = 0;   // 0 valid, -1 off the chart

  // ---- Chart scratch and reading point ------------------------------------------------
  double ChartPA = 0;   // ft
  double ChartOAT = 0;  // deg C
  std::array<double, 18> ChartLine{};
  double ChartResult = 0;
  double ChartBoundary = 0;

  // ---- Takeoff computation -------------------------------------------------------------
  double TOfieldLimitWeight = 0;
  double TOclimbLimitWeight = 0;
  double TObrakeLimitWeight = 0;
  double TOobstacleLimitWeight = 0;
  double TOcontamLimitWeight = 0;
  double TOcontamFieldLimitWeight = 0;
  double TOFL = 0;     // ft
  double WetTOFL = 0;  // ft
  double V1 = 0;       // kt
  double VR = 0;
  double V2 = 0;
  double V1mini = 0;
  double Vmbe = 0;
  double Vfr = 0;
  double Venr = 0;
  double Vref = 0;
  double SecondSegGrad = 0;    // %
  double NetFinalSegGrad = 0;  // %; 777.7 = not yet computed
  double ReqFinalSegGrad = 0;  // %
  double ReqObstacleGrad = 0;  // %
  double ReqObstacleGradRnd = 0;
  double RecommendedAttitude = 0;  // deg
  double TakeoffN1 = 0;            // % N1
  double TakeoffN1APR = 0;
  double MCTN1 = 0;
  double SearchWeightHi = 0;
  double SearchWeightLo = 0;
  double TrialRwyLength = 0;
  double EquivWetRwyLength = 0;
  double ObstacleRefDist = 0;
  double FlightPathChartLength = 0;
  double LevelOffHeight = 0;
  double NetLevelOffHeight = 0;
  double SecondSegDist = 0;
  double AccelSegDist = 0;
  double FinalSegDist = 0;
  double StdPathSecondSegHeight = 0;
  Int16 RwyExcess = 0;  // ft, RwyLength - TOFL stored into a 16-bit value
  Int16 ObstacleSegment = 0;
  Flag ObstacleBeyondChartFlag = 0;
  Flag StdFlightPathUsed = 0;
  Flag FirstSearch = 0;

  // ---- Landing computation -------------------------------------------------------------
  double LDdistLimitWeight = 0;
  double LDfactoredLimitWeight = 0;
  double LDclimbLimitWeight = 0;
  double LDbrakeLimitWeight = 0;
  double LandingDist = 0;  // ft
  double FactoredLandingDist = 0;
  double DryLandingDist = 0;
  double DryFactoredLandingDist = 0;
  double ApprClimbGradient = 0;  // %
  double LDclimbGradient = 0;    // %

  // ---- Output texts ------------------------------------------------------------------
  std::string TOoutputTextA;
  std::string TOoutputTextB;
  std::string LDoutputTextA;
  std::string LDoutputTextB;
  // The entries of each window's last Go, beside its output texts: the entry values above
  // are the last Go's of either window.
  ReportEntries TOreportEntries;
  ReportEntries LDreportEntries;

  // ---- Weight and balance --------------------------------------------------------------
  double BOW = 0;
  double BOWarm = 0;
  std::array<std::string, 25> SeatName;  // stations 1 to 24
  std::array<double, 25> SeatArm{};
  std::array<double, 25> SeatWeight{};
  std::array<std::string, 11> BaggName;  // areas 1 to 10
  std::array<double, 11> BaggArm{};
  std::array<double, 11> BaggWeight{};
  std::array<double, 6> FuelLoad{};  // 1 to 5
  Int16 NumSeats = 0;
  Int16 NumBaggAreas = 0;
  Int16 WBconfigNum = 0;  // 1 User Defined, 2 Original
  double WBZFW = 0;
  double RampW = 0;
  double WBTOW = 0;
  double WBLDW = 0;
  double ZFWcg = 0;
  double RampWcg = 0;
  double TOWcg = 0;
  double LDWcg = 0;
  double ZFWfwdLim = 0;
  double ZFWaftLim = 0;
  double RampWfwdLim = 0;
  double RampWaftLim = 0;
  double TOWfwdLim = 0;
  double TOWaftLim = 0;
  double LDWfwdLim = 0;
  double LDWaftLim = 0;
  std::string WBTotalsText;
};

// The one process-wide instance.
extern SharedState gs;

// Puts every value back to its program-start state (all zero, false or empty). Tests use it
// to start each case from a clean record.
void ResetSharedState();

}  // namespace tarvex
