// The takeoff window on the offscreen platform: Go, the keys, the lists and buttons, the
// airport files.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "app/airport_file.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "support/failing_writes.h"
#include "support/strange_entries.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
#include "ui/platform/twips.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui::testing {
namespace {

class TakeoffWindow_ : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());  // the splash opens the takeoff window
    w = &TakeoffWindow();
    ASSERT_TRUE(w->isVisible());
    QApplication::setActiveWindow(w);
  }

  // A dry, flaps-10 case that computes: 500 ft, 29.92 in-Hg, 15 deg C, calm, 8000 ft.
  void TypeValidCase() {
    const char* texts[14] = {"",   "500", "90", "8000", "0", "29.92", "15",
                             "90", "0",   "0",  "0",    "",  "",      "35000"};
    for (int i = 1; i <= 13; ++i) w->Text1[i]->setText(texts[i]);
    w->OptionFlaps1->setChecked(true);
    w->OptionEAI1->setChecked(true);
    w->CheckWeight[1]->setChecked(false);
    w->SetCombo1Index(0);
    w->CommandNone_Click();
  }

  Form1T* w = nullptr;
};

TEST_F(TakeoffWindow_, GoShowsTheResultsAndTheLimitLabel) {
  TypeValidCase();
  QTest::mouseClick(w->CommandGo1, Qt::LeftButton);
  const QString a = w->TextOutputA->toPlainText();
  EXPECT_TRUE(a.startsWith("TAKEOFF,  " + QString::fromStdString(gs.TailNumber) + " "))
      << a.toStdString();
  EXPECT_TRUE(a.contains("Takeoff Field Length")) << a.toStdString();
  EXPECT_TRUE(w->TextOutputB->toPlainText().startsWith("Pressure Altitude = 500 ft"));
  EXPECT_FALSE(w->LabelWarning->text().isEmpty());
  EXPECT_EQ(QString::fromStdString(gs.TOoutputTextB).remove('\r'), w->TextOutputB->toPlainText());
  EXPECT_EQ(w->Text1[11]->text(), "txt11");
  EXPECT_TRUE(dialogs_.messages.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), w->Text1[1]);
  // The fixed-pitch columns fit their boxes.
  for (QPlainTextEdit* box : {w->TextOutputA, w->TextOutputB}) {
    const QFontMetrics metrics(box->font());
    for (const QString& line : box->toPlainText().split('\n'))
      EXPECT_LE(metrics.horizontalAdvance(line), box->viewport()->width()) << line.toStdString();
  }
}

TEST_F(TakeoffWindow_, GoWithBadInputsShowsTheListInRed) {
  TypeValidCase();
  w->LabelWarning->setText("Climb Limited!");
  w->Text1[3]->setText("100");
  w->Text1[5]->setText("2992");
  QTest::mouseClick(w->CommandGo1, Qt::LeftButton);
  EXPECT_EQ(w->TextOutputA->toPlainText(), "Please check the following:\nRunway Length\n");
  EXPECT_EQ(w->TextOutputA->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(w->TextOutputB->toPlainText(), "");
  EXPECT_EQ(w->LabelWarning->text(), "");
  EXPECT_EQ(w->Text1[5]->text(), "29.92");
  EXPECT_EQ(gs.TOoutputTextA, "Please check the following:\r\nRunway Length\r\n");
}

TEST_F(TakeoffWindow_, ContaminatedAdvisoriesComeBeforeTheComputation) {
  TypeValidCase();
  w->OptionFlaps2->setChecked(true);
  w->Text1[6]->setText("5");
  w->Text1[7]->setText("270");
  w->Text1[8]->setText("5");
  w->Text1[4]->setText("-1");
  w->SetCombo1Index(2);
  w->CommandGo1->click();
  ASSERT_EQ(dialogs_.messages.size(), 2);
  EXPECT_EQ(dialogs_.messages[0],
            "Takeoff With Tailwind Is Not Recommended With Contaminated Runways!");
  EXPECT_EQ(dialogs_.messages[1],
            "Takeoff With Downhill Slope Is Not Recommended With Contaminated Runways!");
  EXPECT_FALSE(w->LabelWarning->text().isEmpty());
}

struct TypingCase {
  const char* name;
  int box;
  const char* typed;
  const char* shown;
  friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

class TakeoffTyping : public TakeoffWindow_, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TakeoffTyping, FiltersCharactersByBox) {
  QLineEdit* box = w->Text1[GetParam().box];
  box->setFocus();
  box->clear();
  QTest::keyClicks(box, GetParam().typed);
  EXPECT_EQ(box->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TakeoffTyping,
    ::testing::Values(TypingCase{"LengthDropsLetters", 3, "12a", "12"},
                      TypingCase{"LengthDropsMinus", 3, "-5", "5"},
                      TypingCase{"SlopeTakesMinusAndPoint", 4, "-1.5", "-1.5"},
                      TypingCase{"TemperatureTakesMinusAndPoint", 6, "-1.5", "-1.5"},
                      TypingCase{"ElevationDropsMinusAndPoint", 1, "-1.5", "15"},
                      TypingCase{"AltimeterTakesPoint", 5, "30.12", "30.12"},
                      TypingCase{"AltimeterDropsComma", 5, "29,92", "2992"},
                      TypingCase{"WeightTakesDigits", 13, "38000", "38000"},
                      TypingCase{"WeightDropsPointMinusBlank", 13, "3.8 -0", "380"},
                      TypingCase{"ElevationTakesBlankParenSemicolon", 1, " (;", " (;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TakeoffWindow_, ArrowsAndEnterMoveAroundTheRing) {
  auto focusAfter = [&](int box, Qt::Key key) {
    w->Text1[box]->setFocus();
    QTest::keyClick(w->Text1[box], key);
    return QApplication::focusWidget();
  };
  EXPECT_EQ(focusAfter(13, Qt::Key_Down), w->Text1[1]);
  EXPECT_EQ(focusAfter(1, Qt::Key_Up), w->Text1[13]);
  EXPECT_EQ(focusAfter(8, Qt::Key_Down), w->Text1[13]);
  EXPECT_EQ(focusAfter(13, Qt::Key_Up), w->Text1[8]);
  EXPECT_EQ(focusAfter(2, Qt::Key_Down), w->Text1[3]);
  EXPECT_EQ(focusAfter(8, Qt::Key_Return), w->Text1[13]);
  EXPECT_EQ(focusAfter(3, Qt::Key_Return), w->Text1[4]);
  EXPECT_NE(focusAfter(3, Qt::Key_Tab), w->Text1[3]);  // Tab still leaves a digits-only box
  w->TextOutputA->setPlainText("unchanged");
  EXPECT_EQ(focusAfter(13, Qt::Key_Return), w->CommandGo1);
  EXPECT_EQ(w->TextOutputA->toPlainText(), "unchanged");  // Go was not pressed
}

// After the last box Enter puts the focus on Go, and a further Enter (either key) presses it:
// the case is computed. The focused Go shows its focus frame.
TEST_F(TakeoffWindow_, AFurtherEnterOnGoComputes) {
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    TypeValidCase();
    w->TextOutputA->setPlainText("stale");
    w->LabelWarning->clear();
    const QImage unfocused = w->CommandGo1->grab().toImage();
    w->Text1[13]->setFocus();
    QTest::keyClick(w->Text1[13], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->CommandGo1);
    EXPECT_EQ(w->TextOutputA->toPlainText(), "stale");
    EXPECT_NE(w->CommandGo1->grab().toImage(), unfocused) << "the focus does not show on Go";
    QTest::keyClick(w->CommandGo1, key, mods);
    EXPECT_TRUE(w->TextOutputA->toPlainText().contains("Takeoff Field Length")) << key;
    EXPECT_FALSE(w->LabelWarning->text().isEmpty()) << key;
    EXPECT_EQ(QApplication::focusWidget(), w->Text1[1]) << key;
  }
  // Enter on another focused button presses it too; a disabled one stays unpressed.
  w->CommandObs->setFocus();
  QTest::keyClick(w->CommandObs, Qt::Key_Return);
  EXPECT_EQ(gs.ObstacleSIDMode, 2);
  w->CommandNone->setFocus();
  w->CommandNone->setEnabled(false);
  QTest::keyClick(w->CommandNone, Qt::Key_Return);
  EXPECT_EQ(gs.ObstacleSIDMode, 2);
}

TEST_F(TakeoffWindow_, EnteringABoxSelectsItsText) {
  w->Text1[2]->setText("270");
  w->Text1[2]->setFocus();
  Settle();
  EXPECT_EQ(w->Text1[2]->selectedText(), "270");
}

TEST_F(TakeoffWindow_, ListsAndTheirValues) {
  EXPECT_EQ(w->Combo1->itemText(2), "Standing Water Or Slush (0.1-0.25 in),(2.5-6.3 mm)");
  w->SetCombo1Index(1);
  EXPECT_FALSE(w->FrameTR->isVisibleTo(w));
  w->SetCombo1Index(9);
  EXPECT_TRUE(w->FrameTR->isVisibleTo(w));
  EXPECT_EQ(gs.TORwyCondition, 9);
  EXPECT_EQ(w->ComboBank->itemText(3), QString("15 ") + QChar(0x00BA));
  w->SetComboBankIndex(3);
  EXPECT_EQ(gs.TurnBankAngle, 15);
  gs.UnitSystem = "EU";
  w->UpdateCombo1();
  EXPECT_EQ(w->Combo1->itemText(2), "Standing Water Or Slush (2.5-6.3 mm),(0.1-0.25 in)");
  gs.UnitSystem = "XX";
  w->UpdateCombo1();
  EXPECT_EQ(w->Combo1->count(), 0);
  EXPECT_EQ(w->Combo1->currentText(), "Dry Runway");
}

// The runway-condition and bank-angle lists take typed text, but only a pick counts: text
// typed into a list goes again when the field is left or confirmed, so the list always shows
// the item the computation and the report use ("Slush" typed over "Ice" never stays shown
// while the case is computed and reported for ice, nor "20" over "15 º" for 15 degrees).
// An item's exact text typed and confirmed picks that item.
TEST_F(TakeoffWindow_, ListsShowTheItemTheComputationUses) {
  const QString fifteen = QString("15 ") + QChar(0x00BA);
  struct Typing {
    const char* name;
    QComboBox* list;
    int picked;
    const char* typed;
    Qt::Key leave;
    QString shown;
  };
  const std::vector<Typing> typings = {
      {"condition, Tab", w->Combo1, 9, "Slush", Qt::Key_Tab, "Ice"},
      {"condition, Enter", w->Combo1, 9, "Slush", Qt::Key_Return, "Ice"},
      {"condition, emptied", w->Combo1, 1, "", Qt::Key_Tab, "Wet Runway"},
      {"bank, Tab", w->ComboBank, 3, "20", Qt::Key_Tab, fifteen},
      {"bank, Enter", w->ComboBank, 3, "20", Qt::Key_Return, fifteen},
  };
  for (const Typing& t : typings) {
    SCOPED_TRACE(t.name);
    TypeValidCase();
    w->OptionFlaps2->setChecked(true);
    w->Text1[6]->setText("5");
    if (t.list == w->Combo1) {
      w->SetCombo1Index(t.picked);
    } else {
      w->SetComboBankIndex(t.picked);
    }
    t.list->setFocus(Qt::MouseFocusReason);
    Settle();
    t.list->lineEdit()->selectAll();
    if (*t.typed) {
      QTest::keyClicks(t.list->lineEdit(), t.typed);
    } else {
      QTest::keyClick(t.list->lineEdit(), Qt::Key_Backspace);
    }
    QTest::keyClick(t.list->lineEdit(), t.leave);
    Settle();
    EXPECT_EQ(t.list->currentText(), t.shown);
    EXPECT_EQ(t.list->currentIndex(), t.picked);
    dialogs_.messages.clear();
    w->CommandGo1->click();
    EXPECT_EQ(t.list->currentText(), t.shown);
    EXPECT_EQ(gs.RwyCondition, w->Combo1->currentIndex());
    EXPECT_EQ(gs.TurnBankAngle, 5 * w->ComboBank->currentIndex());
  }
  // Text typed and Go pressed with the mouse while the list keeps the focus.
  w->SetCombo1Index(9);
  w->Combo1->setFocus(Qt::MouseFocusReason);
  w->Combo1->lineEdit()->setText("Slush");
  w->CommandGo1_Click();
  EXPECT_EQ(w->Combo1->currentText(), "Ice");
  EXPECT_EQ(gs.RwyCondition, 9);
  // An item's exact text picks it.
  w->Combo1->setFocus(Qt::MouseFocusReason);
  Settle();
  w->Combo1->lineEdit()->selectAll();
  QTest::keyClicks(w->Combo1->lineEdit(), "Wet Runway");
  QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(w->Combo1->currentText(), "Wet Runway");
  EXPECT_EQ(gs.TORwyCondition, 1);
  EXPECT_FALSE(w->FrameTR->isVisibleTo(w));
}

// Tab in "Neither" mode passes over the Obstacle/SID boxes without leaving their text shown
// selected: after "Obstacle" brings them into view only the focused control shows a
// selection (boxes 9 and 10 never show their text selected while the focus is on the
// button).
TEST_F(TakeoffWindow_, BoxesTabPassesOverShowNoSelection) {
  w->Text1[9]->setText("1200");
  w->Text1[10]->setText("9000");
  w->CommandNone->click();
  w->Text1[8]->setFocus(Qt::MouseFocusReason);
  Settle();
  QTest::keyClick(w->Text1[8], Qt::Key_Tab);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), w->Text1[13]);
  EXPECT_EQ(w->Text1[13]->selectedText(), w->Text1[13]->text());
  w->CommandObs->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w->CommandObs, Qt::Key_Space);
  Settle();
  ASSERT_EQ(gs.ObstacleSIDMode, 2);
  for (int i : {9, 10, 13}) EXPECT_FALSE(w->Text1[i]->hasSelectedText()) << i;
}

TEST_F(TakeoffWindow_, ObstacleSidSelectorAndUnitMenu) {
  w->Text1[9]->setText("1200");
  w->CommandObs->click();
  EXPECT_EQ(w->Label1[9]->text(), "Obstacle True Height (ft)");
  EXPECT_EQ(w->Label1[10]->text(), "Obstacle Distance from DER (ft)");
  EXPECT_EQ(w->FrameSID->height(), Px(1700));
  w->mnuOptionsSIDperc->trigger();
  EXPECT_TRUE(w->mnuOptionsSIDperc->isChecked());
  EXPECT_FALSE(w->mnuOptionsSIDftnm->isChecked());
  EXPECT_EQ(gs.SIDgradUnit, 1);
  EXPECT_EQ(w->Label1[9]->text(), "Obstacle True Height (ft)");
  w->CommandSid->click();
  EXPECT_EQ(w->Label1[9]->text(), "Reqired SID Gradient (%)");
  w->mnuOptionsSIDftnm->trigger();
  EXPECT_EQ(w->Label1[9]->text(), "Reqired SID Gradient (ft/Nm)");
  w->CommandNone->click();
  EXPECT_EQ(w->Label1[9]->text(), "");
  EXPECT_EQ(w->FrameSID->height(), Px(800));
  EXPECT_EQ(gs.ObstacleSIDMode, 0);
  EXPECT_EQ(w->Text1[9]->text(), "1200");
}

TEST_F(TakeoffWindow_, ClearFormAndCopyFromLanding) {
  TypeValidCase();
  w->OptionFlaps2->setChecked(true);
  w->OptionEAI2->click();
  w->SetCombo1Index(4);
  w->CommandClear1->click();
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(w->Text1[i]->text(), "0") << i;
  EXPECT_EQ(w->TextInfo[1]->text(), "");
  EXPECT_TRUE(w->OptionFlaps1->isChecked());
  EXPECT_TRUE(w->OptionEAI1->isChecked());
  EXPECT_EQ(gs.AntiIce, 0);
  EXPECT_EQ(gs.TORwyCondition, 0);
  EXPECT_EQ(w->TextOutputA->toPlainText(),
            "TAKEOFF - 1, For  " + QString::fromStdString(gs.TailNumber) + "\n\n");
  EXPECT_EQ(QApplication::focusWidget(), w->Text1[1]);

  Form1L& landing = LandingWindow();
  for (int i = 1; i <= 9; ++i) landing.Text1[i]->setText(QString::number(100 + i));
  w->Text1[9]->setText("9");
  w->Text1[13]->setText("13");
  w->CommandCopyL->click();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(w->Text1[i]->text(), QString::number(100 + i));
  EXPECT_EQ(w->Text1[9]->text(), "9");
  EXPECT_EQ(w->Text1[13]->text(), "13");
}

TEST_F(TakeoffWindow_, AirportFileSaveAndOpenRestoreTheBoxes) {
  TypeValidCase();
  w->TextInfo[1]->setText("Airport Name, Location");
  w->Text1[4]->setText("");
  const QString file = QString::fromStdString(FolderFile("home"));  // no extension added
  dialogs_.saveName = file;
  w->mnuFileSave->trigger();
  EXPECT_EQ(dialogs_.titles.last(), "Save As");
  EXPECT_EQ(dialogs_.filters.last(), "Airport (*.a3c)|*.a3c");
  ASSERT_TRUE(std::filesystem::exists(FolderFile("home")));
  EXPECT_TRUE(dialogs_.questions.isEmpty());

  w->CommandClear1->click();
  dialogs_.openName = file;
  w->mnuFileOpen->trigger();
  EXPECT_EQ(dialogs_.titles.last(), "Open");
  EXPECT_EQ(w->TextInfo[1]->text(), "Airport Name, Location");
  EXPECT_EQ(w->Text1[1]->text(), "500");
  EXPECT_EQ(w->Text1[4]->text(), "");
  EXPECT_EQ(w->Text1[13]->text(), "35000");

  // Saving over the file asks first; No leaves it as it was.
  const auto bytes = [&] {
    std::ifstream in(FolderFile("home"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string before = bytes();
  w->Text1[1]->setText("999");
  dialogs_.answerYes = false;
  w->mnuFileSave->trigger();
  EXPECT_EQ(dialogs_.questions.size(), 1);
  EXPECT_EQ(bytes(), before);
  dialogs_.answerYes = true;
  w->mnuFileSave->trigger();
  EXPECT_NE(bytes(), before);

  // A file that cannot be written is reported, and the old one stays whole.
  w->Text1[1]->setText("777");
  {
    ::tarvex::testing::FailingFileWrites diskFull;
    w->mnuFileSave->trigger();
  }
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("home"));
  EXPECT_NE(bytes().find("\"999\""), std::string::npos);
  dialogs_.messages.clear();
  w->Text1[1]->setText("999");

  // Cancelling changes nothing; a short file is reported and changes nothing.
  dialogs_.openName.clear();
  w->mnuFileOpen->trigger();
  EXPECT_EQ(w->Text1[1]->text(), "999");
  std::ofstream(FolderFile("short.a3c"), std::ios::binary) << "\"x\"\r\n";
  dialogs_.openName = QString::fromStdString(FolderFile("short.a3c"));
  w->mnuFileOpen->trigger();
  EXPECT_EQ(w->Text1[1]->text(), "999");
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("short.a3c"));
}

// File > Open of the takeoff and the landing window with a folder, a named pipe, a link to
// /dev/zero or an over-size file chosen: named in a message, the boxes unchanged, no wait on the
// pipe. File > Save Airport Data over it leaves it as it is and says so, naming it, before any
// question whether to replace it.
TEST_F(TakeoffWindow_, WhatIsNoAirportFileIsNamedOpenedOrSavedOverAndLeftAsItIs) {
  Form1L& landing = LandingWindow();
  for (const tarvex::testing::StrangeEntry& entry : tarvex::testing::kStrangeEntries) {
    SCOPED_TRACE(entry.name);
    const std::string path = FolderFile(std::string(entry.name) + ".a3c");
    std::filesystem::remove_all(path);
    tarvex::testing::MakeStrangeEntry(path, entry.kind, kAirportFileLimit);
    std::optional<tarvex::testing::PipeWatch> watch;
    if (entry.kind == tarvex::testing::EntryKind::NamedPipe) watch.emplace(path);
    const std::string before = tarvex::testing::EntrySnapshot(path);
    for (QAction* open : {w->mnuFileOpen, landing.mnuFileOpen}) {
      w->Text1[1]->setText("999");
      landing.Text1[1]->setText("888");
      dialogs_.messages.clear();
      dialogs_.openName = QString::fromStdString(path);
      open->trigger();
      ASSERT_EQ(dialogs_.messages.size(), 1);
      EXPECT_TRUE(dialogs_.messages[0].startsWith(QString::fromStdString("The file \"" + path)));
      EXPECT_TRUE(dialogs_.messages[0].contains(entry.inMessage));
      EXPECT_EQ(w->Text1[1]->text(), "999");
      EXPECT_EQ(landing.Text1[1]->text(), "888");
    }
    dialogs_.messages.clear();
    dialogs_.questions.clear();
    dialogs_.saveName = QString::fromStdString(path);
    w->mnuFileSave->trigger();
    EXPECT_TRUE(dialogs_.questions.isEmpty());
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].startsWith(QString::fromStdString("The file \"" + path)));
    EXPECT_TRUE(dialogs_.messages[0].contains(entry.inMessage));
    EXPECT_TRUE(
        dialogs_.messages[0].contains("It was left as it is: the airport data were not saved."));
    EXPECT_EQ(tarvex::testing::EntrySnapshot(path), before);
    if (watch) {
      EXPECT_FALSE(watch->ReaderWaited()) << "File > Open or Save waited on the pipe";
    }
  }
}

// The limit label's border keeps its own colour whatever colour its text takes, in both
// main windows.
TEST_F(TakeoffWindow_, WarningBorderKeepsItsColour) {
  for (QLabel* label : {w->LabelWarning, LandingWindow().LabelWarning}) {
    for (const QColor text : {QColor(255, 0, 0), QColor(0, 128, 0)}) {
      SetTextColor(label, text);
      label->setText("Climb Limited!");
      const QImage image = label->grab().toImage();
      EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(0, 0, 0))
          << text.name().toStdString();
      EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(0, 0, 0))
          << text.name().toStdString();
      EXPECT_EQ(label->palette().color(QPalette::WindowText), text);
    }
  }
}

TEST_F(TakeoffWindow_, OptionsMenuHoldsTheHiddenSubmenus) {
  QMenu* options = w->mnuOptionsSIDperc->associatedObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QMenu*>(w->mnuOptionsSIDperc->associatedObjects().first());
  ASSERT_NE(options, nullptr);
  QStringList texts;
  QStringList shown;
  for (QAction* a : options->actions()) {
    texts << a->text();
    if (a->isVisible()) shown << a->text();
  }
  EXPECT_EQ(texts, QStringList({"SID Gradient (%)", "SID Gradient (ft/nm)", "Form Si&ze",
                                "&Colors and Text", "&Fonts", "Use Standard Flight Path"}));
  EXPECT_EQ(shown, QStringList({"SID Gradient (%)", "SID Gradient (ft/nm)"}));
  const auto items = [](QMenu* menu) {
    QStringList list;
    for (QAction* a : menu->actions()) list << (a->isSeparator() ? "-" : a->text());
    return list;
  };
  EXPECT_EQ(items(w->mnuOptionsColors),
            QStringList({"&Select Size and Color", "&Reset to Original Color"}));
  const QStringList fonts = items(w->mnuOptionsFonts);
  QStringList fontItems = fonts;
  fontItems.removeAll("-");
  EXPECT_EQ(fontItems,
            QStringList({"&Select Font - SmallRegular", "&Select Font - Small Bold",
                         "Select Font - Medium Regular", "Select Font - Medium Bold",
                         "Select Font - Large Regular", "Select Font - Large Bold",
                         "&Reset to Original Font-Bold", "&Reset to Original Font", "Invert"}));
  EXPECT_GT(fonts.count("-"), 0);
}

// Every runway condition, in both unit systems, shows whole: in the open list and, chosen,
// from its first letter in the list's field.
TEST_F(TakeoffWindow_, RunwayConditionsShowWhole) {
  for (const char* units : {"US", "EU"}) {
    gs.UnitSystem = units;
    w->UpdateCombo1();
    const QFontMetrics listMetrics(w->Combo1->view()->font());
    EXPECT_EQ(w->Combo1->view()->textElideMode(), Qt::ElideNone);
    for (int i = 0; i < w->Combo1->count(); ++i) {
      const QString text = w->Combo1->itemText(i);
      EXPECT_GE(w->Combo1->view()->minimumWidth(), listMetrics.horizontalAdvance(text))
          << text.toStdString();
      w->SetCombo1Index(i);
      QLineEdit* field = w->Combo1->lineEdit();
      const QMargins m = field->textMargins();
      EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()),
                field->contentsRect().width() - m.left() - m.right() - 4)
          << text.toStdString();
      EXPECT_EQ(field->cursorPosition(), 0) << text.toStdString();
    }
  }
}

TEST_F(TakeoffWindow_, NothingIsClippedAndAScreenshotCanBeTaken) {
  // Every control of the frames lies inside its frame, and the frames inside the window.
  for (QWidget* child : w->Frame0->findChildren<QWidget*>()) {
    if (child->isHidden() || !child->isVisibleTo(w) || child->property("belowFrame").toBool())
      continue;
    QWidget* parent = child->parentWidget();
    if (qobject_cast<QGroupBox*>(parent) == nullptr && parent != w->Frame0) continue;
    if (parent->height() < Px(1000) && parent == w->FrameSID) continue;  // rows cut off by design
    EXPECT_TRUE(parent->rect().contains(child->geometry()))
        << child->objectName().toStdString() << " leaves " << parent->objectName().toStdString()
        << " " << child->geometry().x() << "," << child->geometry().y() << " "
        << child->geometry().width() << "x" << child->geometry().height() << " in "
        << parent->width() << "x" << parent->height();
  }
  const QByteArray dir = qgetenv("TARVEX_SCREENSHOT_DIR");
  if (!dir.isEmpty()) {
    TypeValidCase();
    w->CommandGo1->click();
    w->grab().save(QString::fromUtf8(dir) + "/takeoff.png");
    LandingWindow().grab().save(QString::fromUtf8(dir) + "/landing.png");
  }
}

// ---- Switching between the main windows -------------------------------------------------

// The takeoff and landing windows are unloaded on the switch to weight and balance and loaded
// again by the settings reader: back from weight and balance, each shows the caption with its
// suffix and the identification bar it had at start.
TEST_F(TakeoffWindow_, AWindowLoadedAgainLooksAsAtStart) {
  struct Screen {
    const char* name;
    std::function<QWidget*()> window;
    std::function<QLabel*()> ident;
    std::function<void()> leave;  // to weight and balance
    std::function<void(Form1WB&)> comeBack;
  };
  const Screen screens[] = {
      {"Takeoff", [] { return static_cast<QWidget*>(&TakeoffWindow()); },
       [] { return TakeoffWindow().LabelIdent1; }, [] { TakeoffWindow().mnuWB->trigger(); },
       [](Form1WB& wb) { wb.mnuTakeoff->trigger(); }},
      {"Landing", [] { return static_cast<QWidget*>(&LandingWindow()); },
       [] { return LandingWindow().LabelIdent1; }, [] { LandingWindow().mnuWB->trigger(); },
       [](Form1WB& wb) { wb.mnuLanding->trigger(); }},
  };
  const QString ident =
      QString::fromStdString(gs.TailNumber) + ", " + QString::fromStdString(gs.AircraftType);
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    // The program starts in the takeoff window; the landing case starts from the landing one.
    if (std::string(screen.name) == "Landing") TakeoffWindow().mnuLanding->trigger();
    const QString caption = screen.window()->windowTitle();
    EXPECT_EQ(caption, QString::fromStdString(WindowTitle(screen.name)));
    EXPECT_EQ(screen.ident()->text(), ident);
    const QSize size = screen.window()->size();

    screen.leave();
    Settle();
    Form1WB* wb = LoadedWeightBalanceWindow();
    ASSERT_NE(wb, nullptr);
    ASSERT_TRUE(wb->isVisible());
    screen.comeBack(*wb);
    Settle();
    ASSERT_TRUE(screen.window()->isVisible());
    EXPECT_EQ(screen.window()->windowTitle(), caption);
    EXPECT_EQ(screen.ident()->text(), ident);
    EXPECT_EQ(screen.window()->height(), size.height());
  }
}

// One main window on screen that stays where the pilot put it: each switch by menu hands the
// place of the window left to the window shown, whichever windows they are.
TEST_F(TakeoffWindow_, EveryWindowShowsWhereTheLastOneWasPut) {
  w->mnuWB->trigger();
  Settle();
  Form1WB* wb = LoadedWeightBalanceWindow();
  ASSERT_NE(wb, nullptr);
  const QPoint place(300, 200);
  wb->move(place);
  Settle();
  ASSERT_EQ(wb->pos(), place);

  const struct {
    const char* step;
    std::function<void()> click;
    std::function<QWidget*()> shown;
  } steps[] = {
      {"W&B to Takeoff", [] { LoadedWeightBalanceWindow()->mnuTakeoff->trigger(); },
       [] { return static_cast<QWidget*>(LoadedTakeoffWindow()); }},
      {"Takeoff to Landing", [] { TakeoffWindow().mnuLanding->trigger(); },
       [] { return static_cast<QWidget*>(LoadedLandingWindow()); }},
      {"Landing to W&B", [] { LandingWindow().mnuWB->trigger(); },
       [] { return static_cast<QWidget*>(LoadedWeightBalanceWindow()); }},
      {"W&B to Landing", [] { LoadedWeightBalanceWindow()->mnuLanding->trigger(); },
       [] { return static_cast<QWidget*>(LoadedLandingWindow()); }},
      {"Landing to Takeoff", [] { LandingWindow().mnuTakeoff->trigger(); },
       [] { return static_cast<QWidget*>(LoadedTakeoffWindow()); }},
      {"Takeoff to W&B", [] { TakeoffWindow().mnuWB->trigger(); },
       [] { return static_cast<QWidget*>(LoadedWeightBalanceWindow()); }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.click();
    QWidget* shown = s.shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // The window system may first show a new window at its own place; the window takes the
    // given place back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->pos() == place; }, 1000));
    EXPECT_EQ(shown->pos(), place);
  }
}

}  // namespace
}  // namespace tarvex::ui::testing
