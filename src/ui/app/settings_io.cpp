#include "ui/app/settings_io.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/takeoff/form1t.h"

namespace tarvex::ui {

namespace {

std::string S(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string SettingsPath() { return ProgramFile(kSettingsFileName); }

// Selects the first option for `first`, the second for `second`, none for any other value;
// the selected option's Click handler runs as a user's click would.
void SelectPair(Int16 value, Int16 first, Int16 second, QRadioButton* a, QRadioButton* b,
                const std::function<void()>& clickA, const std::function<void()>& clickB) {
  if (value == first) {
    SelectOption(a);
    if (clickA) clickA();
  } else if (value == second) {
    SelectOption(b);
    if (clickB) clickB();
  } else {
    ClearOptions({a, b});
  }
}

}  // namespace

SettingsFields CollectSettings() {
  Form1T& to = TakeoffWindow();
  Form1L& ld = LandingWindow();
  gs.DataReady = 1;
  SettingsFields f;
  f.SettingsFlag1 = gs.SettingsFlag1;
  f.SettingsFlag2 = gs.SettingsFlag2;
  f.DataReady = gs.DataReady;
  f.ActiveScreen = gs.ActiveScreen;
  f.NightViewFlag = gs.NightViewFlag;
  for (int i = 1; i <= 15; ++i) f.TOText[i] = S(to.Text1[i]->text());
  f.ObstacleSIDMode = gs.ObstacleSIDMode;
  gs.UseProposedWeight = to.CheckWeight[1]->isChecked() ? 1 : 0;
  f.UseProposedWeight = gs.UseProposedWeight;
  f.Flaps = to.OptionFlaps1->isChecked() ? 1 : to.OptionFlaps2->isChecked() ? 2 : 0;
  // A pair with neither option selected keeps (and writes) its old value.
  if (to.OptionEAI1->isChecked()) gs.TOantiIce = 0;
  if (to.OptionEAI2->isChecked()) gs.TOantiIce = 1;
  f.TOantiIce = gs.TOantiIce;
  if (to.OptionTR1->isChecked()) gs.TOwithTR = 1;
  if (to.OptionTR2->isChecked()) gs.TOwithTR = 0;
  f.TOwithTR = gs.TOwithTR;
  if (to.OptionAPR1->isChecked()) gs.TOautoAPR = 1;
  if (to.OptionAPR2->isChecked()) gs.TOautoAPR = 0;
  f.TOautoAPR = gs.TOautoAPR;
  if (to.OptionASK1->isChecked()) gs.TOantiSkid = 1;
  if (to.OptionASK2->isChecked()) gs.TOantiSkid = 0;
  f.TOantiSkid = gs.TOantiSkid;
  f.StdFlightPathOption = gs.StdFlightPathOption;
  f.TORwyCondition = gs.TORwyCondition;
  f.VrefIncrement = gs.SavedVrefIncrement;
  f.LDRwyCondition = gs.LDRwyCondition;
  f.LDantiIce = gs.LDantiIce;
  f.LDwithTR = gs.LDwithTR;
  f.LDantiSkid = gs.LDantiSkid;
  for (int i = 1; i <= 9; ++i) f.LDText[i] = S(ld.Text1[i]->text());
  f.TOInfo = S(to.TextInfo[1]->text());
  f.LDInfo = S(ld.TextInfo[1]->text());
  f.ArptSearchText = gs.ArptSearchText;
  f.SIDunitChoice = gs.SIDunitChoice;
  f.TurnBankAngle = gs.TurnBankAngle;
  f.TOcontamDepth = gs.TOcontamDepth;
  f.LDcontamDepth = gs.LDcontamDepth;
  return f;
}

void ApplySettings(const SettingsFields& f) {
  Form1T& to = TakeoffWindow();
  Form1L& ld = LandingWindow();
  gs.SettingsFlag1 = f.SettingsFlag1;
  gs.SettingsFlag2 = f.SettingsFlag2;
  gs.DataReady = f.DataReady;
  gs.ActiveScreen = f.ActiveScreen;
  // Field 5 (night colours) is not restored.
  for (int i = 1; i <= 15; ++i) to.Text1[i]->setText(Q(f.TOText[i]));
  gs.ObstacleSIDMode = f.ObstacleSIDMode;
  to.ApplySIDmode(gs.ObstacleSIDMode);
  gs.UseProposedWeight = f.UseProposedWeight;
  to.CheckWeight[1]->setChecked(gs.UseProposedWeight == 1);
  to.CheckWeight_Click();
  SelectPair(f.Flaps, 1, 2, to.OptionFlaps1, to.OptionFlaps2, nullptr, nullptr);
  gs.TOantiIce = f.TOantiIce;
  SelectPair(
      gs.TOantiIce, 0, 1, to.OptionEAI1, to.OptionEAI2, [&] { to.OptionEAI1_Click(); },
      [&] { to.OptionEAI2_Click(); });
  gs.TOwithTR = f.TOwithTR;
  SelectPair(gs.TOwithTR, 1, 0, to.OptionTR1, to.OptionTR2, nullptr, nullptr);
  gs.TOautoAPR = f.TOautoAPR;
  SelectPair(gs.TOautoAPR, 1, 0, to.OptionAPR1, to.OptionAPR2, nullptr, nullptr);
  gs.TOantiSkid = f.TOantiSkid;
  SelectPair(gs.TOantiSkid, 1, 0, to.OptionASK1, to.OptionASK2, nullptr, nullptr);
  gs.StdFlightPathOption = f.StdFlightPathOption;
  gs.NonStdFlightPath = gs.StdFlightPathOption == 1 ? 0 : 1;
  to.MnuUseStdFpath->setChecked(gs.StdFlightPathOption == 1);
  gs.TORwyCondition = f.TORwyCondition;
  ld.SetComboVrefIndex(VrefIncrementIndex(f.VrefIncrement));
  gs.LDRwyCondition = f.LDRwyCondition;
  ld.SetCombo1Index(gs.LDRwyCondition);
  gs.LDantiIce = f.LDantiIce;
  SelectPair(
      gs.LDantiIce, 0, 1, ld.OptionEAI1, ld.OptionEAI2, [&] { ld.OptionEAI1_Click(); },
      [&] { ld.OptionEAI2_Click(); });
  gs.LDwithTR = f.LDwithTR;
  SelectPair(
      gs.LDwithTR, 1, 0, ld.OptionTR1, ld.OptionTR2, [&] { ld.OptionTR1_Click(); },
      [&] { ld.OptionTR2_Click(); });
  gs.LDantiSkid = f.LDantiSkid;
  SelectPair(
      gs.LDantiSkid, 1, 0, ld.OptionASK1, ld.OptionASK2, [&] { ld.OptionASK1_Click(); },
      [&] { ld.OptionASK2_Click(); });
  for (int i = 1; i <= 9; ++i) ld.Text1[i]->setText(Q(f.LDText[i]));
  to.TextInfo[1]->setText(Q(f.TOInfo));
  ld.TextInfo[1]->setText(Q(f.LDInfo));
  gs.ArptSearchText = f.ArptSearchText;
  gs.SIDunitChoice = f.SIDunitChoice;
  gs.TurnBankAngle = f.TurnBankAngle;
  // The depth boxes' change handlers set TOcontamDepth and LDcontamDepth from the text.
  gs.TOcontamDepth = f.TOcontamDepth;
  to.TextDepth1->setText(Q(FormatNumber(f.TOcontamDepth)));
  gs.LDcontamDepth = f.LDcontamDepth;
  ld.TextDepth1->setText(Q(FormatNumber(f.LDcontamDepth)));

  // After the file: the takeoff lists, the landing frames, the SID unit.
  to.FrameTR->setVisible(gs.TORwyCondition > 1);
  to.SetCombo1Index(gs.TORwyCondition);
  to.SetComboBankIndex(BankAngleIndex(gs.TurnBankAngle));
  ld.ApplyRunwayCondition();
  to.AssignSIDoptions();
}

bool WriteSettingsFile(std::string* error) {
  const SettingsFields fields = CollectSettings();
  return WriteSettingsFields(SettingsPath(), fields, error);
}

bool WriteSettingsFile() {
  std::string error;
  if (!WriteSettingsFile(&error)) {
    CurrentDialogs().Message(nullptr, Q(error));
    return false;
  }
  return true;
}

bool ReadSettingsFile() {
  SettingsFields fields;
  std::string error;
  if (!ReadSettingsFields(SettingsPath(), &fields, &error)) {
    CurrentDialogs().Message(nullptr, Q(error));
    CurrentDialogs().EndProgram();
    return false;
  }
  ApplySettings(fields);
  return true;
}

void SaveSettingsAndQuit() {
  if (ProgramEnding()) return;
  // The program ends also after a failed write, which the message has named.
  WriteSettingsFile();
  CurrentDialogs().EndProgram();
}

}  // namespace tarvex::ui
