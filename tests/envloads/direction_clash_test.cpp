// Rows of one direction (0 and 360 degrees, -180 and 180) that disagree in a
// user coefficient file or a drift table are warned of as the file is read,
// naming the file, the rows and the values; the table is read whole and the
// run goes on.  Rows that agree (within 1 % of the table's largest force or
// moment coefficient, and 0.0001) read silently.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "envloads/drift_user.h"
#include "envloads/run_context.h"
#include "envloads/user_tables.h"
#include "support/console_fixture.h"

namespace direction_clash_test {

// A coefficient row: angle (degrees), Cx, Cy, Cz.
struct Row {
  double angle, cx, cy, cz;
};

// Rows every 45 degrees from FROM to TO: Cx 0.8, Cy 0.5, Cz 0.05; then ROW
// written over the last.
std::vector<Row> circle(double from, double to, Row last) {
  std::vector<Row> rows;
  for (double a = from; a < to; a += 45.0) rows.push_back({a, 0.8, 0.5, 0.05});
  rows.push_back(last);
  return rows;
}

// ROWS with their first row FIRST.
std::vector<Row> first_row(std::vector<Row> rows, Row first) {
  rows.front() = first;
  return rows;
}

std::string row_text(const Row& r) {
  char b[96];
  std::snprintf(b, sizeof b, "%g %g %g %g\n", r.angle, r.cx, r.cy, r.cz);
  return b;
}

// The warning's lines after the first two (which name the rows and the first
// component that differs).
std::string tail(const char* jumps, const char* rows) {
  return std::string("     the ") + jumps + " jumps where the platform heads across it;\n     the " + rows +
         " of one direction must agree.\n\n";
}

class DirectionClash : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    envl::reset_envloads_run();
  }
  void TearDown() override {
    envl::reset_envloads_run();
    ConsoleTest::TearDown();
  }
  // Writes FILE and reads it as READ does; the stop status (-1: read).
  int read(const char* file, const std::string& text, const std::function<void()>& read) {
    std::ofstream(file, std::ios::binary) << text;
    envl::reset_envloads_run();
    clear_screen_text();
    answers("\n\n\n");
    return stop_status(read);
  }
};

TEST_F(DirectionClash, CoefficientRowsOfOneDirectionThatDisagreeAreWarnedOfAsTheFileIsRead) {
  struct Case {
    const char* why;
    const char* file;
    std::vector<Row> rows;
    const char* warning;  // the first two lines; empty: none
  };
  const Case cases[] = {
      {"Cz 0.05 at 0, 0.15 at 360", "CRNTCOFS.txt", circle(0, 360, {360, 0.8, 0.5, 0.15}),
       " ++> Warning: Rows 1 and 9 of CRNTCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give a Cz of 0.05 and 0.15:\n"},
      {"Cx and Cz apart", "WINDCOFS.txt", circle(0, 360, {360, 1.2, 0.5, -0.05}),
       " ++> Warning: Rows 1 and 9 of WINDCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give a Cx of 0.8 and 1.2\n"
       "     and a Cz of 0.05 and -0.05:\n"},
      {"-180 and 180", "CRNTCOFS.txt", circle(-180, 180, {180, 0.8, -0.5, 0.05}),
       " ++> Warning: Rows 1 and 9 of CRNTCOFS.txt, at -180 and 180 degrees,\n"
       "     are one direction but give a Cy of 0.5 and -0.5:\n"},
      {"rows 1.25 % apart", "CRNTCOFS.txt", circle(0, 360, {360, 0.81, 0.5, 0.05}),
       " ++> Warning: Rows 1 and 9 of CRNTCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give a Cx of 0.8 and 0.81:\n"},
      {"rows that agree", "CRNTCOFS.txt", circle(0, 360, {360, 0.8, 0.5, 0.05}), ""},
      {"rows within 1 %", "CRNTCOFS.txt", circle(0, 360, {360, 0.805, 0.5, 0.05}), ""},
      {"rows within 0.0001 of 0", "CRNTCOFS.txt", circle(0, 360, {360, 0.8, 0.5, 0.05 + 9e-5}), ""},
      {"no row of 360", "CRNTCOFS.txt", circle(0, 315, {315, 0.8, 0.5, 0.15}), ""},
      // A table mirrored from half a turn: the head-on row's sway and yaw,
      // noise, turn their signs; within 1 % of the table's largest force
      // (0.8) and moment (0.05) coefficients, and 0.0001, they jump by
      // nothing, and past it they do.
      {"head-on noise of either sign", "CRNTCOFS.txt",
       first_row(circle(0, 360, {360, 0.8, -0.004, -0.00025}), {0, 0.8, 0.004, 0.00025}), ""},
      {"a head-on sway past 1 % of the largest force coefficient", "CRNTCOFS.txt",
       first_row(circle(0, 360, {360, 0.8, -0.0042, -0.00025}), {0, 0.8, 0.0042, 0.00025}),
       " ++> Warning: Rows 1 and 9 of CRNTCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give a Cy of 0.0042 and -0.0042:\n"},
      {"a head-on yaw past 1 % of the largest moment coefficient", "CRNTCOFS.txt",
       first_row(circle(0, 360, {360, 0.8, -0.004, -0.0004}), {0, 0.8, 0.004, 0.0004}),
       " ++> Warning: Rows 1 and 9 of CRNTCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give a Cz of 0.0004 and -0.0004:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string text = std::to_string(c.rows.size()) + "\n";
    for (const Row& r : c.rows) text += row_text(r);
    const bool wind = std::string(c.file) == "WINDCOFS.txt";
    const int status = read(c.file, text, [&] {
      if (wind)
        envl::read_wind_coefficients(c.file, 6);
      else
        envl::read_current_coefficients(c.file, 6);
    });
    EXPECT_EQ(status, -1) << screen();  // read, and the run goes on
    const envl::UserCoefTable& t = wind ? envl::envloads_run().wind : envl::envloads_run().current;
    EXPECT_EQ(t.NAZ, static_cast<int>(c.rows.size()));
    if (*c.warning == '\0')
      EXPECT_EQ(screen(), "");
    else
      EXPECT_EQ(screen(), "\n" + std::string(c.warning) + tail("load", "rows"));
    // The look-up reads the table held: no second warning.
    clear_screen_text();
    if (wind)
      USRWND(3, 0.0f, 6, 5, c.file);
    else
      USRCRN(3, 0.0f, 6, 5, c.file);
    EXPECT_EQ(screen(), "");
  }
}

TEST_F(DirectionClash, DriftHeadingsOfOneDirectionThatDisagreeAreWarnedOfAsTheFileIsRead) {
  // Headings 0, 180 and 360, each of frequencies 0.2, 0.5 and 0.8 rad/s with
  // Cx 1, Cy 0, Cz 0.1; SET changes the blocks of 0 and 360 (their Cx, Cy,
  // Cz by frequency).
  auto table = [](const std::function<void(std::vector<Row>&, std::vector<Row>&)>& set) {
    const std::vector<Row> block = {{0.2, 1, 0, 0.1}, {0.5, 1, 0, 0.1}, {0.8, 1, 0, 0.1}};
    std::vector<Row> first = block, last = block;
    set(first, last);
    std::string text = "3 3\n";
    for (double heading : {0.0, 180.0, 360.0}) {
      text += std::to_string(heading) + "\n";
      for (const Row& r : heading == 0.0 ? first : heading == 360.0 ? last : block) text += row_text(r);
    }
    return text;
  };
  struct Case {
    const char* why;
    std::function<void(std::vector<Row>&, std::vector<Row>&)> set;
    const char* warning;
  };
  const Case cases[] = {
      {"Cx at one frequency", [](std::vector<Row>&, std::vector<Row>& r) { r[1].cx = 1.5; },
       " ++> Warning: Headings 1 and 3 of DRFTCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give at 0.5 rad/s a Cx of 1 and 1.5:\n"},
      {"Cy and Cz at two frequencies",
       [](std::vector<Row>&, std::vector<Row>& r) {
         r[0].cy = 0.2;
         r[0].cz = 0.3;
         r[2].cz = -0.1;
       },
       " ++> Warning: Headings 1 and 3 of DRFTCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give at 0.2 rad/s a Cy of 0 and 0.2\n"
       "     and a Cz of 0.1 and 0.3\n"
       "     and differ at 1 more frequency:\n"},
      {"headings that agree", [](std::vector<Row>&, std::vector<Row>&) {}, ""},
      // Mirrored: the head-on sway noise turns its sign, within 1 % of the
      // largest force coefficient at each frequency (Cx 1).
      {"head-on sway noise of either sign",
       [](std::vector<Row>& f, std::vector<Row>& l) {
         for (std::size_t i = 0; i < f.size(); ++i) f[i].cy = 0.005, l[i].cy = -0.005;
       },
       ""},
      {"head-on sway past 1 % of the largest force coefficient",
       [](std::vector<Row>& f, std::vector<Row>& l) { f[2].cy = 0.0052, l[2].cy = -0.0052; },
       " ++> Warning: Headings 1 and 3 of DRFTCOFS.txt, at 0 and 360 degrees,\n"
       "     are one direction but give at 0.8 rad/s a Cy of 0.0052 and -0.0052:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const int status = read("DRFTCOFS.txt", table(c.set), [] { envl::read_drift_coefficients("DRFTCOFS.txt ", 6); });
    EXPECT_EQ(status, -1) << screen();
    EXPECT_EQ(envl::envloads_run().drift.user.NAZ, 3);
    if (*c.warning == '\0')
      EXPECT_EQ(screen(), "");
    else
      EXPECT_EQ(screen(), "\n" + std::string(c.warning) + tail("drift force", "headings"));
  }
}

}  // namespace direction_clash_test
