// Small helpers the windows share: the key and focus hooks of the input boxes (the
// GotFocus, KeyDown and KeyPress handlers of a box), Enter on a focused button, option-button
// selection from code, colours, a label with a fixed border colour, and a button whose
// caption wraps.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tarvex::ui {

// Key codes of the key handlers: Enter and Backspace as character codes, the arrows as key
// codes.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

// The Windows-1252 code of a typed character (the filters judge characters by it); a
// character the code page does not hold gives 255, which every filter rejects.
int AnsiCode(QChar c);

// Calls the handlers of one input box: `gotFocus` when it gets the focus (after the click
// that gave it), `keyDown` with the key code of Up (38) and Down (40), and `keyPress` with
// the character code of a typed character (Enter 13, Backspace 8); `keyPress` returns the
// code to keep, 0 to drop the character. Tab and Esc are no typed characters: they go on to
// the window.
class BoxHooks : public QObject {
 public:
  BoxHooks(QLineEdit* box, std::function<void()> gotFocus, std::function<void(int)> keyDown,
           std::function<int(int)> keyPress);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  std::function<void()> gotFocus_;
  std::function<void(int)> keyDown_;
  std::function<int(int)> keyPress_;
};

// Enter and the keypad's Enter press the focused push button in every window of the
// program, as Space does, and a push button that has the focus always shows its focus frame
// (also when the focus came from code, as the input boxes' Enter moves it to Go). One filter
// for the whole application; installing it again does nothing. Start-up installs it.
void InstallButtonKeys();

// Selects an option button from code. Selecting runs no handler by itself: the code that
// selects runs the button's Click handler explicitly where the window relies on it.
void SelectOption(QRadioButton* button);
// Clears every button of a group, so that none is selected.
void ClearOptions(std::initializer_list<QRadioButton*> buttons);

void SetTextColor(QWidget* w, const QColor& color);
void SetBackColor(QWidget* w, const QColor& color);

// A bordered label whose border keeps `frameColor` whatever colour its text takes.
QLabel* MakeFramedLabel(QWidget* parent, const QColor& frameColor);

// Shows a result text (lines ended by CR LF, as the report reads them) in a result box.
void SetResultText(QPlainTextEdit* box, const std::string& text);

// A main window that opens a window which must be closed before it takes input again
// (the airport lookup, the printing options, the station configuration) is disabled with
// DisableKeepingFocus and enabled with EnableRestoringFocus: the control that had the focus
// gets it back, so the pilot goes on where he was, and Enter does not fall on a button the
// platform would otherwise choose (such as "Clear Form").
void DisableKeepingFocus(QWidget* window);
void EnableRestoringFocus(QWidget* window);

// Tab and Shift+Tab in a main window pass over controls that are not seen: those that lie
// outside the visible part of their frame (the rows a short frame cuts off, the design's
// controls placed below their frame's height). `step` is the platform's own move
// (QWidget::focusNextPrevChild of the window's base class); returns what it returned.
bool FocusNextSeenChild(QWidget* window, bool next, const std::function<bool(bool)>& step);
// True when the middle of `control` lies inside every frame that holds it, up to its window.
// A frame whose content scrolls (a widget carrying the property kScrollsIntoView, moved
// inside its parent by a scroll bar) is not cut off by its parent's edge: what lies beyond it
// is seen once scrolled to, and the window scrolls to the control that takes the focus.
bool IsSeenInWindow(const QWidget* control);
inline constexpr const char* kScrollsIntoView = "scrollsIntoView";

// A push button whose caption wraps over several lines inside the button. The caption is
// kept as the button's accessible name and in its "caption" property.
QPushButton* MakeWrappingButton(QWidget* parent, const QString& caption);

}  // namespace tarvex::ui
