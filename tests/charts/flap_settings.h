// The chart suites that run once for each flap setting: a setting is one row of a table that
// names its chart procedures, its printed reference values (inputs, printed value, tolerance)
// and its own limits. A suite over the settings takes the rows as its parameter; a suite over
// the printed values takes every case of every row, named "<setting>_<case>". A row's type
// prints a pointer to it by its name (a PrintTo friend), so that the test names CTest holds
// stay the same from one run to the next.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tarvex::testing {

// One case of one flap setting's table.
template <class Setting, class Case>
struct SettingCase {
  const Setting* setting;
  Case c;
  friend void PrintTo(const SettingCase& s, std::ostream* os) {
    *os << s.setting->name << "_" << s.c.name;
  }
};

// Every case of every setting, setting by setting, in table order.
template <class Setting, class Case>
std::vector<SettingCase<Setting, Case>> EveryCase(std::span<const Setting* const> settings,
                                                  std::span<const Case> Setting::*cases) {
  std::vector<SettingCase<Setting, Case>> all;
  for (const Setting* s : settings)
    for (const Case& c : s->*cases) all.push_back({s, c});
  return all;
}

// Test names: the setting's name, or the setting's and the case's.
struct SettingName {
  template <class Setting>
  std::string operator()(const ::testing::TestParamInfo<const Setting*>& info) const {
    return info.param->name;
  }
  template <class Setting, class Case>
  std::string operator()(const ::testing::TestParamInfo<SettingCase<Setting, Case>>& info) const {
    return std::string(info.param.setting->name) + "_" + info.param.c.name;
  }
};

}  // namespace tarvex::testing
