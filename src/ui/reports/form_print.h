// The printing-options window `FormPrint`: prints the image of the takeoff or landing window
// that opened it (named by ActiveScreen). The opener is disabled while this window is open;
// every way of leaving it (Print Screen, Cancel, the title bar) enables the opener again.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tarvex::ui {

class FormPrint : public QWidget {
  Q_OBJECT

 public:
  // Creating the window is loading it.
  FormPrint();

  QLabel* Label1 = nullptr;
  QPushButton* CommandPrnGraph = nullptr;  // "Print Screen"
  QPushButton* CommandCancel = nullptr;

  void CommandPrnGraph_Click();
  void CommandCancel_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc cancels, as the Cancel button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The main window named by ActiveScreen, or the one named when this window opened.
  QWidget* ActiveWindow() const;
  void EnableActiveWindow();
  void Unload();

  QPointer<QWidget> opener_;
  bool unloading_ = false;
};

// The printing-options window when it is loaded, else nullptr.
FormPrint* LoadedPrintWindow();
// Shows the printing-options window, created anew (not modal).
FormPrint& ShowPrintWindow();

}  // namespace tarvex::ui
