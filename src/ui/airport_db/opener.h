// The window that opened an airport window, named by ActiveScreen: "Takeoff" the takeoff
// window, "Landing" the landing window; for any other name there is none.
#pragma once

#include <array>

class QLineEdit;
class QWidget;

namespace tarvex::ui {

struct AirportOpener {
  QWidget* window = nullptr;
  std::array<QLineEdit*, 5> Text1{};  // 1 to 4: field elevation, heading, length, slope
  QLineEdit* TextInfo = nullptr;      // airport information
};

// The opener's window and boxes (using a main window that is not loaded loads it); every
// member is nullptr when ActiveScreen names neither window.
AirportOpener CurrentAirportOpener();

}  // namespace tarvex::ui
