#include "ui/platform/twips.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

namespace {

// Keeps a window's frame at the place it was given until the window manager has framed it:
// before a window is first shown its frame is unknown, and a place given then would put the
// client area there instead, with the title bar above it and off the screen. Each move or
// show puts the frame back at the place; the keeper goes once the frame is known and in
// place, or soon after the showing when no frame ever comes.
class FrameKeeper : public QObject {
 public:
  static constexpr const char* kName = "FrameKeeper";
  FrameKeeper(QWidget* window, QPoint place) : QObject(window), window_(window), place_(place) {
    setObjectName(kName);
    window->installEventFilter(this);
  }
  QPoint place() const { return place_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && !timed_) {
      timed_ = true;
      QTimer::singleShot(1500, this, [this] { deleteLater(); });
    }
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize ||
        type == QEvent::WindowStateChange) {
      if (!window_->isVisible()) return false;
      const bool framed = window_->frameGeometry() != window_->geometry();
      if (window_->pos() != place_) {
        window_->move(place_);
      } else if (framed) {
        window_->removeEventFilter(this);
        deleteLater();
      }
    }
    return false;
  }

 private:
  QWidget* window_;
  QPoint place_;
  bool timed_ = false;
};

// A title bar's left part, which must lie on a screen for the pilot to take the window.
bool TitleBarOnScreen(QPoint frameTopLeft) {
  const QRect strip(frameTopLeft, QSize(Px(1440), Px(300)));
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(strip)) return true;
  return false;
}

}  // namespace

void MoveWindowTw(QWidget* window, Int16 top, Int16 left) {
  QPoint place(Px(left), Px(top));
  if (!TitleBarOnScreen(place) && QGuiApplication::primaryScreen())
    place = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
  // A window's place is its frame's (as `pos` reads it back): the same place stored and
  // restored, so a window left and taken up again stays where it was.
  // A keeper of an earlier place goes (found by name: it is no class the meta-object system
  // knows).
  for (QObject* old :
       window->findChildren<QObject*>(FrameKeeper::kName, Qt::FindDirectChildrenOnly)) {
    window->removeEventFilter(old);
    old->setObjectName(QString());
    old->deleteLater();
  }
  window->move(place);
  const bool framed = window->isVisible() && window->frameGeometry() != window->geometry();
  if (!framed || window->pos() != place) new FrameKeeper(window, place);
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
