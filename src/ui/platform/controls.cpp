#include "ui/platform/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <string>

#include "app/text_file.h"

namespace tarvex::ui {

int AnsiCode(QChar c) {
  const std::string bytes = Utf8ToWindows1252(QString(c).toStdString());
  if (bytes.size() != 1) return 255;
  if (bytes[0] == '?' && c != QLatin1Char('?')) return 255;
  return static_cast<unsigned char>(bytes[0]);
}

BoxHooks::BoxHooks(QLineEdit* box, std::function<void()> gotFocus, std::function<void(int)> keyDown,
                   std::function<int(int)> keyPress)
    : QObject(box),
      box_(box),
      gotFocus_(std::move(gotFocus)),
      keyDown_(std::move(keyDown)),
      keyPress_(std::move(keyPress)) {
  box->installEventFilter(this);
}

bool BoxHooks::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  if (event->type() == QEvent::FocusIn) {
    // After the mouse click that gave the focus has placed the cursor; not when the focus has
    // moved on meanwhile (Tab passing over boxes that are not seen), which would leave the
    // box's text shown selected while another control has the focus.
    if (gotFocus_)
      QTimer::singleShot(0, box_, [this] {
        if (box_->hasFocus()) gotFocus_();
      });
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
    if (keyDown_) keyDown_(key->key() == Qt::Key_Up ? kKeyUp : kKeyDown);
    return true;
  }
  if (!keyPress_) return false;
  // Tab moves between controls and Esc goes to the window (a window with a Cancel cancels):
  // neither is a key press of the box.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  if (key->key() == Qt::Key_Escape) return false;
  int code = 0;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    code = kKeyEnter;
  } else if (key->key() == Qt::Key_Backspace) {
    code = kKeyBackspace;
  } else {
    const QString text = key->text();
    // Keys without a character (Delete, the arrows, Home, End) are no key presses.
    if (text.isEmpty() || text.at(0) == QChar(0x7F)) return false;
    code = AnsiCode(text.at(0));
  }
  return keyPress_(code) == 0;
}

namespace {

// Application-wide: a key press goes first to the focused widget, so the filter sees Enter
// before the window does.
class ButtonKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      if (auto* button = qobject_cast<QPushButton*>(watched)) {
        // The style draws a focused button's frame only after a keyboard focus change.
        button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        button->update();
      }
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
      return false;
    if (key->isAutoRepeat()) return true;  // a held key presses once
    button->click();
    return true;
  }
};

}  // namespace

void InstallButtonKeys() {
  static QPointer<ButtonKeys> filter;
  if (filter || QCoreApplication::instance() == nullptr) return;
  filter = new ButtonKeys(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

void SelectOption(QRadioButton* button) { button->setChecked(true); }

void ClearOptions(std::initializer_list<QRadioButton*> buttons) {
  for (QRadioButton* b : buttons) {
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
  }
}

void SetTextColor(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  // Active and inactive only: a disabled control, or a control of a disabled window, keeps
  // the palette's grey, so that a window held disabled by another looks disabled.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::WindowText, color);
    p.setColor(group, QPalette::Text, color);
    p.setColor(group, QPalette::ButtonText, color);
  }
  w->setPalette(p);
}

void SetBackColor(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

namespace {

class FramedLabel : public QLabel {
 public:
  FramedLabel(QWidget* parent, const QColor& frameColor) : QLabel(parent), frameColor_(frameColor) {
    setContentsMargins(1, 1, 1, 1);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(frameColor_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor frameColor_;
};

}  // namespace

QLabel* MakeFramedLabel(QWidget* parent, const QColor& frameColor) {
  return new FramedLabel(parent, frameColor);
}

void SetResultText(QPlainTextEdit* box, const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box->setPlainText(shown);
  // The line break that ends the last line opens no further, empty line in the box: one more
  // line than the box holds would give it a scroll bar, and scrolling would hide the heading.
  QTextDocument* document = box->document();
  QTextBlock last = document->lastBlock();
  if (shown.endsWith(QLatin1Char('\n')) && last.isValid() && last.length() <= 1 &&
      last.blockNumber() > 0) {
    last.setVisible(false);
    document->markContentsDirty(last.position(), last.length());
  }
}

namespace {

// Kept on a disabled main window: the control that had the focus when it was disabled.
class FocusMemo : public QObject {
 public:
  explicit FocusMemo(QWidget* window) : QObject(window) {}
  QPointer<QWidget> control;
};

FocusMemo* MemoOf(QWidget* window) {
  for (QObject* child : window->children())
    if (auto* memo = dynamic_cast<FocusMemo*>(child)) return memo;
  return nullptr;
}

}  // namespace

void DisableKeepingFocus(QWidget* window) {
  if (!window) return;
  FocusMemo* memo = MemoOf(window);
  if (!memo) memo = new FocusMemo(window);
  // Disabled twice, the first control is the one the pilot left.
  if (window->isEnabled()) memo->control = window->focusWidget();
  window->setEnabled(false);
}

void EnableRestoringFocus(QWidget* window) {
  if (!window) return;
  window->setEnabled(true);
  FocusMemo* memo = MemoOf(window);
  if (!memo || !memo->control) return;
  QWidget* control = memo->control;
  memo->control = nullptr;
  if (control->window() == window && control->isEnabled() && control->isVisibleTo(window) &&
      control->focusPolicy() != Qt::NoFocus)
    control->setFocus(Qt::OtherFocusReason);
}

bool IsSeenInWindow(const QWidget* control) {
  if (!control || !control->isVisible()) return false;
  const QWidget* window = control->window();
  QPoint middle = control->rect().center();
  const QWidget* w = control;
  while (w != window) {
    const QWidget* frame = w->parentWidget();
    if (!frame) break;
    middle = w->mapToParent(middle);
    // Content that scrolls is seen once scrolled to, so its own frame's edge does not count.
    if (!frame->rect().contains(middle) && !w->property(kScrollsIntoView).toBool()) return false;
    w = frame;
  }
  return true;
}

bool FocusNextSeenChild(QWidget* window, bool next, const std::function<bool(bool)>& step) {
  QWidget* start = window->focusWidget();
  bool moved = step(next);
  // Once round the whole chain at most.
  for (int guard = 0; moved && guard < 1000; ++guard) {
    QWidget* now = window->focusWidget();
    if (!now || now == start || IsSeenInWindow(now)) break;
    moved = step(next);
  }
  return moved;
}

QPushButton* MakeWrappingButton(QWidget* parent, const QString& caption) {
  auto* button = new QPushButton(parent);
  button->setAccessibleName(caption);
  button->setProperty("caption", caption);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* label = new QLabel(caption, button);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(label);
  return button;
}

}  // namespace tarvex::ui
