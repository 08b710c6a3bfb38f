/*
 * Shows help topics from rich text files in the program folder: seven buttons along the top each
 * load one file into an editable box, and the Close button or Esc closes the window. When it
 * loads, the window is shrunk to fit the primary screen's work area, then held at a minimum size
 * that resize events restore. Test sizes stored here replace the screen's. ShowHelpWindow keeps
 * one window in a guarded pointer, and when that window exists it only brings it to the front.
 */
#include "ui/reports/form_help1.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/startup.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"
#include "ui/reports/rich_text_box.h"

namespace tarvex::ui {

namespace {

QPointer<FormHelp1> g_window;
// Test screen sizes in twips; 0 uses the primary screen.
int g_screenWidthTw = 0;
int g_screenHeightTw = 0;

constexpr double kButtonTop = 60;
constexpr double kButtonHeight = 330;
constexpr double kCloseLeft = 7500;
constexpr double kCloseWidth = 750;
constexpr double kCloseHeight = 400;
constexpr double kRightMargin = 7660;

struct TopicButton {
  const char* caption;
  double width;
};
// Entry 0 is unused, so the buttons are numbered 1 to 7; a doubled ampersand puts one literal
// ampersand on the button.
constexpr TopicButton kButtons[8] = {
    {"", 0},         {"Quick Start", 1000}, {"TAKEOFF", 960},      {"LANDING", 960},
    {"W && B", 720}, {"PRINTING", 1000},    {"File Saving", 1000}, {"Airport Database", 1500}};

double ScreenWidthTw() {
  if (g_screenWidthTw > 0) return g_screenWidthTw;
  const QScreen* s = QGuiApplication::primaryScreen();
  // With no screen the size is huge, so neither the fitting nor the minimum shrinks the window.
  return s ? Twips(s->availableGeometry().width()) : 1e9;
}

double ScreenHeightTw() {
  if (g_screenHeightTw > 0) return g_screenHeightTw;
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? Twips(s->availableGeometry().height()) : 1e9;
}

// The smallest size the window springs back to: the Close button whole and 4000 twips high,
// but never more than the screen the window was fitted into.
double MinWidthTw() { return std::min(kCloseLeft + kCloseWidth + 200, 0.95 * ScreenWidthTw()); }
double MinHeightTw() { return std::min(4000.0, 0.9 * ScreenHeightTw()); }

// The topic file in the program folder; the name's letter case does not matter.
QString TopicPath(const char* fileName) {
  const QString path = QString::fromStdString(ProgramFile(fileName));
  if (QFileInfo::exists(path)) return path;
  const QFileInfo info(path);
  // The folder is searched with the file's name as a filter; the first match is returned, or the
  // unchanged path when there is none, so a missing topic fails under its own name.
  const QStringList found = info.dir().entryList({info.fileName()}, QDir::Files);
  return found.isEmpty() ? path : info.dir().filePath(found.first());
}

}  // namespace

FormHelp1::FormHelp1() : QWidget(nullptr, Qt::Window) {
  setObjectName("FormHelp1");
  setWindowTitle("Help Instructions");
  resize(Px(8880), Px(8100));

  double left = 60;
  for (int i = 1; i <= 7; ++i) {
    Command[i] = new QPushButton(kButtons[i].caption, this);
    Command[i]->setObjectName(QString("Command%1").arg(i));
    Command[i]->setFont(UiFont(7.5, true));
    PlaceTw(Command[i], left, kButtonTop, kButtons[i].width, kButtonHeight);
    // Buttons run left to right with 30-twip gaps: the last, Airport Database, starts at 5880 and
    // ends at 7380, before Close at 7500.
    left += kButtons[i].width + 30;
    connect(Command[i], &QPushButton::clicked, this, [this, i] { Command_Click(i); });
  }
  CommandClose = new QPushButton("Close", this);
  CommandClose->setObjectName("CommandClose");
  CommandClose->setFont(UiFont(8, true));
  SetBackColor(CommandClose, Qt::white);
  CommandClose->setStyleSheet("background-color: white;");
  PlaceTw(CommandClose, kCloseLeft, 20, kCloseWidth, kCloseHeight);
  connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });

  RTBox1 = new RichTextBox(this);
  RTBox1->setObjectName("RTBox1");
  RTBox1->setReadOnly(false);
  // Form_Load runs after RTBox1 exists, since it places and fills the box.
  Form_Load();
}

void FormHelp1::Form_Load() {
  // A window wider than the screen becomes 95 per cent of its width at the left edge; a window
  // taller than it becomes 90 per cent of its height at the top.
  if (width() > Px(ScreenWidthTw())) {
    resize(Px(0.95 * ScreenWidthTw()), height());
    move(0, y());
  }
  if (height() > Px(ScreenHeightTw())) {
    resize(width(), Px(0.9 * ScreenHeightTw()));
    move(x(), 0);
  }
  setMinimumSize(Px(MinWidthTw()), Px(MinHeightTw()));
  RTBox1->SetText(" Help will be available soon.");
  PositionRTBox1();
  RTBox1->SetRightMargin(kRightMargin);
  // The first file opens, the same topic that the Quick Start button shows.
  LoadTopic(kHelpTopicFiles[0]);
}

void FormHelp1::PositionRTBox1() {
  // The box sits 500 twips down, below the buttons, which end at 420 twips.
  RTBox1->setGeometry(Px(30), Px(500), width() - Px(200), height() - Px(930));
}

void FormHelp1::Form_Resize() {
  if (isMinimized()) return;
  PositionRTBox1();
  // On a 9000-twip-wide screen the minimum width is 8450 twips (Close's right edge plus 200); on
  // an 8000-twip screen it is 7600.
  const int minWidth = Px(MinWidthTw());
  const int minHeight = Px(MinHeightTw());
  // The window grows back to the minimum; the resize raises another resize event, which then
  // passes this test.
  if (width() < minWidth || height() < minHeight)
    resize(std::max(width(), minWidth), std::max(height(), minHeight));
  RTBox1->SetRightMargin(kRightMargin);
}

void FormHelp1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void FormHelp1::Command_Click(int topic) {
  if (topic < 1 || topic > 7) return;
  // Buttons 1 to 7 map to files 0 to 6; any other number is ignored.
  LoadTopic(kHelpTopicFiles[static_cast<std::size_t>(topic - 1)]);
}

void FormHelp1::LoadTopic(const char* fileName) {
  QString problem;
  if (RTBox1->LoadFile(TopicPath(fileName), &problem) != RichTextBox::LoadResult::Loaded)
    CurrentDialogs().Message(this, "The help topic cannot be shown.\n" + problem);
}

void FormHelp1::CommandClose_Click() { close(); }

void FormHelp1::keyPressEvent(QKeyEvent* event) {
  // Esc closes the window as its Close button does, wherever the focus is in it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CommandClose_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FormHelp1::closeEvent(QCloseEvent* event) {
  event->accept();
  // The window is forgotten at once, so a request made during the deferred deletion creates a
  // fresh window.
  if (g_window == this) g_window = nullptr;
  deleteLater();
}

void FormHelp1::SetScreenSizeForTest(int widthTwips, int heightTwips) {
  g_screenWidthTw = widthTwips;
  g_screenHeightTw = heightTwips;
}

FormHelp1* LoadedHelpWindow() { return g_window.data(); }

FormHelp1& ShowHelpWindow() {
  if (!g_window) g_window = new FormHelp1();
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return *g_window;
}

}  // namespace tarvex::ui
