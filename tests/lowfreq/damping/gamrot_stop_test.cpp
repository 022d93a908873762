// The rotational current integral stops when its quadrature cannot finish.
#include <gtest/gtest.h>

#include <string>

#include "envloads/current_profile.h"
#include "lowfreq/damping/wind_current.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

class GamrotStops : public qtest::ConsoleTest {
 protected:
  void TearDown() override {
    // CURPROF is global, so without this reset the two-point profile set in the test body would
    // carry over into later tests in the same process.
    CURPROF = CurprofRecord{};
    qtest::ConsoleTest::TearDown();
  }
};

TEST_F(GamrotStops, AnIntegralThatIsNotANumberPausesAndStops) {
  reset_case_record();
  tpcm().EDUNIT = 6;
  tpcm().DRAFT() = 10.0f;
  tpcm().CURSPD = 0.0f;  // 0/0 all along the draft
  CURPROF = CurprofRecord{};
  CURPROF.NCURNTPF = 2;
  CURPROF.DPTHIPF[0] = 5;
  CURPROF.DPTHIPF[1] = 50;
  // Queued before the call because the fatal stop pauses for RETURN after its message; the empty
  // line is that key press.
  answers("\n");
  LOCALC C;
  EXPECT_EQ(stop_status([&] { GAMROT(5.0f, C); }), qio::kExitError);
  EXPECT_EQ(screen(), "++> FATAL error: NDIM > NDMSUP in GAMROT\n\n Press <RETURN> to continue: ");
}

}  // namespace
