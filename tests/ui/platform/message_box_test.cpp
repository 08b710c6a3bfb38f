// The program's own message boxes and questions (the Qt ones, not the scripted stand-ins the
// window tests use): shown over a main window, each becomes the active window with the keyboard
// on its button, so that Enter or Esc answers it at once, and a question answered by Enter
// keeps the file (No), never replaces or deletes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"

namespace tarvex::ui::testing {
namespace {

// What the box looked like when the key was pressed.
struct Seen {
  bool answered = false;  // it became active with the keyboard on a button, and took the key
  QString title, text, focusedButton;
};

// Waits (at most 2 s) for the box to become the active window with the keyboard on one of its
// buttons, then presses `key` there. A box that never takes the keyboard is closed, unanswered.
void PressWhenActive(Qt::Key key, Seen* seen) {
  auto* clock = new QElapsedTimer;
  clock->start();
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    auto* button = box ? qobject_cast<QPushButton*>(QApplication::focusWidget()) : nullptr;
    const bool ready =
        box && QApplication::activeWindow() == box && button && button->window() == box;
    if (!ready && clock->elapsed() < 2000) return;
    poll->stop();
    poll->deleteLater();
    delete clock;
    if (!ready) {
      if (box) box->done(-1);
      return;
    }
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->focusedButton = button->text().remove(QLatin1Char('&'));
    seen->answered = true;
    QTest::keyClick(button, key);
  });
  poll->start(10);
}

class ProgramBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDialogs(nullptr);  // the Qt ones
    InstallButtonKeys();  // as the program's start-up does
    main_.setWindowTitle("Weight & Balance");
    main_.resize(400, 300);
    main_.show();
    QApplication::setActiveWindow(&main_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_));
  }
  void TearDown() override { main_.close(); }

  QMainWindow main_;
};

struct KeyCase {
  const char* name;
  Qt::Key key;
};

class ProgramBoxKeys : public ProgramBoxes, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ProgramBoxKeys, MessageTakesTheKeyboardAndTheKeyClosesIt) {
  Seen seen;
  PressWhenActive(GetParam().key, &seen);
  CurrentDialogs().Message(&main_, "MAX RAMP WEIGHT EXCEEDED!");
  EXPECT_TRUE(seen.answered);
  EXPECT_EQ(seen.title, "Tarvex");
  EXPECT_EQ(seen.text, "MAX RAMP WEIGHT EXCEEDED!");
  EXPECT_EQ(seen.focusedButton, "OK");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(ProgramBoxKeys, QuestionTakesTheKeyboardAndTheKeyAnswersNo) {
  Seen seen;
  PressWhenActive(GetParam().key, &seen);
  const bool yes =
      CurrentDialogs().Ask(&main_, "Are You Sure You Want to Delete this file?", "Delete File");
  EXPECT_TRUE(seen.answered);
  EXPECT_FALSE(yes);
  EXPECT_EQ(seen.title, "Delete File");
  EXPECT_EQ(seen.focusedButton, "No");
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramBoxKeys,
                         ::testing::Values(KeyCase{"Enter", Qt::Key_Return},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter},
                                           KeyCase{"Escape", Qt::Key_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramBoxes, QuestionAnsweredYesByItsButton) {
  Seen seen;
  auto* poll = new QTimer;
  bool clicked = false;
  QObject::connect(poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll->stop();
    poll->deleteLater();
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
      clicked = true;
      QTest::mouseClick(yes, Qt::LeftButton);
    } else {
      box->done(-1);
    }
  });
  poll->start(10);
  EXPECT_TRUE(CurrentDialogs().Ask(&main_, "The file \"a.a3c\" exists. Replace it?"));
  EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace tarvex::ui::testing
