// The station configuration window `FormWBconfig` ("W&B Configuration"): the basic operating
// weight and its arm, the numbers of seat stations and baggage areas in use, and the name and
// arm of every seat station and baggage area of the active configuration. Created hidden the
// first time the weight-and-balance window fills it (its creation reads the base
// configuration file); Save writes the active configuration's file and reloads the main
// window, Cancel (or Esc) closes without writing. Both destroy the window.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "weight_balance/wb_config_files.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvex::ui {

class Form1WB;

class FormWBconfig : public QWidget {
  Q_OBJECT

 public:
  // Creating the window is loading it: the load handler runs here.
  explicit FormWBconfig(Form1WB& main);

  QLabel* LabelTitle = nullptr;
  QPushButton* CommandCancel = nullptr;
  QPushButton* CommandDone = nullptr;
  QGroupBox* FrameBOW = nullptr;
  QLabel* LabelBOW = nullptr;
  QLineEdit* TextBOW = nullptr;
  QLabel* LabelBOWarm = nullptr;
  QLineEdit* TextBOWarm = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Text2 = nullptr;  // seat stations in use
  QLabel* Label4 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Text1 = nullptr;  // baggage areas in use
  QLabel* Label5 = nullptr;
  QGroupBox* FrameLoad1 = nullptr;
  QLabel* Label6 = nullptr;
  std::array<QLabel*, kWBSeatRows + 1> LabelSeat1{};    // 1 to 24: row numbers
  std::array<QLineEdit*, kWBSeatRows + 1> NameSeat1{};  // names
  std::array<QLineEdit*, kWBSeatRows + 1> TextSeat1{};  // arms
  QGroupBox* FrameBags1 = nullptr;
  QLabel* Label9 = nullptr;
  std::array<QLabel*, kWBBaggageRows + 1> LabelBagg1{};
  std::array<QLineEdit*, kWBBaggageRows + 1> NameBagg1{};
  std::array<QLineEdit*, kWBBaggageRows + 1> TextBagg1{};

  // The window's boxes as the configuration files see them, and back.
  WBConfigWindowTexts Texts() const;
  void ApplyTexts(const WBConfigWindowTexts& texts);
  // The name and arm boxes: enabled for the User Defined configuration, locked for the
  // Original one.
  void SetStationBoxesEnabled(bool enabled);

  void LoadWBsettings();
  // False, after a message naming the file, when the configuration file cannot be written, or
  // when it cannot be read and is left as it is.
  bool SaveWBsettings(const QString& consequence = QString());
  void UpdateFormWB();
  void CommandDone_Click();
  void CommandCancel_Click();
  // Keeps the values that Enter stores at once (BOW, its arm and the two counts) as they
  // stand when the window is shown, so that Cancel can put them back.
  void KeepForCancel();

  void Box_GotFocus(QLineEdit* box);
  // The BOW, BOW-arm and count boxes: 1 TextBOW, 2 TextBOWarm, 3 Text2, 4 Text1.
  void Head_KeyDown(int box, int keyCode);
  int Head_KeyPress(int box, int keyAscii);  // returns the character to keep, 0 to drop
  void NameSeat1_KeyDown(int index, int keyCode);
  int NameSeat1_KeyPress(int index, int keyAscii);
  void TextSeat1_KeyDown(int index, int keyCode);
  int TextSeat1_KeyPress(int index, int keyAscii);
  void NameBagg1_KeyDown(int index, int keyCode);
  int NameBagg1_KeyPress(int index, int keyAscii);
  void TextBagg1_KeyDown(int index, int keyCode);
  int TextBagg1_KeyPress(int index, int keyAscii);

 protected:
  // Esc cancels, as the Cancel button does, wherever the focus is in the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void Form_Load();
  QLineEdit* HeadBox(int box) const;

  Form1WB& main_;
  struct Kept {
    double BOW = 0, BOWarm = 0;
    Int16 NumSeats = 0, NumBaggAreas = 0;
  };
  std::optional<Kept> kept_;
};

// The text of a box as a decimal number for the Enter-key storing: digits with at most one
// decimal point and at least one digit, nothing else. False otherwise.
bool PlainDecimalValue(const QString& text, double* value);

}  // namespace tarvex::ui
