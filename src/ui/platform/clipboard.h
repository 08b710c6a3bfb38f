// The seam between the windows and the system clipboard. The default implementation uses
// Qt; tests install their own.
#pragma once

#include <QString>

namespace tarvex::ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void Clear() = 0;
  virtual void SetText(const QString& text) = 0;
  virtual QString Text() = 0;
};

// The clipboard in use (the system's unless a test installed another).
Clipboard& CurrentClipboard();
// Installs `clipboard` (not owned); nullptr puts the system's back.
void SetClipboard(Clipboard* clipboard);

}  // namespace tarvex::ui
