// Fuzz harness of the readers of "Tarvex.cfg" (clang: libFuzzer; other compilers: its seeds once):
// any text either sets valid values or is refused with a message that quotes its line cut to a
// readable length; the lines taken one at a time are every line that is not blank or a comment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "app/text_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvex;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  DeploymentSettings settings = DefaultDeploymentSettings();
  std::string error;
  if (!ParseDeploymentSettings(text, &settings, &error)) Check(!error.empty());
  Check(settings.DataCodeOffset >= 0 && settings.DataCodeOffset <= 100);
  Check(!settings.UpdateServerHost.empty());
  // A message quotes at most 80 characters of 4 bytes of a line, whatever its length.
  Check(error.size() < 500);

  UpdateTransferSettings transfer;
  error.clear();
  if (!ParseUpdateTransferSettings(text, &transfer, &error)) Check(!error.empty());
  Check(transfer.ReplyLimitBytes >= 1024 * 1024 &&
        transfer.ReplyLimitBytes <= kMaxUpdateReplyLimitMB * 1024 * 1024);
  Check(error.size() < 500);

  int last = 0;
  std::size_t lines = 0;
  ForEachDeploymentSettingLine(text, [&](const DeploymentSettingLine& l) {
    Check(l.number > last);
    last = l.number;
    Check(!l.line.empty() && l.line[0] != '#' && l.line[0] != ';');
    Check(l.line.front() != ' ' && l.line.front() != '\t');
    Check(l.hasEquals == (l.line.find('=') != std::string_view::npos));
    ++lines;
  });
  Check(lines <= LineCount(text));
  return 0;
}
