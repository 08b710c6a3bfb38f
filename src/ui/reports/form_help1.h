// The help window `FormHelp1`: the program's help as seven rich-text topics, one file each
// in the program folder, switched by a row of buttons along the top. Not modal: the main
// window stays usable beside it.
#pragma once

#include <QWidget>
#include <array>

class QPushButton;

namespace tarvex::ui {

class RichTextBox;

// The topics' files, in the order of the buttons Command1 to Command7.
inline constexpr std::array<const char*, 7> kHelpTopicFiles = {
    "rzqk01.hlp", "rzqk02.hlp", "rzqk03.hlp", "rzqk04.hlp",
    "rzqk05.hlp", "rzqk06.hlp", "rzqk07.hlp"};

class FormHelp1 : public QWidget {
  Q_OBJECT

 public:
  // Creating the window is loading it: the Quick Start topic is shown.
  FormHelp1();

  RichTextBox* RTBox1 = nullptr;
  std::array<QPushButton*, 8> Command{};  // Command1 to Command7 (index 1 to 7)
  QPushButton* CommandClose = nullptr;

  void PositionRTBox1();
  // Loads topic 1 to 7 into the box; a topic that cannot be shown leaves the box as it was.
  void Command_Click(int topic);
  void CommandClose_Click();

  // Tests fix the screen size the window fits itself into (twips); 0, 0 puts the screen's
  // own back.
  static void SetScreenSizeForTest(int widthTwips, int heightTwips);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load();
  void Form_Resize();
  void LoadTopic(const char* fileName);
};

// The help window when it is loaded, else nullptr.
FormHelp1* LoadedHelpWindow();
// Shows the help window, loading it on the Quick Start topic when it is not loaded; an open
// one only comes to the front (not modal).
FormHelp1& ShowHelpWindow();

}  // namespace tarvex::ui
