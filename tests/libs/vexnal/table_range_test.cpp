// The range warning of the user tables: its lines, the stop of an
// unattended run, the question of an attended one, and the frequencies
// given to the decimals that tell them apart.
#include "vexnal/table_range.h"

#include <gtest/gtest.h>

#include <string>

#include "support/console_fixture.h"
#include "support/prompts.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

using TableRange = qtest::ConsoleTest;

const std::vector<std::string> kLines = {" ++> Warning: Frequency outside user-supplied TABLE",
                                         "     range; \"continue\" to extrapolate outside available range.",
                                         "     The frequency 0.1000 rad/s is asked for;",
                                         "     TABLE.txt spans 0.2000 to 0.4000 rad/s."};

// Attended: the lines after an empty line, then the abort question; any
// answer but "A" goes on, "A" ends the program as the user's abort.
TEST_F(TableRange, AnAttendedRunIsAskedWhetherToGoOn) {
  answers("\n");
  table_range_warning(kLines, 6, 5);
  EXPECT_EQ(screen(),
            "\n" + kLines[0] + "\n" + kLines[1] + "\n" + kLines[2] + "\n" + kLines[3] + "\n" + qtest::kAsk);
  clear_screen_text();
  answers("A\n");
  EXPECT_EQ(stop_status([] { table_range_warning(kLines, 6, 5); }), qio::kExitAbort);
}

// Unattended: no question; the lines, that the run stops here and why, and
// the stop with status 1.
TEST_F(TableRange, AnUnattendedRunStopsAfterSayingWhy) {
  ASSERT_EQ(qio::open_unit(qio::kServerUnit, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(stop_status([] { table_range_warning(kLines, qio::kServerUnit, 5); }), qio::kExitError);
  qio::close_unit(qio::kServerUnit);
  std::string said;
  for (const std::string& line : kLines) said += line + "\r\n";
  EXPECT_NE(qtest::slurp("Diagnostics.qrpt")
                .find("\r\n" + said + "     The run stops here: it asks nothing, so it does not extrapolate.\r\n"),
            std::string::npos)
      << qtest::slurp("Diagnostics.qrpt");
}

// Four decimals, or as many more, up to seven, as tell two frequencies
// apart: 2 pi / 5 s = 1.2566371 against a table's 1.2566; frequencies that
// are equal keep four.
TEST_F(TableRange, FrequenciesAreGivenToTheDecimalsThatTellThemApart) {
  EXPECT_EQ(frequency_decimals(0.31415927f, 0.2f), 4);
  EXPECT_EQ(frequency_decimals(1.2566371f, 1.2566f), 5);
  EXPECT_EQ(frequency_decimals(1.2566371f, 1.25664f), 6);
  EXPECT_EQ(frequency_decimals(0.5f, 0.5f), 4);
  EXPECT_EQ(frequency_decimals(0.5f, 0.50000006f), 7);
  EXPECT_EQ(frequency_text(1.2566371f), "1.2566");
  EXPECT_EQ(frequency_text(1.2566371f, 5), "1.25664");
  EXPECT_EQ(frequency_text(0.0f), "0.0000");
  EXPECT_EQ(frequency_text(2.5e7f), "2.5000E+07");
}

}  // namespace
