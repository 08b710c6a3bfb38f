#include "ui/reports/form_print.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/shared_state.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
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
  opener_ = WindowNamedByActiveScreen();

  Label1 = new QLabel("Print Form As Is.........", this);
  Label1->setObjectName("Label1");
  Label1->setFont(UiFont(8, true));
  CommandPrnGraph = new QPushButton("Print Screen", this);
  CommandPrnGraph->setObjectName("CommandPrnGraph");
  connect(CommandPrnGraph, &QPushButton::clicked, this, [this] { CommandPrnGraph_Click(); });
  CommandCancel = new QPushButton("Cancel", this);
  CommandCancel->setObjectName("CommandCancel");
  // The designed 3375 by 2805 twips, with the Print Screen button at 1860 from the left; the
  // label's text takes more room at the system font than the designed one did, so the button
  // and the window move right as far as the whole text needs, never left.
  const double labelLeft = 120, gap = 90, buttonWidth = 1335, rightMargin = 180;
  const double labelWidth = Twips(Label1->fontMetrics().horizontalAdvance(Label1->text()) + 2);
  const double buttonLeft = std::max(1860.0, labelLeft + labelWidth + gap);
  const double width = std::max(3375.0, buttonLeft + buttonWidth + rightMargin);
  setFixedSize(Px(width), Px(2805));
  PlaceTw(Label1, labelLeft, 420, buttonLeft - gap - labelLeft, 300);
  PlaceTw(CommandPrnGraph, buttonLeft, 300, buttonWidth, 495);
  PlaceTw(CommandCancel, (width - buttonWidth) / 2, 1440, buttonWidth, 495);
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
}

QWidget* FormPrint::ActiveWindow() const {
  QWidget* named = WindowNamedByActiveScreen();
  return named ? named : opener_.data();
}

void FormPrint::EnableActiveWindow() {
  if (QWidget* w = ActiveWindow()) EnableRestoringFocus(w);
  // The window that opened this one is never left disabled.
  if (opener_) EnableRestoringFocus(opener_);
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
    CurrentDialogs().Message(window,
                             "Printing Error\n" + error +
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

void FormPrint::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CommandCancel_Click();
    return;
  }
  QWidget::keyPressEvent(event);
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
