#include "ui/weight_balance/formwbconfig.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui {

namespace {

constexpr double kFontScale = 0.8;  // as the main weight-and-balance window
const QColor kBack(210, 213, 206);
const QColor kFrameCaption(0, 0, 255);

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
QFont Font(double points, bool bold) { return UiFont(points * kFontScale, bold); }

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  frame->setFont(Font(9.75, true));
  SetTextColor(frame, kFrameCaption);
  SetBackColor(frame, kBack);
  frame->setAutoFillBackground(true);
  return frame;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, double left,
                  double top, double width, double height) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setFont(Font(8.25, true));
  SetTextColor(label, Qt::black);
  PlaceTw(label, left, top, width, height);
  return label;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  SetTextColor(box, Qt::black);
  return box;
}

// The character filter of the configuration window: codes above "9" (57), 9 to 42 and below
// 8 are rejected, and "+", "," and "/"; "-" and "." where the box takes them.
int FilterConfigKey(int key, bool minusAccepted, bool pointAccepted) {
  if (key > 57) return 0;
  if (key >= 9 && key <= 42) return 0;
  if (key < 8) return 0;
  if (key == '+' || key == ',' || key == '/') return 0;
  if (key == '-' && !minusAccepted) return 0;
  if (key == '.' && !pointAccepted) return 0;
  return key;
}

void MoveFocus(QWidget* target) {
  if (target && target->isEnabled() && target->isVisibleTo(target->window())) target->setFocus();
}

// A count stored by Enter: rounded to the nearest whole number (a half to the even
// neighbour), held within 1..max.
Int16 HeldCount(double value, int max) {
  const double whole = std::nearbyint(value);
  return static_cast<Int16>(std::clamp(whole, 1.0, static_cast<double>(max)));
}

}  // namespace

bool PlainDecimalValue(const QString& text, double* value) {
  static const QRegularExpression kPlain(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
  if (!kPlain.match(text).hasMatch()) return false;
  *value = text.toDouble();
  return true;
}

// A window of the weight-and-balance window's own (a tool window it owns): it stays above
// that window whatever the pilot clicks, goes and comes back with it, and has no border, no
// title bar and no taskbar entry. Modal to its owner alone, which it holds disabled anyway:
// bringing the owner back (its taskbar entry, a restore) gives this window the keyboard. It is
// shown without waiting: nothing waits for it to close.
FormWBconfig::FormWBconfig(Form1WB& main)
    : QWidget(&main, Qt::Tool | Qt::FramelessWindowHint), main_(main) {
  setObjectName("FormWBconfig");
  setWindowModality(Qt::WindowModal);
  setWindowTitle("W&B Configuration");
  SetBackColor(this, kBack);
  setAutoFillBackground(true);
  BuildControls();
  Form_Load();
}

void FormWBconfig::BuildControls() {
  LabelTitle = new QLabel(this);
  LabelTitle->setObjectName("LabelTitle");
  SetTextColor(LabelTitle, QColor(255, 0, 0));
  PlaceTw(LabelTitle, 300, 120, 5745, 375);

  CommandCancel = new QPushButton("Cancel", this);
  CommandCancel->setObjectName("CommandCancel");
  CommandDone = new QPushButton("Save", this);
  CommandDone->setObjectName("CommandDone");
  for (QPushButton* b : {CommandCancel, CommandDone}) {
    b->setFont(Font(8.25, true));
    b->setStyleSheet("background-color: rgb(252, 251, 216);");
  }
  PlaceTw(CommandCancel, 5000, 150, 975, 315);
  PlaceTw(CommandDone, 6000, 150, 975, 315);

  FrameBOW = MakeFrame(this, "FrameBOW", "B.O.W. Info.");
  LabelBOW = MakeLabel(FrameBOW, "LabelBOW", "B.O.W.    (lb)", 90, 300, 1395, 315);
  TextBOW = MakeBox(FrameBOW, "TextBOW");
  PlaceTw(TextBOW, 1500, 220, 1100, 325);
  LabelBOWarm = MakeLabel(FrameBOW, "LabelBOWarm", "B.O.W. Arm (ft)", 90, 630, 1395, 315);
  TextBOWarm = MakeBox(FrameBOW, "TextBOWarm");
  PlaceTw(TextBOWarm, 1500, 550, 1100, 325);

  Frame1 = MakeFrame(this, "Frame1", "Number of Stations");
  Label3 =
      MakeLabel(Frame1, "Label3", "Number of Seats (including pilots)....", 45, 255, 3405, 315);
  Text2 = MakeBox(Frame1, "Text2");
  PlaceTw(Text2, 3250, 240, 900, 325);
  Label4 = MakeLabel(Frame1, "Label4", "(Max. 24)", 4300, 250, 1455, 315);
  Label2 =
      MakeLabel(Frame1, "Label2", "Number of Baggage Areas.................", 45, 580, 3465, 315);
  Text1 = MakeBox(Frame1, "Text1");
  PlaceTw(Text1, 3250, 550, 900, 325);
  Label5 = MakeLabel(Frame1, "Label5", "(Max. 10)", 4300, 600, 1455, 255);
  // The count boxes lie over the ends of their dotted labels.
  Text2->raise();
  Text1->raise();
  for (QLineEdit* b : {TextBOW, TextBOWarm, Text2, Text1}) {
    b->setAlignment(Qt::AlignRight);
    b->setFont(Font(8.25, true));
  }

  FrameLoad1 = MakeFrame(this, "FrameLoad1", "Seat-Stations: Names and Arms");
  Label6 =
      MakeLabel(FrameLoad1, "Label6", "Please Enter Seating Area Labels and Seats CG Arms in Feet",
                420, 240, 7215, 255);
  for (int i = 1; i <= kWBSeatRows; ++i) {
    LabelSeat1[i] = new QLabel(FrameLoad1);
    LabelSeat1[i]->setObjectName(QString("LabelSeat1(%1)").arg(i));
    SetTextColor(LabelSeat1[i], Qt::black);
    NameSeat1[i] = MakeBox(FrameLoad1, QString("NameSeat1(%1)").arg(i));
    TextSeat1[i] = MakeBox(FrameLoad1, QString("TextSeat1(%1)").arg(i));
  }
  FrameBags1 = MakeFrame(this, "FrameBags1", "Baggage-Stations: Names and Arms");
  Label9 = MakeLabel(FrameBags1, "Label9",
                     "Please Enter Baggage Area Labels and Baggage CG Arms in Feet", 240, 300, 8115,
                     255);
  Label9->setToolTip("MAX TAILCONE BAGGAGE WEIGHT  1000 lb");
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    LabelBagg1[j] = new QLabel(FrameBags1);
    LabelBagg1[j]->setObjectName(QString("LabelBagg1(%1)").arg(j));
    SetTextColor(LabelBagg1[j], Qt::black);
    NameBagg1[j] = MakeBox(FrameBags1, QString("NameBagg1(%1)").arg(j));
    TextBagg1[j] = MakeBox(FrameBags1, QString("TextBagg1(%1)").arg(j));
  }

  // ---- Handlers ----
  connect(CommandDone, &QPushButton::clicked, this, [this] { CommandDone_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  for (int b = 1; b <= 4; ++b) {
    QLineEdit* box = HeadBox(b);
    new BoxHooks(
        box, [this, box] { Box_GotFocus(box); }, [this, b](int key) { Head_KeyDown(b, key); },
        [this, b](int ch) { return Head_KeyPress(b, ch); });
  }
  for (int i = 1; i <= kWBSeatRows; ++i) {
    new BoxHooks(
        NameSeat1[i], [this, i] { Box_GotFocus(NameSeat1[i]); },
        [this, i](int key) { NameSeat1_KeyDown(i, key); },
        [this, i](int ch) { return NameSeat1_KeyPress(i, ch); });
    new BoxHooks(
        TextSeat1[i], [this, i] { Box_GotFocus(TextSeat1[i]); },
        [this, i](int key) { TextSeat1_KeyDown(i, key); },
        [this, i](int ch) { return TextSeat1_KeyPress(i, ch); });
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    new BoxHooks(
        NameBagg1[j], [this, j] { Box_GotFocus(NameBagg1[j]); },
        [this, j](int key) { NameBagg1_KeyDown(j, key); },
        [this, j](int ch) { return NameBagg1_KeyPress(j, ch); });
    new BoxHooks(
        TextBagg1[j], [this, j] { Box_GotFocus(TextBagg1[j]); },
        [this, j](int key) { TextBagg1_KeyDown(j, key); },
        [this, j](int ch) { return TextBagg1_KeyPress(j, ch); });
  }
}

void FormWBconfig::Form_Load() {
  // At the main window's place.
  move(main_.pos());
  resize(Px(9000), Px(8900));
  // Frames.
  const double bowTop = 600, bowLeft = 250, bowWidth = 2700, bowHeight = 970;
  PlaceTw(FrameBOW, bowLeft, bowTop, bowWidth, bowHeight);
  PlaceTw(Frame1, bowLeft + bowWidth + 10, bowTop, 5300, 970);
  const double loadTop = bowTop + bowHeight + 80, loadHeight = 4650;
  PlaceTw(FrameLoad1, 350, loadTop, 7800, loadHeight);
  PlaceTw(FrameBags1, 350, loadTop + loadHeight + 80, 7800, 2475);
  // Title.
  LabelTitle->setFont(Font(12, true));
  LabelTitle->setText("Weight & Balance Configuration Setup");
  // Rows: seats 1-12 and baggage areas 1-5 in the left column, the others in the right.
  auto row = [](QLabel* label, QLineEdit* name, QLineEdit* arm, int number, int inColumn,
                bool rightColumn) {
    label->setFont(Font(10, true));
    name->setFont(Font(10, false));
    arm->setFont(Font(10, false));
    arm->setAlignment(Qt::AlignRight);
    label->setText(number <= 9 ? QString("  %1").arg(number) : QString::number(number));
    const double labelTop = 650 + 325.0 * (inColumn - 1);
    const double boxTop = 600 + 325.0 * (inColumn - 1);
    // Left column: label at 50, name box 30 right of the label, arm box after the name box.
    // Right column: the label 800 right of the left column's arm box.
    const double labelLeft = rightColumn ? 2230 + 900 + 800 : 50;
    const double nameLeft = labelLeft + 250 + 30;
    PlaceTw(label, labelLeft, labelTop, 250, 325);
    PlaceTw(name, nameLeft, boxTop, 1900, 325);
    PlaceTw(arm, nameLeft + 1900, boxTop, 900, 325);
  };
  for (int i = 1; i <= kWBSeatRows; ++i)
    row(LabelSeat1[i], NameSeat1[i], TextSeat1[i], i, i <= 12 ? i : i - 12, i > 12);
  for (int j = 1; j <= kWBBaggageRows; ++j)
    row(LabelBagg1[j], NameBagg1[j], TextBagg1[j], j, j <= 5 ? j : j - 5, j > 5);
  // The boxes from the configuration file.
  LoadWBsettings();
}

QLineEdit* FormWBconfig::HeadBox(int box) const {
  switch (box) {
    case 1:
      return TextBOW;
    case 2:
      return TextBOWarm;
    case 3:
      return Text2;
    default:
      return Text1;
  }
}

WBConfigWindowTexts FormWBconfig::Texts() const {
  WBConfigWindowTexts t;
  t.TextBOW = S(TextBOW->text());
  t.TextBOWarm = S(TextBOWarm->text());
  t.Text2 = S(Text2->text());
  t.Text1 = S(Text1->text());
  for (int i = 1; i <= kWBSeatRows; ++i) {
    t.NameSeat1[i] = S(NameSeat1[i]->text());
    t.TextSeat1[i] = S(TextSeat1[i]->text());
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    t.NameBagg1[j] = S(NameBagg1[j]->text());
    t.TextBagg1[j] = S(TextBagg1[j]->text());
  }
  return t;
}

void FormWBconfig::ApplyTexts(const WBConfigWindowTexts& t) {
  TextBOW->setText(Q(t.TextBOW));
  TextBOWarm->setText(Q(t.TextBOWarm));
  Text2->setText(Q(t.Text2));
  Text1->setText(Q(t.Text1));
  for (int i = 1; i <= kWBSeatRows; ++i) {
    NameSeat1[i]->setText(Q(t.NameSeat1[i]));
    TextSeat1[i]->setText(Q(t.TextSeat1[i]));
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    NameBagg1[j]->setText(Q(t.NameBagg1[j]));
    TextBagg1[j]->setText(Q(t.TextBagg1[j]));
  }
}

void FormWBconfig::SetStationBoxesEnabled(bool enabled) {
  for (int i = 1; i <= kWBSeatRows; ++i) {
    NameSeat1[i]->setEnabled(enabled);
    TextSeat1[i]->setEnabled(enabled);
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    NameBagg1[j]->setEnabled(enabled);
    TextBagg1[j]->setEnabled(enabled);
  }
}

// ---- Base file, Save, Cancel ------------------------------------------------------------------

void FormWBconfig::LoadWBsettings() {
  WBConfigWindowTexts c = Texts();
  WBMainWindowTexts m = main_.MainTexts();
  std::string error;
  // A missing or damaged base file is named; the boxes then keep what they hold, and the
  // configuration loading that follows fills them from the active configuration.
  if (!tarvex::LoadWBsettings(&c, &m, &error)) {
    CurrentDialogs().Message(this, Q(error));
    return;
  }
  ApplyTexts(c);
  main_.ApplyMainTexts(m);
}

bool FormWBconfig::SaveWBsettings(const QString& consequence) {
  WBConfigWindowTexts c = Texts();
  std::string error;
  bool leftUnreadable = false;
  const bool written = tarvex::SaveWBsettings(&c, main_.MainTexts(), &error, &leftUnreadable);
  ApplyTexts(c);
  // A file that cannot be read may be the only copy of the pilot's configuration: it stays
  // until the pilot has moved it out of the way.
  if (leftUnreadable)
    CurrentDialogs().Message(this, Q(error));
  else if (!written)
    CurrentDialogs().Message(this, Q(error) + consequence);
  return written;
}

void FormWBconfig::UpdateFormWB() { main_.SpremiWBFormu(); }

void FormWBconfig::CommandDone_Click() {
  // The counts held within their limits in the boxes, without a message.
  auto hold = [](QLineEdit* box, int max) {
    if (box->text().isEmpty()) box->setText("1");
    if (LeadingNumber(S(box->text())) > max) box->setText(QString::number(max));
    if (LeadingNumber(S(box->text())) < 1) box->setText("1");
  };
  hold(Text2, kWBSeatRows);
  hold(Text1, kWBBaggageRows);
  // The User Defined configuration takes the counts; the Original one keeps its own.
  if (gs.WBconfigNum == 1) {
    gs.NumSeats = ToInt16(LeadingWholeNumber(S(Text2->text())));
    gs.NumBaggAreas = ToInt16(LeadingWholeNumber(S(Text1->text())));
  }
  // An empty BOW or BOW arm box gets a 0 and keeps the window open.
  if (TextBOW->text().isEmpty()) {
    TextBOW->setText("0");
    CurrentDialogs().Message(this, "Check BOW!");
    return;
  }
  if (TextBOWarm->text().isEmpty()) {
    TextBOWarm->setText("0");
    CurrentDialogs().Message(this, "Check BOW Arm!");
    return;
  }
  // The stations go into the file; the window reloads the main window from it. When the
  // file cannot be written that reload would bring back the old file's stations and loading
  // and this window would go with what was typed in it: it stays open instead, and the
  // stations in memory stay those the main window shows.
  struct Stations {
    double BOW, BOWarm;
    decltype(gs.SeatName) SeatName;
    decltype(gs.SeatArm) SeatArm;
    decltype(gs.BaggName) BaggName;
    decltype(gs.BaggArm) BaggArm;
    Int16 NumSeats, NumBaggAreas;
  };
  const Stations before{gs.BOW,      gs.BOWarm,  gs.SeatName, gs.SeatArm,
                        gs.BaggName, gs.BaggArm, gs.NumSeats, gs.NumBaggAreas};
  if (!SaveWBsettings("\n\nThe configuration window stays open: Save again, or Cancel.")) {
    gs.BOW = before.BOW;
    gs.BOWarm = before.BOWarm;
    gs.SeatName = before.SeatName;
    gs.SeatArm = before.SeatArm;
    gs.BaggName = before.BaggName;
    gs.BaggArm = before.BaggArm;
    gs.NumSeats = before.NumSeats;
    gs.NumBaggAreas = before.NumBaggAreas;
    return;
  }
  EnableRestoringFocus(&main_);
  UpdateFormWB();
  main_.ConfigurationSaved();
  main_.UnloadConfigWindow();
}

void FormWBconfig::KeepForCancel() {
  kept_ = Kept{gs.BOW, gs.BOWarm, gs.NumSeats, gs.NumBaggAreas};
}

void FormWBconfig::CommandCancel_Click() {
  // Cancel leaves the weight-and-balance state as it was when the window was shown: what
  // Enter (or a Save stopped by an empty BOW box) stored goes, so the main window goes on
  // weighing the rows it shows with the BOW it shows.
  if (kept_) {
    gs.BOW = kept_->BOW;
    gs.BOWarm = kept_->BOWarm;
    gs.NumSeats = kept_->NumSeats;
    gs.NumBaggAreas = kept_->NumBaggAreas;
  }
  EnableRestoringFocus(&main_);
  main_.UnloadConfigWindow();
}

void FormWBconfig::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CommandCancel_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- Input keys
// -----------------------------------------------------------------------------------

void FormWBconfig::Box_GotFocus(QLineEdit* box) { box->selectAll(); }

void FormWBconfig::Head_KeyDown(int box, int keyCode) {
  // Up: BOW arm to BOW, baggage count to seat count; Down: the other way.
  if (keyCode == kKeyUp) {
    if (box == 2) MoveFocus(TextBOW);
    if (box == 4) MoveFocus(Text2);
  } else if (keyCode == kKeyDown) {
    if (box == 1) MoveFocus(TextBOWarm);
    if (box == 3) MoveFocus(Text1);
  }
}

int FormWBconfig::Head_KeyPress(int box, int key) {
  if (key != kKeyEnter) return FilterConfigKey(key, false, true);
  // Enter stores the value at once (the text itself stays), then moves on.
  double v = 0;
  const bool number = PlainDecimalValue(HeadBox(box)->text(), &v);
  switch (box) {
    case 1:
      if (number) gs.BOW = v;
      MoveFocus(TextBOWarm);
      break;
    case 2:
      if (number) gs.BOWarm = v;
      MoveFocus(Text2);
      break;
    case 3:
      if (number) gs.NumSeats = HeldCount(v, kWBSeatRows);
      MoveFocus(Text1);
      break;
    default:
      if (number) gs.NumBaggAreas = HeldCount(v, kWBBaggageRows);
      break;  // the focus stays
  }
  return 0;
}

namespace {

// The moves of a column of station boxes: Enter to the next (from the last to the first),
// Up to the one before (nothing at the first), Down to the next (nothing at the last).
template <std::size_t N>
void StationKeyDown(const std::array<QLineEdit*, N>& boxes, int i, int keyCode) {
  const int last = static_cast<int>(N) - 1;
  if (keyCode == kKeyUp && i > 1) MoveFocus(boxes[static_cast<std::size_t>(i - 1)]);
  if (keyCode == kKeyDown && i < last) MoveFocus(boxes[static_cast<std::size_t>(i + 1)]);
}

template <std::size_t N>
void StationEnter(const std::array<QLineEdit*, N>& boxes, int i) {
  const int last = static_cast<int>(N) - 1;
  MoveFocus(boxes[static_cast<std::size_t>(i < last ? i + 1 : 1)]);
}

}  // namespace

void FormWBconfig::NameSeat1_KeyDown(int i, int keyCode) { StationKeyDown(NameSeat1, i, keyCode); }
void FormWBconfig::TextSeat1_KeyDown(int i, int keyCode) { StationKeyDown(TextSeat1, i, keyCode); }
void FormWBconfig::NameBagg1_KeyDown(int i, int keyCode) { StationKeyDown(NameBagg1, i, keyCode); }
void FormWBconfig::TextBagg1_KeyDown(int i, int keyCode) { StationKeyDown(TextBagg1, i, keyCode); }

int FormWBconfig::NameSeat1_KeyPress(int i, int key) {
  if (key != kKeyEnter) return key;  // names take any character
  StationEnter(NameSeat1, i);
  return 0;
}

int FormWBconfig::TextSeat1_KeyPress(int i, int key) {
  if (key != kKeyEnter) return FilterConfigKey(key, true, true);
  StationEnter(TextSeat1, i);
  return 0;
}

int FormWBconfig::NameBagg1_KeyPress(int i, int key) {
  if (key != kKeyEnter) return key;
  StationEnter(NameBagg1, i);
  return 0;
}

int FormWBconfig::TextBagg1_KeyPress(int i, int key) {
  if (key != kKeyEnter) return FilterConfigKey(key, true, true);
  StationEnter(TextBagg1, i);
  return 0;
}

}  // namespace tarvex::ui
