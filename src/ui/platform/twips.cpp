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
// before a window is first shown its frame is unknown, and a place given then puts the
// client area there instead, with the title bar above it, off the screen. Framing moves no
// part of the window that the toolkit reports, so from the showing on the keeper looks a few
// times a second whether the frame is known, puts the frame at the place once it is, and
// goes; it goes too when no frame comes within two seconds (no window manager).
class FrameKeeper : public QObject {
 public:
  static constexpr const char* kName = "FrameKeeper";
  FrameKeeper(QWidget* window, QPoint place) : QObject(window), window_(window), place_(place) {
    setObjectName(kName);
    window->installEventFilter(this);
    timer_.setInterval(25);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    if (window->isVisible()) timer_.start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && !timer_.isActive()) timer_.start();
    return false;
  }

 private:
  void Look() {
    if (!window_->isVisible()) return;
    // Framed: the title bar is known (a frame's sides alone may come first).
    const bool framed = window_->geometry().top() > window_->frameGeometry().top();
    if (++looks_ <= 80 && !framed) {
      // A frame still unknown after a while: a small move makes the window system tell it.
      if (looks_ % 8 == 0) window_->move(place_ + QPoint(looks_ % 16 == 0 ? 0 : 1, 0));
      return;
    }
    if (looks_ <= 80 && window_->pos() != place_) {
      window_->move(place_);
      return;
    }
    timer_.stop();
    window_->removeEventFilter(this);
    setObjectName(QString());
    deleteLater();
  }

  QWidget* window_;
  QPoint place_;
  QTimer timer_;
  int looks_ = 0;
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
  const bool framed =
      window->isVisible() && window->geometry().top() > window->frameGeometry().top();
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
