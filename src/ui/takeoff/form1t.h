// The takeoff window `Form1T`: the takeoff inputs, the Go button that runs the takeoff
// computation, the two result boxes with the limit label, the airport files and the menus
// to the other windows. Controls keep their names as members and object names ("Text1(5)").
#pragma once

#include <QMainWindow>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tarvex::ui {

class Form1T : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window is loading it: the load handler runs here.
  Form1T();

  // ---- Controls -------------------------------------------------------------------------
  QWidget* Frame0 = nullptr;
  QLabel* LabelIdent1 = nullptr;
  QPushButton* CommandClear1 = nullptr;
  QPushButton* CommandCopyL = nullptr;
  std::array<QLabel*, 15> Label1{};         // 0 to 14
  std::array<QLineEdit*, 16> Text1{};       // 1 to 15
  std::array<QLineEdit*, 2> TextInfo{};     // 1
  std::array<QCheckBox*, 2> CheckWeight{};  // 1
  QLabel* Label13 = nullptr;
  QComboBox* ComboBank = nullptr;
  QPushButton* CommandGo1 = nullptr;
  QLabel* LabelWarning = nullptr;
  QLabel* Label2 = nullptr;
  QPlainTextEdit* TextOutputA = nullptr;
  QPlainTextEdit* TextOutputB = nullptr;
  QLineEdit* TextDepth1 = nullptr;
  QLabel* LabelDepth = nullptr;
  QGroupBox* FrameAirportInfo = nullptr;
  QGroupBox* Frame0WX = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QGroupBox* FrameSID = nullptr;
  QPushButton* CommandObs = nullptr;
  QPushButton* CommandSid = nullptr;
  QPushButton* CommandNone = nullptr;
  QGroupBox* FrameACconfig = nullptr;
  QGroupBox* Frame1Flaps = nullptr;
  QRadioButton* OptionFlaps1 = nullptr;
  QRadioButton* OptionFlaps2 = nullptr;
  QRadioButton* OptionFlaps3 = nullptr;
  QGroupBox* Frame1EAI = nullptr;
  QRadioButton* OptionEAI1 = nullptr;
  QRadioButton* OptionEAI2 = nullptr;
  QRadioButton* OptionEAI3 = nullptr;
  QGroupBox* FrameTR = nullptr;
  QRadioButton* OptionTR1 = nullptr;
  QRadioButton* OptionTR2 = nullptr;
  QGroupBox* FrameASK = nullptr;
  QRadioButton* OptionASK1 = nullptr;
  QRadioButton* OptionASK2 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* OptionAPR1 = nullptr;
  QRadioButton* OptionAPR2 = nullptr;
  QGroupBox* FrameRWYcondition = nullptr;
  QComboBox* Combo1 = nullptr;
  std::array<QRadioButton*, 3> OptionCntam1{};  // 1, 2
  QLabel* LabelSpGrav1 = nullptr;
  QLineEdit* TextSpGrav1 = nullptr;
  QLabel* LabelInches1 = nullptr;

  // Menu items.
  QAction* mnuFileOpen = nullptr;
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileExit = nullptr;
  QAction* mnuTakeoff = nullptr;
  QAction* mnuLanding = nullptr;
  QAction* mnuWB = nullptr;
  QAction* mnuFileDatabase = nullptr;
  QAction* mnuFileUpdate = nullptr;
  QAction* mnuAirportsData = nullptr;
  QAction* mnuAirportsUpdate = nullptr;
  QAction* mnuOptionsSIDperc = nullptr;
  QAction* mnuOptionsSIDftnm = nullptr;
  QAction* MnuUseStdFpath = nullptr;
  // The hidden Options items without a handler.
  QAction* mnuOptionsFormSize = nullptr;
  QMenu* mnuOptionsColors = nullptr;
  QMenu* mnuOptionsFonts = nullptr;
  QAction* mnuHelpAbout = nullptr;
  QAction* MnuFileSaveOutput = nullptr;
  QAction* MnuFilePrint = nullptr;
  QAction* mnuHelpMainHelp = nullptr;

  // ---- Methods and handlers ------------------------------------------------------------
  void UpdateCombo1();
  void UpdateComboBank();
  void AssignSIDoptions();
  // The captions of Label1(9) and Label1(10) and the height of FrameSID for a mode, as the
  // load handler and the settings reader set them.
  void ApplySIDmode(double mode);

  void CommandGo1_Click();
  void CommandClear1_Click();
  void CommandCopyL_Click();
  void CommandNone_Click();
  void CommandSid_Click();
  void CommandObs_Click();
  void Combo1_Click();
  void ComboBank_Click();
  void CheckWeight_Click();
  void OptionEAI1_Click();
  void OptionEAI2_Click();
  void OptionEAI3_Click();
  // A key press on an anti-ice option does what a click on it does, selected or not.
  void OptionEAI1_KeyPress();
  void OptionEAI2_KeyPress();
  void TextDepth1_Change();
  void TextSpGrav1_Change();
  void mnuOptionsSIDperc_Click();
  void mnuOptionsSIDftnm_Click();
  void MnuUseStdFpath_Click();
  void MnuFileOpen_Click();
  void MnuFileSave_Click();
  void MnuFileExit_Click();
  void mnuLanding_Click();
  void mnuWB_Click();
  void mnuFileDatabase_Click();
  void mnuFileUpdate_Click();
  void mnuAirportsData_Click();
  void mnuAirportsUpdate_Click();
  void mnuHelpAbout_Click();
  void MnuFileSaveOutput_Click();
  void MnuFilePrint_Click();
  void mnuHelpMainHelp_Click();

  void Text1_GotFocus(int index);
  void Text1_KeyDown(int index, int keyCode);
  int Text1_KeyPress(int index, int keyAscii);  // returns the character to keep, 0 to drop
  void TextDepth1_GotFocus();
  int TextDepth1_KeyPress(int keyAscii);
  void TextSpGrav1_GotFocus();
  int TextSpGrav1_KeyPress(int keyAscii);

  // The runway-condition and bank-angle lists show the items of TORwyCondition and
  // TurnBankAngle, the ones the computation uses, in place of other text typed into them.
  void ShowListsInUse();
  // The list index a list takes from code, with its Click handler run as a user's pick would.
  void SetCombo1Index(int index);
  void SetComboBankIndex(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Tab passes over the controls the window's frames do not show.
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void Form_Load();
  void Form_Resize();
  // Result box A's text colour: red for an error list, black otherwise.
  void SetOutputAColor(const QColor& color);
  void SetWarning(const QString& caption, bool red);
};

}  // namespace tarvex::ui
