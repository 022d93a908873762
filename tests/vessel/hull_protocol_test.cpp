// The hull-model protocol table: the fixed search order, the first-match rule,
// binding a family from outside and the inoperative jack-up family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "session/case_record.h"
#include "vessel/hull_protocol.h"

namespace {

// Log shared by the fakes below, in call order. It outlives a single test, so SetUp empties it.
std::vector<std::string> calls;

void fake_chr() { calls.push_back("chr"); }
// Logs the incoming value before overwriting it, so a test can check both directions of the
// reference: called with 0 it logs "frc0" and leaves 2 in the caller's variable.
void fake_frc(int& pass) {
  calls.push_back("frc" + std::to_string(pass));
  pass = 2;
}
void fake_rao() { calls.push_back("rao"); }
void fake_sum() { calls.push_back("sum"); }
void fake_out() { calls.push_back("out"); }

hulls::HullCalls fake(const char* name) {
  hulls::HullCalls c;
  c.name = name;
  c.characterize = &fake_chr;
  c.forces = &fake_frc;
  c.raos = &fake_rao;
  c.summary = &fake_sum;
  c.motion_page = &fake_out;
  return c;
}

// The family table is global state, so it is reset on both sides of a test: a fake bound in one
// test must not answer calls in the next.
class HullProtocol : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    reset_case_record();
    hulls::reset_hull_families();
    calls.clear();
  }
  void TearDown() override {
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
};

TEST_F(HullProtocol, SelectionFollowsTheFixedOrder) {
  struct Case {
    int vestyp;
    int semi_like;
    int slot;
  };
  // The last two rows fix the precedence when type and flag both match: type 1 wins over the
  // semi-like flag (slot 0), but the flag wins over type 4 (slot 2, not 3). Type 7 without the
  // flag matches nothing and gives -1.
  const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {5, 1, 2}, {3, 1, 2}, {4, 0, 3}, {7, 0, -1}, {1, 1, 0}, {4, 1, 2}};
  for (const Case& c : cases) {
    tpcm().VESTYP() = c.vestyp;
    tpcm().SEMI_LIKE() = c.semi_like;
    EXPECT_EQ(hulls::select_hull_slot(tpcm()), c.slot) << c.vestyp << " " << c.semi_like;
  }
}

TEST_F(HullProtocol, BoundFamilyAnswersItsFiveCalls) {
  // Binding hands back the entry it replaces, which is unbound here because SetUp has just reset
  // the table.
  const hulls::HullCalls old = hulls::bind_hull_family(hulls::HullSlot::kSemiLike, fake("semi"));
  EXPECT_FALSE(old.bound());
  tpcm().VESTYP() = 5;
  tpcm().SEMI_LIKE() = 1;
  int pass = 0;
  hulls::hull_characterize();
  hulls::hull_forces(pass);
  hulls::hull_raos();
  hulls::hull_summary();
  hulls::hull_motion_page();
  EXPECT_EQ(calls, (std::vector<std::string>{"chr", "frc0", "rao", "sum", "out"}));
  EXPECT_EQ(pass, 2);  // the caller's variable is advanced
  EXPECT_STREQ(hulls::hull_family_at(hulls::HullSlot::kSemiLike).name, "semi");
}

TEST_F(HullProtocol, NoMatchingTypeGetsNoCall) {
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, fake("semi"));
  tpcm().VESTYP() = 7;
  // Had the bound fake been reached, the log would hold "chr" and "frc5".
  int pass = 5;
  hulls::hull_characterize();
  hulls::hull_forces(pass);
  EXPECT_TRUE(calls.empty());
}

TEST_F(HullProtocol, UnboundFamilyStopsInsteadOfAnsweringNothing) {
  tpcm().VESTYP() = 4;  // the disc family is not linked into this test
  EXPECT_EQ(stop_status([] { hulls::hull_characterize(); }), qio::kExitError);
  EXPECT_NE(errors().find("disc buoy"), std::string::npos);
}

TEST_F(HullProtocol, JackupFamilyWritesItsLinesAndStops) {
  tpcm().VESTYP() = 2;
  // With unit 6 the message and the prompt go to the screen, and the empty line answers the
  // prompt.
  tpcm().EDUNIT = 6;
  answers("\n");
  EXPECT_EQ(stop_status([] { hulls::hull_characterize(); }), qio::kExitError);
  EXPECT_EQ(screen(), " ++> You are in an inoperative vessel utility file!\n     Press <Return> to quit\n");
  // Server mode: the finding in the transcript, no prompt and no read.
  clear_screen_text();
  tpcm().EDUNIT = 41;
  // Unit 41 has to be open before the call, since the message is written there, with CRLF line
  // ends in the file.
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  answers("");
  int pass = 5;
  EXPECT_EQ(stop_status([&] { hulls::hull_forces(pass); }), qio::kExitError);
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), " ++> You are in an inoperative vessel utility file!\r\n");
}

}  // namespace
