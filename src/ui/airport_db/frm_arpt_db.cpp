/*
 * A lookup window that finds an airport and writes one runway end's data into the window that
 * opened it. The constructor lays out the controls in twips and runs Form_Load. Form_Load restores
 * the last search text, places the window beside the opener and saves a copy of the opener's
 * boxes. Search runs the search, shows the report, resizes the window through RecalcHeight,
 * highlights the identifier and lists the runway ends. Picking an end writes into the opener; Done
 * keeps that, while Cancel, Esc and the close box write the saved copy back. All three exits go
 * through Unload.
 */
#include "ui/airport_db/frm_arpt_db.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/airport_report.h"
#include "app/shared_state.h"
#include "ui/airport_db/opener.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/system_info.h"
#include "ui/platform/twips.h"

namespace tarvex::ui {

namespace {

// A guarded pointer, so it reads null once the window is deleted; ShowAirportLookupWindow creates
// a new window only then.
QPointer<FrmArptDB> g_window;

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr double kReportTop = 585;         // twips
constexpr double kMinWidth = 9150;         // twips
constexpr double kMinWindowHeight = 2000;  // twips: the window never shrinks below this
constexpr double kMinReportHeight = 600;   // twips

// The width in pixels an editable list box needs to show `text` whole in its edit field:
// the text, the line edit's own margins and what the frame and the arrow take.
int ComboWidthFor(QComboBox* combo, const QString& text) {
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = true;
  opt.frame = true;
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                     QStyle::SC_ComboBoxEditField, combo);
  // The space the frame and the arrow take, measured against the width placed just above; that is
  // why the combo is placed before this is called.
  const int aroundField = combo->width() - field.width();
  return combo->fontMetrics().horizontalAdvance(text) + 2 * 2 + 4 + aroundField;
}

}  // namespace

FrmArptDB::FrmArptDB()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FrmArptDB");
  // Deletion is left to Unload's deleteLater rather than to closing.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(Px(9030), Px(7590));

  Label1 = new QLabel("Airport ID:", this);
  Label1->setObjectName("Label1");
  Label1->setFont(UiFont(9.75, true));
  PlaceTw(Label1, 60, 130);

  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setFont(UiFont(9.75, false));
  PlaceTw(Text1, 1260, 75, 855, 375);
  Text1->installEventFilter(this);

  CmndFind = new QPushButton("Search", this);
  CmndFind->setObjectName("CmndFind");
  CmndFind->setFont(UiFont(8.25, true));
  PlaceTw(CmndFind, 2220, 75, 975, 375);
  connect(CmndFind, &QPushButton::clicked, this, [this] { CmndFind_Click(); });

  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo1->setFont(UiFont(8, false));
  Combo1->setEditable(true);
  Combo1->lineEdit()->setReadOnly(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  PlaceTw(Combo1, 3300, 100, 1515, 315);
  connect(Combo1, &QComboBox::activated, this, [this](int index) { Combo1_Click(index); });
  // The list shows "Select Runway" whole at the system font: it is widened beyond the designed
  // 1515 twips as far as the text needs, and Done and Cancel keep their gaps to its right.
  const double comboWidth = std::max(1515.0, Twips(ComboWidthFor(Combo1, "Select Runway")));
  PlaceTw(Combo1, 3300, 100, comboWidth, 315);
  // For example, a needed width of 1800 twips gives a shift of 285, so Done moves to 5235 and
  // Cancel to 6985.
  const double shift = comboWidth - 1515;

  CmndDone = new QPushButton("Done", this);
  CmndDone->setObjectName("CmndDone");
  PlaceTw(CmndDone, 4950 + shift, 75, 975, 375);
  connect(CmndDone, &QPushButton::clicked, this, [this] { CmndDone_Click(); });

  CmndCancel = new QPushButton("Cancel", this);
  CmndCancel->setObjectName("CmndCancel");
  SetBackColor(CmndCancel, QColor(255, 242, 181));
  QPalette p = CmndCancel->palette();
  p.setColor(QPalette::Button, QColor(255, 242, 181));
  CmndCancel->setPalette(p);
  PlaceTw(CmndCancel, 6700 + shift, 100, 915, 300);
  connect(CmndCancel, &QPushButton::clicked, this, [this] { CmndCancel_Click(); });

  RTBox1 = new QTextEdit(this);
  RTBox1->setObjectName("RTBox1");
  RTBox1->setFont(FixedFont(9.75, false));
  RTBox1->setReadOnly(true);
  RTBox1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  RTBox1->setContextMenuPolicy(Qt::NoContextMenu);
  RTBox1->setLineWrapMode(QTextEdit::NoWrap);
  PlaceTw(RTBox1, 15, kReportTop, 9000, 6495);
  RTBox1->installEventFilter(this);

  // Runs last because it touches every control created above.
  Form_Load();
}

FrmArptDB* LoadedAirportLookupWindow() { return g_window.data(); }

FrmArptDB& ShowAirportLookupWindow() {
  if (!g_window) g_window = new FrmArptDB();
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return *g_window;
}

void FrmArptDB::Form_Load() {
  setWindowTitle(" Airport Data     ");
  Combo1->clear();
  Combo1->setEditText("Select Runway");
  Combo1->lineEdit()->setCursorPosition(0);
  Text1->setText(Q(gs.ArptSearchText));
  RTBox1->clear();
  const AirportOpener opener = CurrentAirportOpener();
  if (opener.window) {
    // The left edge is 500 twips right of the opener's, capped at 32767 so the cast to Int16
    // cannot overflow.
    const int left = StoredTwips(opener.window->x()) + 500;
    MoveWindowTw(this, StoredTwips(opener.window->y()), static_cast<Int16>(std::min(left, 32767)));
  }
  // Izbor 0 gives the fixed 7000-twip starting height.
  RecalcHeight(0);
  // The copy is taken only when the opener exists and DataReady is 1; Cancel writes it back only
  // when DataReady is 1.
  if (gs.DataReady == 1 && opener.window) {
    SavedFieldElev = opener.Text1[1]->text();
    SavedRwyHeading = opener.Text1[2]->text();
    SavedRwyLength = opener.Text1[3]->text();
    SavedRwySlope = opener.Text1[4]->text();
    SavedAirportInfo = opener.TextInfo->text();
  }
}

void FrmArptDB::RecalcHeight(int Izbor) {
  const double workArea = WorkAreaHeightTwips();
  const double top = std::round(Twips(y()));
  // For example, a work area of 15000 twips with the top at 3000 gives 15000 − 3000 − 400 = 11600
  // when Izbor is nonzero.
  double height = Izbor == 0 ? 7000 : workArea - top - 400;
  // Opened so far down the screen that the work area leaves no room: the window keeps a
  // usable height rather than none.
  height = std::max(height, kMinWindowHeight);
  resize(width(), Px(height));
  Form_Resize();
  // Recorded so that resizeEvent skips this size if it arrives later.
  handledSize_ = size();
  // With the same numbers, floor(15000 − 3000 − 585) − 830 = 10585. This replaces the 11600 − 585
  // − 400 = 10615 that Form_Resize just set.
  double reportHeight = std::floor(workArea - top - kReportTop) - 830;
  reportHeight = std::max(reportHeight, kMinReportHeight);
  RTBox1->resize(RTBox1->width(), Px(reportHeight));
}

void FrmArptDB::Form_Resize() {
  const double reportHeight = std::max(Twips(height()) - kReportTop - 400, kMinReportHeight);
  RTBox1->resize(RTBox1->width(), Px(reportHeight));
  // Enforcing the minimum width triggers another resizeEvent, which runs this again at the new
  // width.
  if (width() < Px(kMinWidth)) resize(Px(kMinWidth), height());
}

void FrmArptDB::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The resize RecalcHeight made (delivered late to a window not yet shown) was handled there.
  if (event->size() == handledSize_) return;
  // Cleared so that a later resize back to the same size, by the user, is still handled.
  handledSize_ = QSize();
  Form_Resize();
}

void FrmArptDB::SetReportText(const QString& text) {
  QString shown = text;
  // The report's CR LF line ends become single newlines before display.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  RTBox1->setPlainText(shown);
}

void FrmArptDB::FirstSearch() {
  HourglassCursor hourglass;
  std::string error;
  const bool ok = SearchAirport(gs.ProgramFolder, Text1->text().toStdString(), &error);
  RTBox1->clear();
  // The normal cursor comes back before any message box opens.
  hourglass.Restore();
  if (!ok) CurrentDialogs().Message(this, Q(error));
}

void FrmArptDB::CmndFind_Click() {
  gs.ArptSearchText = Text1->text().toStdString();
  RTBox1->clear();
  FirstSearch();
  // A failed search still reaches this check and shows whatever it finds in adb.
  if (adb.AirportNotFound == kTrue) {
    SetReportText(kAirportNotFoundText);
  } else {
    // Hidden while the report is built and the window resized, then shown again below.
    RTBox1->hide();
    const std::string report = BuildAirportReport();
    // With no runways this gives the 7000-twip height; otherwise the window fills the work area
    // below its top.
    RecalcHeight(adb.RwyCount);
    SetReportText(Q(report));
  }
  RTBox1->show();
  ObojiID();
  UpdateCombo1();
  Text1->setFocus();
}

void FrmArptDB::ObojiID() {
  // Only an explicit kFalse counts as found.
  if (adb.AirportNotFound != kFalse) return;
  const QString id = Q(adb.AirportRec[3]);
  // Only the first parenthesized occurrence is marked. If "(" starts at position 10 and the id has
  // 4 characters, characters 11 to 14 are made bold and blue.
  const int at = RTBox1->toPlainText().indexOf("(" + id + ")");
  if (at < 0) return;
  QTextCursor cursor(RTBox1->document());
  cursor.setPosition(at + 1);
  cursor.setPosition(at + 1 + static_cast<int>(id.size()), QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setFontWeight(QFont::Bold);
  format.setForeground(QColor(0, 0, 255));
  cursor.mergeCharFormat(format);
  // The cursor collapses to the start of the id, so nothing is left selected and the view scrolls
  // to it.
  cursor.setPosition(at + 1);
  RTBox1->setTextCursor(cursor);
}

void FrmArptDB::UpdateCombo1() {
  Combo1->clear();
  for (const std::string& end : RunwayEndList()) Combo1->addItem(Q(end));
  // With no current item, the read-only edit field shows the prompt text instead.
  Combo1->setCurrentIndex(-1);
  Combo1->setEditText("Select Runway");
  Combo1->lineEdit()->setCursorPosition(0);
}

void FrmArptDB::Combo1_Click(int index) {
  // Each runway has two ends. With RwyCount 3, indices 0 to 5 are accepted and passed 1-based as 1
  // to 6.
  if (adb.RwyCount > 0 && index >= 0 && index <= 2 * adb.RwyCount - 1) DoThisRunway(index + 1);
}

void FrmArptDB::DoThisRunway(int I) {
  const AirportOpener opener = CurrentAirportOpener();
  if (!opener.window) return;
  // The data layer's function of the same name, which takes the 1-based end number.
  const RunwayEndHandover h = tarvex::DoThisRunway(I);
  opener.Text1[1]->setText(Q(h.FieldElevation));
  opener.Text1[2]->setText(Q(h.RunwayHeading));
  opener.Text1[3]->setText(Q(h.RunwayLength));
  opener.Text1[4]->setText(Q(h.RunwaySlope));
  opener.TextInfo->setText(Q(h.AirportInfo));
}

void FrmArptDB::CmndDone_Click() {
  const AirportOpener opener = CurrentAirportOpener();
  // The opener gets its focus back before this window goes away.
  if (opener.window) EnableRestoringFocus(opener.window);
  Unload();
}

void FrmArptDB::CmndCancel_Click() {
  const AirportOpener opener = CurrentAirportOpener();
  if (opener.window) {
    if (gs.DataReady == 1) {
      opener.Text1[1]->setText(SavedFieldElev);
      opener.Text1[2]->setText(SavedRwyHeading);
      opener.Text1[3]->setText(SavedRwyLength);
      opener.Text1[4]->setText(SavedRwySlope);
      opener.TextInfo->setText(SavedAirportInfo);
    }
    EnableRestoringFocus(opener.window);
  }
  Unload();
}

void FrmArptDB::Unload() {
  // Set first so that closeEvent does not treat a later close as a Cancel.
  unloading_ = true;
  // Cleared only when it still names this window, so the next Show builds a fresh one.
  if (g_window == this) g_window = nullptr;
  hide();
  // Deferred because Unload is reached from this window's own button and key handlers.
  deleteLater();
}

void FrmArptDB::closeEvent(QCloseEvent* event) {
  // The window asks for no close box, but window managers may draw one: closing there is a
  // Cancel, so the opener is never left disabled and takes its boxes back.
  if (!unloading_) CmndCancel_Click();
  event->accept();
}

void FrmArptDB::keyPressEvent(QKeyEvent* event) {
  // Only a bare Esc cancels; Esc with a modifier goes to the base handler.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CmndCancel_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FrmArptDB::Text1_GotFocus() { Text1->selectAll(); }

int FrmArptDB::Text1_KeyPress(int keyAscii) {
  // Enter moves the focus to Search instead of searching.
  if (keyAscii == kKeyEnter) {
    CmndFind->setFocus();
    return 0;
  }
  if (keyAscii == kKeyBackspace) return keyAscii;
  // For example, 'b' (98) becomes 98 − 97 + 65 = 66, which is 'B'.
  if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 'a' + 'A';
  if ((keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= '0' && keyAscii <= '9')) return keyAscii;
  return 0;  // Tab and every other character
}

bool FrmArptDB::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RTBox1 &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    // Any key in the report clears the clipboard: the report is not copied out.
    CurrentClipboard().Clear();
    // Returning false still lets the report handle the key.
    return false;
  }
  if (watched != Text1) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // Not when the focus has moved on meanwhile: no other control's text shows selected.
    QTimer::singleShot(0, Text1, [this] {
      if (Text1->hasFocus()) Text1_GotFocus();
    });
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Tab moves between controls and Esc cancels the window: neither is a key press of the box.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  if (key->key() == Qt::Key_Escape) return false;
  int code = 0;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    code = kKeyEnter;
  } else if (key->key() == Qt::Key_Backspace) {
    code = kKeyBackspace;
  } else {
    const QString text = key->text();
    if (text.isEmpty() || text.at(0) == QChar(0x7F)) return false;  // no character
    // The first character of the key's text, as an ANSI code for Text1_KeyPress.
    code = AnsiCode(text.at(0));
  }
  const int kept = Text1_KeyPress(code);
  // A dropped key is swallowed here.
  if (kept == 0) return true;
  // A changed character, such as an uppercased letter, is inserted directly in place of the
  // original key.
  if (kept != code) {
    Text1->insert(QString(QChar(kept)));
    return true;
  }
  // Unchanged keys (Backspace, capitals, digits) reach the line edit as normal.
  return false;
}

}  // namespace tarvex::ui
