// The report window `FormFileSave`: the text report of the main window in use (takeoff,
// landing or weight and balance), to read, edit, save as plain or rich text, print or copy;
// it also opens a text or rich text file instead, starts an empty text and deletes the file
// last saved or opened. Not modal: the main window stays usable beside it.
#pragma once

#include <QMainWindow>
#include <QString>

#include "reports/report_text.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

namespace tarvex::ui {

class RichTextBox;

class FormFileSave : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window is loading it: the report is built here.
  FormFileSave();

  // ---- Controls -------------------------------------------------------------------------
  QWidget* TopStrip = nullptr;  // the toolbar and the buttons along the top
  RichTextBox* RichTextBox1 = nullptr;
  QLineEdit* Text2 = nullptr;  // hidden, locked: the current file name
  QToolBar* Toolbar1 = nullptr;
  QLabel* Panel1 = nullptr;             // status bar panel 1: the file in use
  QLabel* Panel2 = nullptr;             // status bar panel 2: its type
  QPushButton* Command9 = nullptr;      // "Open"
  QPushButton* Command10 = nullptr;     // "Save As"
  QPushButton* Command5 = nullptr;      // "Print"
  QPushButton* Command7 = nullptr;      // "Select All"
  QPushButton* CommandCopy = nullptr;   // "Copy"
  QPushButton* CommandPaste = nullptr;  // "Paste"
  QPushButton* Command6 = nullptr;      // "Exit"

  QMenu* MnuFile = nullptr;
  QAction* MnuFileOpen = nullptr;
  QAction* MnuFileSave = nullptr;
  QAction* MnuFileNew = nullptr;
  QAction* MnuFileDelete = nullptr;
  QAction* MnuFilePrint = nullptr;
  QAction* MnuFileExit = nullptr;
  QMenu* mnuEdit = nullptr;
  QAction* mnuEditSelectAll = nullptr;
  QAction* mnuEditCopy = nullptr;
  QAction* mnuEditPaste = nullptr;

  // The operating system's description of the current file's type.
  QString FileTypeText;

  // ---- Methods and handlers ------------------------------------------------------------
  // Fills the report box with the report of the main window named by ActiveScreen.
  void PutTextInIt();
  // A further request while the window is open: the report of the window named by
  // ActiveScreen is built again in the box, which names no file in use.
  void NewReport();
  // Is the report last built in the box still the report of the current results (the same
  // window, the same text)? For the load sheet: the same figures, stations and fuel.
  bool ReportIsCurrent() const;
  // The weight-and-balance report: rounds the four weights, writes "TempoText.txt" and
  // loads it into the box.
  void WBspecialPrint();
  void ShowFileAccessInfo(const QString& filespec);

  void MnuFileNew_Click();
  void mnuFileOpen_Click();
  void MnuFileSave_Click();
  void mnuFilePrint_Click();
  void MnuFileDelete_Click();
  void MnuFileExit_Click();
  void mnuEditSelectAll_Click();
  void CommandCopy_Click();
  void CommandPaste_Click();
  // The toolbar's buttons by their keys: "New", "Open", "Print", "Delete".
  void Toolbar1_ButtonClick(const QString& key);

  // The folder the Open and Save As dialogs start in; they offer the remembered name, if any.
  static QString DialogFolder();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void Form_Load();
  void Form_Resize();
  void SetPanelWidths();
  // The report of the current results: the takeoff or landing report, or the load sheet as
  // WBspecialPrint would write it, without rounding the shared weights.
  QString ScreenReportText() const;

  QString dialogName_;  // the name last chosen in the file dialog while this window is loaded
  ReportScreen builtScreen_ = ReportScreen::None;  // the report last built in the box
  QString builtText_;
};

// The report window when it is loaded, else nullptr.
FormFileSave* LoadedReportWindow();
// Shows the report window (not modal), loading it when it is not loaded; either way it shows
// the report of the current results (a loaded window builds it again and comes to the front).
FormFileSave& ShowReportWindow();

// The short date of the weight-and-balance report; tests fix it, an empty text puts the
// day's date back.
void SetReportDateForTest(const QString& date);

}  // namespace tarvex::ui
