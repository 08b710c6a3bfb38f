// The airport lookup window `FrmArptDB`: the pilot types an airport identifier, presses
// Search and reads the report of the airport and its runways; picking a runway end writes
// the airport elevation, the end's magnetic heading, the runway length, the end's slope and
// the airport's identifier and name into the window that opened it (named by ActiveScreen).
// Done keeps what was written, Cancel puts the opener's boxes back. The opener is disabled
// while this window is open.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tarvex::ui {

class FrmArptDB : public QWidget {
  Q_OBJECT

 public:
  // Creating the window is loading it: the load handler runs here.
  FrmArptDB();

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* CmndFind = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* CmndDone = nullptr;
  QPushButton* CmndCancel = nullptr;
  QTextEdit* RTBox1 = nullptr;

  // The opener's boxes as they were when the window opened (when DataReady is 1).
  QString SavedFieldElev;
  QString SavedRwyHeading;
  QString SavedRwyLength;
  QString SavedRwySlope;
  QString SavedAirportInfo;

  void FirstSearch();
  void ObojiID();
  void RecalcHeight(int Izbor);
  void UpdateCombo1();
  void DoThisRunway(int I);

  void CmndFind_Click();
  void Combo1_Click(int index);
  void CmndDone_Click();
  void CmndCancel_Click();
  void Text1_GotFocus();
  int Text1_KeyPress(int keyAscii);  // returns the character to keep, 0 to drop

 protected:
  // The close box a window manager draws anyway cancels, as Cancel does.
  void closeEvent(QCloseEvent* event) override;
  // Esc cancels, as Cancel does, wherever the focus is in the window.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Resize();
  void Unload();
  void SetReportText(const QString& text);

  bool unloading_ = false;
  QSize handledSize_;
};

// The lookup window when it is loaded, else nullptr.
FrmArptDB* LoadedAirportLookupWindow();
// Shows the lookup window, loading it when it is not loaded (not modal).
FrmArptDB& ShowAirportLookupWindow();

}  // namespace tarvex::ui
