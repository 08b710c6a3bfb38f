/*
 * Builds and runs the report window: a top strip holding a toolbar and seven buttons, a rich text
 * box, and a two-panel status bar under File and Edit menus that call the same handlers.
 * ShowReportWindow keeps a single window in a guarded pointer. The window builds its report when
 * created, and a later request rebuilds it only when ReportIsCurrent finds the screen or the text
 * changed. builtScreen_ and builtText_ record what was built last. The hidden Text2 names the file
 * in use: Save As and Open set it, and New and Delete clear it.
 */
#include "ui/reports/form_file_save.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <string>

#include "app/shared_state.h"
#include "reports/report_text.h"
#include "reports/wb_report.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"
#include "ui/reports/rich_text_box.h"
#include "ui/takeoff/form1t.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui {

namespace {

// There is only one report window: ShowReportWindow fills this pointer, closeEvent empties it, and
// the guarded pointer also turns null once the window is deleted.
QPointer<FormFileSave> g_window;
// A non-empty value replaces the day's date in the load sheet, so that its text is the same from
// run to run.
QString g_testDate;

// Pairs of description and pattern, separated by bars, for the Open and Save As dialogs: text
// files first, then rich text files.
constexpr const char* kFilter = "Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf";
constexpr const char* kPrintingError =
    "Printing Error\nMake sure your printer is\nturned on and properly connected";
constexpr double kFontPt = 8.0;
constexpr double kReportFontPt = 9.0;  // the widest load-sheet line fits the box
// Height in twips of the top strip, and also the top of the report box, so that the box begins
// where the strip ends.
constexpr double kBoxTop = 450;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The pictures of the toolbar's image list, drawn small and plain.
QIcon ToolbarPicture(const QString& key) {
  // Each picture is 16 by 16 pixels on a transparent ground, matching the toolbar's icon size; any
  // key other than the first three gets the red cross.
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  if (key == "New") {
    p.setBrush(Qt::white);
    p.drawPolygon(
        QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
  } else if (key == "Open") {
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 4, 13, 10);
    p.drawLine(1, 4, 5, 2);
    p.drawLine(5, 2, 8, 4);
  } else if (key == "Print") {
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5);
  } else {  // Delete
    p.setPen(QPen(QColor(192, 0, 0), 2.5));
    p.drawLine(3, 3, 13, 13);
    p.drawLine(13, 3, 3, 13);
  }
  return QIcon(picture);
}

QString ShortDate() {
  if (!g_testDate.isEmpty()) return g_testDate;
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// A label's caption and a box's text become one report row; a missing control gives an empty
// string on its side.
WBReportRow Row(const QLabel* label, const QLineEdit* box) {
  return {label ? label->text().toStdString() : std::string(),
          box ? box->text().toStdString() : std::string()};
}

// What the load sheet reads of the weight-and-balance window as it stands.
WBReportControls WBControlsNow() {
  WBReportControls c;
  // Stays false, and the rows stay empty, when the weight-and-balance window is not loaded.
  c.computed = false;
  if (const Form1WB* wb = LoadedWeightBalanceWindow()) {
    c.warningVisible = wb->LabelWarning && !wb->LabelWarning->isHidden();
    // Go fills the result boxes; opening the window, Clear and a change of configuration
    // empty them.
    c.computed = !wb->TextTOW->text().isEmpty();
    // Entry 0 of these arrays is not read: rows come from 1 up, and TextSeat1 and TextBagg1 are
    // indexed by the sizes of the label arrays.
    for (int i = 1; i < static_cast<int>(wb->LabelSeat1.size()); ++i)
      c.seats.push_back(Row(wb->LabelSeat1[i], wb->TextSeat1[i]));
    for (int i = 1; i < static_cast<int>(wb->LabelBagg1.size()); ++i)
      c.baggage.push_back(Row(wb->LabelBagg1[i], wb->TextBagg1[i]));
    c.fuel[0] = Row(wb->LabelFuel1, wb->TextFuel1);
    c.fuel[1] = Row(wb->LabelFuel2, wb->TextFuel2);
    c.fuel[2] = Row(wb->LabelFuel3, wb->TextFuel3);
  }
  return c;
}

}  // namespace

// The order matters: the menus' Copy and Paste entries need the buttons that BuildControls makes,
// and Form_Load needs the box and the panels.
FormFileSave::FormFileSave() : QMainWindow(nullptr) {
  setObjectName("FormFileSave");
  setWindowTitle("Quorvel Save and Print Form");
  BuildControls();
  BuildMenus();
  Form_Load();
}

void FormFileSave::BuildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  auto* strip = new QWidget(client);
  strip->setObjectName("TopStrip");
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(4);
  Toolbar1 = new QToolBar(strip);
  Toolbar1->setObjectName("Toolbar1");
  // The pictures alone, with their words as tips, so that the strip holds the toolbar and
  // the seven buttons in one row.
  Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  Toolbar1->setIconSize(QSize(16, 16));
  // Each action carries its key as data and as its tip; the key, a string literal, is captured
  // into the handler and routed through Toolbar1_ButtonClick.
  for (const char* key : {"New", "Open", "Print", "Delete"}) {
    QAction* button = Toolbar1->addAction(ToolbarPicture(key), key);
    button->setObjectName(QString("Toolbar1.") + key);
    button->setData(QString(key));
    button->setToolTip(key);
    connect(button, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
  }
  row->addWidget(Toolbar1);
  // Each button is as wide as its caption plus 240 twips of room, e.g. 16 pixels more at 96 dots
  // per inch.
  auto button = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(caption, strip);
    b->setObjectName(name);
    b->setFont(UiFont(kFontPt, false));
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(caption) + Px(240));
    row->addWidget(b);
  };
  button(Command9, "Command9", "Open");
  button(Command10, "Command10", "Save As");
  button(Command5, "Command5", "Print");
  button(Command7, "Command7", "Select All");
  button(CommandCopy, "CommandCopy", "Copy");
  button(CommandPaste, "CommandPaste", "Paste");
  button(Command6, "Command6", "Exit");
  row->addStretch(1);
  // The strip has no layout in the client area: it is placed by hand here and widened in
  // Form_Resize.
  strip->setGeometry(0, 0, Px(9200), Px(kBoxTop));
  TopStrip = strip;
  connect(Command9, &QPushButton::clicked, this, [this] { mnuFileOpen_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { MnuFileSave_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { mnuFilePrint_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { mnuEditSelectAll_Click(); });
  connect(CommandCopy, &QPushButton::clicked, this, [this] { CommandCopy_Click(); });
  connect(CommandPaste, &QPushButton::clicked, this, [this] { CommandPaste_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { MnuFileExit_Click(); });

  RichTextBox1 = new RichTextBox(client);
  RichTextBox1->setObjectName("RichTextBox1");
  // Placed just under the strip; Form_Load and Form_Resize give the box its size.
  RichTextBox1->move(0, Px(kBoxTop));

  // Text2 holds the path of the file in use; Delete acts only while it is non-empty.
  Text2 = new QLineEdit(client);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  Text2->hide();

  // The panels sit side by side in the status bar; SetPanelWidths splits the box's width between
  // them.
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel2 = new QLabel(this);
  Panel2->setObjectName("Panel2");
  for (QLabel* panel : {Panel1, Panel2}) {
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFont(UiFont(kFontPt, false));
  }
  statusBar()->setObjectName("StatusBar1");
  statusBar()->setSizeGripEnabled(true);
  statusBar()->addWidget(Panel1);
  statusBar()->addWidget(Panel2);

  // Smaller than 8000 by 5000 twips the window springs back.
  setMinimumSize(Px(8000), Px(5000));
}

void FormFileSave::BuildMenus() {
  MnuFile = menuBar()->addMenu("&File");
  MnuFile->setObjectName("MnuFile");
  auto item = [this](QMenu* menu, QAction*& action, const char* name, const char* caption,
                     void (FormFileSave::*handler)()) {
    // The handler is a member pointer, called on this window when the entry is chosen.
    action = menu->addAction(caption, this, [this, handler] { (this->*handler)(); });
    action->setObjectName(name);
  };
  item(MnuFile, MnuFileOpen, "MnuFileOpen", "&Open", &FormFileSave::mnuFileOpen_Click);
  item(MnuFile, MnuFileSave, "MnuFileSave", "&Save As", &FormFileSave::MnuFileSave_Click);
  item(MnuFile, MnuFileNew, "MnuFileNew", "&New", &FormFileSave::MnuFileNew_Click);
  MnuFile->addSeparator();
  item(MnuFile, MnuFileDelete, "MnuFileDelete", "&Delete", &FormFileSave::MnuFileDelete_Click);
  MnuFile->addSeparator();
  item(MnuFile, MnuFilePrint, "MnuFilePrint", "&Print", &FormFileSave::mnuFilePrint_Click);
  MnuFile->addSeparator();
  item(MnuFile, MnuFileExit, "MnuFileExit", "&Exit", &FormFileSave::MnuFileExit_Click);
  mnuEdit = menuBar()->addMenu("Edit");
  mnuEdit->setObjectName("mnuEdit");
  item(mnuEdit, mnuEditSelectAll, "mnuEditSelectAll", "Select All",
       &FormFileSave::mnuEditSelectAll_Click);
  // The Copy and Paste entries press their buttons.
  mnuEditCopy = mnuEdit->addAction("Copy Selected Text", CommandCopy, &QPushButton::click);
  mnuEditCopy->setObjectName("mnuEditCopy");
  mnuEditPaste = mnuEdit->addAction("Paste", CommandPaste, &QPushButton::click);
  mnuEditPaste->setObjectName("mnuEditPaste");
}

void FormFileSave::Form_Load() {
  // The window is 9200 by 10000 twips and 200 twips from the screen's left edge, at its top; at 96
  // dots per inch that is about 613 by 667 pixels.
  resize(Px(9200), Px(10000));
  move(Px(200), 0);
  // A 200-twip left indent for the text the report writes.
  RichTextBox1->SetSelection(0, static_cast<int>(RichTextBox1->Text().size()));
  RichTextBox1->SetSelIndent(200);
  RichTextBox1->SetSelection(0, 0);
  // The box is 150 twips narrower and 1600 twips shorter than the window; the panel widths below
  // derive from its width, so it is sized first.
  RichTextBox1->setGeometry(0, Px(kBoxTop), width() - Px(150), height() - Px(1600));
  SetPanelWidths();
  Panel1->setText("File in Use: ");
  Panel2->setText("File Type: ");
  // The report is built last, once the box is placed and indented.
  PutTextInIt();
}

void FormFileSave::SetPanelWidths() {
  // The panels take 70 and 30 per cent of the box width, truncated: a 600-pixel box gives panels
  // of 420 and 180 pixels.
  Panel1->setFixedWidth(static_cast<int>(RichTextBox1->width() * 0.7));
  Panel2->setFixedWidth(static_cast<int>(RichTextBox1->width() * 0.3));
}

void FormFileSave::Form_Resize() {
  // Nothing is laid out while the window is minimized.
  if (isMinimized()) return;
  // Below 8000 by 5000 twips the window grows back; the resize raises another resize event, which
  // then passes this test.
  if (width() < Px(8000) || height() < Px(5000))
    resize(std::max(width(), Px(8000)), std::max(height(), Px(5000)));
  // The box and the strip follow the window with the same margins that Form_Load gives them.
  RichTextBox1->resize(width() - Px(150), height() - Px(1600));
  TopStrip->resize(width(), Px(kBoxTop));
  SetPanelWidths();
}

void FormFileSave::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void FormFileSave::keyPressEvent(QKeyEvent* event) {
  // Esc closes the window as its Exit does, wherever the focus is in it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    MnuFileExit_Click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void FormFileSave::closeEvent(QCloseEvent* event) {
  // Form_Unload: the text goes with the window; the main window was never disabled.
  RichTextBox1->clear();
  // The window is forgotten at once, so a request made before the deferred deletion builds a new
  // window rather than showing this closing one.
  if (g_window == this) g_window = nullptr;
  event->accept();
  // Deletion is left to the event loop; ShowReportWindow turns off delete-on-close, so this is
  // where the window goes.
  deleteLater();
}

// ---- The report -------------------------------------------------------------------------

QString FormFileSave::ScreenReportText() const {
  // The text is built afresh from the controls on each call; nothing is cached here.
  switch (ReportScreenInUse()) {
    case ReportScreen::Takeoff: {
      const Form1T& t = TakeoffWindow();
      TakeoffReportControls c;
      // Each pair of option buttons goes in as two separate flags, read from the window as it
      // stands.
      c.flaps10 = t.OptionFlaps1->isChecked();
      c.flaps20 = t.OptionFlaps2->isChecked();
      c.antiIceOff = t.OptionEAI1->isChecked();
      c.antiIceOn = t.OptionEAI2->isChecked();
      c.withTR = t.OptionTR1->isChecked();
      c.noTR = t.OptionTR2->isChecked();
      c.labelWarning = t.LabelWarning->text().toStdString();
      return Q(TakeoffReportText(c));
    }
    case ReportScreen::Landing: {
      const Form1L& l = LandingWindow();
      LandingReportControls c;
      c.antiIceOff = l.OptionEAI1->isChecked();
      c.antiIceOn = l.OptionEAI2->isChecked();
      c.withTR = l.OptionTR1->isChecked();
      c.noTR = l.OptionTR2->isChecked();
      c.labelWarning = l.LabelWarning->text().toStdString();
      return Q(LandingReportText(c));
    }
    case ReportScreen::WeightBalance:
      // The load sheet carries the short date, so when the day changes its text differs and
      // ReportIsCurrent finds it stale.
      return Q(WBReportSheet(WBControlsNow(), ShortDate().toStdString()));
    case ReportScreen::None:
      break;
  }
  return QString();
}

void FormFileSave::PutTextInIt() {
  // Courier New where it is installed, otherwise a fixed-pitch font of the typewriter kind.
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(kReportFontPt);
  RichTextBox1->setFont(font);
  // Recorded before building, so that ReportIsCurrent later compares against this screen and
  // builtText_.
  builtScreen_ = ReportScreenInUse();
  switch (builtScreen_) {
    case ReportScreen::Takeoff:
    case ReportScreen::Landing:
      builtText_ = ScreenReportText();
      RichTextBox1->SetText(builtText_);
      break;
    case ReportScreen::WeightBalance:
      // builtText_ comes from ScreenReportText, which reads the same controls but leaves the
      // shared weights alone; the box gets what WBspecialPrint writes.
      builtText_ = ScreenReportText();
      WBspecialPrint();
      break;
    case ReportScreen::None:
      // With no report screen the box keeps whatever it holds; only the record is cleared.
      builtText_.clear();
      break;
  }
}

// Rebuilds the current report text on each call and compares it whole, so any change in an option,
// a warning or a field makes the report stale.
bool FormFileSave::ReportIsCurrent() const {
  // (With no report screen both texts are empty.)
  return builtScreen_ == ReportScreenInUse() && ScreenReportText() == builtText_;
}

// Unlike PutTextInIt alone, this also forgets the file in use, so Delete has nothing to aim at
// until a file is saved or opened again.
void FormFileSave::NewReport() {
  RichTextBox1->show();
  PutTextInIt();
  // The text is no longer that of a file saved or opened here.
  Text2->clear();
  Panel1->setText("File in Use: ");
  Panel2->setText("File Type: ");
}

void FormFileSave::WBspecialPrint() {
  const WBReportControls c = WBControlsNow();
  std::string text;
  std::string error;
  // WriteWBReport fills text, and fills error when the file cannot be written.
  const bool written = WriteWBReport(c, ShortDate().toStdString(), &text, &error);
  // Without the file the load sheet is still shown, so that it can be printed or saved
  // elsewhere.
  RichTextBox1->SetText(Q(text));
  if (!written) CurrentDialogs().Message(this, Q(error));
}

// ---- File operations -------------------------------------------------------------------

void FormFileSave::ShowFileAccessInfo(const QString& filespec) {
  const QFileInfo info(filespec);
  if (!info.isFile()) return;
  // The type text is the MIME database's description of the file, found by its name and content;
  // an empty description, or a path that is no regular file, keeps the earlier one.
  const QString description = QMimeDatabase().mimeTypeForFile(info).comment();
  if (!description.isEmpty()) FileTypeText = description;
}

QString FormFileSave::DialogFolder() {
  // The user's documents folder; the home folder where there is none (the dialogs would
  // otherwise open in the program's own folder).
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void FormFileSave::MnuFileSave_Click() {
  // The box is hidden while the dialog is open and shown again on every way out, cancel included.
  RichTextBox1->hide();
  const QString path =
      CurrentDialogs().SaveFileName(this, "Save As", kFilter, DialogFolder(), dialogName_);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) {
    RichTextBox1->show();
    return;
  }
  // The name is remembered even if saving fails, so the next dialog offers it again.
  dialogName_ = path;
  QString error;
  // Rich text only when the name ends in exactly "rtf": ".RTF" saves plain text.
  const RichTextBox::SaveResult saved =
      RichTextBox1->SaveFile(path, path.right(3) == "rtf", &error);
  if (saved == RichTextBox::SaveResult::NotSaved) {
    // Nothing was saved there: the file in use, its type and what Delete aims at stay as they
    // were.
    RichTextBox1->show();
    CurrentDialogs().Message(this, "The report was not saved.\n" + error);
    return;
  }
  // Only a file that is at least in place becomes the file in use and the target of Delete.
  Text2->setText(path);
  Panel1->setText("File in Use: " + path);
  // Runs before Panel2 is set, since Panel2 shows the FileTypeText this updates.
  ShowFileAccessInfo(path);
  Panel2->setText("File Type: " + FileTypeText);
  // Five spaces are appended after saving, so they are in the box but not in the file just
  // written.
  RichTextBox1->SetText(RichTextBox1->Text() + "     ");
  RichTextBox1->show();
  // The file is in place but may not yet be safe on the disk: said as it is, never as a
  // report that was not saved.
  if (saved == RichTextBox::SaveResult::SavedNotSecured) CurrentDialogs().Message(this, error);
}

void FormFileSave::mnuFileOpen_Click() {
  RichTextBox1->hide();
  const QString path =
      CurrentDialogs().OpenFileName(this, "Open", kFilter, DialogFolder(), dialogName_);
  if (path.isEmpty()) {
    RichTextBox1->show();
    return;
  }
  dialogName_ = path;
  Text2->setText(path);
  SetPanelWidths();
  RichTextBox1->SetText(path + "\r\n\r\n");
  QString problem;
  const RichTextBox::LoadResult result = RichTextBox1->LoadFile(path, &problem);
  if (result != RichTextBox::LoadResult::Loaded) {
    RichTextBox1->show();
    // A file that cannot be opened is passed over quietly; rich text we cannot read is named.
    if (result == RichTextBox::LoadResult::Damaged) CurrentDialogs().Message(this, problem);
    return;
  }
  // As after Save As, the type is looked up before Panel2 shows it, and five spaces end the text.
  ShowFileAccessInfo(path);
  Panel1->setText("File in Use: " + path);
  Panel2->setText("File Type: " + FileTypeText);
  RichTextBox1->SetText(RichTextBox1->Text() + "     ");
  RichTextBox1->show();
}

void FormFileSave::MnuFileNew_Click() {
  RichTextBox1->show();
  // A blank text with no file in use; Delete then returns at its first test.
  RichTextBox1->SetText(QString());
  Text2->clear();
  Panel1->setText("File in Use: ");
  Panel2->setText("Type: ");
}

void FormFileSave::MnuFileDelete_Click() {
  // Nothing happens with an empty box or no file in use, and nothing without the user's yes.
  if (RichTextBox1->Text().isEmpty() || Text2->text().isEmpty()) return;
  if (!CurrentDialogs().Ask(this, "Are You Sure You Want to Delete this file?", "Delete File"))
    return;
  const QString path = Text2->text();
  // A read-only file is not forced.
  const QFileInfo info(path);
  // Any failure here, a missing or read-only file or a failed removal, returns quietly and leaves
  // the box, the panels and Text2 unchanged.
  if (!info.isFile() || !info.isWritable() || !QFile::remove(path)) return;
  Panel2->setText("Type: ");
  Panel1->setText("File " + path + " Deleted");
  // Clearing Text2 and the box makes a second Delete return at its first test.
  Text2->clear();
  RichTextBox1->SetText(QString());
}

void FormFileSave::Toolbar1_ButtonClick(const QString& key) {
  if (key == "New") {
    MnuFileNew_Click();
  } else if (key == "Open") {
    mnuFileOpen_Click();
  } else if (key == "Print") {
    mnuFilePrint_Click();
  } else if (key == "Delete") {
    // The toolbar's Delete adds a test of its own: a box that reads exactly "File", the remembered
    // name and "Deleted" is passed over. Keys other than the four do nothing.
    const QString text = RichTextBox1->Text();
    if (!text.isEmpty() && !Text2->text().isEmpty() && text != "File " + dialogName_ + " Deleted")
      MnuFileDelete_Click();
  }
}

void FormFileSave::mnuFilePrint_Click() {
  QString error;
  // The detail that SelPrint gives is dropped; every failure shows the same printer message.
  if (!RichTextBox1->SelPrint(&error)) CurrentDialogs().Message(this, kPrintingError);
}

// close runs closeEvent, which clears the box and deletes the window.
void FormFileSave::MnuFileExit_Click() { close(); }

// ---- Edit ------------------------------------------------------------------------------

void FormFileSave::mnuEditSelectAll_Click() { RichTextBox1->selectAll(); }

void FormFileSave::CommandCopy_Click() {
  Clipboard& clipboard = CurrentClipboard();
  // The clipboard is emptied first, so an empty selection leaves it holding empty text.
  clipboard.Clear();
  QString selected = RichTextBox1->textCursor().selectedText();
  // Qt marks paragraph breaks in selected text with U+2029 and line breaks with U+2028; both
  // become CR LF, so A, a break, then B copies as A\r\nB.
  selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  selected.replace(QChar(0x2028), QStringLiteral("\r\n"));
  clipboard.SetText(selected);
  // Focus goes back to the box from the button that was pressed.
  RichTextBox1->setFocus();
}

void FormFileSave::CommandPaste_Click() {
  RichTextBox1->setFocus();
  QTextCursor cursor = RichTextBox1->textCursor();
  // Moving to the selection's start drops the selection: the pasted text goes in before it and
  // replaces nothing.
  cursor.setPosition(cursor.selectionStart());
  // A line break is added, and then CR LF pairs become LF, so x\r\ny pastes as x\ny\n.
  QString pasted = CurrentClipboard().Text() + "\r\n";
  pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  cursor.insertText(pasted);
  RichTextBox1->setTextCursor(cursor);
  // After inserting, the whole text is set again with CR LF appended at its end.
  RichTextBox1->SetText(RichTextBox1->Text() + "\r\n");
}

// ---- The window ------------------------------------------------------------------------

FormFileSave* LoadedReportWindow() { return g_window.data(); }

// One window for the program: it is created on the first request and afterwards rebuilt only when
// its report is stale.
FormFileSave& ShowReportWindow() {
  if (!g_window) {
    g_window = new FormFileSave();
    // Closing must not delete the window at once: closeEvent clears the box and the pointer, then
    // schedules the deletion itself.
    g_window->setAttribute(Qt::WA_DeleteOnClose, false);
  } else if (!g_window->ReportIsCurrent()) {
    // Each request shows the report of the results as they are now, never an earlier one.
    // When it is still the report of the current results, the window comes to the front as
    // it stands, with what the pilot added to it or the file opened in it.
    g_window->NewReport();
  }
  // The window is shown, raised and activated whether it is new, rebuilt or unchanged.
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return *g_window;
}

void SetReportDateForTest(const QString& date) { g_testDate = date; }

}  // namespace tarvex::ui
