#include "ui/app/settings_io.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <variant>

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

// The value of the selected option, `first` for the first, `second` for the second; with
// neither selected the value keeps (and the file gets) its old one.
void TakePair(QRadioButton* a, QRadioButton* b, Int16 first, Int16 second, Int16* value) {
  if (a->isChecked()) *value = first;
  if (b->isChecked()) *value = second;
}

struct Windows {
  Form1T& to;
  Form1L& ld;
};

// The box a text line of the file holds, or nullptr.
QLineEdit* BoxOf(const Windows& w, const SettingsValue& value) {
  if (const auto* box = std::get_if<TakeoffBox>(&value)) return w.to.Text1[box->index];
  if (const auto* box = std::get_if<LandingBox>(&value)) return w.ld.Text1[box->index];
  if (value == SettingsValue(&SettingsFields::TOInfo)) return w.to.TextInfo[1];
  if (value == SettingsValue(&SettingsFields::LDInfo)) return w.ld.TextInfo[1];
  return nullptr;
}

// What the windows do with a value of the file besides keeping it in the shared state: the
// controls it is read from before a write (before the shared value is taken) and set from after
// a read (after the shared value is put back), their handlers running as a user's action would.
struct WindowPart {
  SettingsValue value;
  void (*collect)(Windows&, SettingsFields&);
  void (*apply)(Windows&, const SettingsFields&);
};

constexpr WindowPart kWindowParts[] = {
    {&SettingsFields::ObstacleSIDMode, nullptr,
     [](Windows& w, const SettingsFields&) { w.to.ApplySIDmode(gs.ObstacleSIDMode); }},
    {&SettingsFields::UseProposedWeight,
     [](Windows& w, SettingsFields&) {
       gs.UseProposedWeight = w.to.CheckWeight[1]->isChecked() ? 1 : 0;
     },
     [](Windows& w, const SettingsFields&) {
       w.to.CheckWeight[1]->setChecked(gs.UseProposedWeight == 1);
       w.to.CheckWeight_Click();
     }},
    {&SettingsFields::Flaps,
     [](Windows& w, SettingsFields& f) {
       f.Flaps = w.to.OptionFlaps1->isChecked() ? 1 : w.to.OptionFlaps2->isChecked() ? 2 : 0;
     },
     [](Windows& w, const SettingsFields& f) {
       SelectPair(f.Flaps, 1, 2, w.to.OptionFlaps1, w.to.OptionFlaps2, nullptr, nullptr);
     }},
    {&SettingsFields::TOantiIce,
     [](Windows& w, SettingsFields&) {
       TakePair(w.to.OptionEAI1, w.to.OptionEAI2, 0, 1, &gs.TOantiIce);
     },
     [](Windows& w, const SettingsFields&) {
       SelectPair(
           gs.TOantiIce, 0, 1, w.to.OptionEAI1, w.to.OptionEAI2, [&] { w.to.OptionEAI1_Click(); },
           [&] { w.to.OptionEAI2_Click(); });
     }},
    {&SettingsFields::TOwithTR,
     [](Windows& w, SettingsFields&) {
       TakePair(w.to.OptionTR1, w.to.OptionTR2, 1, 0, &gs.TOwithTR);
     },
     [](Windows& w, const SettingsFields&) {
       SelectPair(gs.TOwithTR, 1, 0, w.to.OptionTR1, w.to.OptionTR2, nullptr, nullptr);
     }},
    {&SettingsFields::TOautoAPR,
     [](Windows& w, SettingsFields&) {
       TakePair(w.to.OptionAPR1, w.to.OptionAPR2, 1, 0, &gs.TOautoAPR);
     },
     [](Windows& w, const SettingsFields&) {
       SelectPair(gs.TOautoAPR, 1, 0, w.to.OptionAPR1, w.to.OptionAPR2, nullptr, nullptr);
     }},
    {&SettingsFields::TOantiSkid,
     [](Windows& w, SettingsFields&) {
       TakePair(w.to.OptionASK1, w.to.OptionASK2, 1, 0, &gs.TOantiSkid);
     },
     [](Windows& w, const SettingsFields&) {
       SelectPair(gs.TOantiSkid, 1, 0, w.to.OptionASK1, w.to.OptionASK2, nullptr, nullptr);
     }},
    {&SettingsFields::StdFlightPathOption, nullptr,
     [](Windows& w, const SettingsFields&) {
       gs.NonStdFlightPath = gs.StdFlightPathOption == 1 ? 0 : 1;
       w.to.MnuUseStdFpath->setChecked(gs.StdFlightPathOption == 1);
     }},
    {&SettingsFields::VrefIncrement, nullptr,
     [](Windows& w, const SettingsFields& f) {
       w.ld.SetComboVrefIndex(VrefIncrementIndex(f.VrefIncrement));
     }},
    {&SettingsFields::LDRwyCondition, nullptr,
     [](Windows& w, const SettingsFields&) { w.ld.SetCombo1Index(gs.LDRwyCondition); }},
    {&SettingsFields::LDantiIce, nullptr,
     [](Windows& w, const SettingsFields&) {
       SelectPair(
           gs.LDantiIce, 0, 1, w.ld.OptionEAI1, w.ld.OptionEAI2, [&] { w.ld.OptionEAI1_Click(); },
           [&] { w.ld.OptionEAI2_Click(); });
     }},
    {&SettingsFields::LDwithTR, nullptr,
     [](Windows& w, const SettingsFields&) {
       SelectPair(
           gs.LDwithTR, 1, 0, w.ld.OptionTR1, w.ld.OptionTR2, [&] { w.ld.OptionTR1_Click(); },
           [&] { w.ld.OptionTR2_Click(); });
     }},
    {&SettingsFields::LDantiSkid, nullptr,
     [](Windows& w, const SettingsFields&) {
       SelectPair(
           gs.LDantiSkid, 1, 0, w.ld.OptionASK1, w.ld.OptionASK2, [&] { w.ld.OptionASK1_Click(); },
           [&] { w.ld.OptionASK2_Click(); });
     }},
    // The depth boxes' change handlers set TOcontamDepth and LDcontamDepth from the text.
    {&SettingsFields::TOcontamDepth, nullptr,
     [](Windows& w, const SettingsFields& f) {
       w.to.TextDepth1->setText(Q(FormatNumber(f.TOcontamDepth)));
     }},
    {&SettingsFields::LDcontamDepth, nullptr,
     [](Windows& w, const SettingsFields& f) {
       w.ld.TextDepth1->setText(Q(FormatNumber(f.LDcontamDepth)));
     }},
};

// Each part is of a value that a line of the file holds, and of one line only.
constexpr bool EveryPartOnOneLine() {
  for (const WindowPart& part : kWindowParts) {
    int lines = 0;
    for (const SettingsLine& line : kSettingsLines) lines += line.value == part.value ? 1 : 0;
    if (lines != 1) return false;
  }
  return true;
}
static_assert(EveryPartOnOneLine());

const WindowPart* PartOf(const SettingsLine& line) {
  for (const WindowPart& part : kWindowParts)
    if (part.value == line.value) return &part;
  return nullptr;
}

}  // namespace

SettingsFields CollectSettings() {
  Windows w{TakeoffWindow(), LandingWindow()};
  gs.DataReady = 1;
  SettingsFields f;
  for (const SettingsLine& line : kSettingsLines) {
    if (const WindowPart* part = PartOf(line); part && part->collect) part->collect(w, f);
    if (QLineEdit* box = BoxOf(w, line.value)) TextOf(f, line) = S(box->text());
    TakeSharedValue(gs, line, &f);
  }
  return f;
}

// Line by line in the file's order, as a user would set the controls one after the other; the
// night colours are not restored.
void ApplySettings(const SettingsFields& f) {
  Windows w{TakeoffWindow(), LandingWindow()};
  for (const SettingsLine& line : kSettingsLines) {
    RestoreSharedValue(f, line, &gs);
    if (QLineEdit* box = BoxOf(w, line.value)) box->setText(Q(TextOf(f, line)));
    if (const WindowPart* part = PartOf(line); part && part->apply) part->apply(w, f);
  }

  // After the file: the takeoff lists, the landing frames, the SID unit.
  w.to.FrameTR->setVisible(gs.TORwyCondition > 1);
  w.to.SetCombo1Index(gs.TORwyCondition);
  w.to.SetComboBankIndex(BankAngleIndex(gs.TurnBankAngle));
  w.ld.ApplyRunwayCondition();
  w.to.AssignSIDoptions();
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

bool ReadSettingsFile(SettingsFields* fields, std::string* error) {
  return ReadSettingsFields(SettingsPath(), fields, error);
}

bool ReadSettingsFile() {
  SettingsFields fields;
  std::string error;
  if (!ReadSettingsFile(&fields, &error)) {
    CurrentDialogs().Message(nullptr, Q(error) + kProgramWillClose);
    CurrentDialogs().EndProgram();
    return false;
  }
  ApplySettings(fields);
  return true;
}

void SaveSettingsAndQuit() {
  if (ProgramEnding()) return;
  // The program ends also after a failed write, which the message names.
  std::string error;
  if (!WriteSettingsFile(&error)) CurrentDialogs().Message(nullptr, Q(error) + kProgramWillClose);
  CurrentDialogs().EndProgram();
}

}  // namespace tarvex::ui
