// Places and sizes in twips (1440 an inch), converted at the screen's resolution, and the
// window positions handed between the main windows.
#pragma once

#include <QFont>

#include "app/shared_state.h"

class QWidget;

namespace tarvex::ui {

// Logical dots per inch of the primary screen (96 when there is none).
double ScreenDpi();
int Px(double twips);
double Twips(int pixels);

// Places a control inside its container: left, top, width and height in twips.
void PlaceTw(QWidget* w, double left, double top, double width, double height);
// Places a control at left, top (twips), sized to its contents.
void PlaceTw(QWidget* w, double left, double top);

// A window position in twips as the 16-bit value `MainFormTop`/`MainFormLeft` holds: a
// window beyond that range (a second monitor far to the right or below) is held at the
// range's end rather than wrapped.
Int16 StoredTwips(int pixels);

// Moves a top-level window's frame to top, left (twips): the place `pos` reads back, also
// for a window not yet shown, whose frame the window manager adds later. When the left part
// of its title bar would lie on no screen (the monitor is gone, or the stored value was held
// at its end), the window goes to the top left corner of the primary screen's work area.
void MoveWindowTw(QWidget* window, Int16 top, Int16 left);

// The fonts of the windows: the system's proportional font (for the labels, boxes, frames
// and options) and its fixed-pitch font (result boxes), at a size in points.
QFont UiFont(double points, bool bold);
QFont FixedFont(double points, bool bold);

}  // namespace tarvex::ui
