// The fixed values of the program and the start-up steps that need no window.
#pragma once

#include <string>

namespace tarvex {

// Fixed texts and limits that `Main` puts into the shared state.
inline constexpr const char* kAircraftType = "Tarvex";
inline constexpr const char* kUnitSystem = "US";
inline constexpr double kMRW = 42400;
inline constexpr double kMTOW = 42200;
inline constexpr double kMLW = 39300;
inline constexpr double kMZFW = 29700;
inline constexpr double kMinTOW = 20000;
inline constexpr double kMinLDW = 20000;
inline constexpr int kTOInputCount = 13;
inline constexpr int kLDInputCount = 9;
inline constexpr int kSeatSlotCount = 24;
inline constexpr int kBaggageSlotCount = 10;

// The first start-up steps: program folder, window position, identification texts and the
// title suffix. The window steps (captions, identification labels) follow in `Main`.
void SetIdentification(const std::string& programFolder);

// Settings flag, input counts, display state, hand-over weight and weight limits. `Main`
// sets them after both main windows have loaded, so that no load handler can rely on them.
void SetCountsAndLimits();

// "Takeoff" & TitleSuffix(1), and the like.
std::string WindowTitle(const std::string& name);

// TailNumber & ", " & AircraftType.
std::string IdentificationText();

// ProgramFolder & "/" & file name: where every data file of the program lives.
std::string ProgramFile(const std::string& fileName);

}  // namespace tarvex
