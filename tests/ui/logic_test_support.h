// What the takeoff and landing logic tests share: the start-up state the windows' Go
// handlers run in, and a message list or result text split into its lines.
#pragma once

#include <string>
#include <vector>

#include "app/shared_state.h"
#include "app/startup.h"
#include "ui/common/input_checks.h"

namespace tarvex::testing {

// Splits a message list or result text into its lines (each ends with CR LF); a last line
// without its line break is marked.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no line break>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The shared state as the program has it once started: fixed values, counts and limits.
inline void StartUp() {
  ResetSharedState();
  SetIdentification("/tmp");
  SetCountsAndLimits();
}

// The heading a message list opens with.
inline const std::string H = kCheckHeading;

}  // namespace tarvex::testing
