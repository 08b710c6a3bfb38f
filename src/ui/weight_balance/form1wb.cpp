#include "ui/weight_balance/form1wb.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "ui/app/settings_io.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"
#include "ui/reports/form_file_save.h"
#include "ui/reports/form_help1.h"
#include "ui/takeoff/form1t.h"
#include "ui/weight_balance/envelope_frame.h"
#include "ui/weight_balance/formwbconfig.h"
#include "weight_balance/wb_entries.h"
#include "weight_balance/weight_balance.h"

namespace tarvex::ui {

namespace {

// The designed fonts (Verdana, MS Sans Serif) are given in points; the system's sans-serif
// font is wider, and at 0.8 of the size takes about the room the designed one took.
constexpr double kFontScale = 0.8;
// The logo's place beneath the station frames, in twips: left, top, width, height.
constexpr double kWordmarkTw[4] = {120, 7680, 3210, 1500};

const QColor kCream(244, 237, 219);
const QColor kRed(255, 0, 0);
const QColor kEdgeColour(62, 1, 116);

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
QString N(double x) { return Q(FormatNumber(x)); }

QFont Font(double points, bool bold) { return UiFont(points * kFontScale, bold); }

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  frame->setFont(Font(8.25, true));
  SetBackColor(frame, kCream);
  frame->setAutoFillBackground(true);
  return frame;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignRight);
  return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

// The character filter of the loading boxes: codes above ";" (59), 9 to 42 and below 8 are
// rejected, and "+", "," and "/"; "-" only where the box takes it; "." never.
int FilterLoadKey(int key, bool minusAccepted) {
  if (key > 59) return 0;
  if (key >= 9 && key <= 42) return 0;
  if (key < 8) return 0;
  if (key == '+' || key == ',' || key == '/') return 0;
  if (key == '-' && !minusAccepted) return 0;
  if (key == '.') return 0;
  return key;
}

// The top view of the cabin with the numbered seats of the Original configuration.
QPixmap CabinSeatMap(int width, int height) {
  QPixmap map(width, height);
  map.fill(Qt::transparent);
  QPainter p(&map);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(QColor(235, 235, 235));
  p.drawRoundedRect(QRectF(2, 2, width - 4, height - 4), width / 2.0 - 2, width / 2.0 - 2);
  QFont f = UiFont(6, true);
  p.setFont(f);
  const double seat = width * 0.34;
  const double top0 = width * 0.9;
  const double pitch = (height - top0 - width * 0.6) / 6.0;
  int number = 1;
  for (int row = 0; row < 6; ++row) {
    for (int side = 0; side < 2; ++side) {
      const QRectF r(side == 0 ? width * 0.1 : width * 0.56, top0 + row * pitch, seat, seat);
      p.setBrush(QColor(170, 190, 220));
      p.drawRect(r);
      p.drawText(r, Qt::AlignCenter, QString::number(number++));
    }
  }
  return map;
}

// The logo: the aircraft type's name over a thin line.
QPixmap Logo(int width, int height) {
  QPixmap logo(width, height);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = UiFont(20, true);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(QColor(40, 60, 120));
  const QRectF text(0, 0, width, height * 0.7);
  p.drawText(text, Qt::AlignCenter, QString::fromStdString(gs.AircraftType));
  p.setPen(QPen(QColor(160, 40, 40), 2));
  p.drawLine(QPointF(width * 0.15, height * 0.72), QPointF(width * 0.85, height * 0.72));
  return logo;
}

// The window's inner area: its back colour, and the window's picture drawn once from the
// top-left corner at its own size (not repeated over the area).
class PictureArea : public QWidget {
 public:
  PictureArea(QWidget* parent, const QPixmap* picture) : QWidget(parent), picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture_->isNull()) painter.drawPixmap(0, 0, *picture_);
  }

 private:
  const QPixmap* picture_;
};

}  // namespace

bool BoxNumberValue(const QString& text, double* value) {
  static const QRegularExpression kNumber(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  const QString t = text.trimmed();
  if (!kNumber.match(t).hasMatch()) return false;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return false;
  *value = v;
  return true;
}

Form1WB::Form1WB() {
  setObjectName("Form1WB");
  BuildControls();
  BuildMenus();
  Frame1->installEventFilter(this);
  for (QWidget* w : Frame1->findChildren<QWidget*>()) w->installEventFilter(this);
  Form_Load();
}

// The configuration window is this window's own and goes with it.
Form1WB::~Form1WB() = default;

void Form1WB::BuildControls() {
  auto* client = new PictureArea(this, &picture_);
  client->setObjectName("Form1WBclient");
  SetBackColor(client, kCream);
  setCentralWidget(client);

  Frame1 = new QWidget(client);
  Frame1->setObjectName("Frame1");
  SetBackColor(Frame1, kCream);
  Frame1->setAutoFillBackground(true);
  // The scroll bar moves Frame1 inside the window: the boxes it moves out of view are still
  // the pilot's to fill, and the window scrolls to the one that takes the focus.
  Frame1->setProperty(kScrollsIntoView, true);

  VScroll1 = new QScrollBar(Qt::Vertical, client);
  VScroll1->setObjectName("VScroll1");
  VScroll1->hide();

  // Beneath the frames: seen only below them (PlaceWordmark).
  Image3 = MakeLabel(Frame1, "Image3", QString());
  Image3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  wordmark_ = Logo(Px(kWordmarkTw[2]), Px(kWordmarkTw[3]));
  PlaceTw(Image3, kWordmarkTw[0], kWordmarkTw[1], kWordmarkTw[2], kWordmarkTw[3]);
  Image3->setPixmap(wordmark_);

  FrameLoad1 = MakeFrame(Frame1, "FrameLoad1", "Seat Loading");
  FrameBags1 = MakeFrame(Frame1, "FrameBags1", "Baggage Loading");
  for (int i = 1; i <= kWBSeatRows; ++i) {
    LabelSeat1[i] = MakeLabel(FrameLoad1, "", QString());
    LabelSeat1[i]->setObjectName(QString("LabelSeat1(%1)").arg(i));
    TextSeat1[i] = MakeBox(FrameLoad1, QString("TextSeat1(%1)").arg(i));
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    LabelBagg1[j] = MakeLabel(FrameBags1, "", QString());
    LabelBagg1[j]->setObjectName(QString("LabelBagg1(%1)").arg(j));
    TextBagg1[j] = MakeBox(FrameBags1, QString("TextBagg1(%1)").arg(j));
  }

  FrameCGenv1 = new EnvelopeFrame(Frame1);
  FrameCGenv1->setFont(Font(8.25, true));
  SetBackColor(FrameCGenv1, QColor(255, 255, 255));
  FrameCGenv1->setAutoFillBackground(true);
  LabelWarning = FrameCGenv1->LabelWarning;
  LabelLegend1 = FrameCGenv1->LabelLegend1;
  LabelLegend2 = FrameCGenv1->LabelLegend2;
  LabelLegend3 = FrameCGenv1->LabelLegend3;

  FrameWeights1 = MakeFrame(Frame1, "FrameWeights1", "Weight (lb):");
  Label0 = MakeLabel(FrameWeights1, "Label0", "Ramp Weight");
  Label1 = MakeLabel(FrameWeights1, "Label1", "Takeoff Weight");
  Label2 = MakeLabel(FrameWeights1, "Label2", "Landing Weight");
  Label3 = MakeLabel(FrameWeights1, "Label3", "Zero Fuel Weight");
  TextRmpW = MakeBox(FrameWeights1, "TextRmpW");
  TextTOW = MakeBox(FrameWeights1, "TextTOW");
  TextLndW = MakeBox(FrameWeights1, "TextLndW");
  TextZFW = MakeBox(FrameWeights1, "TextZFW");
  for (QLineEdit* b : {TextRmpW, TextTOW, TextLndW, TextZFW}) {
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
  }

  FrameFuel1 = MakeFrame(Frame1, "FrameFuel1", "Fuel  (lb):");
  LabelFuel1 = MakeLabel(FrameFuel1, "LabelFuel1", "Initial (21000 lb)");
  LabelFuel2 = MakeLabel(FrameFuel1, "LabelFuel2", "Taxi Fuel");
  LabelFuel3 = MakeLabel(FrameFuel1, "LabelFuel3", "Trip Fuel");
  TextFuel1 = MakeBox(FrameFuel1, "TextFuel1");
  TextFuel2 = MakeBox(FrameFuel1, "TextFuel2");
  TextFuel3 = MakeBox(FrameFuel1, "TextFuel3");
  TextFuel4 = MakeBox(FrameFuel1, "TextFuel4");
  TextFuel5 = MakeBox(FrameFuel1, "TextFuel5");
  TextFuel4->hide();
  TextFuel5->hide();
  LabelFuel1->setToolTip("21000 lb Max.");
  TextFuel1->setToolTip("21000 lb Max.");

  FrameBOW = MakeFrame(Frame1, "FrameBOW", "B.O.W. Info.");
  TextBOW = MakeBox(FrameBOW, "TextBOW");
  TextBOWarm = MakeBox(FrameBOW, "TextBOWarm");
  FrameBOW->hide();

  Command170All = new QPushButton("Fill Seats 170 lb", Frame1);
  Command170All->setObjectName("Command170All");
  SetBackColor(Command170All, QColor(255, 255, 192));
  Command170All->setStyleSheet("background-color: rgb(255, 255, 192);");
  Command170All->setFont(Font(8.25, false));
  CommandClear1 = new QPushButton("Clear All Data", Frame1);
  CommandClear1->setObjectName("CommandClear1");
  CommandClear1->setFont(Font(8.25, false));
  CommandGo1 = new QPushButton("Go", Frame1);
  CommandGo1->setObjectName("CommandGo1");
  CommandGo1->setFont(FixedFont(12, true));
  // Sizes of the design; the layout places them.
  PlaceTw(Command170All, 0, 0, 1635, 335);
  PlaceTw(CommandClear1, 0, 0, 1155, 360);
  PlaceTw(CommandGo1, 0, 0, 675, 375);

  Image4 = MakeLabel(Frame1, "Image4", QString());
  PlaceTw(Image4, 10200, 165, 1065, 5400);
  Image4->setPixmap(CabinSeatMap(Px(1065), Px(5400)));
  Image4->hide();

  // ---- Handlers ----
  connect(CommandGo1, &QPushButton::clicked, this, [this] { CommandGo1_Click(); });
  connect(CommandClear1, &QPushButton::clicked, this, [this] { CommandClear1_Click(); });
  connect(Command170All, &QPushButton::clicked, this, [this] { Command170All_Click(); });
  // The bar's Change and Scroll events do the same.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  for (int i = 1; i <= kWBSeatRows; ++i) {
    new BoxHooks(
        TextSeat1[i], [this, i] { Box_GotFocus(TextSeat1[i]); },
        [this, i](int key) { TextSeat1_KeyDown(i, key); },
        [this, i](int ch) { return TextSeat1_KeyPress(i, ch); });
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    new BoxHooks(
        TextBagg1[j], [this, j] { Box_GotFocus(TextBagg1[j]); },
        [this, j](int key) { TextBagg1_KeyDown(j, key); },
        [this, j](int ch) { return TextBagg1_KeyPress(j, ch); });
  }
  QLineEdit* fuel[] = {nullptr, TextFuel1, TextFuel2, TextFuel3};
  for (int k = 1; k <= 3; ++k) {
    QLineEdit* box = fuel[k];
    new BoxHooks(
        box, [this, box] { Box_GotFocus(box); }, [this, k](int key) { TextFuel_KeyDown(k, key); },
        [this, k](int ch) { return TextFuel_KeyPress(k, ch); });
  }
  // The hidden boxes never take the focus.
  for (QLineEdit* b : {TextBOW, TextBOWarm, TextFuel4, TextFuel5}) b->setFocusPolicy(Qt::NoFocus);
  // A load changed after Go takes the results of that run away (see LoadingChanged).
  for (QLineEdit* b : LoadBoxes())
    connect(b, &QLineEdit::textChanged, this, [this] { LoadingChanged(); });
}

std::vector<QLineEdit*> Form1WB::LoadBoxes() const {
  std::vector<QLineEdit*> boxes;
  for (int i = 1; i <= kWBSeatRows; ++i) boxes.push_back(TextSeat1[i]);
  for (int j = 1; j <= kWBBaggageRows; ++j) boxes.push_back(TextBagg1[j]);
  for (QLineEdit* b : {TextFuel1, TextFuel2, TextFuel3}) boxes.push_back(b);
  return boxes;
}

QStringList Form1WB::LoadTexts() const {
  QStringList texts;
  for (const QLineEdit* b : LoadBoxes()) texts << b->text();
  return texts;
}

// The weights, CGs and warnings shown belong to the loading of the last Go. Once a seat,
// baggage or fuel box no longer holds what that run weighed, they go, as Clear takes them:
// the window, the hand-over to the takeoff and landing windows and the load sheet never put
// the loads of one run beside the weights of another.
void Form1WB::LoadingChanged() {
  if (holdResults_ || TextTOW->text().isEmpty() || LoadTexts() == loadsOfRun_) return;
  ClearResults();
}

void Form1WB::BuildMenus() {
  MnuFile = menuBar()->addMenu("&File");
  MnuFile->setObjectName("MnuFile");
  MnuFileSaveOutput =
      MnuFile->addAction("Save Output / Print", this, [this] { MnuFileSaveOutput_Click(); });
  MnuFileSaveOutput->setObjectName("MnuFileSaveOutput");
  QAction* bar = MnuFile->addSeparator();
  bar->setObjectName("mnuFileBar1");
  mnuFileExit = MnuFile->addAction("E&xit", this, [this] { mnuFileExit_Click(); });
  mnuFileExit->setObjectName("mnuFileExit");
  mnuTakeoff = menuBar()->addAction("&Takeoff", this, [this] { mnuTakeoff_Click(); });
  mnuTakeoff->setObjectName("mnuTakeoff");
  mnuLanding = menuBar()->addAction("&Landing", this, [this] { mnuLanding_Click(); });
  mnuLanding->setObjectName("mnuLanding");
  mnuWBconfig = menuBar()->addAction("W&&B &Configuration", this, [this] { mnuWBconfig_Click(); });
  mnuWBconfig->setObjectName("mnuWBconfig");
  MnuTotalWeight = menuBar()->addAction("Total Weight", this, [this] { MnuTotalWeight_Click(); });
  MnuTotalWeight->setObjectName("MnuTotalWeight");
  mnuSelectConfiguration = menuBar()->addMenu("&Select Configuration");
  mnuSelectConfiguration->setObjectName("mnuSelectConfiguration");
  mnuSelectConfigurationUserDefined = mnuSelectConfiguration->addAction(
      "&User Defined", this, [this] { mnuSelectConfigurationUserDefined_Click(); });
  mnuSelectConfigurationUserDefined->setObjectName("mnuSelectConfigurationUserDefined");
  mnuSelectConfigurationUserDefined->setCheckable(true);
  // The Original configuration becomes active only through the configuration-number file.
  mnuSelectConfigurationOriginal = mnuSelectConfiguration->addAction("&Original Configuration");
  mnuSelectConfigurationOriginal->setObjectName("mnuSelectConfigurationOriginal");
  mnuSelectConfigurationOriginal->setCheckable(true);
  mnuSelectConfigurationOriginal->setEnabled(false);
  mnuHelp = menuBar()->addMenu("&Help");
  mnuHelp->setObjectName("mnuHelp");
  mnuHelpUsingWB = mnuHelp->addAction("Main Help", this, [this] { mnuHelpUsingWB_Click(); });
  mnuHelpUsingWB->setObjectName("mnuHelpUsingWB");
  mnuHelpAbout = mnuHelp->addAction("&About This Software", this, [this] { mnuHelpAbout_Click(); });
  mnuHelpAbout->setObjectName("mnuHelpAbout");
}

void Form1WB::Form_Load() {
  // The window's picture and caption.
  // A picture that cannot be read leaves the window without it.
  ReadSplashPicture(&picture_, nullptr);
  centralWidget()->update();
  setWindowTitle(Q(WindowTitle("Weight & Balance")));
  // Place, size and colour.
  MoveWindowTw(this, gs.MainFormTop, gs.MainFormLeft);
  windowWidthTw_ = 11100;
  windowHeightTw_ = 10100;
  resize(Px(windowWidthTw_), Px(windowHeightTw_));
  SetBackColor(this, kCream);
  // The warning label.
  PlaceTw(LabelWarning, 100, 200, 3300, 400);
  LabelWarning->hide();
  // No point in the envelope yet: CGs of 41 % MAC lie right of the frame.
  WBfresh = -1;
  gs.TOWcg = gs.LDWcg = gs.ZFWcg = 41.0;
  gs.WBTOW = gs.MTOW;
  gs.WBLDW = gs.MLW;
  gs.WBZFW = gs.MZFW;
  // Boxes.
  TextBOW->setText(N(gs.BOW));
  TextBOWarm->setText(N(gs.BOWarm));
  for (QLineEdit* b : {TextFuel1, TextFuel2, TextFuel3, TextFuel4, TextFuel5}) b->setText("0");
  for (QLineEdit* b : {TextRmpW, TextTOW, TextLndW, TextZFW}) b->clear();
  // The active configuration. A missing or damaged number file is named; the window then
  // works on the User Defined configuration, whose file it reads and writes as usual.
  std::string error;
  if (!ReadWBconfigNum(&error)) CurrentDialogs().Message(this, Q(error));
  if (gs.WBconfigNum != 1 && gs.WBconfigNum != 2) gs.WBconfigNum = 1;
  // Its stations into both windows, its name on the menu and the envelope, then the saved
  // loading and the layout. A file that stands but cannot be read is named once, here.
  std::string problem;
  ReadWBconfig(gs.WBconfigNum, &problem);
  if (!problem.empty()) CurrentDialogs().Message(this, Q(problem));
  ShowWBconfigChoice();
  SpremiWBFormu();
}

bool Form1WB::focusNextPrevChild(bool next) {
  return FocusNextSeenChild(this, next,
                            [this](bool n) { return QMainWindow::focusNextPrevChild(n); });
}

void Form1WB::closeEvent(QCloseEvent* event) {
  // Form_Unload: with the takeoff and landing windows hidden the program ends at once and
  // nothing is saved; during a switch the other window is visible and only this one goes.
  event->accept();
  if (ProgramEnding()) return;
  if (!TakeoffWindowVisible() && !LandingWindowVisible()) CurrentDialogs().EndProgram();
}

// ---- Window texts -----------------------------------------------------------------------------

WBMainWindowTexts Form1WB::MainTexts() const {
  WBMainWindowTexts t;
  t.TextBOW = S(TextBOW->text());
  t.TextBOWarm = S(TextBOWarm->text());
  for (int i = 1; i <= kWBSeatRows; ++i) {
    t.TextSeat1[i] = S(TextSeat1[i]->text());
    t.LabelSeat1[i] = S(LabelSeat1[i]->text());
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    t.TextBagg1[j] = S(TextBagg1[j]->text());
    t.LabelBagg1[j] = S(LabelBagg1[j]->text());
  }
  QLineEdit* fuel[] = {nullptr, TextFuel1, TextFuel2, TextFuel3, TextFuel4, TextFuel5};
  for (int k = 1; k <= kWBFuelValues; ++k) t.TextFuel[k] = S(fuel[k]->text());
  return t;
}

void Form1WB::ApplyMainTexts(const WBMainWindowTexts& t) {
  auto set = [](QLineEdit* box, const std::string& text) {
    if (box->text() != Q(text)) box->setText(Q(text));
  };
  set(TextBOW, t.TextBOW);
  set(TextBOWarm, t.TextBOWarm);
  for (int i = 1; i <= kWBSeatRows; ++i) {
    set(TextSeat1[i], t.TextSeat1[i]);
    LabelSeat1[i]->setText(Q(t.LabelSeat1[i]));
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    set(TextBagg1[j], t.TextBagg1[j]);
    LabelBagg1[j]->setText(Q(t.LabelBagg1[j]));
  }
  QLineEdit* fuel[] = {nullptr, TextFuel1, TextFuel2, TextFuel3, TextFuel4, TextFuel5};
  for (int k = 1; k <= kWBFuelValues; ++k) set(fuel[k], t.TextFuel[k]);
}

// ---- Configuration selection and loading ------------------------------------------------------

FormWBconfig& Form1WB::ConfigWindow() {
  if (!config_) config_ = new FormWBconfig(*this);
  return *config_;
}

FormWBconfig* Form1WB::LoadedConfigWindow() const { return config_.data(); }

void Form1WB::UnloadConfigWindow() {
  FormWBconfig* w = config_.data();
  config_ = nullptr;
  if (!w) return;
  w->close();
  w->deleteLater();
}

void Form1WB::ReadWBconfig(Int16 configNum, std::string* problem) {
  // The file into the shared state (ReadWBconfig01 or ReadWBconfig02).
  ReadWBconfigFile(ProgramFile(WBconfigFileName(configNum)), problem);
  // The main window's fuel boxes, names and loads.
  WBMainWindowTexts m = MainTexts();
  FillMainWindowTexts(&m);
  ApplyMainTexts(m);
  // The configuration window; creating it reads the base file first.
  FormWBconfig& c = ConfigWindow();
  WBConfigWindowTexts t = c.Texts();
  FillConfigWindowTexts(&t);
  c.ApplyTexts(t);
}

void Form1WB::ReadWBconfig01() { ReadWBconfig(1); }
void Form1WB::ReadWBconfig02() { ReadWBconfig(2); }

void Form1WB::ShowWBconfigChoice() {
  const QString envelope = "CG-Envelope " + Q(gs.TailNumber);
  if (gs.WBconfigNum == 1) {
    mnuSelectConfigurationUserDefined->setChecked(true);
    mnuSelectConfigurationOriginal->setChecked(false);
    FrameCGenv1->setTitle(envelope + " User-Defined Configuration");
    Image4->hide();
    ApplyWBconfig();
  } else if (gs.WBconfigNum == 2) {
    mnuSelectConfigurationUserDefined->setChecked(false);
    mnuSelectConfigurationOriginal->setChecked(true);
    FrameCGenv1->setTitle(envelope + " Original Configuration");
    Image4->show();
    ApplyWBconfig();
  }
}

void Form1WB::ApplyWBconfig() {
  if (gs.WBconfigNum == 1) {
    ReadWBconfig01();
    ConfigWindow().SetStationBoxesEnabled(true);
  } else if (gs.WBconfigNum == 2) {
    ReadWBconfig02();
    ConfigWindow().SetStationBoxesEnabled(false);
  }
}

bool Form1WB::SaveCurrentSettings(const QString& consequence) {
  std::string error;
  if (tarvex::SaveCurrentSettings(MainTexts(), &error)) return true;
  // A file that cannot be read may be the only copy of the pilot's configuration: it stays, and
  // the message says so.
  CurrentDialogs().Message(this, Q(error) + consequence);
  return false;
}

void Form1WB::LoadCurrentSettings() {
  WBMainWindowTexts m = MainTexts();
  // A file that cannot be read has been named when the window read it for the stations.
  tarvex::LoadCurrentSettings(&m);
  ApplyMainTexts(m);
}

void Form1WB::SpremiWBFormu() {
  frame1WidthTw_ = windowWidthTw_;
  frame1HeightTw_ = windowHeightTw_;
  LoadCurrentSettings();
  MakeWBFormsMedium();
}

// ---- Layout -----------------------------------------------------------------------------------

void Form1WB::MakeWBFormsMedium() {
  gs.MinFormWidth = 10000;
  gs.MinFormHeight = 10000;
  windowWidthTw_ = 11800;
  windowHeightTw_ = 10000;
  // A maximized window keeps its size, but its rows still follow the stations in use: the
  // run weighs exactly the rows the window shows.
  if (!isMaximized()) resize(Px(windowWidthTw_), Px(windowHeightTw_));

  frame1HeightTw_ = windowHeightTw_ - 750;
  frame1WidthTw_ = windowWidthTw_ - 160;
  PlaceFrame1();

  const double envHeight = 0.7 * frame1HeightTw_;
  FrameCGenv1->PlaceFrameTw(4100, 0, frame1WidthTw_ - 4100 - 1800, envHeight);

  PlaceScrollBar();
  VScroll1->setSingleStep(100);
  VScroll1->setPageStep(1000);
  VScroll1->setMinimum(0);
  VScroll1->setMaximum(static_cast<int>(std::lround(frame1HeightTw_ - windowHeightTw_ + 800)));

  // Station rows; rows beyond the counts in use are hidden (counts outside the rows that
  // exist are held to them).
  const int seats = std::clamp<int>(gs.NumSeats, 1, kWBSeatRows);
  const int bags = std::clamp<int>(gs.NumBaggAreas, 1, kWBBaggageRows);
  shownSeats_ = seats;
  shownBags_ = bags;
  auto row = [](QLabel* label, QLineEdit* box, int k, double labelPoints) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetBackColor(label, QColor(255, 255, 255));
    label->setAutoFillBackground(true);
    label->setFont(Font(labelPoints, true));
    box->setAlignment(Qt::AlignRight);
    box->setFont(Font(10, true));
    const double top = 200 + 335.0 * (k - 1);
    PlaceTw(label, 50, top, 2500, 325);
    PlaceTw(box, 2560, top, 1200, 325);
  };
  for (int i = 1; i <= kWBSeatRows; ++i) {
    row(LabelSeat1[i], TextSeat1[i], i, 10);
    LabelSeat1[i]->setVisible(i <= seats);
    TextSeat1[i]->setVisible(i <= seats);
  }
  for (int j = 1; j <= kWBBaggageRows; ++j) {
    row(LabelBagg1[j], TextBagg1[j], j, 9);
    LabelBagg1[j]->setVisible(j <= bags);
    TextBagg1[j]->setVisible(j <= bags);
  }
  const double loadHeight = 333.0 * seats + 300;
  PlaceTw(FrameLoad1, 50, 0, 3830, loadHeight);
  const double gap = seats + bags <= 15 ? 270 : 70;
  const double bagsTop = loadHeight + gap;
  const double bagsHeight = 330.0 * bags + 300;
  PlaceTw(FrameBags1, 50, bagsTop, 3830, bagsHeight);
  PlaceWordmark();

  PlaceTw(CommandClear1, 7900, 8700, 1155, 360);
  PlaceTw(CommandGo1, 7900 + 1155 + 800, 8700, 675, 375);

  const double weightsLeft = frame1WidthTw_ - 3150 - 1000;
  const double weightsTop = envHeight + 150;
  PlaceTw(FrameWeights1, weightsLeft, weightsTop, 3150, 1550);
  const std::pair<QLabel*, double> weightLabels[] = {
      {Label0, 250}, {Label1, 560}, {Label2, 860}, {Label3, 1160}};
  for (const auto& [label, top] : weightLabels) {
    label->setFont(Font(10, true));
    PlaceTw(label, 50, top, 2400, 295);
  }
  const std::pair<QLineEdit*, double> weightBoxes[] = {
      {TextRmpW, 190}, {TextTOW, 520}, {TextLndW, 840}, {TextZFW, 1160}};
  for (const auto& [box, top] : weightBoxes) {
    box->setFont(Font(10, true));
    PlaceTw(box, 2100, top, 1000, 325);
  }

  PlaceTw(FrameFuel1, 4100, weightsTop, 3300, 1400);
  const std::pair<QLabel*, double> fuelLabels[] = {
      {LabelFuel1, 350}, {LabelFuel2, 620}, {LabelFuel3, 890}};
  for (const auto& [label, top] : fuelLabels) {
    label->setFont(Font(8, true));
    PlaceTw(label, 50, top, 2100, 295);
  }
  const std::pair<QLineEdit*, double> fuelBoxes[] = {
      {TextFuel1, 350}, {TextFuel2, 620}, {TextFuel3, 890}};
  for (const auto& [box, top] : fuelBoxes) {
    box->setFont(Font(10, true));
    PlaceTw(box, 2100, top, 950, 285);
  }

  LabelWarning->resize(Px(3300), Px(400));
  LabelWarning->setFont(Font(14, true));

  DrawEnvelop1();
  // With no result shown nothing has been worked out: the legends keep their bare titles
  // rather than figures of the points parked outside the frame.
  if (TextTOW->text().isEmpty()) WBfresh = -1;
  DrawWeightLines1();

  PlaceTw(Command170All, weightsLeft, weightsTop + 1550 + 30, 1635, 335);

  if (bagsTop + bagsHeight + 300 > frame1HeightTw_) frame1HeightTw_ = bagsTop + bagsHeight + 300;
  if (frame1HeightTw_ - windowHeightTw_ + 400 > 0) {
    PlaceScrollBar();
    VScroll1->setSingleStep(100);
    VScroll1->setPageStep(1000);
    VScroll1->setMinimum(0);
    VScroll1->setMaximum(
        static_cast<int>(std::lround(std::abs(frame1HeightTw_ - windowHeightTw_))));
    VScroll1->show();
  } else {
    frame1TopTw_ = 0;
    VScroll1->hide();
  }
  PlaceFrame1();
}

// The logo (kWordmarkTw) lies beneath the station frames and shows only below the
// last of them: the narrow strip between the seat and the baggage frames (24 seats) shows the
// window's background, never a slice of the logo, and a logo covered to its foot is hidden.
void Form1WB::PlaceWordmark() {
  const QRect place(Px(kWordmarkTw[0]), Px(kWordmarkTw[1]), Px(kWordmarkTw[2]), Px(kWordmarkTw[3]));
  const int top = std::max(place.top(), FrameBags1->geometry().bottom() + 1);
  if (top > place.bottom()) {
    Image3->hide();
    return;
  }
  const int height = place.bottom() + 1 - top;
  Image3->setGeometry(place.left(), top, place.width(), height);
  Image3->setPixmap(wordmark_.copy(0, top - place.top(), wordmark_.width(), height));
  Image3->show();
}

// The scroll bar stands inside the window's right edge, whatever the window's width, and is
// never narrower than the platform's own scroll bars, so that the whole of it can be used
// (at 11660 twips from the left, as designed, only a strip of it would lie inside the window).
void Form1WB::PlaceScrollBar() {
  const QWidget* client = centralWidget();
  const int width = std::max(
      Px(255), VScroll1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VScroll1));
  const int top = Px(80);
  const int height = std::min(Px(windowHeightTw_ - 800), client->height() - top);
  VScroll1->setGeometry(client->width() - width, top, width, std::max(height, Px(400)));
  VScroll1->raise();
}

void Form1WB::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The arrangement inside does not follow the window's size; only the scroll bar keeps to
  // the right edge.
  if (VScroll1) PlaceScrollBar();
}

// The mouse wheel anywhere over the window's content scrolls it, as the scroll bar does
// (none of the boxes, labels and frames has a use of its own for the wheel).
bool Form1WB::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && VScroll1->isVisible()) {
    QCoreApplication::sendEvent(VScroll1, event);
    return true;
  }
  if (event->type() == QEvent::FocusIn && watched->isWidgetType())
    ScrollIntoView(static_cast<QWidget*>(watched));
  return QMainWindow::eventFilter(watched, event);
}

// The control that takes the focus, by Tab, Enter, an arrow or from code, is scrolled into
// the window's view, with a small margin, when the scroll bar has moved it out.
void Form1WB::ScrollIntoView(QWidget* control) {
  if (!VScroll1->isVisible() || control == Frame1 || !Frame1->isAncestorOf(control)) return;
  const QWidget* client = centralWidget();
  const int margin = Px(100);
  const int top = control->mapTo(Frame1, QPoint(0, 0)).y();  // inside Frame1, in pixels
  const int bottom = top + control->height();
  const int shownTop = -Frame1->y();  // the part of Frame1 the window shows
  const int shownBottom = shownTop + client->height();
  int wanted = shownTop;
  if (top < shownTop) {
    // Up to the top when the control is seen from there, so the frame captions show too.
    wanted = bottom + margin <= client->height() ? 0 : top - margin;
  } else if (bottom > shownBottom) {
    wanted = bottom + margin - client->height();
  } else {
    return;
  }
  const int value = static_cast<int>(std::lround(Twips(std::max(wanted, 0))));
  VScroll1->setValue(std::clamp(value, VScroll1->minimum(), VScroll1->maximum()));
}

void Form1WB::PlaceFrame1() { PlaceTw(Frame1, 0, frame1TopTw_, frame1WidthTw_, frame1HeightTw_); }

void Form1WB::VScroll1_Change() {
  VScroll1->setSingleStep(100);
  VScroll1->setPageStep(1000);
  VScroll1->setMinimum(0);
  VScroll1->setMaximum(static_cast<int>(std::lround(frame1HeightTw_ - windowHeightTw_ + 800)));
  frame1TopTw_ = -VScroll1->value();
  PlaceFrame1();
}

// ---- CG envelope --------------------------------------------------------------------------------

void Form1WB::DrawEnvelop1() {
  const EnvelopeScale s =
      MakeEnvelopeScale(FrameCGenv1->WidthTw(), FrameCGenv1->HeightTw(), gs.MRW);
  const auto edges = EnvelopeEdges(gs.MRW);
  for (int k = 1; k <= 9; ++k) {
    const wb::EnvelopeEdge& e = edges[static_cast<std::size_t>(k - 1)];
    DrawnLine& l = FrameCGenv1->Line[static_cast<std::size_t>(k)];
    l.x1 = s.X(e.from.percentMAC);
    l.y1 = s.Y(e.from.weight);
    l.x2 = s.X(e.to.percentMAC);
    l.y2 = s.Y(e.to.weight);
    l.color = kEdgeColour;
    l.visible = true;
  }
  FrameCGenv1->update();
}

void Form1WB::DrawWeightLines1() {
  EnvelopeFrame* f = FrameCGenv1;
  // The three CGs rounded to one decimal.
  TOWpercMAC = RoundHalfUpTenth(gs.TOWcg);
  LDWpercMAC = RoundHalfUpTenth(gs.LDWcg);
  ZFWpercMAC = RoundHalfUpTenth(gs.ZFWcg);
  // The scale.
  const double fw = f->WidthTw();
  const double fh = f->HeightTw();
  const EnvelopeScale s = MakeEnvelopeScale(fw, fh, gs.MRW);
  // The maximum ramp weight line is placed but never shown.
  f->LabelMRW->hide();
  f->LineMaxRampW.visible = false;
  // BOW from the hidden box.
  gs.BOW = LeadingNumber(S(TextBOW->text()));
  // Captions and their styles.
  f->LabelMRW->setText("Max. Ramp Weight");
  f->LabelMTW->setText("Max. T.O. Weight");
  f->LabelMLW->setText("Max. Land. Weight");
  f->LabelMZW->setText("Max. Zero Fuel Wgt.");
  f->LabelBOWline->setText("BOW (" + N(gs.BOW) + " lb)");
  SetTextColor(f->LabelBOWline, QColor(99, 99, 99));
  for (QLabel* l : {f->LabelMRW, f->LabelMTW, f->LabelMLW, f->LabelMZW, f->LabelBOWline})
    l->setFont(Font(8, true));
  for (QLabel* l : {f->LabelMRW, f->LabelMTW, f->LabelMLW, f->LabelMZW}) SetTextColor(l, Qt::black);
  // Lines across the frame, captions 270 above (ramp) or 50 below them.
  struct Across {
    DrawnLine* line;
    QLabel* label;
    double weight;
    double width;
    double height;
  };
  const Across across[] = {{&f->LineMaxRampW, f->LabelMRW, gs.MRW, 3000, 250},
                           {&f->LineMaxTOW, f->LabelMTW, gs.MTOW, 3000, 250},
                           {&f->LineMLW, f->LabelMLW, gs.MLW, 3000, 250},
                           {&f->LineMZW, f->LabelMZW, gs.MZFW, 1900, 400},
                           {&f->LineBOW, f->LabelBOWline, gs.BOW, 3000, 250}};
  for (const Across& a : across) {
    const double y = s.Y(a.weight);
    a.line->x1 = 0;
    a.line->x2 = fw;
    a.line->y1 = a.line->y2 = y;
    const double top = a.label == f->LabelMRW ? y - 270 : y + 50;
    PlaceTw(a.label, 50, top, a.width, a.height);
  }
  // The points, each by its top-left corner; one outside the frame is not seen.
  f->Image2.left = s.X(TOWpercMAC) - 220;
  f->Image2.top = s.Y(gs.WBTOW) - 220;
  f->Shape1.left = s.X(LDWpercMAC) - 55;
  f->Shape1.top = s.Y(gs.WBLDW) - 55;
  f->Shape2.left = s.X(ZFWpercMAC) - 55;
  f->Shape2.top = s.Y(gs.WBZFW) - 55;
  // The legend at the bottom left.
  f->ImageTOWcopy.left = -90;
  f->ImageTOWcopy.top = fh - 750;
  f->ShapeLDWcopy.left = 90;
  f->ShapeLDWcopy.top = fh - 370;
  f->ShapeZFWcopy.left = 90;
  f->ShapeZFWcopy.top = fh - 180;
  const std::pair<QLabel*, double> legends[] = {{LabelLegend1, f->ImageTOWcopy.top + 120},
                                                {LabelLegend2, f->ShapeLDWcopy.top - 60},
                                                {LabelLegend3, f->ShapeZFWcopy.top - 50}};
  for (const auto& [label, top] : legends) {
    label->setFont(Font(8, false));
    PlaceTw(label, 250, top, fw - 250, 250);
  }
  // The legend texts.
  const EnvelopeLegendTexts texts = MakeEnvelopeLegendTexts(WBfresh == -1);
  LabelLegend1->setText(Q(texts.takeoff));
  LabelLegend2->setText(Q(texts.landing));
  LabelLegend3->setText(Q(texts.zeroFuel));
  // The next drawing's legends show figures; the warning label stays in front.
  WBfresh = 0;
  LabelWarning->raise();
  f->update();
}

// ---- Go, Clear, Fill Seats ----------------------------------------------------------------------

void Form1WB::MoveFocus(QWidget* target) {
  if (target && target->isEnabled() && target->isVisibleTo(target->window())) target->setFocus();
}

void Form1WB::ResetResultColours() {
  const QColor buttonText = palette().color(QPalette::ButtonText);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelLegend1, LabelLegend2, LabelLegend3,
                                                    TextZFW, TextTOW, TextLndW, TextRmpW})
    SetTextColor(w, buttonText);
}

bool Form1WB::ReadLoadBoxes() {
  const int seats = std::clamp<int>(gs.NumSeats, 0, kWBSeatRows);
  const int bags = std::clamp<int>(gs.NumBaggAreas, 0, kWBBaggageRows);
  for (int i = 1; i <= seats; ++i)
    if (TextSeat1[i]->text().isEmpty()) TextSeat1[i]->setText("0");
  for (int j = 1; j <= bags; ++j)
    if (TextBagg1[j]->text().isEmpty()) TextBagg1[j]->setText("0");
  // A box that holds no number stops the run with a message naming its station.
  auto read = [this](QLineEdit* box, QLabel* name, double* target) {
    double v = 0;
    if (BoxNumberValue(box->text(), &v)) {
      *target = v;
      return true;
    }
    CurrentDialogs().Message(this, "Please Correct the Load of " + name->text().trimmed() + "!");
    MoveFocus(box);
    return false;
  };
  for (int i = 1; i <= seats; ++i)
    if (!read(TextSeat1[i], LabelSeat1[i], &gs.SeatWeight[static_cast<std::size_t>(i)]))
      return false;
  for (int j = 1; j <= bags; ++j)
    if (!read(TextBagg1[j], LabelBagg1[j], &gs.BaggWeight[static_cast<std::size_t>(j)]))
      return false;
  return true;
}

void Form1WB::CommandGo1_Click() {
  // The warning goes; an empty BOW or BOW arm box gets a 0 and stops the run.
  LabelWarning->hide();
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
  // The red of an earlier run goes.
  ResetResultColours();
  // BOW and its arm; a box that holds no number is reported like an empty one.
  double bow = 0, bowArm = 0;
  if (!BoxNumberValue(TextBOW->text(), &bow)) {
    CurrentDialogs().Message(this, "Check BOW!");
    return;
  }
  if (!BoxNumberValue(TextBOWarm->text(), &bowArm)) {
    CurrentDialogs().Message(this, "Check BOW Arm!");
    return;
  }
  gs.BOW = bow;
  gs.BOWarm = bowArm;
  // The loads; the "0" put into an empty box is part of this run, no change after it.
  holdResults_ = true;
  const bool loadsRead = ReadLoadBoxes();
  holdResults_ = false;
  if (!loadsRead) return;
  // The fuel.
  const WBFuelEntry refused =
      ReadWBFuelEntries(S(TextFuel1->text()), S(TextFuel2->text()), S(TextFuel3->text()));
  if (refused != WBFuelEntry::None) {
    CurrentDialogs().Message(this, WBFuelMessage(refused, WBFuelCheckCaller::Go));
    MoveFocus(refused == WBFuelEntry::Initial ? TextFuel1
              : refused == WBFuelEntry::Taxi  ? TextFuel2
                                              : TextFuel3);
    return;
  }
  // Compute, draw with the unrounded results, round, show whole pounds.
  ComputeWB();
  DrawWeightLines1();
  RoundWBResults();
  TextTOW->setText(N(RoundHalfUp(gs.WBTOW)));
  TextLndW->setText(N(RoundHalfUp(gs.WBLDW)));
  TextZFW->setText(N(RoundHalfUp(gs.WBZFW)));
  TextRmpW->setText(N(RoundHalfUp(gs.RampW)));
  loadsOfRun_ = LoadTexts();
  // The limit tests, each on its own.
  const WBLimitTests t = CheckWBLimits();
  if (t.rampWeight) {
    LabelWarning->show();
    SetTextColor(TextRmpW, kRed);
    CurrentDialogs().Message(this, "MAX RAMP WEIGHT EXCEEDED!");
  }
  if (t.takeoffWeight) {
    LabelWarning->show();
    SetTextColor(TextTOW, kRed);
  }
  if (t.landingWeight) {
    LabelWarning->show();
    SetTextColor(TextLndW, kRed);
  }
  if (t.zeroFuelWeight) {
    LabelWarning->show();
    SetTextColor(TextZFW, kRed);
  }
  if (t.rampCG) {
    LabelWarning->show();
    CurrentDialogs().Message(this, "RAMP-CG OUT OF LIMITS!");
  }
  if (t.zeroFuelCG) {
    LabelWarning->show();
    SetTextColor(LabelLegend3, kRed);
  }
  if (t.takeoffCG) {
    LabelWarning->show();
    SetTextColor(LabelLegend1, kRed);
  }
  if (t.landingCG) {
    LabelWarning->show();
    SetTextColor(LabelLegend2, kRed);
  }
  if (isVisible()) MoveFocus(TextSeat1[1]);
}

void Form1WB::CommandClear1_Click() {
  const int seats = std::clamp<int>(gs.NumSeats, 0, kWBSeatRows);
  const int bags = std::clamp<int>(gs.NumBaggAreas, 0, kWBBaggageRows);
  for (int i = 1; i <= seats; ++i) TextSeat1[i]->setText("0");
  for (int j = 1; j <= bags; ++j) TextBagg1[j]->setText("0");
  for (QLineEdit* b : {TextFuel1, TextFuel2, TextFuel3}) b->setText("0");
  ClearResults();
}

void Form1WB::ClearResults() {
  for (QLineEdit* b : {TextRmpW, TextTOW, TextLndW, TextZFW}) b->clear();
  LabelWarning->hide();
  WBfresh = -1;
  gs.TOWcg = gs.LDWcg = gs.ZFWcg = 41.0;
  gs.WBTOW = gs.MTOW;
  gs.WBLDW = gs.MLW;
  gs.WBZFW = gs.MZFW;
  DrawWeightLines1();
}

Form1WB::StationsInUse Form1WB::CurrentStations() {
  StationsInUse s;
  s.BOW = gs.BOW;
  s.BOWarm = gs.BOWarm;
  s.NumSeats = gs.NumSeats;
  s.NumBaggAreas = gs.NumBaggAreas;
  s.SeatArm = gs.SeatArm;
  s.BaggArm = gs.BaggArm;
  return s;
}

void Form1WB::ConfigurationSaved() {
  if (!(CurrentStations() == stationsAtConfig_)) ClearResults();
}

void Form1WB::Command170All_Click() {
  const int seats = std::clamp<int>(gs.NumSeats, 0, kWBSeatRows);
  for (int i = 1; i <= seats; ++i) TextSeat1[i]->setText("170");
  MoveFocus(TextBagg1[1]);
}

// ---- Menus
// ----------------------------------------------------------------------------------------

// The report window builds the weight-and-balance load sheet from this window; this window
// stays usable beside it.
void Form1WB::MnuFileSaveOutput_Click() {
  gs.ActiveScreen = "WB";
  ShowReportWindow();
}

void Form1WB::mnuFileExit_Click() {
  SaveCurrentSettings();
  SaveSettingsAndQuit();
}

void Form1WB::mnuTakeoff_Click() { SwitchToPerformanceWindow(true); }
void Form1WB::mnuLanding_Click() { SwitchToPerformanceWindow(false); }

void Form1WB::SwitchToPerformanceWindow(bool takeoff) {
  const QString menuItem = takeoff ? "Takeoff" : "Landing";
  // The takeoff and landing windows come back from the settings file: when it cannot be read
  // the window stays, with what the pilot typed, rather than going for windows without their
  // inputs (or the program's end). Read before this window goes, applied after.
  SettingsFields settings;
  std::string error;
  if (!ReadSettingsFile(&settings, &error)) {
    CurrentDialogs().Message(this, Q(error) + SwitchRefusedText(menuItem, SwitchFileStep::Read));
    return;
  }
  // Place, loading, and the weight to hand over (none without a result).
  gs.MainFormTop = StoredTwips(y());
  gs.MainFormLeft = StoredTwips(x());
  // The loading lives on only in the configuration file: when it is not written (it cannot be,
  // or what stands there cannot be read and is left as it is) the window stays, with what the
  // pilot typed, as the takeoff and landing windows do.
  if (!SaveCurrentSettings(SwitchRefusedText(menuItem, SwitchFileStep::Write))) return;
  const QLineEdit* result = takeoff ? TextTOW : TextLndW;
  gs.HandoffWeight = result->text().isEmpty() ? 0 : (takeoff ? gs.WBTOW : gs.WBLDW);
  // The other window is shown before this one goes, so the program goes on.
  if (takeoff) {
    ShowAtMainPlace(TakeoffWindow());
  } else {
    ShowAtMainPlace(LandingWindow());
  }
  UnloadWeightBalanceWindow();
  // The settings file restores the takeoff and landing windows (and DataReady).
  ApplySettings(settings);
  // The hand-over, in whole pounds.
  if (gs.HandoffWeight != 0) {
    gs.HandoffWeight = RoundHalfUp(gs.HandoffWeight);
    if (gs.DataReady == 1) {
      const QString handed = N(gs.HandoffWeight);
      if (takeoff) {
        TakeoffWindow().Text1[13]->setText(handed);
        LandingWindow().Text1[9]->setText(N(RoundHalfUp(gs.WBLDW)));
      } else {
        LandingWindow().Text1[9]->setText(handed);
        TakeoffWindow().Text1[13]->setText(N(RoundHalfUp(gs.WBTOW)));
      }
    }
  }
  // The active screen last, after the settings file has set it.
  gs.ActiveScreen = takeoff ? "Takeoff" : "Landing";
}

void Form1WB::mnuWBconfig_Click() {
  // The configuration window is filled from the saved configuration, but the loading typed
  // here since the file was last written is the pilot's and stays: it goes back into the
  // boxes and the loads in memory, and a Save writes it to the file with the stations.
  const WBMainWindowTexts typed = MainTexts();
  holdResults_ = true;  // the loads go out of the boxes and back
  const auto seatLoads = gs.SeatWeight;
  const auto baggLoads = gs.BaggWeight;
  const auto fuelLoads = gs.FuelLoad;
  if (gs.WBconfigNum == 1) ReadWBconfig01();
  if (gs.WBconfigNum == 2) ReadWBconfig02();
  ShowWBconfigChoice();
  WBMainWindowTexts shown = MainTexts();
  shown.TextSeat1 = typed.TextSeat1;
  shown.TextBagg1 = typed.TextBagg1;
  shown.TextFuel = typed.TextFuel;
  ApplyMainTexts(shown);
  gs.SeatWeight = seatLoads;
  gs.BaggWeight = baggLoads;
  gs.FuelLoad = fuelLoads;
  holdResults_ = false;
  LoadingChanged();
  stationsAtConfig_ = CurrentStations();
  DisableKeepingFocus(this);
  FormWBconfig& c = ConfigWindow();
  // Disabling this window disables the windows it owns too: the configuration window is the
  // one the pilot works in meanwhile.
  c.setEnabled(true);
  c.KeepForCancel();
  // The configuration window takes the keyboard at once, in its first box (its buttons come
  // first in the order of its controls). As for the About window, an explicit request to
  // activate it, since mapping a window does not always give it the focus.
  c.TextBOW->setFocus(Qt::OtherFocusReason);
  c.show();
  c.raise();
  c.activateWindow();
}

void Form1WB::MnuTotalWeight_Click() {
  if (!ReadLoadBoxes()) return;
  const WBFuelEntry refused =
      ReadWBFuelEntries(S(TextFuel1->text()), S(TextFuel2->text()), S(TextFuel3->text()));
  if (refused != WBFuelEntry::None) {
    CurrentDialogs().Message(this, WBFuelMessage(refused, WBFuelCheckCaller::TotalWeight));
    MoveFocus(refused == WBFuelEntry::Initial ? TextFuel1
              : refused == WBFuelEntry::Taxi  ? TextFuel2
                                              : TextFuel3);
    return;
  }
  CurrentDialogs().Message(this, Q(FormatWBTotalsText()));
}

void Form1WB::mnuSelectConfigurationUserDefined_Click() {
  gs.WBconfigNum = 1;
  // The configuration's file read afresh; one that stands but cannot be read is named, as at
  // the opening.
  std::string problem;
  ReadWBconfig(1, &problem);
  if (!problem.empty()) CurrentDialogs().Message(this, Q(problem));
  ShowWBconfigChoice();
  std::string error;
  // A file there that cannot be read is left as it is, and the message says so.
  if (!WriteWBconfigNum(&error)) CurrentDialogs().Message(this, Q(error));
  // The results go with the points and legend figures they were drawn with.
  ClearResults();
  // The configuration now in use may count other stations: the rows follow it, so that the
  // run weighs exactly the rows shown.
  if (gs.NumSeats != shownSeats_ || gs.NumBaggAreas != shownBags_) MakeWBFormsMedium();
}

void Form1WB::mnuHelpUsingWB_Click() { ShowHelpWindow(); }

void Form1WB::mnuHelpAbout_Click() { ShowAboutWindow(); }

// ---- Input keys
// -----------------------------------------------------------------------------------

void Form1WB::Box_GotFocus(QLineEdit* box) { box->selectAll(); }

void Form1WB::TextSeat1_KeyDown(int i, int keyCode) {
  const int seats = std::clamp<int>(gs.NumSeats, 1, kWBSeatRows);
  if (keyCode == kKeyUp) {
    if (i > 1) MoveFocus(TextSeat1[i - 1]);
  } else if (keyCode == kKeyDown) {
    MoveFocus(i >= seats ? TextBagg1[1] : TextSeat1[i + 1]);
  }
}

int Form1WB::TextSeat1_KeyPress(int i, int key) {
  if (key == kKeyEnter) {
    TextSeat1_KeyDown(i, kKeyDown);
    return 0;
  }
  return FilterLoadKey(key, i == 6);
}

void Form1WB::TextBagg1_KeyDown(int j, int keyCode) {
  const int seats = std::clamp<int>(gs.NumSeats, 1, kWBSeatRows);
  const int bags = std::clamp<int>(gs.NumBaggAreas, 1, kWBBaggageRows);
  if (keyCode == kKeyUp) {
    MoveFocus(j == 1 ? TextSeat1[seats] : TextBagg1[j - 1]);
  } else if (keyCode == kKeyDown) {
    MoveFocus(j >= bags ? TextFuel1 : TextBagg1[j + 1]);
  }
}

int Form1WB::TextBagg1_KeyPress(int j, int key) {
  if (key == kKeyEnter) {
    TextBagg1_KeyDown(j, kKeyDown);
    return 0;
  }
  return FilterLoadKey(key, j == 6);
}

void Form1WB::TextFuel_KeyDown(int k, int keyCode) {
  const int bags = std::clamp<int>(gs.NumBaggAreas, 1, kWBBaggageRows);
  if (keyCode == kKeyUp) {
    MoveFocus(k == 1 ? static_cast<QWidget*>(TextBagg1[bags]) : k == 2 ? TextFuel1 : TextFuel2);
  } else if (keyCode == kKeyDown) {
    MoveFocus(k == 1 ? TextFuel2 : k == 2 ? TextFuel3 : TextFuel1);
  }
}

int Form1WB::TextFuel_KeyPress(int k, int key) {
  if (key == kKeyEnter) {
    // From the trip fuel to the Go button: the focus only, the button is not pressed.
    MoveFocus(k == 1   ? static_cast<QWidget*>(TextFuel2)
              : k == 2 ? static_cast<QWidget*>(TextFuel3)
                       : static_cast<QWidget*>(CommandGo1));
    return 0;
  }
  return FilterLoadKey(key, false);
}

}  // namespace tarvex::ui
