// The table of every chart the computations call: the program's table has every entry filled,
// and ResetCharts() puts back an entry a test replaced.
#include "charts/chart_table.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvex {
namespace {

// The table holds nothing but procedure pointers, so it reads as an array of them: an entry
// added to ChartTable is checked here with no change to this file.
static_assert(sizeof(FinalSegGradProcedure) == sizeof(ChartProcedure));
constexpr std::size_t kEntries = sizeof(ChartTable) / sizeof(ChartProcedure);
static_assert(sizeof(ChartTable) == kEntries * sizeof(ChartProcedure),
              "ChartTable holds only procedure pointers");
using Entries = std::array<std::uintptr_t, kEntries>;

// The entries left empty, in declaration order (0 is the first).
std::vector<std::size_t> EmptyEntries(const ChartTable& table) {
  const auto entries = std::bit_cast<Entries>(table);
  std::vector<std::size_t> empty;
  for (std::size_t k = 0; k < kEntries; ++k)
    if (entries[k] == 0) empty.push_back(k);
  return empty;
}

void StandIn() {}

TEST(ChartTable, EveryEntryOfTheProgramsChartsIsFilled) {
  EXPECT_EQ(EmptyEntries(ProgramCharts()), std::vector<std::size_t>{});
}

TEST(ChartTable, AnEmptiedEntryIsFound) {
  ChartTable table = ProgramCharts();
  table.DryV1Flaps10 = nullptr;
  table.FinalSegGradChart = nullptr;
  const auto empty = EmptyEntries(table);
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_LT(empty[0], empty[1]);
}

TEST(ChartTable, ResetChartsPutsTheProgramsChartsBack) {
  Charts().DryTOFLFlaps10 = StandIn;
  Charts().WetV1Flaps20 = nullptr;
  ResetCharts();
  EXPECT_EQ(std::bit_cast<Entries>(Charts()), std::bit_cast<Entries>(ProgramCharts()));
  EXPECT_EQ(EmptyEntries(Charts()), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace tarvex
