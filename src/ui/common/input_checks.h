// What the takeoff and landing windows' Go handlers share when they read their boxes: the
// message list and its entries, the altimeter's decimal point, and the checks and conversions
// of the boxes both windows have (field elevation, altimeter, runway heading, wind, runway
// length and slope, the anti-ice and reverser options).
#pragma once

#include <string>

#include "app/numbers.h"

namespace tarvex {

// A box's number: the number its text begins with, 0 when it begins with none.
inline double Num(const std::string& text) { return LeadingNumber(text); }

inline constexpr const char* kCheckHeading = "Please check the following:";
inline constexpr const char* kCrLf = "\r\n";

// Entries both windows list under limits of their own.
inline constexpr const char* kTemperatureTooHighEntry = "Temperature Too High";
inline constexpr const char* kWeightEntry = "Weight";

// Appends an entry to a message list, putting the heading in first when the list is empty.
void AddCheckEntry(std::string& list, const std::string& entry);

// The altimeter box with its decimal point supplied: a text whose number is above 1700 and
// that holds no "." becomes its first two characters, ".", and its third and fourth
// (2992 -> 29.92, 30125 -> 30.12); any other text is returned unchanged.
std::string AltimeterWithPoint(const std::string& text);

// Field elevation and altimeter: the elevation into FieldElevEntry, the altimeter box given
// its decimal point and read into Altimeter, and the pressure altitude into PressAlt (not
// raised to 0 here). Lists a negative elevation, an altimeter outside 18 to 1700 and a
// pressure altitude above 14,000 ft.
void ReadElevationAndAltimeter(const std::string& elevationBox, std::string& altimeterBox,
                               std::string& list);

// Runway heading and wind into RwyHeadingEntry[1], WindDirEntry[1], WindSpeedEntry[1] and the
// headwind component HeadwindKt, held to 50 kt. Lists a heading or wind direction outside 0
// to 360 and a tailwind above 10 kt.
void ReadHeadingsAndWind(const std::string& headingBox, const std::string& windDirectionBox,
                         const std::string& windSpeedBox, std::string& list);

// Runway length and slope into RwyLengthEntry[1] and RwySlopeEntry[1]. Lists a length outside
// `minimumLength` to 18000 ft and a slope steeper than 2.5 %.
void ReadRunway(const std::string& lengthBox, const std::string& slopeBox, double minimumLength,
                std::string& list);

// Lists an option pair with neither option selected, so that an earlier case's value never
// stands in: the anti-ice always, the reversers only where their frame shows (a contaminated
// runway, condition 2 and above).
void CheckOptionsChosen(bool antiIceChosen, bool reversersChosen, int runwayCondition,
                        std::string& list);

// Lists a temperature above 10 deg C with the anti-ice on.
void CheckAntiIceTemperature(const std::string& temperatureBox, bool antiIceOn, std::string& list);

}  // namespace tarvex
