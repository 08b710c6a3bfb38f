// Fault injection for the steps of an airport-database install: the steps named fail with
// the error given, from the n-th step that matches on.
#pragma once

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "airport_db/data_files.h"

namespace tarvex::testing {

// Steps that fail: those starting with `verb` and holding `part` ("" for the program folder
// itself), with `error`; `from`: the first of those steps that fails, every later one too.
struct FailingStep {
  const char* verb;
  const char* part;
  std::errc error;
  int from;
};

// The hook that fails those steps of an install into `folder`.
inline InstallFaultHook FailingSteps(std::vector<FailingStep> steps, std::string folder) {
  std::vector<int> seen(steps.size(), 0);
  return [steps = std::move(steps), folder = std::move(folder),
          seen = std::move(seen)](const std::string& step) mutable {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const FailingStep& f = steps[i];
      const std::string verb = std::string(f.verb) + " ";
      const bool match = step.rfind(verb, 0) == 0 &&
                         (*f.part ? step.find(f.part) != std::string::npos : step == verb + folder);
      if (match && ++seen[i] >= f.from) return std::make_error_code(f.error);
    }
    return std::error_code();
  };
}

}  // namespace tarvex::testing
