// The weight-and-balance window `Form1WB`: the loading of the seat stations, baggage areas
// and fuel on the active station configuration, the Go run with the four weights and the
// limit warnings, the CG envelope with the takeoff, landing and zero-fuel points, and the
// menus that switch to the takeoff and landing windows with the weight hand-over. Controls
// keep their names as members and object names ("TextSeat1(3)").
//
// The window is loaded anew at every switch to it (creating it runs its load handler) and
// unloaded when the pilot leaves it.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <array>
#include <vector>

#include "app/shared_state.h"
#include "weight_balance/wb_config_files.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace tarvex::ui {

class EnvelopeFrame;
class FormWBconfig;

class Form1WB : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window is loading it: the load handler runs here.
  Form1WB();
  ~Form1WB() override;

  // ---- Controls -------------------------------------------------------------------------
  QWidget* Frame1 = nullptr;  // borderless; holds everything but the scroll bar
  QScrollBar* VScroll1 = nullptr;
  QGroupBox* FrameLoad1 = nullptr;
  std::array<QLabel*, kWBSeatRows + 1> LabelSeat1{};    // 1 to 24
  std::array<QLineEdit*, kWBSeatRows + 1> TextSeat1{};  // 1 to 24
  QGroupBox* FrameBags1 = nullptr;
  std::array<QLabel*, kWBBaggageRows + 1> LabelBagg1{};    // 1 to 10
  std::array<QLineEdit*, kWBBaggageRows + 1> TextBagg1{};  // 1 to 10
  EnvelopeFrame* FrameCGenv1 = nullptr;
  QLabel* LabelWarning = nullptr;  // in FrameCGenv1
  QLabel* LabelLegend1 = nullptr;  // in FrameCGenv1
  QLabel* LabelLegend2 = nullptr;
  QLabel* LabelLegend3 = nullptr;
  QGroupBox* FrameWeights1 = nullptr;
  QLabel* Label0 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* TextRmpW = nullptr;
  QLineEdit* TextTOW = nullptr;
  QLineEdit* TextLndW = nullptr;
  QLineEdit* TextZFW = nullptr;
  QGroupBox* FrameFuel1 = nullptr;
  QLabel* LabelFuel1 = nullptr;
  QLabel* LabelFuel2 = nullptr;
  QLabel* LabelFuel3 = nullptr;
  QLineEdit* TextFuel1 = nullptr;
  QLineEdit* TextFuel2 = nullptr;
  QLineEdit* TextFuel3 = nullptr;
  QLineEdit* TextFuel4 = nullptr;  // hidden: carried through the configuration file
  QLineEdit* TextFuel5 = nullptr;  // hidden, likewise
  QGroupBox* FrameBOW = nullptr;   // hidden
  QLineEdit* TextBOW = nullptr;    // hidden: BOW of the active configuration
  QLineEdit* TextBOWarm = nullptr;
  QPushButton* Command170All = nullptr;
  QPushButton* CommandClear1 = nullptr;
  QPushButton* CommandGo1 = nullptr;
  QLabel* Image4 = nullptr;  // cabin seat map of the Original configuration
  QLabel* Image3 = nullptr;  // logo

  QMenu* MnuFile = nullptr;
  QAction* MnuFileSaveOutput = nullptr;
  QAction* mnuFileExit = nullptr;
  QAction* mnuTakeoff = nullptr;
  QAction* mnuLanding = nullptr;
  QAction* mnuWBconfig = nullptr;
  QAction* MnuTotalWeight = nullptr;
  QMenu* mnuSelectConfiguration = nullptr;
  QAction* mnuSelectConfigurationUserDefined = nullptr;
  QAction* mnuSelectConfigurationOriginal = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpUsingWB = nullptr;
  QAction* mnuHelpAbout = nullptr;

  // The layout's Frame1 height (twips), which grows with the station rows.
  double Frame1HeightTw() const { return frame1HeightTw_; }
  double Frame1TopTw() const { return frame1TopTw_; }

  // ---- Window state -----------------------------------------------------------------------
  Int16 WBfresh = -1;  // -1 while the legends show their bare titles
  double TOWpercMAC = 0, LDWpercMAC = 0, ZFWpercMAC = 0;

  // ---- Methods ------------------------------------------------------------------------------
  void SpremiWBFormu();
  void MakeWBFormsMedium();
  void DrawEnvelop1();
  void DrawWeightLines1();
  void ReadWBconfig01();
  void ReadWBconfig02();
  void ShowWBconfigChoice();
  void ApplyWBconfig();
  // Writes the active configuration's file from the window; false, after a message naming
  // the file followed by `consequence`, when it is not written: it cannot be written, or it
  // cannot be read (or could not be at the window's last reading of it) and is left as it is,
  // which the message says.
  bool SaveCurrentSettings(const QString& consequence = QString());
  void LoadCurrentSettings();

  // The texts the configuration files carry, as the window shows them, and back.
  WBMainWindowTexts MainTexts() const;
  void ApplyMainTexts(const WBMainWindowTexts& texts);

  // The station configuration window: created (hidden, reading the base file) on first use.
  FormWBconfig& ConfigWindow();
  FormWBconfig* LoadedConfigWindow() const;
  // Closes and destroys the configuration window (its Save and Cancel).
  void UnloadConfigWindow();
  // After the configuration window's Save has reloaded this window: results worked out on
  // other stations, BOW or counts than those now in use are cleared.
  void ConfigurationSaved();

  // ---- Handlers -----------------------------------------------------------------------------
  void CommandGo1_Click();
  void CommandClear1_Click();
  void Command170All_Click();
  void MnuFileSaveOutput_Click();
  void mnuFileExit_Click();
  void mnuTakeoff_Click();
  void mnuLanding_Click();
  void mnuWBconfig_Click();
  void MnuTotalWeight_Click();
  void mnuSelectConfigurationUserDefined_Click();
  void mnuHelpUsingWB_Click();
  void mnuHelpAbout_Click();
  void VScroll1_Change();

  void Box_GotFocus(QLineEdit* box);
  void TextSeat1_KeyDown(int index, int keyCode);
  int TextSeat1_KeyPress(int index, int keyAscii);  // returns the character to keep, 0 to drop
  void TextBagg1_KeyDown(int index, int keyCode);
  int TextBagg1_KeyPress(int index, int keyAscii);
  void TextFuel_KeyDown(int fuelBox, int keyCode);  // fuel boxes 1 to 3
  int TextFuel_KeyPress(int fuelBox, int keyAscii);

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
  // The switch to the takeoff (true) or landing window with the weight hand-over.
  void SwitchToPerformanceWindow(bool takeoff);
  // Reads the configuration file of `configNum` into the state and both windows; a file that
  // stands but cannot be read changes nothing and is named in `problem`.
  void ReadWBconfig(Int16 configNum, std::string* problem = nullptr);
  // Reads the load boxes in use into SeatWeight and BaggWeight (empty boxes become "0").
  // False, after a message and with the focus on the box, when a box holds no number.
  bool ReadLoadBoxes();
  // Moves the focus to a box that is shown and enabled; nothing otherwise.
  static void MoveFocus(QWidget* target);
  void ResetResultColours();
  // The seat, baggage and fuel boxes (1 to 3) whose texts a run weighs, and their texts.
  std::vector<QLineEdit*> LoadBoxes() const;
  QStringList LoadTexts() const;
  // A load box changed: results of a run on other loads are cleared.
  void LoadingChanged();
  // Scrolls the loading so that `control`, which takes the focus, is in view.
  void ScrollIntoView(QWidget* control);
  // Empties the results and takes the points out of the frame with the legends' bare titles,
  // leaving the loading as it is (the result half of Clear).
  void ClearResults();

  // What a run weighs besides the loading: the BOW, the stations in use and their arms.
  struct StationsInUse {
    double BOW = 0, BOWarm = 0;
    Int16 NumSeats = 0, NumBaggAreas = 0;
    std::array<double, 25> SeatArm{};
    std::array<double, 11> BaggArm{};
    bool operator==(const StationsInUse&) const = default;
  };
  static StationsInUse CurrentStations();

  // Frame1 at its place and size in twips (its top moves with the scroll bar).
  void PlaceFrame1();
  void PlaceScrollBar();
  void PlaceWordmark();

  // The layout's sizes in twips, as the layout sets them (the screen holds whole pixels).
  double windowWidthTw_ = 0, windowHeightTw_ = 0;
  double frame1WidthTw_ = 0, frame1HeightTw_ = 0, frame1TopTw_ = 0;
  // The seat and baggage rows the layout shows.
  int shownSeats_ = 0, shownBags_ = 0;

  QPointer<FormWBconfig> config_;
  StationsInUse stationsAtConfig_;  // as the configuration window was opened
  QPixmap picture_;                 // the window's picture: the splash picture
  QStringList loadsOfRun_;          // the load boxes' texts the results were computed from
  // While Go fills empty load boxes with "0", or the configuration command takes the loads
  // out of the boxes and puts them back, their changes are no change of the loading.
  bool holdResults_ = false;
  QPixmap wordmark_;  // the logo, whole
};

// The number value of a load or BOW box: the whole text (blanks around it ignored) read as a
// decimal number with "." as decimal point. False for an empty text or one that is not a
// number as a whole.
bool BoxNumberValue(const QString& text, double* value);

}  // namespace tarvex::ui
