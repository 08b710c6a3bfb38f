/*
 * Gives the windows the Qt-backed clipboard unless SetClipboard has installed another, which stays
 * in use until nullptr is passed. Each Qt call first checks that the application clipboard exists.
 */
#include "ui/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tarvex::ui {

namespace {

class QtClipboard final : public Clipboard {
 public:
  void Clear() override {
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
  }
  void SetText(const QString& text) override {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(text);
  }
  QString Text() override {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text() : QString();
  }
};

QtClipboard& QtOne() {
  // Built on first use and shared by every later call.
  static QtClipboard clipboard;
  return clipboard;
}

Clipboard* g_current = nullptr;

}  // namespace

Clipboard& CurrentClipboard() { return g_current ? *g_current : QtOne(); }

void SetClipboard(Clipboard* clipboard) { g_current = clipboard; }

}  // namespace tarvex::ui
