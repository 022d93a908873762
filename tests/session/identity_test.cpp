// The session identity of the tension-leg platform editor and the case-type
// names.
#include <gtest/gtest.h>

#include <string>

#include "session/identity.h"

namespace {

TEST(Identity, TensionLegPlatform) {
  int runmod = 0, creatq = 0, iyear = 0, cmput = 0;
  float vern = 0.0f;
  // The length of each string is its field width: "QUELMAR" comes back in 12 characters, filled
  // with five blanks.
  std::string name(8, ' '), edprg(12, ' '), datfil(12, ' '), bakfil(12, ' ');
  TLPTOP(runmod, name, edprg, datfil, bakfil, vern, creatq, iyear, cmput);
  EXPECT_EQ(runmod, 2);
  EXPECT_EQ(name, "Quelda  ");
  EXPECT_EQ(edprg, "QUELMAR     ");
  EXPECT_EQ(datfil, "TLPDAT      ");
  EXPECT_EQ(bakfil, "TLPBAK      ");
  EXPECT_EQ(vern, 6.8f);
  EXPECT_EQ(creatq, 14);
  EXPECT_EQ(iyear, 2020);
  EXPECT_EQ(cmput, 5);
  // A field shorter than the name keeps its length and takes only the first four characters.
  std::string short_name(4, ' ');
  TLPTOP(runmod, short_name, edprg, datfil, bakfil, vern, creatq, iyear, cmput);
  EXPECT_EQ(short_name, "Quel");
}

TEST(Identity, CaseTypeNames) {
  // Case types count from 1 and the table from 0, so type 14 is at index 13; each name checked
  // here fills seven characters.
  EXPECT_EQ(STYP[14 - 1], "QUELDA ");
  EXPECT_EQ(STYP[9 - 1], "UNKNOWN");
  EXPECT_EQ(STYP[5 - 1], "       ");
  EXPECT_EQ(STYP[6 - 1], "       ");
  EXPECT_EQ(STYP[8 - 1], "HOLLEX ");
}

}  // namespace
