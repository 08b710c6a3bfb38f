// The fuel checks of the Go and Total Weight commands and the Total Weight message.
#include "weight_balance/wb_entries.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/shared_state.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// refused is the box expected to be refused, or None when all three are accepted.
struct FuelCase {
  const char* name;
  const char* initial;
  const char* taxi;
  const char* trip;
  WBFuelEntry refused;
  friend void PrintTo(const FuelCase& c, std::ostream* os) { *os << c.name; }
};

class FuelEntries : public tarvex::testing::SharedStateTestWithParam<FuelCase> {};

TEST_P(FuelEntries, RefuseTheFirstBoxOutOfRange) {
  const FuelCase& c = GetParam();
  // The boxes are checked in the order initial, taxi, trip, and the first one out of range is
  // returned.
  EXPECT_EQ(ReadWBFuelEntries(c.initial, c.taxi, c.trip), c.refused);
}

// The limits are 21000 lb initial, 1000 lb taxi and trip at most initial less taxi; 100 initial
// with 200 taxi leaves -100, so even a trip of 0 fails, and empty or non-numeric text reads as
// zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FuelEntries,
    ::testing::Values(
        FuelCase{"InitialAtItsLimit", "21000", "0", "0", WBFuelEntry::None},
        FuelCase{"InitialHalfAPoundOver", "21000.5", "0", "0", WBFuelEntry::Initial},
        FuelCase{"InitialAPoundOver", "21001", "0", "0", WBFuelEntry::Initial},
        FuelCase{"InitialNegative", "-1", "0", "0", WBFuelEntry::Initial},
        FuelCase{"TaxiAtItsLimit", "5000", "1000", "0", WBFuelEntry::None},
        FuelCase{"TaxiHalfAPoundOver", "5000", "1000.5", "0", WBFuelEntry::Taxi},
        // Landing with empty tanks is allowed; one pound more is not.
        FuelCase{"TripEqualToInitialLessTaxi", "8000", "200", "7800", WBFuelEntry::None},
        FuelCase{"TripAPoundOver", "8000", "200", "7801", WBFuelEntry::Trip},
        FuelCase{"TaxiAboveInitialFailsEveryTrip", "100", "200", "0", WBFuelEntry::Trip},
        FuelCase{"EmptyBoxesReadZero", "", "", "", WBFuelEntry::None},
        FuelCase{"TextReadsZero", "full", "x", "none", WBFuelEntry::None},
        FuelCase{"InitialRefusedBeforeTaxi", "30000", "5000", "0", WBFuelEntry::Initial}),
    [](const auto& info) { return std::string(info.param.name); });

class FuelEntriesTest : public tarvex::testing::SharedStateTest {};

TEST_F(FuelEntriesTest, KeepTheValuesReadUpToTheRefusedBox) {
  // The preset 99 shows that the trip slot is left alone once taxi 1500, above its 1000 lb limit,
  // is refused, while the initial and taxi values read before it are stored.
  gs.FuelLoad[3] = 99;
  EXPECT_EQ(ReadWBFuelEntries("8000", "1500", "10"), WBFuelEntry::Taxi);
  EXPECT_EQ(gs.FuelLoad[1], 8000);
  EXPECT_EQ(gs.FuelLoad[2], 1500);
  EXPECT_EQ(gs.FuelLoad[3], 99);
}

// Texts are compared exactly: the Total Weight taxi message ends in a space, its trip message has
// none, and only the Go messages give a maximum.
TEST(FuelMessages, AreWordedPerCommand) {
  EXPECT_STREQ(WBFuelMessage(WBFuelEntry::Initial, WBFuelCheckCaller::Go),
               "Please Correct Fuel amount! (21000 lbs Max.)");
  EXPECT_STREQ(WBFuelMessage(WBFuelEntry::Taxi, WBFuelCheckCaller::Go),
               "Please Correct Taxi Fuel (1000 lbs Max.)");
  EXPECT_STREQ(WBFuelMessage(WBFuelEntry::Taxi, WBFuelCheckCaller::TotalWeight),
               "Please Correct Taxi Fuel ");
  EXPECT_STREQ(WBFuelMessage(WBFuelEntry::Trip, WBFuelCheckCaller::TotalWeight),
               "Please Correct Trip Fuel");
  EXPECT_STREQ(WBFuelMessage(WBFuelEntry::None, WBFuelCheckCaller::Go), "");
}

class TotalWeightTest : public tarvex::testing::SharedStateTest {};

// Trace: ZFW is 24000.5 + 170 + 180 + 100 = 24450.5; ramp adds 8000 for 32450.5; take-off is 200
// less and landing a further 4000 less, 28250.5.
TEST_F(TotalWeightTest, ListsTheFourWeightsOfTheStationsInUse) {
  gs.BOW = 24000.5;
  gs.NumSeats = 2;
  gs.SeatWeight[1] = 170;
  gs.SeatWeight[2] = 180;
  gs.SeatWeight[3] = 1000;  // not in use
  gs.NumBaggAreas = 1;
  gs.BaggWeight[1] = 100;
  gs.BaggWeight[2] = 1000;  // not in use
  gs.FuelLoad = {0, 8000, 200, 4000, 0, 0};
  const std::string text = FormatWBTotalsText();
  EXPECT_EQ(text,
            "----   Total Weight in Seats and Baggage:    ----\r\n"
            "\r\n"
            "    Ramp Weight:     32450.5 lb.\r\n"
            "    T.O. Weight:     32250.5 lb.\r\n"
            "    Land.Weight:     28250.5 lb.\r\n"
            "    ZFW  Weight:     24450.5 lb.");
  // The text is also stored in the shared state as it is returned.
  EXPECT_EQ(gs.WBTotalsText, text);
}

// A ZFW of 24 lb is the 24 seats of 1 lb, so a seat count of 100 stops at the 24 rows that exist
// and -5 baggage areas add nothing.
TEST_F(TotalWeightTest, CountsBeyondTheRowsCountTheRowsThatExist) {
  for (int i = 1; i <= 24; ++i) gs.SeatWeight[i] = 1;
  gs.NumSeats = 100;
  gs.NumBaggAreas = -5;
  EXPECT_NE(FormatWBTotalsText().find("ZFW  Weight:     24 lb."), std::string::npos);
}

}  // namespace
}  // namespace tarvex
