// A settings record in which every value a line of the settings file holds is set, from the
// file's own table of lines, so that a value added to the file is set here without more ado.
#pragma once

#include <string>

#include "app/numbers.h"
#include "app/settings_file.h"

namespace tarvex::testing {

// The line's own whole number: its line number, lowered until it chooses an item of the line's
// list when it has one.
inline int OwnWhole(const SettingsLine& line) {
  int value = line.line;
  const auto inList = [&](int v) {
    const int index = line.list.indexOf(v);
    return index >= 0 && index < line.list.count;
  };
  while (line.list.count > 0 && !inList(value)) --value;
  return value;
}

// Every value differs from a fresh record's, and each number and text from those of the other
// lines as far as its list leaves room: a value read from a wrong line shows. A text holds a
// quote, a comma and a degree sign.
inline SettingsFields EveryValueSet() {
  SettingsFields f;
  for (const SettingsLine& line : kSettingsLines) {
    switch (line.kind) {
      case SettingsKind::kBoolean:
        WholeOf(f, line) = kTrue;
        break;
      case SettingsKind::kWhole:
        WholeOf(f, line) = static_cast<Int16>(OwnWhole(line));
        break;
      case SettingsKind::kFlaps:
        WholeOf(f, line) = 2;  // the one value besides 1 the line keeps
        break;
      case SettingsKind::kNumberReadWhole:
        NumberOf(f, line) = OwnWhole(line);
        break;
      case SettingsKind::kNumber:
        NumberOf(f, line) = line.line + 0.25;
        break;
      case SettingsKind::kText:
        TextOf(f, line) = "line " + std::to_string(line.line) + ", \"a\" 15\xC2\xB0";
        break;
      case SettingsKind::kFixedWhole:
      case SettingsKind::kFixedText:
        break;
    }
  }
  return f;
}

// The value a line holds, as text, for messages and comparisons line by line.
inline std::string ValueOn(const SettingsFields& f, const SettingsLine& line) {
  if (std::holds_alternative<Int16 SettingsFields::*>(line.value))
    return std::to_string(WholeOf(f, line));
  if (std::holds_alternative<double SettingsFields::*>(line.value))
    return FormatNumber(NumberOf(f, line));
  if (line.kind == SettingsKind::kText) return TextOf(f, line);
  return line.fixed;
}

}  // namespace tarvex::testing
