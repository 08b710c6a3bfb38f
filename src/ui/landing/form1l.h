// The landing window `Form1L`: the landing inputs, the Go button that runs the landing
// computation, the two result boxes with the warning label, the airport-file reading and the
// menus. Controls keep their names as members and object names ("Text1(5)").
#pragma once

#include <QMainWindow>
#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tarvex::ui {

class Form1L : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window is loading it: the load handler runs here.
  Form1L();

  QWidget* Frame0 = nullptr;
  QLabel* LabelIdent1 = nullptr;
  QPushButton* CommandClear1 = nullptr;
  QPushButton* CommandCopyT = nullptr;
  QGroupBox* FrameAirportInfo = nullptr;
  QGroupBox* Frame0WX = nullptr;
  std::array<QLabel*, 10> Label1{};      // 0 to 9
  std::array<QLineEdit*, 10> Text1{};    // 1 to 9
  std::array<QLineEdit*, 2> TextInfo{};  // 1
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QGroupBox* FrameACconfig = nullptr;
  QGroupBox* Frame1EAI = nullptr;
  QRadioButton* OptionEAI1 = nullptr;
  QRadioButton* OptionEAI2 = nullptr;
  QGroupBox* FrameTR = nullptr;
  QRadioButton* OptionTR1 = nullptr;
  QRadioButton* OptionTR2 = nullptr;
  QLabel* LabelInches1 = nullptr;
  QLineEdit* TextDepth1 = nullptr;
  QGroupBox* FrameASK = nullptr;
  QRadioButton* OptionASK1 = nullptr;
  QRadioButton* OptionASK2 = nullptr;
  QComboBox* ComboVref = nullptr;
  QGroupBox* FrameRWYcondition = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* CommandGo1 = nullptr;
  QLabel* LabelWarning = nullptr;
  QPlainTextEdit* TextOutputA = nullptr;
  QPlainTextEdit* TextOutputB = nullptr;

  QAction* mnuFileOpen = nullptr;
  QAction* mnuFileExit = nullptr;
  QAction* mnuTakeoff = nullptr;
  QAction* mnuLanding = nullptr;
  QAction* mnuWB = nullptr;
  QAction* mnuFileData = nullptr;
  QAction* mnuFileUpdates = nullptr;
  QAction* mnuAirportsData = nullptr;
  QAction* mnuAirportsUpdates = nullptr;
  QAction* mnuHelpAbout = nullptr;
  QAction* MnuFileSaveOutput = nullptr;
  QAction* mnuFilePrint = nullptr;
  QAction* mnuHelpMainHelp = nullptr;

  void UpdateCombo1();
  // The enabling and frame rule of the runway-condition list, from LDRwyCondition.
  void ApplyRunwayCondition();

  void CommandGo1_Click();
  void CommandClear1_Click();
  void CommandCopyT_Click();
  void Combo1_Click();
  void ComboVref_Click();
  void OptionEAI1_Click();
  void OptionEAI2_Click();
  void OptionTR1_Click();
  void OptionTR2_Click();
  void OptionASK1_Click();
  void OptionASK2_Click();
  void Text1_Change(int index);
  void Text1_GotFocus(int index);
  void Text1_KeyDown(int index, int keyCode);
  int Text1_KeyPress(int index, int keyAscii);  // returns the character to keep, 0 to drop
  void TextDepth1_Change();
  void TextDepth1_GotFocus();
  int TextDepth1_KeyPress(int keyAscii);
  void mnuFileOpen_Click();
  void mnuFileExit_Click();
  void mnuTakeoff_Click();
  void mnuWB_Click();
  void mnuFileData_Click();
  void mnuFileUpdates_Click();
  void mnuAirportsData_Click();
  void mnuAirportsUpdates_Click();
  void mnuHelpAbout_Click();
  void MnuFileSaveOutput_Click();
  void mnuFilePrint_Click();
  void mnuHelpMainHelp_Click();

  // The list index a list takes from code, with its Click handler run as a user's pick would.
  void SetCombo1Index(int index);
  void SetComboVrefIndex(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Tab passes over the controls the window's frames do not show.
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void Form_Load();
  void Form_Resize();
  void SetWarning(const QString& caption, bool red);
};

}  // namespace tarvex::ui
