// What the window tests share: dialogs answered by a script instead of a person, a clipboard
// of the test's own, and a program folder of their own with the delivered settings file and
// splash picture.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "ui/platform/clipboard.h"
#include "ui/platform/dialogs.h"

class QWidget;

namespace tarvex::ui::testing {

class ScriptedDialogs : public Dialogs {
 public:
  void Message(QWidget*, const QString& text) override { messages << text; }
  using Dialogs::Ask;
  using Dialogs::OpenFileName;
  using Dialogs::SaveFileName;
  bool Ask(QWidget*, const QString& text, const QString& title) override {
    questions << text;
    questionTitles << title;
    return answerYes;
  }
  QString OpenFileName(QWidget*, const QString& title, const QString& filter, const QString& folder,
                       const QString& name) override {
    titles << title;
    filters << filter;
    folders << folder;
    starts << name;
    return openName;
  }
  QString SaveFileName(QWidget*, const QString& title, const QString& filter, const QString& folder,
                       const QString& name) override {
    titles << title;
    filters << filter;
    folders << folder;
    starts << name;
    return saveName;
  }
  void EndProgram() override {
    ++ends;
    SetProgramEnding(true);
  }

  QStringList messages;
  QStringList questions;
  QStringList questionTitles;  // the caption of each question
  QStringList starts;          // the file name each file dialog offered
  QStringList folders;         // the folder each file dialog opened in
  QStringList titles;
  QStringList filters;
  QString openName;
  QString saveName;
  bool answerYes = true;
  int ends = 0;
};

// A clipboard that keeps its text for the test to read and set, and counts the clears. A test
// installs it with SetClipboard and puts the system's back with SetClipboard(nullptr).
class FakeClipboard : public Clipboard {
 public:
  void Clear() override {
    ++clears;
    text.clear();
  }
  void SetText(const QString& t) override { text = t; }
  QString Text() override { return text; }
  QString text;
  int clears = 0;
};

// Each test runs the program's start-up in a fresh folder and closes every window after.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `Main` in the test's folder; false when start-up ended the program.
  bool StartProgram();
  // Lets queued events (focus, timers) run.
  static void Settle(int milliseconds = 0);
  // Runs the events until the splash window has handed over to a main window (at most
  // `timeoutMs`); false when none was shown in that time.
  static bool WaitForMainWindow(int timeoutMs = 10000);
  std::string FolderFile(const std::string& name) const { return (folder_ / name).string(); }

  ScriptedDialogs dialogs_;
  std::filesystem::path folder_;
};

}  // namespace tarvex::ui::testing
