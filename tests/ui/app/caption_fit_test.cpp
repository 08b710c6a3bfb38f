// Every caption of every window readable whole at the system font: the text of each label,
// button, check or option box, frame title and list box shown is measured with the font
// the control draws it in, and must fit inside the control.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "airport_db/airport_records.h"
#include "app/shared_state.h"
#include "ui/airport_db/frm_arpt_db.h"
#include "ui/airport_db/frm_db_update.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/reports/form_file_save.h"
#include "ui/reports/form_help1.h"
#include "ui/reports/form_print.h"
#include "ui/takeoff/form1t.h"
#include "ui/ui_test_support.h"
#include "ui/weight_balance/form1wb.h"
#include "ui/weight_balance/formwbconfig.h"

namespace tarvex::ui::testing {
namespace {

namespace fs = std::filesystem;

// The text as drawn where "&" marks an access key: "&&" shows one ampersand, a lone "&"
// nothing.
QString WithoutAccessKeys(const QString& text) {
  // Walks the text once; an "&" that has a character after it is dropped and that character kept,
  // so "&&Save" becomes "&Save" and "Print &As" becomes "Print As". A final "&" with nothing after
  // it is kept.
  QString shown;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Width of the widest line when the text is split at "\n"; an empty text gives 0.
int LongestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// Class name and object name, used to label every finding.
QString Name(const QWidget* w) {
  return QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
}

// What does not fit in `control`, or an empty text.
QString Clipped(QWidget* control) {
  // Measures with the control's own font metrics, so a font set on the control itself counts.
  const QFontMetrics fm = control->fontMetrics();
  QStyle* style = control->style();
  // Gives an empty text when the needed width is at most the room, so an exact fit passes.
  auto report = [&](const QString& text, int needed, int room) {
    return needed > room ? QString("%1 \"%2\": %3 px of text in %4 px")
                               .arg(Name(control), text)
                               .arg(needed)
                               .arg(room)
                         : QString();
  };
  if (auto* label = qobject_cast<QLabel*>(control)) {
    const QString text = label->text();
    // Empty, word-wrapped and picture labels are skipped: wrapped text reflows to any width, and a
    // picture is drawn in place of the text.
    if (text.isEmpty() || label->wordWrap() || !label->pixmap().isNull()) return {};
    // Rich text is skipped, since the width of the raw markup is not the width drawn.
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
      return {};
    // Room is the contents width less the margin on both sides and a positive indent; QLabel's
    // default indent of -1 takes nothing. Example: contents 100, margin 2, indent 5 gives 91 px.
    const int room = label->contentsRect().width() - 2 * label->margin() -
                     (label->indent() > 0 ? label->indent() : 0);
    return report(text, LongestLine(fm, text), room);
  }
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    if (button->text().isEmpty()) return {};
    // The option is filled as the button paints itself, so the style's contents rectangle allows
    // for the default and auto-default frames.
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    if (button->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    int room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
    // An icon takes its own width plus 4 px before the text.
    if (!button->icon().isNull()) room -= button->iconSize().width() + 4;
    const QString text = WithoutAccessKeys(button->text());
    return report(text, LongestLine(fm, text), room);
  }
  if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
    // Both QCheckBox and QRadioButton derive from QAbstractButton, so the cast holds for either.
    auto* box = static_cast<QAbstractButton*>(control);
    if (box->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.text = box->text();
    const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
    const QRect contents = style->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, box);
    const QString text = WithoutAccessKeys(box->text());
    // Room runs from the left of the contents rectangle to the control's right edge. QRect::right
    // is inclusive, hence +1: a 100 px box with contents starting at 20 gives 99 - 20 + 1 = 80 px.
    return report(text, LongestLine(fm, text), box->rect().right() - contents.left() + 1);
  }
  if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    if (frame->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.textAlignment = frame->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (frame->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    // Flat and checkable frames place their titles differently, so both are passed to the style.
    opt.features = frame->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect title =
        style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
    const QString text = WithoutAccessKeys(frame->title());
    // The title fits only if it ends inside the frame, i.e. its right edge + 1 is no more than the
    // frame's width.
    return report(text, title.right() + 1, frame->width());
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    const QString text = combo->currentText();
    if (text.isEmpty()) return {};
    // An editable combo box shows its text in its line edit, so the room is that edit's contents
    // less its text margins.
    if (QLineEdit* edit = combo->lineEdit()) {
      // A line edit keeps two pixels free at either side of its text.
      const QMargins m = edit->textMargins();
      return report(text, fm.horizontalAdvance(text),
                    edit->contentsRect().width() - m.left() - m.right() - 4);
    }
    // A fixed combo box draws its text in the style's edit field.
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.currentText = text;
    opt.editable = false;
    opt.frame = combo->hasFrame();
    const QRect field =
        style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    return report(text, fm.horizontalAdvance(text), field.width());
  }
  return {};
}

// Where a caption's text lies in its control, or an empty rectangle for a control without
// one.
QRect TextArea(QWidget* control) {
  const QFontMetrics fm = control->fontMetrics();
  // For a label, the text's own rectangle is built from its alignment rather than the whole label,
  // so that only the covered text counts.
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->text().isEmpty() || !label->pixmap().isNull() || label->wordWrap()) return {};
    const QRect cr = label->contentsRect();
    const int width = std::min(LongestLine(fm, label->text()), cr.width());
    const Qt::Alignment h = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    // Example: contents from x 0 and 100 wide, text 40 wide, centred, gives left = 0 + (100 - 40)
    // / 2 = 30.
    const int left = h & Qt::AlignRight     ? cr.right() + 1 - width
                     : h & Qt::AlignHCenter ? cr.left() + (cr.width() - width) / 2
                                            : cr.left();
    const Qt::Alignment v = label->alignment() & Qt::AlignVertical_Mask;
    // Height is the line count times the line height, capped at the contents height.
    const int height =
        std::min(static_cast<int>(label->text().count('\n') + 1) * fm.height(), cr.height());
    // A label aligned neither top nor bottom is centred vertically.
    const int top = v & Qt::AlignTop      ? cr.top()
                    : v & Qt::AlignBottom ? cr.bottom() + 1 - height
                                          : cr.top() + (cr.height() - height) / 2;
    return QRect(left, top, width, height);
  }
  // The other controls: where their style puts the text.
  QStyle* style = control->style();
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (combo->currentText().isEmpty()) return {};
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    // For combo boxes, buttons and frames the area is the whole rectangle the style gives the
    // text, not the text's own extent.
    return style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    if (button->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const QStyle::SubElement contents =
        qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                              : QStyle::SE_PushButtonContents;
    return style->subElementRect(contents, &opt, button);
  }
  if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    if (frame->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.textAlignment = frame->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
  }
  return {};
}

// Every caption of `window` shown on it that does not fit, or that a control stacked above
// it covers.
QStringList ClippedCaptions(QWidget* window) {
  QStringList found;
  // Covers every descendant, not only direct children, and only those that would show when the
  // window does.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    const QString clipped = Clipped(w);
    if (!clipped.isEmpty()) found << clipped;
    const QRect area = TextArea(w);
    // Controls without a text area, or without a parent, need no check for covering siblings.
    if (area.isEmpty() || !w->parentWidget()) continue;
    // The area is moved into the parent's coordinates, where the siblings' geometries are given.
    const QRect inParent = area.translated(w->pos());
    // Siblings later in the list are drawn over this control.
    const QObjectList& siblings = w->parentWidget()->children();
    // Only siblings after this control in the parent's child list are taken as drawn over it.
    // Children that are not widgets, separate windows and hidden widgets are passed over.
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(siblings[i]);
      if (!above || above->isWindow() || !above->isVisibleTo(window)) continue;
      // A label without a background of its own hides only what its text covers, a frame
      // without one only what its title and its box take.
      auto* label = qobject_cast<QLabel*>(above);
      auto* frame = qobject_cast<QGroupBox*>(above);
      // By default a covering sibling hides its whole rectangle.
      QRect covering = above->geometry();
      if (label && !label->autoFillBackground() && label->pixmap().isNull())
        covering = TextArea(label).translated(label->pos());
      // A frame without its own background covers only its box outline and its title.
      if (frame && !frame->autoFillBackground()) {
        QStyleOptionGroupBox opt;
        opt.initFrom(frame);
        opt.text = frame->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect box = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                         QStyle::SC_GroupBoxFrame, frame);
        covering = (box | TextArea(frame)).translated(frame->pos());
      }
      // The three-string arg call fills %1 to %3, and each later arg takes the next lowest number,
      // %4 onward. One finding is reported per covering sibling.
      if (covering.intersects(inParent))
        found << QString("%1 \"%2\" (%4,%5 %6x%7) lies under %3 (%8,%9 %10x%11)")
                     .arg(Name(w), w->property("text").toString(), Name(above))
                     .arg(inParent.x())
                     .arg(inParent.y())
                     .arg(inParent.width())
                     .arg(inParent.height())
                     .arg(covering.x())
                     .arg(covering.y())
                     .arg(covering.width())
                     .arg(covering.height());
    }
  }
  return found;
}

// The measure itself: each kind of control with a caption too long for it is caught, and the
// same control wide enough passes.
TEST(CaptionMeasure, CatchesEachKindOfControlTooNarrowForItsCaption) {
  // The test expects this text to overflow a 60 px control and to fit in a 400 px one.
  const QString text = "Print Form As Is.........";
  const std::function<QWidget*(QWidget*)> makers[] = {
      [&](QWidget* p) { return new QLabel(text, p); },
      [&](QWidget* p) { return new QPushButton(text, p); },
      [&](QWidget* p) { return new QCheckBox(text, p); },
      [&](QWidget* p) { return new QRadioButton(text, p); },
      [&](QWidget* p) { return new QGroupBox(text, p); },
      [&](QWidget* p) {
        // The editable combo box exercises the line-edit branch of the measure; the next one
        // exercises the style edit field.
        auto* c = new QComboBox(p);
        c->setEditable(true);
        c->setEditText(text);
        return c;
      },
      [&](QWidget* p) {
        auto* c = new QComboBox(p);
        c->addItem(text);
        return c;
      },
  };
  for (const auto& make : makers) {
    QWidget window;
    QWidget* control = make(&window);
    control->setGeometry(0, 0, 60, 30);
    window.show();
    // Exactly one finding is expected: the control itself, clipped.
    EXPECT_EQ(ClippedCaptions(&window).size(), 1) << Name(control).toStdString();
    control->setGeometry(0, 0, 400, 30);
    EXPECT_TRUE(ClippedCaptions(&window).isEmpty()) << Name(control).toStdString();
    // A control over its text hides it too.
    auto* over = new QPushButton("x", &window);
    over->setGeometry(10, 0, 40, 30);
    over->show();
    EXPECT_EQ(ClippedCaptions(&window).size(), 1) << Name(control).toStdString();
  }
}

// Copies the airport data and the help topics into the program folder, then starts the program and
// waits for the takeoff window.
class CaptionFit : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const fs::path data = fs::path(TARVEX_SOURCE_DIR) / "data";
    for (const char* name :
         {kAirportDataFileName, kRunwayDataFileName, "DBdatumc.txt", "Tarvex.cfg"})
      fs::copy_file(data / name, folder_ / name);
    // The help window needs its topic files in the program folder.
    for (const char* topic : kHelpTopicFiles) fs::copy_file(data / topic, folder_ / topic);
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());  // the splash opens the takeoff window
    ASSERT_TRUE(TakeoffWindowVisible());
  }

  // Shows `window`, lets it lay itself out and checks it.
  void Check(QWidget* window) {
    ASSERT_NE(window, nullptr);
    window->show();
    Settle();
    // All findings are listed together under the window's object name, so one run shows every
    // clipped caption.
    const QStringList clipped = ClippedCaptions(window);
    EXPECT_TRUE(clipped.isEmpty())
        << window->objectName().toStdString() << ":\n  " << clipped.join("\n  ").toStdString();
  }

  // Flushes deferred deletions, so that windows released with deleteLater are gone before the next
  // window is looked up.
  static void DeleteUnloaded() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(CaptionFit, TakeoffWindow) { Check(&TakeoffWindow()); }

TEST_F(CaptionFit, LandingWindow) {
  TakeoffWindow().mnuLanding->trigger();
  Check(&LandingWindow());
}

TEST_F(CaptionFit, WeightAndBalanceAndConfigurationWindows) {
  TakeoffWindow().mnuWB->trigger();
  // The takeoff window's menu may leave windows pending deletion; they are flushed before the
  // weight and balance window is fetched.
  DeleteUnloaded();
  Form1WB* wb = LoadedWeightBalanceWindow();
  Check(wb);
  wb->TextFuel1->setText("8000");
  // A calculation fills the legends with figures, so the window is checked a second time with them
  // shown.
  wb->CommandGo1->click();  // the legends with their figures
  Check(wb);
  wb->mnuWBconfig->trigger();
  Check(wb->LoadedConfigWindow());
  // Closes the configuration window before the test ends.
  wb->LoadedConfigWindow()->CommandCancel->click();
}

TEST_F(CaptionFit, ReportPrintingAndHelpWindows) {
  // The report, print and help windows are checked with the takeoff screen marked active.
  gs.ActiveScreen = "Takeoff";
  Check(&ShowReportWindow());
  Check(&ShowPrintWindow());
  Check(&ShowHelpWindow());
}

TEST_F(CaptionFit, AirportAndUpdateWindows) {
  TakeoffWindow().mnuAirportsData->trigger();
  Check(LoadedAirportLookupWindow());
  // The lookup window is closed before the update window is opened.
  LoadedAirportLookupWindow()->CmndCancel->click();
  TakeoffWindow().mnuAirportsUpdate->trigger();
  Check(LoadedDbUpdateWindow());
}

// The About window's OK button stands on plain sky, away from the picture's wordmark and the
// aircraft: the picture beneath and around it holds no lettering (dark or light on the sky).
TEST_F(CaptionFit, AboutOKButtonLeavesThePictureReadable) {
  FormSplash2* about = ShowAboutWindow();
  ASSERT_NE(about, nullptr);
  QPixmap picture;
  ASSERT_TRUE(LoadSplashPicture(&picture));
  const QImage image = picture.toImage();
  // The button and a margin around it, so that it does not stand against the lettering
  // either.
  const QRect under =
      about->CommandOK->geometry().adjusted(-10, -10, 10, 10).intersected(image.rect());
  ASSERT_FALSE(under.isEmpty());
  // Start values are the opposite extremes, so the first pixel sets both.
  int lightest = 0, darkest = 255;
  for (int y = under.top(); y <= under.bottom(); ++y)
    for (int x = under.left(); x <= under.right(); ++x) {
      const int grey = qGray(image.pixel(x, y));
      lightest = std::max(lightest, grey);
      darkest = std::min(darkest, grey);
    }
  // The greys under and around the button must span fewer than 40 levels; for example, sky from
  // 180 to 200 spans 20 and passes.
  EXPECT_LT(lightest - darkest, 40)
      << "picture under the button from grey " << darkest << " to " << lightest;
}

TEST_F(CaptionFit, SplashAndAboutWindows) {
  Check(ShowAboutWindow());
  FormSplash* splash = ShowSplashWindow();
  Check(splash);
  // Stopping the splash timer keeps it from firing after the check.
  splash->Timer1->stop();
}

}  // namespace
}  // namespace tarvex::ui::testing
