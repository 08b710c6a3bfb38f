// The date stamps' text: its first value, its number, and whether it is a usable edition stamp.
#include "airport_db/date_stamps.h"

#include <gtest/gtest.h>

namespace tarvex::testing {
namespace {

TEST(Stamps, FirstValueAndNumber) {
  EXPECT_EQ(StampFirstValue("20150301\r\n"), "20150301");
  EXPECT_EQ(StampFirstValue("\"20150301\",x\r\n"), "20150301");
  EXPECT_EQ(StampFirstValue("  20150301 , 2\r\n"), "20150301");
  EXPECT_EQ(StampFirstValue(""), "");
  EXPECT_EQ(StampNumber("20150401\r\n"), 20150401);
  EXPECT_EQ(StampNumber("none"), 0);
  EXPECT_TRUE(StampParses("20150401\r\n"));
  EXPECT_TRUE(StampParses("\"20150401\",\"April\"\r\n"));
  EXPECT_FALSE(StampParses("<html>"));
  EXPECT_FALSE(StampParses("2015040x"));
  EXPECT_FALSE(StampParses("0"));
  EXPECT_FALSE(StampParses(""));
}

}  // namespace
}  // namespace tarvex::testing
