// System information the windows read: the height of the screen's work area (the screen
// less the task bar), and the hourglass cursor shown while a long step runs.
#pragma once

namespace tarvex::ui {

// The work-area height of the primary screen in twips, as a whole number.
int WorkAreaHeightTwips();
// Tests fix the work-area height; 0 puts the screen's own back.
void SetWorkAreaHeightTwipsForTest(int twips);

// Shows the hourglass cursor from construction until Restore or destruction.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
  void Restore();

 private:
  bool shown_ = false;
};

}  // namespace tarvex::ui
