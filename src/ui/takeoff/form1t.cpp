/*
 * Builds and runs the takeoff window: BuildControls creates every control at its designed place in
 * twips, BuildMenus the menu bar, and Form_Load then fills in the starting values, in that order,
 * because loading writes to controls the first two create. The boxes, options and lists are the
 * inputs; their handlers write each choice straight into the shared state `gs`. CommandGo1_Click
 * copies the boxes and options into a TakeoffForm, validates it, and either shows the list of
 * problems in red or runs the takeoff computation and shows its results in the two result boxes
 * and the warning label. Key handlers filter what each box accepts and move the focus between the
 * boxes.
 */
#include "ui/takeoff/form1t.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "app/airport_file.h"
#include "app/numbers.h"
#include "app/shared_state.h"
#include "reports/report_text.h"
#include "takeoff/takeoff.h"
#include "ui/airport_db/frm_arpt_db.h"
#include "ui/airport_db/frm_db_update.h"
#include "ui/app/settings_io.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/common/input_checks.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"
#include "ui/reports/form_file_save.h"
#include "ui/reports/form_help1.h"
#include "ui/reports/form_print.h"
#include "ui/takeoff/takeoff_logic.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui {

namespace {

// The designed fonts are MS Sans Serif 9.75 points; the system's sans-serif font is wider,
// and at 8 points takes about the room the designed one took.
constexpr double kFontPt = 8.0;
// Used for the two lists, the specific-gravity and depth boxes, and as the size
// ShowComboTextsWhole starts shrinking from.
constexpr double kSmallFontPt = 7.0;
constexpr double kWarningFontPt = 11.0;
constexpr double kOutputAFontPt = 10.0;
constexpr double kOutputBFontPt = 8.75;

// Background of Frame0, the client area that holds all the controls.
const QColor kFrameBack(208, 207, 204);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kWarningFrame(0, 0, 0);
const QColor kOptionCaption(0, 0, 192);

// The degree sign (176) and the ordinal sign (186) of the Windows code page.
const QChar kDegree(0x00B0);
const QChar kOrdinal(0x00BA);

// Conversions between std::string, as the shared state and computation keep text, and QString,
// through QString's UTF-8 conversion.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Labels are bold unless told otherwise; the unit labels beside the boxes pass false.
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

// An option is placed at `left` and 250 twips down inside its two-option frame; MakeOption is
// called with 500 for the first option and 2400 for the second.
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption,
                         double left) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  option->setFont(UiFont(kFontPt, true));
  PlaceTw(option, left, 250);
  return option;
}

// The two-option frames of the aircraft configuration.
QGroupBox* MakeOptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           double top) {
  // Every option frame is placed at the same left and size inside the configuration frame; only
  // its top differs.
  QGroupBox* frame = MakeFrame(parent, name, caption);
  SetTextColor(frame, kOptionCaption);
  PlaceTw(frame, 120, top, 3975, 600);
  return frame;
}

// A list whose longest item is wider than its field: the field's font is made as much
// smaller as that item needs to show whole (down to a size still read easily), and the open
// list is as wide as its longest item, with no text shortened.
void ShowComboTextsWhole(QComboBox* combo) {
  // The smallest size the font is made, first bold and then regular.
  constexpr double kMinPt = 6.0;
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = combo->isEditable();
  opt.frame = combo->hasFrame();
  // The room the list's edit field gives its text, less 6 pixels.
  const int room =
      combo->style()
          ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
          .width() -
      6;
  QFont font = combo->font();
  // The pixel width of the widest item in font `f`, over every item of the list; 0 for an empty
  // list.
  const auto widest = [&](const QFont& f) {
    const QFontMetrics metrics(f);
    int w = 0;
    for (int i = 0; i < combo->count(); ++i)
      w = std::max(w, metrics.horizontalAdvance(combo->itemText(i)));
    return w;
  };
  // Tries 7 points and then each quarter point down to 6, stopping at the first size where the
  // widest item fits the room.
  for (double pt = kSmallFontPt; pt >= kMinPt; pt -= 0.25) {
    font.setPointSizeF(pt);
    if (widest(font) <= room) break;
    // After 6 points bold fails, the weight goes regular and the loop starts again at 7 points;
    // for example, an item 230 pixels wide in a room of 200 that fits at no bold size is tried in
    // regular from 7 points down. If nothing fits, the font stays at 6 points regular.
    if (font.bold() && pt - 0.25 < kMinPt) {  // last resort: the regular weight
      font.setBold(false);
      pt = kSmallFontPt + 0.25;
    }
  }
  combo->setFont(font);
  combo->view()->setTextElideMode(Qt::ElideNone);
  // The open list is at least as wide as its widest item in the list's own font, plus both frame
  // borders and 24 pixels more.
  combo->view()->setMinimumWidth(widest(combo->view()->font()) + 2 * combo->view()->frameWidth() +
                                 24);
}

}  // namespace

// Form_Load needs the controls and menu items to exist, so it runs last.
Form1T::Form1T() {
  setObjectName("Form1T");
  setWindowTitle("Takeoff");
  BuildControls();
  BuildMenus();
  Form_Load();
}

void Form1T::BuildControls() {
  Frame0 = new QWidget(this);
  Frame0->setObjectName("Frame0");
  SetBackColor(Frame0, kFrameBack);
  // Frame0 is the central widget: all the controls are its children or grandchildren.
  setCentralWidget(Frame0);
  // The client area holds every control of the design whole.
  Frame0->setMinimumSize(Px(9885), Px(9750));
  // The menu bar's height is added so the client area below it is the designed 9885 by 9750 twips.
  resize(Px(9885), Px(9750) + menuBar()->sizeHint().height());

  LabelIdent1 = MakeLabel(Frame0, QString());
  LabelIdent1->setObjectName("LabelIdent1");
  SetBackColor(LabelIdent1, QColor(66, 71, 74));
  SetTextColor(LabelIdent1, QColor(252, 251, 216));
  PlaceTw(LabelIdent1, 60, 0, 7755, 315);

  CommandClear1 = new QPushButton("Clear Form", Frame0);
  CommandClear1->setObjectName("CommandClear1");
  CommandClear1->setFont(UiFont(kFontPt, true));
  PlaceTw(CommandClear1, 7800, 0, 1155, 315);

  CommandCopyL = MakeWrappingButton(Frame0, "Copy Data From Landing");
  CommandCopyL->setObjectName("CommandCopyL");
  CommandCopyL->setFont(UiFont(kFontPt, true));
  PlaceTw(CommandCopyL, 8820, 540, 915, 975);

  // Airport information.
  FrameAirportInfo = MakeFrame(Frame0, "FrameAirportInfo", "Airport Information:");
  PlaceTw(FrameAirportInfo, 60, 400, 4215, 2175);
  struct Row {
    int label;
    int box;
    const char* caption;
    const char* unit;
    double top;
  };
  // The label and box numbers differ in two rows: clearway uses Label1(0) with Text1(14), stopway
  // Label1(14) with Text1(15); these four are disabled just below. Only the slope box, box 4, is
  // 360 twips high instead of 300.
  const Row airportRows[] = {
      {1, 1, "Airport Elevation", "ft", 240}, {2, 2, "Runway Heading", "deg", 540},
      {3, 3, "Runway Length", "ft", 840},     {0, 14, "Clearway Length", "ft", 1140},
      {14, 15, "Stopway Length", "ft", 1440}, {4, 4, "Runway Slope", "%", 1740}};
  for (const Row& r : airportRows) {
    Label1[r.label] = MakeLabel(FrameAirportInfo, r.caption);
    Label1[r.label]->setObjectName(QString("Label1(%1)").arg(r.label));
    PlaceTw(Label1[r.label], 180, r.top + 30);
    Text1[r.box] = MakeBox(FrameAirportInfo, QString("Text1(%1)").arg(r.box));
    PlaceTw(Text1[r.box], 2460, r.top, 1000, r.box == 4 ? 360 : 300);
    PlaceTw(MakeLabel(FrameAirportInfo, r.unit, false), 3540, r.top + 30);
  }
  Label1[0]->setEnabled(false);
  Text1[14]->setEnabled(false);
  Label1[14]->setEnabled(false);
  Text1[15]->setEnabled(false);

  // Weather.
  Frame0WX = MakeFrame(Frame0, "Frame0WX", "Weather Info.");
  PlaceTw(Frame0WX, 4320, 400, 4395, 1515);
  const Row weatherRows[] = {{5, 5, "Altimeter Setting", "in-Hg", 240},
                             {6, 6, "Temperature", "deg C", 540},
                             {7, 7, "Wind Direction", "deg", 840},
                             {8, 8, "Wind Speed", "Kts", 1140}};
  // The four unit labels are kept as Label7 to Label10, in the rows' order; Form_Load later gives
  // Label8 the degree sign.
  std::array<QLabel**, 4> units = {&Label7, &Label8, &Label9, &Label10};
  int u = 0;
  for (const Row& r : weatherRows) {
    Label1[r.label] = MakeLabel(Frame0WX, r.caption);
    Label1[r.label]->setObjectName(QString("Label1(%1)").arg(r.label));
    PlaceTw(Label1[r.label], 120, r.top + 30);
    Text1[r.box] = MakeBox(Frame0WX, QString("Text1(%1)").arg(r.box));
    PlaceTw(Text1[r.box], 2700, r.top, 1000, 300);
    QLabel* unit = MakeLabel(Frame0WX, r.unit, false);
    unit->setObjectName(QString("Label%1").arg(7 + u));
    unit->setMinimumWidth(Px(600));
    PlaceTw(unit, 3780, r.top + 30);
    *units[u++] = unit;
  }

  // Obstacle or SID.
  FrameSID = MakeFrame(Frame0, "FrameSID", "Obstacle/SID");
  PlaceTw(FrameSID, 4320, 1980, 4695, 1700);
  CommandObs = new QPushButton("Obstacle", FrameSID);
  CommandSid = new QPushButton("SID Gradient", FrameSID);
  CommandNone = new QPushButton("Neither", FrameSID);
  // The three buttons stand side by side, 1200 twips apart: at 480, 1680 and 2880.
  double left = 480;
  for (QPushButton* b : {CommandObs, CommandSid, CommandNone}) {
    b->setFont(UiFont(kFontPt - 0.5, true));  // "SID Gradient" fits its button
    PlaceTw(b, left, 300, 1200, 375);
    left += 1200;
  }
  CommandObs->setObjectName("CommandObs");
  CommandSid->setObjectName("CommandSid");
  CommandNone->setObjectName("CommandNone");
  // Tops are indexed by box number, so only entries 9 to 12 are read; boxes 11 and 12 are hidden
  // right after.
  const double sidTops[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 840, 1140, 1500, 1800};
  for (int i = 9; i <= 12; ++i) {
    Label1[i] = MakeLabel(FrameSID, QString());
    Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
    PlaceTw(Label1[i], 105, sidTops[i] + 30, 3600, 300);
    Text1[i] = MakeBox(FrameSID, QString("Text1(%1)").arg(i));
    PlaceTw(Text1[i], 3720, sidTops[i], 900, 300);
  }
  for (int i = 11; i <= 12; ++i) {
    Label1[i]->hide();
    Text1[i]->hide();
  }

  // Aircraft configuration.
  FrameACconfig = MakeFrame(Frame0, "FrameACconfig", "Aircraft Configuration");
  PlaceTw(FrameACconfig, 60, 2640, 4215, 2175);
  Frame1Flaps = MakeOptionFrame(FrameACconfig, "Frame1Flaps", "Flaps + Slats", 245);
  OptionFlaps1 = MakeOption(Frame1Flaps, "OptionFlaps1", "10 Deg.", 500);
  OptionFlaps2 = MakeOption(Frame1Flaps, "OptionFlaps2", "20 Deg.", 2400);
  OptionFlaps3 = MakeOption(Frame1Flaps, "OptionFlaps3", "20 Deg.", 2400);
  OptionFlaps3->hide();
  Frame1EAI = MakeOptionFrame(FrameACconfig, "Frame1EAI", "Anti-Ice", 840);
  OptionEAI1 = MakeOption(Frame1EAI, "OptionEAI1", "OFF", 500);
  OptionEAI2 = MakeOption(Frame1EAI, "OptionEAI2", "ON", 2400);
  OptionEAI3 = MakeOption(Frame1EAI, "OptionEAI3", "Cowl+Wing", 2400);
  OptionEAI3->hide();
  FrameTR = MakeOptionFrame(FrameACconfig, "FrameTR", "Thrust Reversers", 1470);
  OptionTR1 = MakeOption(FrameTR, "OptionTR1", "With TR", 500);
  OptionTR1->setToolTip("With Thrust Reverse");
  OptionTR2 = MakeOption(FrameTR, "OptionTR2", "No TR", 2400);
  OptionTR2->setToolTip("Without Thrust Reverse");
  FrameASK = MakeOptionFrame(FrameACconfig, "FrameASK", "Anti-Skid", 2400);
  OptionASK1 = MakeOption(FrameASK, "OptionASK1", "ON", 500);
  OptionASK2 = MakeOption(FrameASK, "OptionASK2", "OFF", 2400);
  Frame1 = MakeOptionFrame(FrameACconfig, "Frame1", "Ground  Spoilers", 3000);
  OptionAPR1 = MakeOption(Frame1, "OptionAPR1", "Auto", 500);
  OptionAPR2 = MakeOption(Frame1, "OptionAPR2", "Manual", 2400);
  // The first option of each pair is selected at design.
  for (QRadioButton* o : {OptionFlaps1, OptionEAI1, OptionTR1, OptionASK1, OptionAPR1})
    o->setChecked(true);

  // Runway condition, with the controls of the frame that are never seen.
  FrameRWYcondition = MakeFrame(Frame0, "FrameRWYcondition", "Runway Condition");
  PlaceTw(FrameRWYcondition, 60, 4860, 4215, 795);
  // Editable with no inserting: typed text never becomes an item of the list.
  Combo1 = new QComboBox(FrameRWYcondition);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setFont(UiFont(kSmallFontPt, true));
  PlaceTw(Combo1, 20, 300, 4100, 315);
  // Two hidden options named by number; option 1 is checked here and again by Clear Form.
  for (int i = 1; i <= 2; ++i) {
    OptionCntam1[i] = new QRadioButton(QString("Option%1").arg(i), FrameRWYcondition);
    OptionCntam1[i]->setObjectName(QString("OptionCntam1(%1)").arg(i));
    OptionCntam1[i]->hide();
  }
  OptionCntam1[1]->setChecked(true);
  LabelSpGrav1 = MakeLabel(FrameRWYcondition, "Specific Gravity");
  PlaceTw(LabelSpGrav1, 120, 900);
  TextSpGrav1 = MakeBox(FrameRWYcondition, "TextSpGrav1");
  TextSpGrav1->setFont(UiFont(kSmallFontPt, true));
  TextSpGrav1->setText("0.4");
  PlaceTw(TextSpGrav1, 2000, 900, 900, 300);
  LabelInches1 = MakeLabel(FrameRWYcondition, "In.");
  PlaceTw(LabelInches1, 3000, 900);
  // These lie below the visible height of their frames by design: kept, never seen.
  for (QWidget* unseen : {static_cast<QWidget*>(FrameASK), static_cast<QWidget*>(Frame1),
                          static_cast<QWidget*>(LabelSpGrav1), static_cast<QWidget*>(TextSpGrav1),
                          static_cast<QWidget*>(LabelInches1)})
    unseen->setProperty("belowFrame", true);

  // Loose controls.
  Label1[13] = MakeLabel(Frame0, "Proposed Weight");
  Label1[13]->setObjectName("Label1(13)");
  PlaceTw(Label1[13], 4440, 3880);
  Text1[13] = MakeBox(Frame0, "Text1(13)");
  PlaceTw(Text1[13], 6600, 3840, 1000, 300);
  CheckWeight[1] = new QCheckBox("Use Proposed Weight", Frame0);
  CheckWeight[1]->setObjectName("CheckWeight(1)");
  CheckWeight[1]->setFont(UiFont(kFontPt - 0.5, true));  // to fit beside the weight box
  CheckWeight[1]->setChecked(true);
  PlaceTw(CheckWeight[1], 7680, 3860);

  Label13 = MakeLabel(Frame0, "Turn Bank Angle", false);
  Label13->setObjectName("Label13");
  SetTextColor(Label13, QColor(0, 0, 128));
  Label13->setToolTip("Gradient Loss In Turn");
  PlaceTw(Label13, 5100, 4380);
  ComboBank = new QComboBox(Frame0);
  ComboBank->setObjectName("ComboBank");
  ComboBank->setEditable(true);
  ComboBank->setInsertPolicy(QComboBox::NoInsert);
  ComboBank->setFont(UiFont(kFontPt, false));
  SetTextColor(ComboBank, QColor(0, 0, 128));
  ComboBank->setToolTip("Gradient Loss In Turn");
  PlaceTw(ComboBank, 6780, 4320, 1395, 315);

  CommandGo1 = new QPushButton("Go", Frame0);
  CommandGo1->setObjectName("CommandGo1");
  CommandGo1->setFont(FixedFont(12, true));
  PlaceTw(CommandGo1, 8820, 4260, 675, 375);

  // The airport name and location, saved first in an airport file.
  TextInfo[1] = MakeBox(Frame0, "TextInfo(1)");
  TextInfo[1]->setAlignment(Qt::AlignCenter);
  PlaceTw(TextInfo[1], 4440, 4800, 5175, 345);

  // Its border keeps its own colour when the text turns red or green.
  LabelWarning = MakeFramedLabel(Frame0, kWarningFrame);
  LabelWarning->setObjectName("LabelWarning");
  LabelWarning->setAlignment(Qt::AlignCenter);
  LabelWarning->setWordWrap(true);
  LabelWarning->setFont(UiFont(kWarningFontPt, true));
  SetBackColor(LabelWarning, QColor(237, 239, 237));
  PlaceTw(LabelWarning, 4440, 5160, 5175, 435);

  Label2 = new QLabel("Obstacle Height Is Greater Than 1500 ft", Frame0);
  Label2->setObjectName("Label2");
  Label2->setFont(UiFont(kFontPt, false));
  Label2->setAlignment(Qt::AlignCenter);
  SetTextColor(Label2, QColor(192, 0, 0));
  PlaceTw(Label2, 0, 5220, 4335, 315);
  Label2->hide();

  // Read-only, unwrapped and in a fixed-width font; A takes the left part of the window's foot, B
  // the right.
  TextOutputA = new QPlainTextEdit(Frame0);
  TextOutputA->setObjectName("TextOutputA");
  TextOutputA->setReadOnly(true);
  TextOutputA->setFont(FixedFont(kOutputAFontPt, true));
  TextOutputA->setLineWrapMode(QPlainTextEdit::NoWrap);
  PlaceTw(TextOutputA, 40, 5700, 5595, 4000);
  TextOutputB = new QPlainTextEdit(Frame0);
  TextOutputB->setObjectName("TextOutputB");
  TextOutputB->setReadOnly(true);
  TextOutputB->setFont(FixedFont(kOutputBFontPt, true));
  TextOutputB->setLineWrapMode(QPlainTextEdit::NoWrap);
  PlaceTw(TextOutputB, 5640, 5700, 4215, 4000);
  // Tab reaches the result boxes: a caret shows that one has the focus, and the keyboard
  // scrolls, selects and copies there as the mouse does.
  for (QPlainTextEdit* box : {TextOutputA, TextOutputB})
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  TextDepth1 = MakeBox(Frame0, "TextDepth1");
  TextDepth1->setFont(UiFont(kSmallFontPt, true));
  TextDepth1->setText("Depth");
  PlaceTw(TextDepth1, 2580, 4800, 900, 300);
  TextDepth1->hide();
  LabelDepth = MakeLabel(Frame0, "Contaminant Depth (in.)", false);
  LabelDepth->setObjectName("LabelDepth");
  PlaceTw(LabelDepth, 840, 4845);
  LabelDepth->hide();

  // Right-aligned numbers, as the other screens show them.
  for (int i = 1; i <= 15; ++i) Text1[i]->setAlignment(Qt::AlignRight);

  // ---- Handlers ----
  connect(CommandGo1, &QPushButton::clicked, this, [this] { CommandGo1_Click(); });
  connect(CommandClear1, &QPushButton::clicked, this, [this] { CommandClear1_Click(); });
  connect(CommandCopyL, &QPushButton::clicked, this, [this] { CommandCopyL_Click(); });
  connect(CommandNone, &QPushButton::clicked, this, [this] { CommandNone_Click(); });
  connect(CommandSid, &QPushButton::clicked, this, [this] { CommandSid_Click(); });
  connect(CommandObs, &QPushButton::clicked, this, [this] { CommandObs_Click(); });
  // Only picking an item of a list changes a value; typing into its edit field does not. An
  // item's exact text typed and confirmed picks it; any other text typed goes again when the
  // field is left or confirmed, so the list always shows the item the computation uses.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  connect(ComboBank, qOverload<int>(&QComboBox::activated), this, [this] { ComboBank_Click(); });
  for (QComboBox* list : {Combo1, ComboBank})
    connect(list->lineEdit(), &QLineEdit::editingFinished, this, [this] { ShowListsInUse(); });
  connect(CheckWeight[1], &QCheckBox::clicked, this, [this] { CheckWeight_Click(); });
  connect(OptionEAI1, &QRadioButton::clicked, this, [this] { OptionEAI1_Click(); });
  connect(OptionEAI2, &QRadioButton::clicked, this, [this] { OptionEAI2_Click(); });
  connect(OptionEAI3, &QRadioButton::clicked, this, [this] { OptionEAI3_Click(); });
  // A key press on an anti-ice option does what a click on it does.
  for (QRadioButton* o : {OptionEAI1, OptionEAI2}) {
    // eventFilter below sees these two options' key presses; the third anti-ice option is not
    // filtered.
    o->installEventFilter(this);
  }
  // The change handlers run whenever the text changes, by typing or from code.
  connect(TextDepth1, &QLineEdit::textChanged, this, [this] { TextDepth1_Change(); });
  connect(TextSpGrav1, &QLineEdit::textChanged, this, [this] { TextSpGrav1_Change(); });
  // Each box gets its focus, key-down and key-press handlers with its own number captured, so one
  // handler serves all fifteen boxes.
  for (int i = 1; i <= 15; ++i) {
    new BoxHooks(
        Text1[i], [this, i] { Text1_GotFocus(i); }, [this, i](int key) { Text1_KeyDown(i, key); },
        [this, i](int ch) { return Text1_KeyPress(i, ch); });
  }
  // Depth and specific-gravity boxes have no key-down handler, so the arrow keys do not move
  // between boxes there.
  new BoxHooks(
      TextDepth1, [this] { TextDepth1_GotFocus(); }, nullptr,
      [this](int ch) { return TextDepth1_KeyPress(ch); });
  new BoxHooks(
      TextSpGrav1, [this] { TextSpGrav1_GotFocus(); }, nullptr,
      [this](int ch) { return TextSpGrav1_KeyPress(ch); });

  // Tab order: box 1 first, then down the window.
  QWidget* order[] = {Text1[1],  Text1[2],   Text1[3],    Text1[4],  Text1[5],   Text1[6],
                      Text1[7],  Text1[8],   Text1[9],    Text1[10], Text1[13],  CheckWeight[1],
                      ComboBank, CommandGo1, TextInfo[1], Combo1,    TextSpGrav1};
  // Each control is chained to the next one in the array.
  for (std::size_t k = 0; k + 1 < std::size(order); ++k) setTabOrder(order[k], order[k + 1]);
}

void Form1T::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  // Each menu item's click goes to the handler named after it; the object names are set to the
  // same names.
  mnuFileOpen = file->addAction("&Open", this, [this] { MnuFileOpen_Click(); });
  mnuFileOpen->setObjectName("mnuFileOpen");
  mnuFileSave = file->addAction("&Save Airport Data", this, [this] { MnuFileSave_Click(); });
  mnuFileSave->setObjectName("mnuFileSave");
  MnuFileSaveOutput =
      file->addAction("Print/Save Output", this, [this] { MnuFileSaveOutput_Click(); });
  MnuFileSaveOutput->setObjectName("MnuFileSaveOutput");
  file->addSeparator();
  mnuFileDatabase = file->addAction("Database", this, [this] { mnuFileDatabase_Click(); });
  mnuFileDatabase->setObjectName("mnuFileDatabase");
  mnuFileUpdate = file->addAction("Update", this, [this] { mnuFileUpdate_Click(); });
  mnuFileUpdate->setObjectName("mnuFileUpdate");
  file->addSeparator();
  MnuFilePrint = file->addAction("&Print", this, [this] { MnuFilePrint_Click(); });
  MnuFilePrint->setObjectName("MnuFilePrint");
  mnuFileExit = file->addAction("E&xit", this, [this] { MnuFileExit_Click(); });
  mnuFileExit->setObjectName("mnuFileExit");
  // "&Takeoff" is the window in use and does nothing.
  mnuTakeoff = menuBar()->addAction("&Takeoff");
  mnuTakeoff->setObjectName("mnuTakeoff");
  mnuLanding = menuBar()->addAction("&Landing", this, [this] { mnuLanding_Click(); });
  mnuLanding->setObjectName("mnuLanding");
  mnuWB = menuBar()->addAction("&Weight && Bal.", this, [this] { mnuWB_Click(); });
  mnuWB->setObjectName("mnuWB");
  QMenu* airports = menuBar()->addMenu("Airports");
  mnuAirportsData = airports->addAction("Database", this, [this] { mnuAirportsData_Click(); });
  mnuAirportsData->setObjectName("mnuAirportsData");
  mnuAirportsUpdate = airports->addAction("Update", this, [this] { mnuAirportsUpdate_Click(); });
  mnuAirportsUpdate->setObjectName("mnuAirportsUpdate");
  QMenu* options = menuBar()->addMenu("&Options");
  mnuOptionsSIDperc =
      options->addAction("SID Gradient (%)", this, [this] { mnuOptionsSIDperc_Click(); });
  mnuOptionsSIDperc->setObjectName("mnuOptionsSIDperc");
  mnuOptionsSIDperc->setCheckable(true);
  mnuOptionsSIDftnm =
      options->addAction("SID Gradient (ft/nm)", this, [this] { mnuOptionsSIDftnm_Click(); });
  mnuOptionsSIDftnm->setObjectName("mnuOptionsSIDftnm");
  mnuOptionsSIDftnm->setCheckable(true);
  // Hidden items that do nothing: nothing shows them.
  mnuOptionsFormSize = options->addAction("Form Si&ze");
  mnuOptionsFormSize->setObjectName("mnuOptionsFormSize");
  mnuOptionsFormSize->setVisible(false);
  mnuOptionsColors = options->addMenu("&Colors and Text");
  mnuOptionsColors->setObjectName("mnuOptionsColors");
  mnuOptionsColors->addAction("&Select Size and Color");
  mnuOptionsColors->addAction("&Reset to Original Color");
  mnuOptionsColors->menuAction()->setVisible(false);
  mnuOptionsFonts = options->addMenu("&Fonts");
  mnuOptionsFonts->setObjectName("mnuOptionsFonts");
  mnuOptionsFonts->addAction("&Select Font - SmallRegular");
  mnuOptionsFonts->addAction("&Select Font - Small Bold");
  mnuOptionsFonts->addSeparator();
  mnuOptionsFonts->addAction("Select Font - Medium Regular");
  mnuOptionsFonts->addAction("Select Font - Medium Bold");
  mnuOptionsFonts->addSeparator();
  mnuOptionsFonts->addAction("Select Font - Large Regular");
  mnuOptionsFonts->addAction("Select Font - Large Bold");
  mnuOptionsFonts->addSeparator();
  mnuOptionsFonts->addAction("&Reset to Original Font-Bold");
  mnuOptionsFonts->addAction("&Reset to Original Font");
  mnuOptionsFonts->addSeparator();
  mnuOptionsFonts->addAction("Invert");
  mnuOptionsFonts->menuAction()->setVisible(false);
  // Hidden: nothing shows it; the settings file keeps its tick.
  MnuUseStdFpath =
      options->addAction("Use Standard Flight Path", this, [this] { MnuUseStdFpath_Click(); });
  MnuUseStdFpath->setObjectName("MnuUseStdFpath");
  MnuUseStdFpath->setCheckable(true);
  MnuUseStdFpath->setVisible(false);
  QMenu* help = menuBar()->addMenu("&Help");
  mnuHelpMainHelp = help->addAction("&Main Help", this, [this] { mnuHelpMainHelp_Click(); });
  mnuHelpMainHelp->setObjectName("mnuHelpMainHelp");
  mnuHelpAbout = help->addAction("&About This Software", this, [this] { mnuHelpAbout_Click(); });
  mnuHelpAbout->setObjectName("mnuHelpAbout");
}

void Form1T::Form_Load() {
  // Top first, then left, both from the settings in twips.
  MoveWindowTw(this, gs.MainFormTop, gs.MainFormLeft);
  UpdateCombo1();
  UpdateComboBank();
  // The list contents depend on gs.UnitSystem, so they are built here, after the settings are
  // read, and not in BuildControls.
  TextDepth1->setText(QString());  // its change handler sets TOcontamDepth to 0
  Label2->setText(QString());
  Label8->setText(QString(kDegree) + " C");
  SetResultText(TextOutputA, TakeoffStartTextA());
  // Box B starts with a line break only; box A with the start text of the takeoff report module.
  SetResultText(TextOutputB, kCrLf);
  SetWarning(QString(), true);
  TextInfo[1]->setText("Airport Name, Location");
  // Only boxes 1 to 13 get "0"; the clearway and stopway boxes 14 and 15 stay empty until Clear
  // Form.
  for (int i = 1; i <= 13; ++i) Text1[i]->setText("0");
  setWindowState(Qt::WindowNoState);
  // The saved obstacle or SID mode sets box 9 and 10's labels and the frame's height, as the three
  // SID buttons do.
  ApplySIDmode(gs.ObstacleSIDMode);
  // Box 1 is first in the tab order: the window, once shown, starts there.
  Text1[1]->setFocus(Qt::OtherFocusReason);
}

void Form1T::Form_Resize() {
  // A minimized window's size is not the one it comes back to, so it is not enforced then.
  if (isMinimized()) return;
  const int minWidth = Px(gs.MinFormWidth);
  const int minHeight = Px(gs.MinFormHeight);
  // Only a side that is too small grows: with a minimum of 600 by 500 pixels, a window of 550 by
  // 700 becomes 600 by 700.
  if (width() < minWidth || height() < minHeight)
    resize(std::max(width(), minWidth), std::max(height(), minHeight));
}

void Form1T::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

bool Form1T::focusNextPrevChild(bool next) {
  // Tab and Shift+Tab go through FocusNextSeenChild, which is handed QMainWindow's own stepping to
  // call.
  return FocusNextSeenChild(this, next,
                            [this](bool n) { return QMainWindow::focusNextPrevChild(n); });
}

void Form1T::closeEvent(QCloseEvent* event) {
  // Form_Unload: closing the last visible main window writes the settings file and ends
  // the program; an open About window does not keep it running.
  event->accept();
  // When the program is already ending, nothing is saved again.
  if (ProgramEnding()) return;
  // While the landing or weight-and-balance window is visible, closing this one only hides it.
  if (!LandingWindowVisible() && !WeightBalanceWindowVisible()) SaveSettingsAndQuit();
}

void Form1T::UpdateCombo1() {
  // Clearing also empties the edit field, so the text is set before the items are added.
  Combo1->clear();
  Combo1->setEditText("Dry Runway");
  static const char* const kUS[] = {"Dry Runway",
                                    "Wet Runway",
                                    "Standing Water Or Slush (0.1-0.25 in),(2.5-6.3 mm)",
                                    "Standing Water Or Slush (0.25-0.35 in),(6.3-9.5 mm)",
                                    "Wet Snow (0.1-0.25 in),(2.5-6.3 mm)",
                                    "Wet Snow (0.25-0.35 in),(6.3-9.5 mm)",
                                    "Dry Snow (0.15-0.25 in),(4-6.3 mm)",
                                    "Dry Snow (0.25-0.5 in),(6.3-12.7 mm)",
                                    "Compacted Snow",
                                    "Ice"};
  static const char* const kEU[] = {"Dry Runway",
                                    "Wet Runway",
                                    "Standing Water Or Slush (2.5-6.3 mm),(0.1-0.25 in)",
                                    "Standing Water Or Slush (6.3-9.5 mm),(0.25-0.35 in)",
                                    "Wet Snow (2.5-6.3 mm),(0.1-0.25 in)",
                                    "Wet Snow (6.3-9.5 mm),(0.25-0.35 in)",
                                    "Dry Snow (4-6.3 mm),(0.15-0.25 in)",
                                    "Dry Snow (6.3-12.7 mm),(0.25-0.5 in)",
                                    "Compacted Snow",
                                    "Ice"};
  // With a unit system other than "EU" or "US" the list has no items and shows only the "Dry
  // Runway" text.
  const char* const* items = gs.UnitSystem == "EU" ? kEU : gs.UnitSystem == "US" ? kUS : nullptr;
  if (items)
    for (int i = 0; i < 10; ++i) Combo1->addItem(items[i]);
  // Run after the items are added, since it measures them.
  ShowComboTextsWhole(Combo1);
  // Index -1 empties an editable list's field, so "Dry Runway" is set again after, shown with no
  // item selected.
  Combo1->setCurrentIndex(-1);
  Combo1->setEditText("Dry Runway");
}

void Form1T::UpdateComboBank() {
  ComboBank->clear();
  // Items read as "0 º" to "15 º", with a space; item i stands for 5 × i degrees, as
  // ComboBank_Click reads it.
  for (const char* n : {"0", "5", "10", "15"})
    ComboBank->addItem(QString(n) + " " + QString(kOrdinal));
  ComboBank->setCurrentIndex(-1);
  // The field starts as "0º", without the space the items have, and no item selected.
  ComboBank->setEditText(QString("0") + QString(kOrdinal));
}

void Form1T::ApplySIDmode(double mode) {
  // At 800 twips high the frame ends above box 9's top of 840, so boxes 9 and 10 and their labels
  // are out of sight; the 1700 of the other modes shows them. A mode other than 0, 1 or 2 changes
  // nothing.
  if (mode == 0) {
    Label1[9]->setText(QString());
    Label1[10]->setText(QString());
    FrameSID->resize(FrameSID->width(), Px(800));
  } else if (mode == 1) {
    Label1[9]->setText("Required SID Gradient (ft/nm)");
    Label1[10]->setText("To Altitude (ft-msl)");
    FrameSID->resize(FrameSID->width(), Px(1700));
  } else if (mode == 2) {
    Label1[9]->setText("Obstacle True Height (ft)");
    Label1[10]->setText("Obstacle Distance from DER (ft)");
    FrameSID->resize(FrameSID->width(), Px(1700));
  }
}

void Form1T::AssignSIDoptions() {
  // Any nonzero choice means percent: unit 1 with the "%" item ticked, otherwise unit 0 with
  // "ft/nm" ticked.
  if (gs.SIDunitChoice != 0) {
    gs.SIDgradUnit = 1;
    mnuOptionsSIDperc->setChecked(true);
    mnuOptionsSIDftnm->setChecked(false);
  } else {
    gs.SIDgradUnit = 0;
    mnuOptionsSIDperc->setChecked(false);
    mnuOptionsSIDftnm->setChecked(true);
  }
  // Only the SID gradient mode shows the unit in box 9's label; the obstacle mode's labels are
  // left alone.
  if (gs.ObstacleSIDMode == 1)
    Label1[9]->setText(gs.SIDgradUnit == 1 ? "Reqired SID Gradient (%)"
                                           : "Reqired SID Gradient (ft/Nm)");
}

void Form1T::SetOutputAColor(const QColor& color) { SetTextColor(TextOutputA, color); }

// The label's text turns red or green; an empty caption still sets the colour for the next text.
void Form1T::SetWarning(const QString& caption, bool red) {
  LabelWarning->setText(caption);
  SetTextColor(LabelWarning, red ? kRed : kGreen);
}

// ---- Go ---------------------------------------------------------------------------------

void Form1T::CommandGo1_Click() {
  // The lists show what this run computes, whatever was typed into them.
  ShowListsInUse();
  // Both boxes are emptied before the run, so nothing of the last run stays if this one stops
  // early.
  TextOutputA->clear();
  TextOutputB->clear();

  TakeoffForm form;
  // Only boxes 1 to 13 go into the computation; boxes 14 and 15 are not read.
  for (int i = 1; i <= 13; ++i) form.Text1[i] = S(Text1[i]->text());
  form.OptionFlaps1 = OptionFlaps1->isChecked();
  form.OptionFlaps2 = OptionFlaps2->isChecked();
  form.OptionEAI1 = OptionEAI1->isChecked();
  form.OptionEAI2 = OptionEAI2->isChecked();
  form.OptionTR1 = OptionTR1->isChecked();
  form.OptionTR2 = OptionTR2->isChecked();
  form.CheckWeight = CheckWeight[1]->isChecked();
  // An empty result means every input passed; otherwise it holds the text of the problems found.
  const std::string list = ValidateTakeoffInputs(form);
  // The report of this window opens with this Go's entries, whichever window runs Go next.
  gs.TOreportEntries = EntriesOfLastGo();
  // The handler fills empty boxes, supplies the altimeter's point and marks the hidden boxes.
  for (int i = 1; i <= 12; ++i)
    if (Text1[i]->text() != Q(form.Text1[i])) Text1[i]->setText(Q(form.Text1[i]));

  // On invalid input the problems are shown in red in box A and kept in the shared state as the
  // output text, box B's text empty, and no computation runs.
  if (!list.empty()) {
    SetOutputAColor(kRed);
    SetResultText(TextOutputA, list);
    TextOutputB->clear();
    LabelWarning->setText(QString());
    gs.TOoutputTextA = list;
    gs.TOoutputTextB.clear();
    Text1[1]->setFocus();
    return;
  }

  // Black results; in night colours the system's window-background colour.
  SetOutputAColor(gs.NightViewFlag == -1 ? palette().color(QPalette::Window) : QColor(Qt::black));
  // Any advisories from preparing the run are shown one message at a time before the computation
  // starts.
  PrepareTakeoffRun();
  for (const std::string& advisory : TakeoffAdvisories())
    CurrentDialogs().Message(this, Q(advisory));

  // Whatever ComputeTakeoff leaves in gs.OAT, the value from before the run is put back.
  const double savedOAT = gs.OAT;
  // The off-chart flag and Vmbe start at 0 on every run, so nothing of an earlier run carries
  // over.
  gs.OffChartFlag = 0;
  gs.Vmbe = 0;
  ComputeTakeoff();
  gs.OAT = savedOAT;

  const TakeoffDisplay shown = TakeoffResults();
  SetWarning(Q(shown.LabelWarning), shown.WarningRed);
  Label2->setText(Q(shown.Label2));
  SetResultText(TextOutputA, shown.TextOutputA);
  SetResultText(TextOutputB, shown.TextOutputB);
  Text1[1]->setFocus();
}

// ---- Buttons, lists and options -----------------------------------------------------------

void Form1T::CommandClear1_Click() {
  // Unlike Form_Load, this also sets boxes 14 and 15 and the depth box to "0".
  for (int i = 1; i <= 15; ++i) Text1[i]->setText("0");
  TextDepth1->setText("0");
  TextInfo[1]->clear();
  SelectOption(OptionFlaps1);
  SelectOption(OptionEAI1);
  // The handler is called outright so that gs.AntiIce follows the option selected by code.
  OptionEAI1_Click();
  SetResultText(TextOutputA, TakeoffClearedTextA());
  TextOutputB->clear();
  OptionCntam1[1]->setChecked(true);
  LabelWarning->setText(QString());
  // Runs Combo1_Click on the first item; when the list has no items the index becomes -1, which
  // changes nothing, so the runway condition is set to 0 on the next line as well.
  SetCombo1Index(0);
  gs.TORwyCondition = 0;
  Text1[1]->setFocus();
}

void Form1T::CommandCopyL_Click() {
  Form1L& landing = LandingWindow();
  // Only the airport and weather boxes, 1 to 8, are copied.
  for (int i = 1; i <= 8; ++i) Text1[i]->setText(landing.Text1[i]->text());
}

// The same as SID mode 0 in ApplySIDmode, and the mode is stored for the computation and the
// settings.
void Form1T::CommandNone_Click() {
  Label1[9]->setText(QString());
  Label1[10]->setText(QString());
  FrameSID->resize(FrameSID->width(), Px(800));
  gs.ObstacleSIDMode = 0;
}

void Form1T::CommandSid_Click() {
  Label1[9]->setText(gs.SIDgradUnit == 1 ? "Reqired SID Gradient (%)"
                                         : "Reqired SID Gradient (ft/Nm)");
  Label1[10]->setText("To Altitude (ft-msl)");
  FrameSID->resize(FrameSID->width(), Px(1700));
  gs.ObstacleSIDMode = 1;
}

void Form1T::CommandObs_Click() {
  Label1[9]->setText("Obstacle True Height (ft)");
  Label1[10]->setText("Obstacle Distance from DER (ft)");
  FrameSID->resize(FrameSID->width(), Px(1700));
  gs.ObstacleSIDMode = 2;
}

void Form1T::Combo1_Click() {
  // The chosen text from its first letter.
  Combo1->lineEdit()->setCursorPosition(0);
  const int index = Combo1->currentIndex();
  // Only the ten items 0 to 9 set the condition; -1, from no item picked, leaves both values as
  // they were.
  if (index >= 0 && index <= 9) {
    gs.RwyCondition = static_cast<Int16>(index);
    gs.TORwyCondition = static_cast<Int16>(index);
  }
  // Thrust reversers are offered only on a contaminated runway: index 0 (dry) or 1 (wet) hides
  // their frame, index 9 (ice) shows it.
  FrameTR->setVisible(gs.TORwyCondition > 1);
}

void Form1T::ComboBank_Click() {
  const int index = ComboBank->currentIndex();
  // Item 2 gives a bank angle of 10 degrees; an index outside 0 to 3 leaves the angle as it was.
  if (index >= 0 && index <= 3) gs.TurnBankAngle = static_cast<Int16>(5 * index);
}

namespace {

// Shows item `inUse` of an editable list, selected, in place of any other text typed into
// its field; a list without that item keeps its text.
void ShowItemInUse(QComboBox* list, int inUse) {
  // An index out of range, such as -1 or any index of an empty list, leaves the list's text as
  // typed.
  if (inUse < 0 || inUse >= list->count()) return;
  const QString text = list->itemText(inUse);
  // When the item is already shown nothing is set, so the cursor is not moved back while the pilot
  // is in the field.
  if (list->currentIndex() == inUse && list->currentText() == text) return;
  list->setCurrentIndex(inUse);
  list->setEditText(text);
  list->lineEdit()->setCursorPosition(0);
}

}  // namespace

void Form1T::ShowListsInUse() {
  ShowItemInUse(Combo1, gs.TORwyCondition);
  // Only multiples of 5 map onto an item: 15 shows item 3; any other angle leaves the field as it
  // is.
  if (gs.TurnBankAngle % 5 == 0) ShowItemInUse(ComboBank, gs.TurnBankAngle / 5);
}

void Form1T::SetCombo1Index(int index) {
  // An index past the last item selects nothing; a negative index passes to setCurrentIndex as it
  // is. The click handler runs in either case.
  Combo1->setCurrentIndex(index < Combo1->count() ? index : -1);
  Combo1_Click();
}

void Form1T::SetComboBankIndex(int index) {
  ComboBank->setCurrentIndex(index < ComboBank->count() ? index : -1);
  ComboBank_Click();
}

void Form1T::CheckWeight_Click() { gs.UseProposedWeight = CheckWeight[1]->isChecked() ? 1 : 0; }

bool Form1T::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses that produce text, not arrow or modifier keys, count as a click on the
  // option.
  if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
    if (watched == OptionEAI1) OptionEAI1_KeyPress();
    if (watched == OptionEAI2) OptionEAI2_KeyPress();
  }
  // The event is never swallowed: the option still gets the key after the shared state is set.
  return QMainWindow::eventFilter(watched, event);
}

void Form1T::OptionEAI1_KeyPress() { OptionEAI1_Click(); }
void Form1T::OptionEAI2_KeyPress() { OptionEAI2_Click(); }

// Both the general and the takeoff anti-ice value get the same number: 0 off, 1 on, 2 cowl and
// wing.
void Form1T::OptionEAI1_Click() { gs.AntiIce = gs.TOantiIce = 0; }
void Form1T::OptionEAI2_Click() { gs.AntiIce = gs.TOantiIce = 1; }
void Form1T::OptionEAI3_Click() { gs.AntiIce = gs.TOantiIce = 2; }

// The depth is the number at the start of the box's text.
void Form1T::TextDepth1_Change() { gs.TOcontamDepth = LeadingNumber(S(TextDepth1->text())); }

void Form1T::TextSpGrav1_Change() {}

void Form1T::mnuOptionsSIDperc_Click() {
  gs.SIDunitChoice = kTrue;
  AssignSIDoptions();
}

void Form1T::mnuOptionsSIDftnm_Click() {
  gs.SIDunitChoice = kFalse;
  AssignSIDoptions();
}

void Form1T::MnuUseStdFpath_Click() {
  // The two flags are always set opposite each other, and the tick follows the standard one.
  if (gs.StdFlightPathOption == 1) {
    gs.NonStdFlightPath = 1;
    gs.StdFlightPathOption = 0;
    MnuUseStdFpath->setChecked(false);
  } else {
    gs.NonStdFlightPath = 0;
    gs.StdFlightPathOption = 1;
    MnuUseStdFpath->setChecked(true);
  }
}

// ---- Menus ----------------------------------------------------------------------------------

void Form1T::MnuFileSave_Click() {
  const QString name = CurrentDialogs().SaveFileName(this, "Save As", kAirportFileFilter);
  // An empty name means the dialog was cancelled.
  if (name.isEmpty()) return;
  // What stands there and cannot be read as an airport file is left as it is, said before any
  // question.
  if (const std::string left = AirportFileToLeave(S(name)); !left.empty()) {
    CurrentDialogs().Message(this, Q(left));
    return;
  }
  // Replacing a file asks first, as desktop programs do.
  if (QFileInfo::exists(name) &&
      !CurrentDialogs().Ask(this, QString("The file \"%1\" exists. Replace it?").arg(name)))
    return;
  std::vector<std::string> items;
  // The file holds the airport name and then boxes 1 to 13, 14 items in all; boxes 14 and 15 are
  // not saved.
  items.push_back(S(TextInfo[1]->text()));
  for (int i = 1; i <= 13; ++i) items.push_back(S(Text1[i]->text()));
  std::string error;
  // A failed write leaves an existing file whole, and says so rather than let the pilot
  // believe the airport is saved.
  if (!WriteAirportFile(S(name), items, &error)) CurrentDialogs().Message(this, Q(error));
}

void Form1T::MnuFileOpen_Click() {
  const QString name = CurrentDialogs().OpenFileName(this, "Open", kAirportFileFilter);
  if (name.isEmpty()) return;
  std::vector<std::string> items;
  std::string error;
  // On a failed read the boxes keep what they showed and the reader's message is shown.
  if (!ReadAirportFile(S(name), kAirportFileItemCount, &items, &error)) {
    CurrentDialogs().Message(this, Q(error));
    return;
  }
  // Item 0 is the airport name; items 1 to 13 go into the boxes of the same number.
  TextInfo[1]->setText(Q(items[0]));
  for (int i = 1; i <= 13; ++i) Text1[i]->setText(Q(items[static_cast<std::size_t>(i)]));
}

void Form1T::MnuFileExit_Click() { SaveSettingsAndQuit(); }

// The airport lookup window fills this window's airport boxes when a runway end is picked;
// this window takes no input until it closes.
void Form1T::mnuFileDatabase_Click() {
  // The window is disabled before the lookup window opens.
  DisableKeepingFocus(this);
  ShowAirportLookupWindow();
}

void Form1T::mnuAirportsData_Click() { mnuFileDatabase_Click(); }

// The update window stands beside this window, which stays usable.
void Form1T::mnuFileUpdate_Click() { ShowDbUpdateWindow(); }

void Form1T::mnuAirportsUpdate_Click() { mnuFileUpdate_Click(); }

void Form1T::mnuLanding_Click() { SwitchMainWindow(this, MainScreen::Landing); }

// The weight-and-balance window is loaded at its showing; this window is unloaded and loaded
// again, hidden, by the settings file, written first with what was typed.
void Form1T::mnuWB_Click() { SwitchMainWindow(this, MainScreen::WeightBalance); }

void Form1T::mnuHelpAbout_Click() { ShowAboutWindow(); }

// The report window builds the takeoff report; this window stays usable beside it.
void Form1T::MnuFileSaveOutput_Click() {
  // FormPrint and the report window find the window to use through gs.ActiveScreen, so it is set
  // before either opens.
  gs.ActiveScreen = "Takeoff";
  ShowReportWindow();
}

// The printing-options window prints this window's image; this window takes no input until
// it closes.
void Form1T::MnuFilePrint_Click() {
  gs.ActiveScreen = "Takeoff";
  // FormPrint records its opener from gs.ActiveScreen while it is created, and every way out of it
  // enables this window again.
  ShowPrintWindow();
  DisableKeepingFocus(this);
}

void Form1T::mnuHelpMainHelp_Click() { ShowHelpWindow(); }

// ---- Input keys -----------------------------------------------------------------------------

void Form1T::Text1_GotFocus(int index) { Text1[index]->selectAll(); }

void Form1T::Text1_KeyDown(int index, int keyCode) {
  const bool box12Hidden = Text1[12]->isHidden();
  // Up from box 1 goes to box 13; up from 13 goes to box 8 when box 12 is hidden.
  if (keyCode == kKeyUp) {
    if (index == 13 && box12Hidden) {
      Text1[8]->setFocus();
    } else if (index == 1) {
      Text1[13]->setFocus();
    } else {
      Text1[index - 1]->setFocus();
    }
  } else if (keyCode == kKeyDown) {
    // Down from the last input box, gs.TOInputCount, or from a hidden box, goes back to box 1;
    // down from 8 with box 12 hidden, or from 10 with box 11 hidden, goes to 13.
    if (index == gs.TOInputCount || Text1[index]->isHidden()) {
      Text1[1]->setFocus();
    } else if (index == 8 && box12Hidden) {
      Text1[13]->setFocus();
    } else if (index == 10 && Text1[11]->isHidden()) {
      // Box 11 never takes the focus: the next box that can is 13.
      Text1[13]->setFocus();
    } else if (index < 15) {
      Text1[index + 1]->setFocus();
    }
  }
}

int Form1T::Text1_KeyPress(int index, int key) {
  // The result is the key the box receives, 0 dropping it; Enter is always dropped after it moves
  // the focus, from box 13 to the Go button.
  if (key == kKeyEnter) {
    if (index == 13) {
      CommandGo1->setFocus();
    } else if ((index == 8 || index == 10) && Text1[11]->isHidden()) {
      Text1[13]->setFocus();
    } else if (index < 15) {
      Text1[index + 1]->setFocus();
    }
    return 0;
  }
  // Runway length, box 3, takes digits and Backspace only.
  if (index == 3) {
    if (key == kKeyBackspace) return key;
    if (key < '0' || key > '9') return 0;
  }
  // Boxes 11 to 14 refuse any character above '9' and any below '0' except Backspace.
  if (index >= 11 && index <= 14) {
    if (key > '9') return 0;
    if (key < '0' && key != kKeyBackspace) return 0;
  }
  // For every box, letters and anything above ';' (59) are refused, and so are '+' and ','. The
  // minus sign is kept only in slope and temperature, boxes 4 and 6; the point only in boxes 4, 5,
  // 6 and 9, so "29.92" can be typed into box 5 but a point in box 1 is dropped.
  if (key > 59 || key == '+' || key == ',') return 0;
  if (key == '-' && index != 4 && index != 6) return 0;
  if (key == '/') return 0;
  if (key == '.' && index != 4 && index != 5 && index != 6 && index != 9) return 0;
  return key;
}

void Form1T::TextDepth1_GotFocus() { TextDepth1->selectAll(); }

int Form1T::TextDepth1_KeyPress(int key) {
  // Enter moves to the Go button; the point is allowed, but the minus sign is not.
  if (key == kKeyEnter) {
    CommandGo1->setFocus();
    return 0;
  }
  if (key > 59 || key == '+' || key == ',' || key == '-' || key == '/') return 0;
  return key;
}

void Form1T::TextSpGrav1_GotFocus() { TextSpGrav1->selectAll(); }

int Form1T::TextSpGrav1_KeyPress(int key) {
  // Enter is dropped and the focus stays in the box.
  if (key == kKeyEnter) return 0;
  if (key > 59 || key == '+' || key == ',' || key == '-' || key == '/') return 0;
  return key;
}

}  // namespace tarvex::ui
