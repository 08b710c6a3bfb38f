/*
 * Reads the boxes that the takeoff and landing windows both have, through their leading numbers,
 * into the shared state `gs`, and checks them against fixed limits. Every check adds a named entry
 * to the caller's message list through AddCheckEntry, which puts the heading in once, so a list
 * that is still empty afterwards means nothing was flagged. A flagged value is still stored and
 * used, for example in the pressure altitude or the headwind.
 */
#include "ui/common/input_checks.h"

#include "app/formulas.h"
#include "app/numbers.h"
#include "app/shared_state.h"

namespace tarvex {

void AddCheckEntry(std::string& list, const std::string& entry) {
  if (list.empty()) list += std::string(kCheckHeading) + kCrLf;
  list += entry + kCrLf;
}

std::string AltimeterWithPoint(const std::string& text) {
  if (Num(text) > 1700 && text.find('.') == std::string::npos) {
    // Characters past the fourth are dropped, and the range check in ReadElevationAndAltimeter
    // reads the rewritten text.
    return text.substr(0, 2) + "." + (text.size() > 2 ? text.substr(2, 2) : std::string());
  }
  return text;
}

void ReadElevationAndAltimeter(const std::string& elevationBox, std::string& altimeterBox,
                               std::string& list) {
  // A negative elevation is listed but still stored and used for the pressure altitude.
  if (Num(elevationBox) < 0) AddCheckEntry(list, "Field Elevation");
  gs.FieldElevEntry = Num(elevationBox);
  altimeterBox = AltimeterWithPoint(altimeterBox);
  gs.Altimeter = Num(altimeterBox);
  // The range is checked after the point is supplied, so "2992" is read as 29.92 and passes.
  if (gs.Altimeter < 18 || gs.Altimeter > 1700) AddCheckEntry(list, "Barometric Pressure");
  gs.PressAlt = ComputePressAlt(gs.FieldElevEntry, gs.Altimeter);
  if (gs.PressAlt > 14000) {
    AddCheckEntry(list, "Pressure Altitude");
    // A second line is added beneath the entry itself.
    list += std::string("Above 14,000 ft!") + kCrLf;
  }
}

void ReadHeadingsAndWind(const std::string& headingBox, const std::string& windDirectionBox,
                         const std::string& windSpeedBox, std::string& list) {
  if (Num(headingBox) < 0 || Num(headingBox) > 360) AddCheckEntry(list, "Runway Heading");
  if (Num(windDirectionBox) < 0 || Num(windDirectionBox) > 360)
    AddCheckEntry(list, "Wind Direction");
  gs.WindSpeedEntry[1] = Num(windSpeedBox);
  gs.RwyHeadingEntry[1] = Num(headingBox);
  gs.WindDirEntry[1] = Num(windDirectionBox);
  gs.HeadwindKt = ComputeHeadwind(gs.WindDirEntry[1], gs.WindSpeedEntry[1], gs.RwyHeadingEntry[1]);
  // A headwind below -10 is a tailwind above 10 kt. The cap at 50 only limits the stored headwind
  // and lists nothing.
  if (gs.HeadwindKt < -10) AddCheckEntry(list, "10 Kts of Tailwind Exceeded!");
  if (gs.HeadwindKt > 50) gs.HeadwindKt = 50;
}

void ReadRunway(const std::string& lengthBox, const std::string& slopeBox, double minimumLength,
                std::string& list) {
  gs.RwyLengthEntry[1] = Num(lengthBox);
  if (gs.RwyLengthEntry[1] < minimumLength || gs.RwyLengthEntry[1] > 18000)
    AddCheckEntry(list, "Runway Length");
  if (Num(slopeBox) < -2.5 || Num(slopeBox) > 2.5) AddCheckEntry(list, "Runway Slope");
  gs.RwySlopeEntry[1] = Num(slopeBox);
}

void CheckOptionsChosen(bool antiIceChosen, bool reversersChosen, int runwayCondition,
                        std::string& list) {
  if (!antiIceChosen) AddCheckEntry(list, "Anti-Ice");
  // Conditions 0 and 1 hide the reverser frame, so no choice there is required.
  if (runwayCondition > 1 && !reversersChosen) AddCheckEntry(list, "Thrust Reversers");
}

void CheckAntiIceTemperature(const std::string& temperatureBox, bool antiIceOn, std::string& list) {
  if (Num(temperatureBox) > 10 && antiIceOn)
    AddCheckEntry(list, "Temp > 10 Deg. With Anti-Ice On!");
}

}  // namespace tarvex
