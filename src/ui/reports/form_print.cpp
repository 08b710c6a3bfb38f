#include "ui/reports/form_print.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "app/shared_state.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/printer.h"
#include "ui/platform/twips.h"
#include "ui/takeoff/form1t.h"

namespace tarvex::ui {

namespace {

QPointer<FormPrint> g_window;

QWidget* WindowNamedByActiveScreen() {
  if (gs.ActiveScreen == "Takeoff") return LoadedTakeoffWindow();
  if (gs.ActiveScreen == "Landing") return LoadedLandingWindow();
  return nullptr;
}

}  // namespace

FormPrint::FormPrint()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("FormPrint");
  setWindowTitle("Printing Options");
  setFixedSize(Px(3375), Px(2805));
  opener_ = WindowNamedByActiveScreen();

  Label1 = new QLabel("Print Form As Is.........", this);
  Label1->setObjectName("Label1");
  Label1->setFont(UiFont(8, true));
  PlaceTw(Label1, 120, 420);
  CommandPrnGraph = new QPushButton("Print Screen", this);
  CommandPrnGraph->setObjectName("CommandPrnGraph");
  PlaceTw(CommandPrnGraph, 1860, 300, 1335, 495);
  connect(CommandPrnGraph, &QPushButton::clicked, this, [this] { CommandPrnGraph_Click(); });
  CommandCancel = new QPushButton("Cancel", this);
  CommandCancel->setObjectName("CommandCancel");
  PlaceTw(CommandCancel, 1020, 1440, 1335, 495);
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
}

QWidget* FormPrint::ActiveWindow() const {
  QWidget* named = WindowNamedByActiveScreen();
  return named ? named : opener_.data();
}

void FormPrint::EnableActiveWindow() {
  if (QWidget* w = ActiveWindow()) w->setEnabled(true);
  // The window that opened this one is never left disabled.
  if (opener_) opener_->setEnabled(true);
}

void FormPrint::CommandPrnGraph_Click() {
  QWidget* window = ActiveWindow();
  // Enabled before its image is taken, so that the printout shows the controls as they look
  // in use rather than greyed out.
  EnableActiveWindow();
  QString error;
  const bool printed = window && CurrentPrinter().PrintWindowImage(window, &error);
  Unload();
  if (window && !printed)
    CurrentDialogs().Message(window, "Printing Error\n" + error +
                                         "\nMake sure your printer is\nturned on and properly connected");
}

void FormPrint::CommandCancel_Click() {
  EnableActiveWindow();
  Unload();
}

void FormPrint::Unload() {
  unloading_ = true;
  if (g_window == this) g_window = nullptr;
  hide();
  deleteLater();
}

void FormPrint::closeEvent(QCloseEvent* event) {
  // Form_Unload: closed by the title bar.
  event->accept();
  if (unloading_) return;
  EnableActiveWindow();
  Unload();
}

FormPrint* LoadedPrintWindow() { return g_window.data(); }

FormPrint& ShowPrintWindow() {
  if (g_window) g_window->close();
  g_window = new FormPrint();
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return *g_window;
}

}  // namespace tarvex::ui
