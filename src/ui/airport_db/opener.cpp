/*
 * Builds the opener record for the active screen: for "Takeoff" or "Landing" it takes that window,
 * its four value boxes and its information box, else leaves all nullptr.
 */
#include "ui/airport_db/opener.h"

#include "app/shared_state.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/takeoff/form1t.h"

namespace tarvex::ui {

AirportOpener CurrentAirportOpener() {
  AirportOpener o;
  if (gs.ActiveScreen == "Takeoff") {
    Form1T& t = TakeoffWindow();
    o.window = &t;
    // Only slots 1 to 4 are copied, so slot 0 stays nullptr.
    for (int i = 1; i <= 4; ++i) o.Text1[i] = t.Text1[i];
    o.TextInfo = t.TextInfo[1];
  } else if (gs.ActiveScreen == "Landing") {
    Form1L& l = LandingWindow();
    o.window = &l;
    for (int i = 1; i <= 4; ++i) o.Text1[i] = l.Text1[i];
    o.TextInfo = l.TextInfo[1];
  }
  return o;
}

}  // namespace tarvex::ui
