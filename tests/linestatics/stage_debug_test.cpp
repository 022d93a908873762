// The debug output of the table pass (debug switch NBUG0 = 1): which
// questions are asked and which diagnostic blocks are written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stage_fixture.h"

namespace {

using st::StageTest;

std::size_t count_of(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// The line after the first line equal to `label`.
std::string line_after(const std::string& s, const std::string& label) {
  std::istringstream in(s);
  std::string l;
  while (std::getline(in, l)) {
    if (l == label) {
      std::getline(in, l);
      return l;
    }
  }
  return "<no " + label + ">";
}

class DebugTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    TPCM& c = tpcm();
    c.SIMTYP = 12;  // geometric rows: 0, 50, 1000
    c.HMIN() = 50.0f;
    c.NUMTAB() = 3;
    c.NBUG0 = 1;
  }
};

TEST_F(DebugTest, LevelOtherThanOneAsksNoMoreAndStillListsTheTable) {
  // Level 2: no question after the rows, but the table of each type.
  answers("2\n");
  ASSERT_EQ(run(), -1) << screen();
  const std::string s = screen();
  EXPECT_EQ(count_of(s, "Input NBUG: "), 1u) << s;
  EXPECT_EQ(count_of(s, "  NELEM(ITYP),ITYP,ILAYER"), 2u) << s;
  EXPECT_EQ(count_of(s, "TOTLEN,TMPLEN,FLDWGT"), 0u);
}

TEST_F(DebugTest, LevelOneListsEveryElementOfTheHangingPartAndTheScaledCompliance) {
  // Both elements of type 2 from straight user curves, so each row refits.
  tpcm().STRESS_STRAIN_FILE[1] = 3;
  std::ofstream("LINE_STRAIN_DB.txt") << "3 2 1\n0 0\n512 0.0078125\n2048 0.03125\n"
                                         "3 2 2\n0 0\n1024 0.0078125\n2048 0.015625\n";
  std::string ones;
  for (int i = 0; i < 200; ++i) ones += "1\n";
  answers(ones);
  ASSERT_EQ(run(), -1) << screen();
  const std::string s = screen();
  // One line per element: chain (1 element) and wire over chain (2); the
  // fairlead stands 960 ft above the seabed, inside the first element.
  EXPECT_EQ(count_of(s, "TOTLEN,TMPLEN,FLDWGT\n"), 3u) << s;
  const std::string last = line_after(s.substr(s.rfind("TOTLEN,TMPLEN,FLDWGT\n") - 1), "TOTLEN,TMPLEN,FLDWGT");
  // TOTLEN 3000, TMPLEN 3000, FLDWGT 960 ft of wire at 0.02 kips/ft.
  EXPECT_EQ(last, "  0.3000E+04  0.3000E+04  0.1920E+02") << s;
  // The scaled compliance of the two elements as one list, six to a row.
  const std::string beta = line_after(s, " BETA; iteration loop follows: ");
  EXPECT_EQ(beta.size(), 72u) << beta;
  // Pretension: the value with the loads, the state with the top tensions.
  EXPECT_EQ(line_after(s, "HTENS(ILINE),HLOD"), "  0.7500E+02  0.0000E+00  0.5000E+02  0.1000E+04");
  EXPECT_EQ(line_after(s, "TENSION SPEC: HMEAN,RANC(ILINE),TOPTEN(I)").size(), 60u);
}

}  // namespace
