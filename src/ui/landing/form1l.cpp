/*
 * Builds the landing main window in code and runs its handlers. The constructor calls
 * BuildControls, which creates and places each control in twips and connects its handler, then
 * BuildMenus, then Form_Load, which fills texts from the shared state `gs`. Go copies the boxes
 * into a LandingForm and validates it. It then shows either the error list or the results of
 * PrepareLandingRun and ComputeLanding. The option and list handlers write their choice straight
 * into `gs`, including the fields shared with takeoff, such as AntiIce, WithTR and RwyCondition.
 * The menus switch main windows through SwitchMainWindow or open the other windows.
 */
#include "ui/landing/form1l.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/airport_file.h"
#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "landing/landing.h"
#include "reports/report_text.h"
#include "ui/airport_db/frm_arpt_db.h"
#include "ui/airport_db/frm_db_update.h"
#include "ui/app/settings_io.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/common/input_checks.h"
#include "ui/landing/landing_logic.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"
#include "ui/reports/form_file_save.h"
#include "ui/reports/form_help1.h"
#include "ui/reports/form_print.h"
#include "ui/takeoff/form1t.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui {

namespace {

// The designed fonts are MS Sans Serif 9.75 points; the system's sans-serif font is wider,
// and at 8 points takes about the room the designed one took.
constexpr double kFontPt = 8.0;
constexpr double kSmallFontPt = 7.0;
constexpr double kWarningFontPt = 11.0;
constexpr double kOutputFontPt = 10.0;

// Red and green are the two text colours SetWarning chooses between; the frame colour stays fixed.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kWarningFrame(0, 0, 0);

// Converts between the std::string texts of the shared state and the QString texts of the widgets.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Labels are bold unless asked otherwise; the unit labels pass false.
QLabel* MakeLabel(QWidget* parent, const QString& caption, bool bold = true) {
  auto* label = new QLabel(caption, parent);
  label->setFont(UiFont(kFontPt, bold));
  return label;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFont(UiFont(kFontPt, true));
  return box;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  frame->setFont(UiFont(kFontPt, true));
  return frame;
}

// Every option sits 250 twips from the top of its frame, so only its left edge is given.
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption,
                         double left) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  option->setFont(UiFont(kFontPt, true));
  PlaceTw(option, left, 250);
  return option;
}

}  // namespace

// The order is required: Form_Load writes into labels, boxes and the list that BuildControls
// creates.
Form1L::Form1L() {
  setObjectName("Form1L");
  setWindowTitle("Landing");
  BuildControls();
  BuildMenus();
  Form_Load();
}

void Form1L::BuildControls() {
  Frame0 = new QWidget(this);
  Frame0->setObjectName("Frame0");
  SetBackColor(Frame0, QColor(208, 207, 204));
  setCentralWidget(Frame0);
  // The client area holds every control of the design whole, and at least the window's
  // minimum size.
  Frame0->setMinimumSize(Px(10185), Px(8760));
  // The window's height is the client height of 9000 twips plus the menu bar's own height.
  resize(Px(10275), Px(9000) + menuBar()->sizeHint().height());

  LabelIdent1 = MakeLabel(Frame0, QString());
  LabelIdent1->setObjectName("LabelIdent1");
  SetBackColor(LabelIdent1, QColor(66, 71, 74));
  SetTextColor(LabelIdent1, QColor(252, 251, 216));
  PlaceTw(LabelIdent1, 60, 0, 7755, 315);

  CommandClear1 = new QPushButton("Clear Form", Frame0);
  CommandClear1->setObjectName("CommandClear1");
  CommandClear1->setFont(UiFont(kFontPt, true));
  PlaceTw(CommandClear1, 7800, 0, 1155, 315);

  FrameAirportInfo = MakeFrame(Frame0, "FrameAirportInfo", "Airport Information:");
  PlaceTw(FrameAirportInfo, 60, 360, 4215, 1600);
  // Slot 0 is empty so that each index matches its box, Text1(1) to Text1(4).
  const char* airport[] = {"", "Field Elevation", "Runway Heading", "Runway Length",
                           "Runway Slope"};
  const char* airportUnits[] = {"", "ft", "deg", "ft", "%"};
  // Each label sits 30 twips below its box's top, for example 300 + 30 = 330 for the elevation
  // row.
  const double labelTops[] = {0, 300, 580, 890, 1200};
  const double boxTops[] = {0, 300, 585, 900, 1200};
  for (int i = 1; i <= 4; ++i) {
    Label1[i] = MakeLabel(FrameAirportInfo, airport[i]);
    Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
    PlaceTw(Label1[i], 135, labelTops[i] + 30);
    Text1[i] = MakeBox(FrameAirportInfo, QString("Text1(%1)").arg(i));
    PlaceTw(Text1[i], 2100, boxTops[i], 1000, 300);
    QLabel* unit = MakeLabel(FrameAirportInfo, airportUnits[i], false);
    // The unit labels are named Label3 to Label6 (i + 2 for i from 1 to 4).
    unit->setObjectName(QString("Label%1").arg(i + 2));
    PlaceTw(unit, 3180, boxTops[i] + 30);
  }
  Label1[4]->setToolTip("Runway Gradient");

  Frame0WX = MakeFrame(Frame0, "Frame0WX", "Weather Info.");
  PlaceTw(Frame0WX, 4320, 360, 4395, 1600);
  const char* weather[] = {"Altimeter Setting", "Temperature", "Wind Direction", "Wind Speed"};
  const char* weatherUnits[] = {"in-Hg", "", "deg", "Kts"};
  const char* unitNames[] = {"Label7", "Label8", "Label2", "Label10"};
  const double tops[] = {300, 600, 900, 1200};
  for (int k = 0; k < 4; ++k) {
    // The weather boxes continue the numbering at Text1(5) for the altimeter up to Text1(8) for
    // wind speed.
    const int i = k + 5;
    Label1[i] = MakeLabel(Frame0WX, weather[k]);
    Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
    PlaceTw(Label1[i], 180, tops[k] + 30);
    Text1[i] = MakeBox(Frame0WX, QString("Text1(%1)").arg(i));
    // Boxes 5 and 6 sit at 2205 twips, and boxes 7 and 8 sit at 2220.
    PlaceTw(Text1[i], i <= 6 ? 2205 : 2220, tops[k], 1000, 300);
    QLabel* unit = MakeLabel(Frame0WX, weatherUnits[k], false);
    unit->setObjectName(unitNames[k]);
    unit->setMinimumWidth(Px(700));
    PlaceTw(unit, 3300, tops[k] + 30);
    // Only these two unit labels are kept, because Text1_Change and Form_Load rewrite them.
    if (k == 0) Label7 = unit;
    if (k == 1) Label8 = unit;
  }

  CommandCopyT = MakeWrappingButton(Frame0, "Copy Data From Takeoff");
  CommandCopyT->setObjectName("CommandCopyT");
  CommandCopyT->setFont(UiFont(kFontPt, true));
  PlaceTw(CommandCopyT, 8820, 540, 915, 975);

  FrameACconfig = MakeFrame(Frame0, "FrameACconfig", "Aircraft Configuration");
  PlaceTw(FrameACconfig, 60, 2040, 4215, 2535);
  Frame1EAI = MakeFrame(FrameACconfig, "Frame1EAI", "Anti-Ice");
  SetTextColor(Frame1EAI, QColor(0, 0, 192));
  PlaceTw(Frame1EAI, 120, 240, 3975, 600);
  OptionEAI1 = MakeOption(Frame1EAI, "OptionEAI1", "OFF", 500);
  OptionEAI2 = MakeOption(Frame1EAI, "OptionEAI2", "ON", 2400);
  FrameTR = MakeFrame(FrameACconfig, "FrameTR", "Thrust Reversers");
  SetTextColor(FrameTR, QColor(0, 0, 192));
  PlaceTw(FrameTR, 120, 900, 3975, 600);
  OptionTR1 = MakeOption(FrameTR, "OptionTR1", "With TR", 500);
  OptionTR1->setToolTip("With Thrust Reversers");
  OptionTR2 = MakeOption(FrameTR, "OptionTR2", "No TR", 2400);
  OptionTR2->setToolTip("Without Thrust Reversers");
  LabelInches1 = new QLabel(FrameACconfig);
  LabelInches1->setObjectName("LabelInches1");
  LabelInches1->setFont(UiFont(kSmallFontPt, true));
  PlaceTw(LabelInches1, 480, 1740, 2100, 300);
  TextDepth1 = MakeBox(FrameACconfig, "TextDepth1");
  TextDepth1->setFont(UiFont(kSmallFontPt, true));
  PlaceTw(TextDepth1, 2640, 1680, 900, 300);
  FrameASK = MakeFrame(FrameACconfig, "FrameASK", "Anti-Skid");
  PlaceTw(FrameASK, 120, 2280, 3975, 600);
  OptionASK1 = MakeOption(FrameASK, "OptionASK1", "ON", 500);
  OptionASK2 = MakeOption(FrameASK, "OptionASK2", "OFF", 2400);
  // No line here shows the anti-skid frame again.
  FrameASK->hide();
  // setChecked does not emit clicked, so these defaults leave the option values in `gs` as they
  // were.
  for (QRadioButton* o : {OptionEAI1, OptionTR1, OptionASK1}) o->setChecked(true);

  // The landing weight box, Text1(9), sits on Frame0 outside any frame, beside Label1(0) for the
  // Vref increment.
  Label1[9] = MakeLabel(Frame0, "Landing Weight");
  Label1[9]->setObjectName("Label1(9)");
  PlaceTw(Label1[9], 4740, 2070);
  Text1[9] = MakeBox(Frame0, "Text1(9)");
  PlaceTw(Text1[9], 6540, 2040, 1000, 300);
  Label1[0] = MakeLabel(Frame0, "Vref Increment", false);
  Label1[0]->setObjectName("Label1(0)");
  PlaceTw(Label1[0], 8280, 2040);
  ComboVref = new QComboBox(Frame0);
  ComboVref->setObjectName("ComboVref");
  ComboVref->setFont(UiFont(kFontPt, true));
  for (const char* item : {"Vref+0 Kts", "Vref+5 Kts", "Vref+10 Kts", "Vref+15 Kts", "Vref+20 Kts"})
    ComboVref->addItem(item);
  ComboVref->setPlaceholderText("Vref Increment");
  // With no item selected, the placeholder shows. ComboVref_Click then leaves gs.VrefIncrement as
  // it was, because index -1 is outside 0 to 4.
  ComboVref->setCurrentIndex(-1);
  PlaceTw(ComboVref, 8280, 2280, 1395, 315);
  // Wide enough for its longest item ("Vref+10 Kts") at the system font, within the window.
  ComboVref->resize(std::min(std::max(ComboVref->width(), ComboVref->sizeHint().width()), Px(1845)),
                    ComboVref->height());

  FrameRWYcondition = MakeFrame(Frame0, "FrameRWYcondition", "Runway Condition");
  PlaceTw(FrameRWYcondition, 4320, 2580, 4335, 735);
  Combo1 = new QComboBox(FrameRWYcondition);
  Combo1->setObjectName("Combo1");
  Combo1->setFont(UiFont(kSmallFontPt, true));
  PlaceTw(Combo1, 60, 240, 4185, 315);

  CommandGo1 = new QPushButton("Go", Frame0);
  CommandGo1->setObjectName("CommandGo1");
  CommandGo1->setFont(FixedFont(12, true));
  PlaceTw(CommandGo1, 8940, 2820, 675, 375);

  // Filled with the first item of an opened airport file; it is cleared by Clear Form.
  TextInfo[1] = MakeBox(Frame0, "TextInfo(1)");
  TextInfo[1]->setAlignment(Qt::AlignCenter);
  PlaceTw(TextInfo[1], 4320, 3465, 5835, 375);

  // Its border keeps its own colour when the text turns red or green.
  LabelWarning = MakeFramedLabel(Frame0, kWarningFrame);
  LabelWarning->setObjectName("LabelWarning");
  LabelWarning->setAlignment(Qt::AlignCenter);
  LabelWarning->setWordWrap(true);
  LabelWarning->setFont(UiFont(kWarningFontPt, true));
  SetBackColor(LabelWarning, QColor(237, 239, 237));
  SetTextColor(LabelWarning, QColor(22, 91, 15));
  PlaceTw(LabelWarning, 4320, 3840, 5835, 555);

  TextOutputA = new QPlainTextEdit(Frame0);
  TextOutputA->setObjectName("TextOutputA");
  TextOutputB = new QPlainTextEdit(Frame0);
  TextOutputB->setObjectName("TextOutputB");
  // Both result boxes use a fixed font with no wrapping, so the report columns line up; Go turns
  // wrapping on only for an error list.
  for (QPlainTextEdit* box : {TextOutputA, TextOutputB}) {
    box->setReadOnly(true);
    // Tab reaches the result boxes: a caret shows that one has the focus, and the keyboard
    // scrolls, selects and copies there as the mouse does.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFont(FixedFont(kOutputFontPt, true));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
  }
  PlaceTw(TextOutputA, 0, 4515, 5355, 4200);
  PlaceTw(TextOutputB, 5400, 4515, 4820, 4200);

  // ---- Handlers ----
  connect(CommandGo1, &QPushButton::clicked, this, [this] { CommandGo1_Click(); });
  connect(CommandClear1, &QPushButton::clicked, this, [this] { CommandClear1_Click(); });
  connect(CommandCopyT, &QPushButton::clicked, this, [this] { CommandCopyT_Click(); });
  // activated fires only on the pilot's pick. Code that sets an index goes through SetCombo1Index
  // or SetComboVrefIndex, which call the handler themselves.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  connect(ComboVref, qOverload<int>(&QComboBox::activated), this, [this] { ComboVref_Click(); });
  connect(OptionEAI1, &QRadioButton::clicked, this, [this] { OptionEAI1_Click(); });
  connect(OptionEAI2, &QRadioButton::clicked, this, [this] { OptionEAI2_Click(); });
  connect(OptionTR1, &QRadioButton::clicked, this, [this] { OptionTR1_Click(); });
  connect(OptionTR2, &QRadioButton::clicked, this, [this] { OptionTR2_Click(); });
  connect(OptionASK1, &QRadioButton::clicked, this, [this] { OptionASK1_Click(); });
  connect(OptionASK2, &QRadioButton::clicked, this, [this] { OptionASK2_Click(); });
  // The change handlers run whenever the text changes, by typing or from code.
  connect(TextDepth1, &QLineEdit::textChanged, this, [this] { TextDepth1_Change(); });
  for (int i = 1; i <= 9; ++i) {
    // Each Text1 box gets a focus, key-down and key-press hook bound to its index.
    connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    new BoxHooks(
        Text1[i], [this, i] { Text1_GotFocus(i); }, [this, i](int key) { Text1_KeyDown(i, key); },
        [this, i](int ch) { return Text1_KeyPress(i, ch); });
  }
  // The depth box has no key-down hook, so Up and Down do not move between boxes there.
  new BoxHooks(
      TextDepth1, [this] { TextDepth1_GotFocus(); }, nullptr,
      [this](int ch) { return TextDepth1_KeyPress(ch); });

  // Tab runs through boxes 1 to 9, the two lists, Go and the info line, and ends at the depth box.
  QWidget* order[] = {Text1[1], Text1[2], Text1[3],  Text1[4], Text1[5],   Text1[6],    Text1[7],
                      Text1[8], Text1[9], ComboVref, Combo1,   CommandGo1, TextInfo[1], TextDepth1};
  for (std::size_t k = 0; k + 1 < std::size(order); ++k) setTabOrder(order[k], order[k + 1]);
}

void Form1L::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  mnuFileOpen = file->addAction("&Open", this, [this] { mnuFileOpen_Click(); });
  mnuFileOpen->setObjectName("mnuFileOpen");
  MnuFileSaveOutput =
      file->addAction("Print/Save Output", this, [this] { MnuFileSaveOutput_Click(); });
  MnuFileSaveOutput->setObjectName("MnuFileSaveOutput");
  file->addSeparator();
  mnuFileData = file->addAction("Database", this, [this] { mnuFileData_Click(); });
  mnuFileData->setObjectName("mnuFileData");
  mnuFileUpdates = file->addAction("Updates", this, [this] { mnuFileUpdates_Click(); });
  mnuFileUpdates->setObjectName("mnuFileUpdates");
  file->addSeparator();
  mnuFilePrint = file->addAction("&Print", this, [this] { mnuFilePrint_Click(); });
  mnuFilePrint->setObjectName("mnuFilePrint");
  mnuFileExit = file->addAction("E&xit", this, [this] { mnuFileExit_Click(); });
  mnuFileExit->setObjectName("mnuFileExit");
  mnuTakeoff = menuBar()->addAction("&Takeoff", this, [this] { mnuTakeoff_Click(); });
  mnuTakeoff->setObjectName("mnuTakeoff");
  // "&Landing" is the window in use and does nothing.
  mnuLanding = menuBar()->addAction("&Landing");
  mnuLanding->setObjectName("mnuLanding");
  mnuWB = menuBar()->addAction("&Weight && Bal.", this, [this] { mnuWB_Click(); });
  mnuWB->setObjectName("mnuWB");
  QMenu* airports = menuBar()->addMenu("Airports");
  mnuAirportsData = airports->addAction("Database", this, [this] { mnuAirportsData_Click(); });
  mnuAirportsData->setObjectName("mnuAirportsData");
  mnuAirportsUpdates = airports->addAction("Updates", this, [this] { mnuAirportsUpdates_Click(); });
  mnuAirportsUpdates->setObjectName("mnuAirportsUpdates");
  QMenu* help = menuBar()->addMenu("&Help");
  mnuHelpMainHelp = help->addAction("&Main Help", this, [this] { mnuHelpMainHelp_Click(); });
  mnuHelpMainHelp->setObjectName("mnuHelpMainHelp");
  mnuHelpAbout = help->addAction("&About This Software", this, [this] { mnuHelpAbout_Click(); });
  mnuHelpAbout->setObjectName("mnuHelpAbout");
}

void Form1L::Form_Load() {
  // The window opens at the place stored by the main window last left.
  MoveWindowTw(this, gs.MainFormTop, gs.MainFormLeft);
  // Refills the runway-condition list and leaves it with nothing selected.
  UpdateCombo1();
  LabelIdent1->setText(Q(IdentificationText()));
  SetResultText(TextOutputA, LandingStartTextA());
  SetResultText(TextOutputB, kCrLf);
  // The title is the upper-case name followed by the landing entry of TitleSuffix.
  setWindowTitle(Q("LANDING" + gs.TitleSuffix[1]));
  // The temperature unit is built as a degree sign followed by " C".
  Label8->setText(QString(QChar(0x00B0)) + " C");
  setWindowState(Qt::WindowNoState);
  // At start-up LDInputCount is still 0, so this loop does nothing then.
  for (int i = 1; i <= gs.LDInputCount && i <= 9; ++i) Text1[i]->setAlignment(Qt::AlignRight);
  // Only the exact text "EU" gives millimetres; any other unit system gives inches.
  LabelInches1->setText(gs.UnitSystem == "EU" ? "Contaminant Depth (mm)"
                                              : "Contaminant Depth (in.)");
  // Box 1 is first in the tab order: the window, once shown, starts there.
  Text1[1]->setFocus(Qt::OtherFocusReason);
}

void Form1L::Form_Resize() {
  // A minimized window is skipped, so restoring it is not fought.
  if (isMinimized()) return;
  const QSize minimum(Px(10185), Px(9000));
  // Only the dimension that is short is raised. For example, a window narrower than 10185 twips
  // but tall enough gets only its width raised.
  if (width() < minimum.width() || height() < minimum.height())
    resize(std::max(width(), minimum.width()), std::max(height(), minimum.height()));
}

void Form1L::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

bool Form1L::focusNextPrevChild(bool next) {
  // The default QMainWindow step is handed in for FocusNextSeenChild to call.
  return FocusNextSeenChild(this, next,
                            [this](bool n) { return QMainWindow::focusNextPrevChild(n); });
}

void Form1L::closeEvent(QCloseEvent* event) {
  // The close is always accepted. It quits the program only when no other main window is visible,
  // so a switch that unloads this window after showing weight and balance does not end the
  // program.
  event->accept();
  if (ProgramEnding()) return;
  if (!TakeoffWindowVisible() && !WeightBalanceWindowVisible()) SaveSettingsAndQuit();
}

void Form1L::UpdateCombo1() {
  // Cleared first, so a repeated Form_Load does not list the items twice. The eight items'
  // indexes, 0 to 7, are the runway-condition codes.
  Combo1->clear();
  for (const char* item : {"Dry Runway", "Wet Runway", "Standing Water", "Slush", "Wet Snow",
                           "Dry Snow", "Compacted Snow", "Ice"})
    Combo1->addItem(item);
  Combo1->setPlaceholderText("Dry Runway");
  Combo1->setCurrentIndex(-1);
}

void Form1L::ApplyRunwayCondition() {
  const Int16 c = gs.LDRwyCondition;
  // The depth box is usable for codes 2 to 5: standing water, slush, wet snow and dry snow.
  TextDepth1->setEnabled(c >= 2 && c <= 5);
  if (c < 2) {
    // Dry and wet runways shrink the frame to the anti-ice row and hide the reversers.
    FrameACconfig->resize(FrameACconfig->width(), Px(975));
    FrameTR->hide();
  } else {
    FrameTR->show();
    FrameACconfig->resize(FrameACconfig->width(), Px(2120));
  }
  // Runs after the branch above, so codes 6 and 7 override 2120 with 1650. That leaves the depth
  // row, placed at 1680, outside the frame.
  if (c == 6 || c == 7) FrameACconfig->resize(FrameACconfig->width(), Px(1650));
}

void Form1L::SetWarning(const QString& caption, bool red) {
  LabelWarning->setText(caption);
  SetTextColor(LabelWarning, red ? kRed : kGreen);
}

// ---- Go ---------------------------------------------------------------------------------

void Form1L::CommandGo1_Click() {
  // Earlier results are cleared before validation, so a failed run never leaves old numbers beside
  // a new error list.
  TextOutputA->clear();
  TextOutputB->clear();
  LandingForm form;
  for (int i = 1; i <= 9; ++i) form.Text1[i] = S(Text1[i]->text());
  form.TextDepth1 = S(TextDepth1->text());
  form.OptionEAI1 = OptionEAI1->isChecked();
  form.OptionEAI2 = OptionEAI2->isChecked();
  form.OptionTR1 = OptionTR1->isChecked();
  form.OptionTR2 = OptionTR2->isChecked();
  std::vector<std::string> advisories;
  // Validation works on copies of the texts and may rewrite them. It also returns an empty list
  // when every box passed.
  const std::string list = ValidateLandingInputs(form, &advisories);
  // The report of this window opens with this Go's entries, whichever window runs Go next.
  gs.LDreportEntries = EntriesOfLastGo();
  for (int i = 1; i <= 9; ++i)
    if (Text1[i]->text() != Q(form.Text1[i])) Text1[i]->setText(Q(form.Text1[i]));
  // Advisories are shown one message box at a time, even when the list is not empty.
  for (const std::string& advisory : advisories) CurrentDialogs().Message(this, Q(advisory));

  if (!list.empty()) {
    SetTextColor(TextOutputA, kRed);
    // An error list wraps its long lines; the result columns do not.
    TextOutputA->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetResultText(TextOutputA, list);
    TextOutputB->clear();
    // An earlier case's warning does not stand beside the error list.
    LabelWarning->clear();
    // The error list is kept as this window's output, and the second column is kept empty.
    gs.LDoutputTextA = list;
    gs.LDoutputTextB.clear();
    Text1[1]->setFocus();
    return;
  }

  // Black text and no wrapping are restored, since an earlier error run may have changed both.
  SetTextColor(TextOutputA, Qt::black);
  TextOutputA->setLineWrapMode(QPlainTextEdit::NoWrap);
  PrepareLandingRun();
  // Whatever ComputeLanding leaves in gs.OAT is replaced by the value from before the run.
  const double savedOAT = gs.OAT;
  ComputeLanding();
  gs.OAT = savedOAT;

  const LandingDisplay shown = LandingResults();
  SetWarning(Q(shown.LabelWarning), shown.WarningRed);
  SetResultText(TextOutputA, shown.TextOutputA);
  SetResultText(TextOutputB, shown.TextOutputB);
  Text1[1]->setFocus();
}

// ---- Buttons, lists, options, boxes ------------------------------------------------------------

void Form1L::CommandClear1_Click() {
  // Boxes are set to "0", not emptied. Each change runs Text1_Change, so the altimeter unit
  // follows the new text.
  for (int i = 1; i <= 9; ++i) Text1[i]->setText("0");
  TextInfo[1]->clear();
  SelectOption(OptionEAI1);
  // The handler is called directly, so gs.AntiIce and gs.LDantiIce follow the selection. The
  // reversers, both lists and the depth box are left as they were.
  OptionEAI1_Click();
  SetResultText(TextOutputA, LandingClearedTextA());
  TextOutputB->clear();
  LabelWarning->clear();
  Text1[1]->setFocus();
}

void Form1L::CommandCopyT_Click() {
  // Using the takeoff window loads it, hidden, if it is not loaded. Boxes 1 to 8 are copied; the
  // weight in box 9 is not.
  Form1T& takeoff = TakeoffWindow();
  for (int i = 1; i <= 8; ++i) Text1[i]->setText(takeoff.Text1[i]->text());
}

void Form1L::Combo1_Click() {
  const int index = Combo1->currentIndex();
  // An index of -1 leaves both condition fields as they were, but the frame layout is still
  // reapplied from the stored value.
  if (index >= 0 && index <= 7) gs.RwyCondition = gs.LDRwyCondition = static_cast<Int16>(index);
  ApplyRunwayCondition();
}

void Form1L::ComboVref_Click() {
  const int index = ComboVref->currentIndex();
  if (index >= 0 && index <= 4) {
    // The increment is five knots per item, for example "Vref+15 Kts" at index 3 gives 15.
    gs.VrefIncrement = static_cast<Int16>(5 * index);
    gs.SavedVrefIncrement = gs.VrefIncrement;
  }
}

void Form1L::SetCombo1Index(int index) {
  // An index outside the list becomes -1 (no selection). The handler then keeps the values in `gs`
  // and reapplies the layout.
  Combo1->setCurrentIndex(index >= 0 && index < Combo1->count() ? index : -1);
  Combo1_Click();
}

void Form1L::SetComboVrefIndex(int index) {
  ComboVref->setCurrentIndex(index >= 0 && index < ComboVref->count() ? index : -1);
  ComboVref_Click();
}

// Each option writes the field shared with takeoff and the landing copy together. Anti-ice OFF is
// 0; With TR is 1.
void Form1L::OptionEAI1_Click() { gs.AntiIce = gs.LDantiIce = 0; }
void Form1L::OptionEAI2_Click() { gs.AntiIce = gs.LDantiIce = 1; }
void Form1L::OptionTR1_Click() { gs.WithTR = gs.LDwithTR = 1; }
void Form1L::OptionTR2_Click() { gs.WithTR = gs.LDwithTR = 0; }
void Form1L::OptionASK1_Click() { gs.LDantiSkid = 1; }
void Form1L::OptionASK2_Click() { gs.LDantiSkid = 0; }

void Form1L::Text1_Change(int index) {
  // Only the altimeter box, 5, drives a unit label; AltimeterUnit picks it from the typed text.
  if (index == 5) Label7->setText(Q(AltimeterUnit(S(Text1[5]->text()))));
}

void Form1L::Text1_GotFocus(int index) { Text1[index]->selectAll(); }

void Form1L::Text1_KeyDown(int index, int keyCode) {
  // Up from box 1 wraps to box 9, and Down from box 9 wraps to box 1.
  if (keyCode == kKeyUp) Text1[index == 1 ? 9 : index - 1]->setFocus();
  if (keyCode == kKeyDown) Text1[index == 9 ? 1 : index + 1]->setFocus();
}

int Form1L::Text1_KeyPress(int index, int key) {
  // Enter moves to the next box, or from box 9 to Go. Returning 0 refuses the key itself.
  if (key == kKeyEnter) {
    if (index == 9) {
      CommandGo1->setFocus();
    } else {
      Text1[index + 1]->setFocus();
    }
    return 0;
  }
  // Codes 8 to 59 pass except those listed, so digits and Backspace always pass.
  if (key > 59 || key < 8 || key == '+' || key == ',' || key == '/') return 0;
  // A minus sign is allowed only for the slope (4) and the temperature (6).
  if (key == '-' && index != 4 && index != 6) return 0;
  // A point is allowed only for the slope, altimeter, temperature and wind direction (4 to 7).
  if (key == '.' && index != 4 && index != 5 && index != 6 && index != 7) return 0;
  return key;
}

// Every change stores the depth at once; a text with no leading number gives 0.
void Form1L::TextDepth1_Change() { gs.LDcontamDepth = LeadingNumber(S(TextDepth1->text())); }

void Form1L::TextDepth1_GotFocus() { TextDepth1->selectAll(); }

int Form1L::TextDepth1_KeyPress(int key) {
  // Unlike the Text1 boxes, Enter here is refused without moving the focus, and codes below 8
  // pass.
  if (key == kKeyEnter) return 0;
  if (key > 59 || key == '+' || key == ',' || key == '-' || key == '/') return 0;
  return key;
}

// ---- Menus ----------------------------------------------------------------------------------

void Form1L::mnuFileOpen_Click() {
  const QString name = CurrentDialogs().OpenFileName(this, "Open", kAirportFileFilter);
  // An empty name means the dialog was cancelled.
  if (name.isEmpty()) return;
  std::vector<std::string> items;
  std::string error;
  // On a read error the message is shown and no box changes.
  if (!ReadAirportFile(S(name), 11, &items, &error)) {
    CurrentDialogs().Message(this, Q(error));
    return;
  }
  // Nothing is filled unless DataReady is exactly 1. Then item 0 goes to the info line and items 1
  // to 8 go to boxes 1 to 8; the weight box is left alone.
  if (gs.DataReady != 1) return;
  TextInfo[1]->setText(Q(items[0]));
  for (int i = 1; i <= 8; ++i) Text1[i]->setText(Q(items[static_cast<std::size_t>(i)]));
}

void Form1L::mnuFileExit_Click() { SaveSettingsAndQuit(); }

// The airport lookup window fills this window's airport boxes when a runway end is picked;
// this window takes no input until it closes.
void Form1L::mnuFileData_Click() {
  // The window is disabled before the lookup window opens.
  DisableKeepingFocus(this);
  ShowAirportLookupWindow();
}

void Form1L::mnuAirportsData_Click() { mnuFileData_Click(); }

// The update window stands beside this window, which stays usable.
void Form1L::mnuFileUpdates_Click() { ShowDbUpdateWindow(); }

void Form1L::mnuAirportsUpdates_Click() { mnuFileUpdates_Click(); }

// The result is not needed: when the switch fails, SwitchMainWindow has already shown why, and
// this window stays with its inputs.
void Form1L::mnuTakeoff_Click() { SwitchMainWindow(this, MainScreen::Takeoff); }

// The weight-and-balance window is loaded at its showing; this window is unloaded and loaded
// again, hidden, by the settings file, written first with what was typed.
void Form1L::mnuWB_Click() { SwitchMainWindow(this, MainScreen::WeightBalance); }

void Form1L::mnuHelpAbout_Click() { ShowAboutWindow(); }

// The report window builds the landing report; this window stays usable beside it.
void Form1L::MnuFileSaveOutput_Click() {
  // ActiveScreen names landing here even though no switch has taken place.
  gs.ActiveScreen = "Landing";
  ShowReportWindow();
}

// The printing-options window prints this window's image; this window takes no input until
// it closes.
void Form1L::mnuFilePrint_Click() {
  // Set as for the report; here the window is disabled only after the printing window is shown.
  gs.ActiveScreen = "Landing";
  ShowPrintWindow();
  DisableKeepingFocus(this);
}

void Form1L::mnuHelpMainHelp_Click() { ShowHelpWindow(); }

}  // namespace tarvex::ui
