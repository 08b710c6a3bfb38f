/*
 * Reads and checks the three fuel boxes of the weight-and-balance window into the shared FuelLoad
 * slots 1 to 3. It maps a refused box to its message and builds the Total Weight text from the
 * shared station weights, fuel and BOW. The totals text reads FuelLoad as ReadWBFuelEntries last
 * left it, so the entries are read first. The text is both returned and stored in WBTotalsText.
 */
#include "weight_balance/wb_entries.h"

#include <algorithm>

#include "app/numbers.h"
#include "app/shared_state.h"

namespace tarvex {

WBFuelEntry ReadWBFuelEntries(std::string_view initial, std::string_view taxi,
                              std::string_view trip) {
  gs.FuelLoad[1] = LeadingNumber(initial);
  if (gs.FuelLoad[1] > kMaxInitialFuel || gs.FuelLoad[1] < 0) return WBFuelEntry::Initial;
  gs.FuelLoad[2] = LeadingNumber(taxi);
  if (gs.FuelLoad[2] > kMaxTaxiFuel || gs.FuelLoad[2] < 0) return WBFuelEntry::Taxi;
  gs.FuelLoad[3] = LeadingNumber(trip);
  // The trip limit uses slots 1 and 2 written just above, so the three reads must stay in this
  // order. For example, initial 5000 and taxi 300 allow trip fuel up to 4700, and 4701 is refused.
  if (gs.FuelLoad[3] > gs.FuelLoad[1] - gs.FuelLoad[2] || gs.FuelLoad[3] < 0)
    return WBFuelEntry::Trip;
  return WBFuelEntry::None;
}

const char* WBFuelMessage(WBFuelEntry entry, WBFuelCheckCaller caller) {
  switch (entry) {
    case WBFuelEntry::Initial:
      return "Please Correct Fuel amount! (21000 lbs Max.)";
    case WBFuelEntry::Taxi:
      // Only the Go command's wording names the 1000 lb limit; the Total Weight wording keeps its
      // trailing space.
      return caller == WBFuelCheckCaller::Go ? "Please Correct Taxi Fuel (1000 lbs Max.)"
                                             : "Please Correct Taxi Fuel ";
    case WBFuelEntry::Trip:
      return "Please Correct Trip Fuel";
    case WBFuelEntry::None:
      break;
  }
  // WBFuelEntry::None, meaning nothing was refused, gives an empty message.
  return "";
}

std::string FormatWBTotalsText() {
  // Row 0 is never summed, so the count is capped at size − 1. With 25 rows, a NumSeats of 30 sums
  // rows 1 to 24, and a negative count sums none.
  const int seats = std::clamp<int>(gs.NumSeats, 0, static_cast<int>(gs.SeatWeight.size()) - 1);
  const int areas = std::clamp<int>(gs.NumBaggAreas, 0, static_cast<int>(gs.BaggWeight.size()) - 1);
  double totalSeatsW = 0;
  for (int i = 1; i <= seats; ++i) totalSeatsW += gs.SeatWeight[i];
  double totalBaggW = 0;
  for (int j = 1; j <= areas; ++j) totalBaggW += gs.BaggWeight[j];
  const double* fuel = gs.FuelLoad.data();

  auto line = [](const char* label, double value) {
    return std::string(label) + FormatNumber(value) + " lb.";
  };
  std::string text = "----   Total Weight in Seats and Baggage:    ----";
  text += "\r\n";
  // Ramp carries all initial fuel, takeoff drops taxi fuel, and landing drops taxi and trip fuel.
  // For example, BOW 20000, seats 800, baggage 200 and fuel 5000/300/2000 give ramp 26000, takeoff
  // 25700, landing 23700 and ZFW 21000.
  text += "\r\n" + line("    Ramp Weight:     ", totalBaggW + totalSeatsW + fuel[1] + gs.BOW);
  text +=
      "\r\n" + line("    T.O. Weight:     ", fuel[1] - fuel[2] + totalBaggW + totalSeatsW + gs.BOW);
  text += "\r\n" + line("    Land.Weight:     ",
                        totalBaggW + totalSeatsW + fuel[1] - fuel[2] - fuel[3] + gs.BOW);
  text += "\r\n" + line("    ZFW  Weight:     ", totalBaggW + totalSeatsW + gs.BOW);
  gs.WBTotalsText = text;
  return text;
}

}  // namespace tarvex
