#include "ui/platform/twips.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/numbers.h"

namespace tarvex::ui {

double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

int Px(double twips) { return TwipsToPixels(twips, ScreenDpi()); }

double Twips(int pixels) { return PixelsToTwips(pixels, ScreenDpi()); }

void PlaceTw(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void PlaceTw(QWidget* w, double left, double top) {
  w->adjustSize();
  w->move(Px(left), Px(top));
}

Int16 StoredTwips(int pixels) { return ToInt16(Twips(pixels)); }

void MoveWindowTw(QWidget* window, Int16 top, Int16 left) {
  const QPoint place(Px(left), Px(top));
  bool onScreen = false;
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(place)) onScreen = true;
  if (!onScreen && QGuiApplication::primaryScreen()) {
    window->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    return;
  }
  window->move(place);
}

QFont UiFont(double points, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont FixedFont(double points, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace tarvex::ui
