// The lookup window's report of the airport found by the last search, its runway-end list
// and what choosing a runway end hands over to the takeoff or landing window.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

inline constexpr const char* kAirportNotFoundText = "Database does not contain this item!";

// The report text of the last search (lines ended by CR LF, UTF-8): the airport block and a
// block for each runway; "Database does not contain this item!" when no airport was found.
// Fills RwyEndMagHdg and RwyEndSlope of every runway end, and the decoders' results.
std::string BuildAirportReport();

// The runway-end list: base and reciprocal end identifiers of each runway in turn; entry i
// (from 0) is runway end i + 1.
std::vector<std::string> RunwayEndList();

// The five texts choosing runway end `I` (1 to 2 x RwyCount) writes into the opener: field
// elevation, runway heading, runway length, runway slope and the airport information.
struct RunwayEndHandover {
  std::string FieldElevation;
  std::string RunwayHeading;
  std::string RunwayLength;
  std::string RunwaySlope;
  std::string AirportInfo;
};
RunwayEndHandover DoThisRunway(int I);

}  // namespace tarvex
