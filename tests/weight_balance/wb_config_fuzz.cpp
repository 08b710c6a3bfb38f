// Fuzz harness of the readers of the weight-and-balance configuration files (clang: libFuzzer;
// other compilers: its seeds once): any text gives one value a line, at most as many as asked
// for, each of which converts or is refused without harm; values written as a configuration file
// read back as its 111 values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_file.h"
#include "weight_balance/wb_config_files.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvex;
  const std::string text =
      Windows1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> values = ParseWBconfigValues(text);
  Check(values.size() == LineCount(text));
  const std::size_t most = size % (kWBconfigLineCount + 1);
  const std::vector<std::string> first = ParseWBconfigValues(text, most);
  Check(first.size() == std::min(most, values.size()));
  for (std::size_t i = 0; i < first.size(); ++i) Check(first[i] == values[i]);

  WBconfigRecord record;
  std::size_t next = 0;
  auto take = [&](std::string* target) {
    if (next < values.size()) *target = values[next++];
  };
  take(&record.BOW);
  take(&record.BOWarm);
  for (int i = 1; i <= kWBSeatRows; ++i) take(&record.SeatLoad[i]);
  for (int i = 1; i <= kWBSeatRows; ++i) take(&record.SeatName[i]);
  for (int i = 1; i <= kWBSeatRows; ++i) take(&record.SeatArm[i]);
  for (int j = 1; j <= kWBBaggageRows; ++j) take(&record.BaggLoad[j]);
  for (int j = 1; j <= kWBBaggageRows; ++j) take(&record.BaggName[j]);
  for (int j = 1; j <= kWBBaggageRows; ++j) take(&record.BaggArm[j]);
  for (int k = 1; k <= kWBFuelValues; ++k) take(&record.Fuel[k]);
  for (const std::string& v : values) {
    double number = 0;
    (void)ConvertWBNumber(v, &number);
    Int16 count = 0;
    if (ConvertWBCount(v, kWBSeatRows, &count)) Check(count >= 1 && count <= kWBSeatRows);
  }
  for (WBconfigWriter writer : {WBconfigWriter::MainWindow, WBconfigWriter::UserDefinedSetup,
                                WBconfigWriter::OriginalSetup})
    Check(ParseWBconfigValues(FormatWBconfigFile(record, writer)).size() ==
          static_cast<std::size_t>(kWBconfigLineCount));
  return 0;
}
