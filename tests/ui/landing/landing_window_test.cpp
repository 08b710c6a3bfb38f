// The landing window on the offscreen platform.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <fstream>

#include "app/airport_file.h"
#include "app/shared_state.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/twips.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"

namespace tarvex::ui::testing {
namespace {

// Starts the program, opens the landing window from the takeoff window's menu and makes it active,
// so that focus and key presses reach its widgets.
class LandingWindow_ : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());
    TakeoffWindow().mnuLanding->trigger();
    w = &LandingWindow();
    ASSERT_TRUE(w->isVisible());
    QApplication::setActiveWindow(w);
  }

  // The same valid case as in the logic tests, with the first runway condition chosen.
  void TypeValidCase() {
    const char* texts[10] = {"", "0", "90", "6000", "0", "29.92", "15", "90", "5", "36000"};
    for (int i = 1; i <= 9; ++i) w->Text1[i]->setText(texts[i]);
    w->SetCombo1Index(0);
  }

  Form1L* w = nullptr;
};

TEST_F(LandingWindow_, GoShowsTheResults) {
  TypeValidCase();
  w->CommandGo1->click();
  const QString a = w->TextOutputA->toPlainText();
  EXPECT_TRUE(a.startsWith("(" + QString::fromStdString(gs.TailNumber) + ") ")) << a.toStdString();
  EXPECT_TRUE(a.contains(" Landing Weight ....... 36000 (lb)")) << a.toStdString();
  EXPECT_TRUE(w->TextOutputB->toPlainText().contains("Landing Speed Vref"));
  // After Go, focus returns to the first box, ready for the next case.
  EXPECT_EQ(QApplication::focusWidget(), w->Text1[1]);
}

// Result box A shows the whole result under its heading, with no scroll bar: the line break
// that ends the last line opens no further line (which would give the box a vertical scroll
// bar, and scrolling with the wheel would hide the heading).
TEST_F(LandingWindow_, ResultBoxAShowsItsHeadingWithoutAScrollBar) {
  // Each condition is typed and computed again, as the result's line count differs between them.
  for (const int condition : {0, 1, 3, 7}) {
    SCOPED_TRACE(condition);
    TypeValidCase();
    w->SetCombo1Index(condition);
    w->TextDepth1->setText("0.2");
    w->CommandGo1->click();
    Settle();
    QPlainTextEdit* a = w->TextOutputA;
    ASSERT_TRUE(a->toPlainText().startsWith("(" + QString::fromStdString(gs.TailNumber) + ")"))
        << a->toPlainText().toStdString();
    EXPECT_EQ(a->verticalScrollBar()->maximum(), 0) << a->toPlainText().toStdString();
    EXPECT_FALSE(a->verticalScrollBar()->isVisible());
    // A downward wheel turn of three notches over the viewport. The scroll value must stay at 0.
    QWheelEvent wheel(QPointF(10, 10), a->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(a->viewport(), &wheel);
    EXPECT_EQ(a->verticalScrollBar()->value(), 0);  // the heading stays in view
    // Every line of the result is in view.
    const QFontMetrics metrics(a->font());
    // Trimming drops the final line break, so the count of breaks plus one is the number of shown
    // lines. Their total height must fit the viewport.
    const int lines = static_cast<int>(a->toPlainText().trimmed().count('\n')) + 1;
    EXPECT_LE(lines * metrics.lineSpacing(), a->viewport()->height()) << lines;
  }
}

TEST_F(LandingWindow_, ResultColumnsFitTheirBoxes) {
  TypeValidCase();
  w->SetCombo1Index(1);
  w->CommandGo1->click();
  // No line of either result box may be wider than its viewport, so no column is cut off.
  for (QPlainTextEdit* box : {w->TextOutputA, w->TextOutputB}) {
    const QFontMetrics metrics(box->font());
    for (const QString& line : box->toPlainText().split('\n'))
      EXPECT_LE(metrics.horizontalAdvance(line), box->viewport()->width()) << line.toStdString();
  }
  const QByteArray dir = qgetenv("TARVEX_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/landing_results.png");
}

TEST_F(LandingWindow_, GoWithBadInputsShowsTheListInRed) {
  TypeValidCase();
  w->Text1[9]->setText("19999");
  w->CommandGo1->click();
  EXPECT_EQ(w->TextOutputA->toPlainText(), "Please check the following:\nWeight\n");
  // The error list is shown in pure red, and no report text B is produced.
  EXPECT_EQ(w->TextOutputA->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(gs.LDoutputTextB, "");
}

// frameHeight is in twips, turned into pixels by Px for the comparison.
struct ConditionCase {
  const char* name;
  int index;
  bool depthEnabled;
  bool reversersShown;
  double frameHeight;
  friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
};

class LandingConditions : public LandingWindow_,
                          public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(LandingConditions, ArrangeTheConfigurationFrame) {
  const ConditionCase& c = GetParam();
  w->SetCombo1Index(c.index);
  EXPECT_EQ(gs.LDRwyCondition, c.index);
  EXPECT_EQ(gs.RwyCondition, c.index);
  EXPECT_EQ(w->TextDepth1->isEnabled(), c.depthEnabled);
  // isVisibleTo(w) checks the frame's own visibility relative to the window, rather than whether
  // the window is on screen.
  EXPECT_EQ(w->FrameTR->isVisibleTo(w), c.reversersShown);
  EXPECT_EQ(w->FrameACconfig->height(), Px(c.frameHeight));
}

INSTANTIATE_TEST_SUITE_P(Conditions, LandingConditions,
                         ::testing::Values(ConditionCase{"Wet", 1, false, false, 975},
                                           ConditionCase{"DrySnow", 5, true, true, 2120},
                                           ConditionCase{"Ice", 7, false, true, 1650}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandingWindow_, AltimeterUnitFollowsTheBox) {
  w->Text1[5]->setText("1013");
  EXPECT_EQ(w->Label7->text(), "kPa");
  w->Text1[5]->setText("29.92");
  EXPECT_EQ(w->Label7->text(), "in-Hg");
  w->Text1[5]->setText("150");
  EXPECT_EQ(w->Label7->text(), "in-Hg");
}

TEST_F(LandingWindow_, KeysMoveAndFilter) {
  // Focuses a box, presses one key on it and returns the widget that has focus afterwards.
  auto focusAfter = [&](int box, Qt::Key key) {
    w->Text1[box]->setFocus();
    QTest::keyClick(w->Text1[box], key);
    return QApplication::focusWidget();
  };
  // Up from the first box wraps to the last, and Down from the last wraps to the first. Return on
  // the last box moves to Go.
  EXPECT_EQ(focusAfter(1, Qt::Key_Up), w->Text1[9]);
  EXPECT_EQ(focusAfter(9, Qt::Key_Down), w->Text1[1]);
  EXPECT_EQ(focusAfter(9, Qt::Key_Return), w->CommandGo1);
  // A further Enter presses Go: the case is computed.
  TypeValidCase();
  w->CommandGo1->setFocus();
  QTest::keyClick(w->CommandGo1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(w->TextOutputA->toPlainText().contains(" Landing Weight ....... 36000 (lb)"))
      << w->TextOutputA->toPlainText().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), w->Text1[1]);
  // Each box filters what is typed. The elevation drops letters, minus and point ("1a-.5" shows
  // "15"), and the wind speed drops the point ("1.5" shows "15"). Slope and temperature accept a
  // minus and a point, while wind direction and altimeter accept a point.
  const struct {
    int box;
    const char* typed;
    const char* shown;
  } cases[] = {{1, "1a-.5", "15"},  {4, "-1.5", "-1.5"}, {6, "-2.5", "-2.5"},
               {7, "27.5", "27.5"}, {8, "1.5", "15"},    {5, "29.92", "29.92"}};
  for (const auto& c : cases) {
    w->Text1[c.box]->clear();
    w->Text1[c.box]->setFocus();
    QTest::keyClicks(w->Text1[c.box], c.typed);
    EXPECT_EQ(w->Text1[c.box]->text(), c.shown) << c.box << " " << c.typed;
  }
}

TEST_F(LandingWindow_, ClearFormKeepsTheRunwayConditionAndDepth) {
  TypeValidCase();
  w->SetCombo1Index(3);
  w->TextDepth1->setText("0.3");
  w->CommandClear1->click();
  // Clear sets all nine boxes to 0 and shows only the LANDING heading with the tail number. The
  // condition and the depth stay.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(w->Text1[i]->text(), "0");
  EXPECT_EQ(gs.LDRwyCondition, 3);
  EXPECT_EQ(w->TextDepth1->text(), "0.3");
  EXPECT_EQ(w->TextOutputA->toPlainText(),
            "LANDING - 1, For  " + QString::fromStdString(gs.TailNumber) + "\n\n");
}

// Item 0 is the airport name, and items 1 to 8 fill boxes 1 to 8. The weight box is left alone, so
// 33000 stays. With DataReady at 0 the open changes nothing.
TEST_F(LandingWindow_, AirportFileFillsBoxesOneToEightOnlyOnceDataIsReady) {
  std::vector<std::string> items = {"Field, Town", "1200",  "270",   "7000", "0.5",
                                    "30.01",       "12",    "250",   "8",    "3",
                                    "4000",        "txt11", "txt12", "35000"};
  std::string error;
  ASSERT_TRUE(WriteAirportFile(FolderFile("field.a3c"), items, &error));
  dialogs_.openName = QString::fromStdString(FolderFile("field.a3c"));
  w->Text1[9]->setText("33000");
  gs.DataReady = 0;
  w->mnuFileOpen->trigger();
  EXPECT_EQ(w->Text1[1]->text(), "0");
  gs.DataReady = 1;
  w->mnuFileOpen->trigger();
  EXPECT_EQ(w->TextInfo[1]->text(), "Field, Town");
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(w->Text1[i]->text().toStdString(), items[i]);
  EXPECT_EQ(w->Text1[9]->text(), "33000");
}

// A long error line wraps inside the box instead of running behind a scroll bar; results
// keep their columns unwrapped.
TEST_F(LandingWindow_, ALongErrorLineWrapsAndResultsDoNot) {
  // Standing water with a depth of 5 gives the depth entry, whose text is wider than the box.
  TypeValidCase();
  w->SetCombo1Index(2);  // standing water
  w->OptionTR1->setChecked(true);
  w->TextDepth1->setText("5");
  w->CommandGo1->click();
  const QString list = w->TextOutputA->toPlainText();
  ASSERT_TRUE(list.contains("Equivalent Water Depth Out Of Range! (Max. 0.5 in)"))
      << list.toStdString();
  Settle();
  // A horizontal maximum of 0 means no sideways scrolling, so the long line wraps.
  EXPECT_EQ(w->TextOutputA->horizontalScrollBar()->maximum(), 0);
  const QFontMetrics metrics(w->TextOutputA->font());
  ASSERT_GT(metrics.horizontalAdvance("Equivalent Water Depth Out Of Range! (Max. 0.5 in)"),
            w->TextOutputA->viewport()->width());  // the line is longer than the box
  // Wrapped: more lines than the list's lines (each ended by a line break, which opens no
  // further line).
  EXPECT_GT(w->TextOutputA->document()->size().height(), list.count('\n'));
  // A valid case afterwards switches the box back to unwrapped columns.
  TypeValidCase();
  w->CommandGo1->click();
  EXPECT_EQ(w->TextOutputA->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(LandingWindow_, PlacesAndListTextsShownWhole) {
  // Positions are given in twips and converted with Px.
  EXPECT_EQ(w->LabelWarning->geometry().top(), Px(3840));
  EXPECT_EQ(w->Combo1->geometry().top(), Px(240));
  // Each Vref increment, chosen, shows whole in its list's field.
  for (int i = 0; i < w->ComboVref->count(); ++i) {
    // Each increment is chosen in turn, and its text must fit the combo's edit field as the style
    // reports it.
    w->SetComboVrefIndex(i);
    QStyleOptionComboBox opt;
    opt.initFrom(w->ComboVref);
    opt.currentText = w->ComboVref->currentText();
    opt.frame = w->ComboVref->hasFrame();
    const QRect field = w->ComboVref->style()->subControlRect(
        QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w->ComboVref);
    EXPECT_LE(w->ComboVref->fontMetrics().horizontalAdvance(w->ComboVref->currentText()),
              field.width())
        << w->ComboVref->currentText().toStdString();
    // The combo must also end inside Frame0's width.
    EXPECT_LE(w->ComboVref->geometry().right(), w->Frame0->width());
  }
}

TEST_F(LandingWindow_, ASmallerWindowSpringsBack) {
  // Shrinking to 5000 twips square snaps back to no less than 10185 by 9000 twips.
  w->resize(Px(5000), Px(5000));
  EXPECT_GE(w->width(), Px(10185));
  EXPECT_GE(w->height(), Px(9000));
}

}  // namespace
}  // namespace tarvex::ui::testing
