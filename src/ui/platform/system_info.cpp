/*
 * Gives the primary screen's work-area height in twips: a test value stored here when it is above
 * zero, and 0 with no screen. HourglassCursor pushes a wait cursor as an override, which Restore
 * or the destructor pops once.
 */
#include "ui/platform/system_info.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "ui/platform/twips.h"

namespace tarvex::ui {

namespace {
int g_testWorkAreaHeight = 0;
}  // namespace

int WorkAreaHeightTwips() {
  if (g_testWorkAreaHeight > 0) return g_testWorkAreaHeight;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0;
  return static_cast<int>(std::lround(Twips(screen->availableGeometry().height())));
}

void SetWorkAreaHeightTwipsForTest(int twips) { g_testWorkAreaHeight = twips; }

HourglassCursor::HourglassCursor() : shown_(true) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor() { Restore(); }

void HourglassCursor::Restore() {
  if (!shown_) return;
  shown_ = false;
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace tarvex::ui
