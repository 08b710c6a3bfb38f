/*
 * Checks that start-up fills the shared record in two steps, starting from an empty record.
 * SetIdentification sets the folder, version, type, units, tail number and title texts but leaves
 * the counts and weight limits at zero. SetCountsAndLimits then fills those in.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/build_config.h"
#include "app/shared_state.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

class Startup : public tarvex::testing::SharedStateTest {};

TEST_F(Startup, RecordStartsEmpty) {
  EXPECT_EQ(gs.MTOW, 0);
  EXPECT_EQ(gs.LDInputCount, 0);
  EXPECT_TRUE(gs.TailNumber.empty());
  for (double v : gs.ChartLine) EXPECT_EQ(v, 0);
}

TEST_F(Startup, IdentificationAndTitleSuffix) {
  SetIdentification("/opt/tarvex");
  EXPECT_EQ(gs.ProgramFolder, "/opt/tarvex");
  EXPECT_EQ(gs.VersionText, "1.0.0");
  EXPECT_EQ(gs.AircraftType, "Tarvex");
  EXPECT_EQ(gs.UnitSystem, "US");
  EXPECT_EQ(gs.TailNumber, build::kTailNumber);
  EXPECT_FALSE(gs.TailNumber.empty());
  EXPECT_EQ(gs.TitleSuffix[1], "     Tarvex     -Tarvex-       ");
  // The window title is the given name followed directly by the title suffix checked above.
  EXPECT_EQ(WindowTitle("Takeoff"), "Takeoff     Tarvex     -Tarvex-       ");
  EXPECT_EQ(IdentificationText(), gs.TailNumber + ", Tarvex");
  // The file name is joined to the program folder set above with one slash.
  EXPECT_EQ(ProgramFile("All82p.ini"), "/opt/tarvex/All82p.ini");
  // Counts and limits are not yet set at this point of the start-up.
  EXPECT_EQ(gs.MTOW, 0);
  EXPECT_EQ(gs.LDInputCount, 0);
}

TEST_F(Startup, CountsAndLimits) {
  SetCountsAndLimits();
  EXPECT_EQ(gs.SettingsFlag1, kTrue);
  EXPECT_EQ(gs.TOInputCount, 13);
  EXPECT_EQ(gs.LDInputCount, 9);
  EXPECT_EQ(gs.SeatSlotCount, 24);
  EXPECT_EQ(gs.BaggageSlotCount, 10);
  // Limits fall in order: 42400 for MRW, above 42200 for MTOW, above 39300 for MLW, above 29700
  // for MZFW.
  EXPECT_EQ(gs.MRW, 42400);
  EXPECT_EQ(gs.MTOW, 42200);
  EXPECT_EQ(gs.MLW, 39300);
  EXPECT_EQ(gs.MZFW, 29700);
  EXPECT_EQ(gs.MinTOW, 20000);
  EXPECT_EQ(gs.MinLDW, 20000);
}

}  // namespace
}  // namespace tarvex
