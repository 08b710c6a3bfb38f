// The fuel entries of the weight-and-balance window and its Total Weight message: the checks
// both the Go command and the Total Weight command make on the three fuel boxes, and the
// totals text. The window keeps the boxes, the focus and the message boxes; this is the rule.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// The most initial fuel (lb) the tanks take, and the most taxi fuel accepted.
inline constexpr double kMaxInitialFuel = 21000;
inline constexpr double kMaxTaxiFuel = 1000;

// Which fuel box a check refused; its box takes the focus.
enum class WBFuelEntry { None, Initial, Taxi, Trip };

// Reads the initial, taxi and trip fuel boxes in that order by their leading numbers (an empty
// text or one that does not begin with a number reads 0) into FuelLoad(1) to (3), stopping at
// the first one out of range: initial fuel 0 to 21000 lb, taxi fuel 0 to 1000 lb, trip fuel 0
// to the initial less the taxi fuel. A value equal to its limit passes. The values read up to
// and including the refused one stay in FuelLoad.
WBFuelEntry ReadWBFuelEntries(std::string_view initial, std::string_view taxi,
                              std::string_view trip);

// The message for a refused fuel box. The Go command and the Total Weight command word the
// taxi-fuel message differently.
enum class WBFuelCheckCaller { Go, TotalWeight };
const char* WBFuelMessage(WBFuelEntry entry, WBFuelCheckCaller caller);

// The Total Weight message from SeatWeight(1..NumSeats), BaggWeight(1..NumBaggAreas),
// FuelLoad(1) to (3) and BOW: six lines joined by CR LF (none after the last) with the ramp,
// takeoff, landing and zero-fuel weights, unrounded. Also kept in WBTotalsText. Station counts
// beyond the rows that exist count the rows that exist.
std::string FormatWBTotalsText();

}  // namespace tarvex
