/*
 * Fills the shared state `gs` with the program folder, identification texts and weight limits, and
 * builds titles, identification text and file paths from it; SetIdentification must run before
 * WindowTitle, IdentificationText and ProgramFile read what it stores.
 */
#include "app/startup.h"

#include "app/build_config.h"
#include "app/shared_state.h"

namespace tarvex {

void SetIdentification(const std::string& programFolder) {
  gs.ProgramFolder = programFolder;
  gs.MainFormTop = 0;
  gs.MainFormLeft = 0;
  gs.VersionText = build::kVersionText;
  gs.TailNumber = build::kTailNumber;
  gs.AircraftType = kAircraftType;
  gs.UnitSystem = kUnitSystem;
  // Slot 1 is the one WindowTitle appends.
  gs.TitleSuffix[1] = std::string("     ") + "Tarvex     -" + gs.AircraftType + "-       ";
}

void SetCountsAndLimits() {
  gs.SettingsFlag1 = kTrue;
  gs.TOInputCount = kTOInputCount;
  gs.LDInputCount = kLDInputCount;
  gs.SeatSlotCount = kSeatSlotCount;
  gs.BaggageSlotCount = kBaggageSlotCount;
  gs.NightViewFlag = 0;
  gs.HandoffWeight = 0;
  gs.MRW = kMRW;
  gs.MTOW = kMTOW;
  gs.MinTOW = kMinTOW;
  gs.MLW = kMLW;
  gs.MinLDW = kMinLDW;
  gs.MZFW = kMZFW;
}

std::string WindowTitle(const std::string& name) { return name + gs.TitleSuffix[1]; }

std::string IdentificationText() { return gs.TailNumber + ", " + gs.AircraftType; }

std::string ProgramFile(const std::string& fileName) {
  // With no folder, the bare name is returned and resolves against the current folder.
  if (gs.ProgramFolder.empty()) return fileName;
  return gs.ProgramFolder + "/" + fileName;
}

}  // namespace tarvex
