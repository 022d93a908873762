// Wind force coefficients: the tanker tables against the values recomputed
// from the printed tables, the box and cylinder models, the case table and the
// user file.
#include "envloads/wind_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "envloads/run_context.h"
#include "envloads/sines.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/numbers.h"

namespace {

using qtest::kPiF;

// Asks WINDCF for single wind force coefficients and compares them with table values, closed forms
// or hand-made input. The helper cf hands the angle to TRIGLD and then calls WINDCF with one model
// code for the three components, so each test names a component, a code and an angle. The rows of
// code 1 live in the case record and the user file of code 2 is held in the run context, so both
// are reset before each test. Tests of refused input run the call under stop_status, expect status
// 1 and then look for the message on the captured screen.
class WindCoefficientTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    envl::reset_envloads_run();
  }
  // Coefficient of component k by model code c in all three fields.
  static float cf(int k, int code, float angle, float size = 0.0f, float loaded = 100.0f, float bow = 0.0f,
                  float xa = 1.0f, float ya = 1.0f, float xarm = 0.0f, float yarm = 0.0f, float lwl = 1.0f) {
    // TRIGLD gets the same angle as WINDCF and runs just before it. A test that calls WINDCF
    // directly has to keep the two in step, as the renamed-file test does.
    TRIGLD(angle);
    // 273 is 0x111, so the product repeats the code in three hex digits: code 4 gives 0x444, and
    // component k finds the same model whichever digit it reads. The closing 1 and 14 go with the
    // file name WINDCOFS.txt; 3 and 13 go with TANKWIND.txt.
    return WINDCF(k, 273 * code, loaded, bow, size, angle, xa, ya, xarm, yarm, lwl, 0.0f, 6, 1, 14);
  }
  static void write(const std::string& name, const std::string& text) {
    // Binary mode keeps each "\n" as the single byte given, so the file has the same content on
    // platforms that translate line ends.
    std::ofstream f(name, std::ios::binary);
    f << text;
  }
};

TEST_F(WindCoefficientTest, TankerValuesOfThePrintedTables) {
  // The last three rows lie halfway between the settings above them: size 0.5 between 0 and 1,
  // loaded 66 between 32 and 100, bow 0.5 between 0 and 1. They check the blending, the others the
  // ends.
  const struct {
    int k;
    float angle, size, loaded, bow;
    double value;
  } cases[] = {
      {1, 0.0f, 0.0f, 100.0f, 0.0f, -0.5092},        {1, kPiF, 0.0f, 100.0f, 0.0f, 0.4037},
      {2, kPiF / 2, 0.0f, 100.0f, 0.0f, -0.7295},     {3, kPiF / 2, 0.0f, 100.0f, 0.0f, 0.0248},
      {1, 0.0f, 1.0f, 32.0f, 0.0f, -0.8485},         {2, kPiF / 2, 1.0f, 32.0f, 0.0f, -0.9853},
      {1, kPiF / 2, 1.0f, 32.0f, 0.0f, 0.0024},       {1, kPiF / 2, 1.0f, 32.0f, 1.0f, 0.2853},
      {1, kPiF / 6, 0.5f, 66.0f, 0.5f, -0.5102},      {2, kPiF / 6, 0.5f, 66.0f, 0.5f, -0.4084},
      {3, kPiF / 6, 0.5f, 66.0f, 0.5f, -0.0260},
  };
  for (const auto& c : cases) {
    // The expected values carry four decimals, so rounding alone can account for 5e-5; the
    // tolerance leaves a little more for float arithmetic.
    EXPECT_NEAR(cf(c.k, 4, c.angle, c.size, c.loaded, c.bow), c.value, 6e-5)
        << c.k << " " << c.angle << " " << c.size << " " << c.loaded << " " << c.bow;
  }
}

TEST_F(WindCoefficientTest, TankerSymmetry) {
  for (float a : {0.4f, 1.3f, 2.5f}) {
    // Mirroring the wind about the bow keeps the x force and reverses the y force and the yaw
    // moment.
    EXPECT_NEAR(cf(1, 4, a, 0.3f, 70.0f, 0.2f), cf(1, 4, -a, 0.3f, 70.0f, 0.2f), 1e-6);
    EXPECT_NEAR(cf(2, 4, a, 0.3f, 70.0f, 0.2f), -cf(2, 4, -a, 0.3f, 70.0f, 0.2f), 1e-6);
    EXPECT_NEAR(cf(3, 4, a, 0.3f, 70.0f, 0.2f), -cf(3, 4, -a, 0.3f, 70.0f, 0.2f), 1e-6);
  }
  EXPECT_EQ(cf(2, 4, 0.0f, 0.3f), 0.0f);
  // Near and not equal, because a float cannot hold pi exactly and its sine there is about -9e-8;
  // at angle 0 above the zero is exact.
  EXPECT_NEAR(cf(3, 4, kPiF, 0.3f), 0.0, 1e-6);
}

TEST_F(WindCoefficientTest, ProjectedAreaOfABox) {
  EXPECT_NEAR(APERP(2.0f, 2.0f, kPiF / 4), 2.0 * std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(APERP(3.0f, 5.0f, 0.0f), 3.0, 1e-6);
  EXPECT_NEAR(APERP(3.0f, 5.0f, kPiF / 2), 5.0, 1e-6);
  // Each area counts with the absolute cosine or sine, so an angle past the beam on the other side
  // still adds: 3 * 0.8011 + 5 * 0.5985 = 5.396.
  EXPECT_NEAR(APERP(3.0f, 5.0f, -2.5f), 3.0 * std::abs(std::cos(2.5)) + 5.0 * std::abs(std::sin(2.5)), 1e-5);
  // No beam-on area: the head-on area seen at the folded angle.
  EXPECT_NEAR(APERP(3.0f, 0.0f, 0.0f), 3.0, 1e-6);
  EXPECT_NEAR(APERP(3.0f, 0.0f, 2.0f), 3.0 * std::abs(std::cos(2.0)), 1e-6);
  // This projection blends by the squared sine: 3 + (5 - 3) * 0.2298 = 3.4597.
  EXPECT_NEAR(ELIPS_PROJ(3.0f, 5.0f, 0.5f), 3.0 + 2.0 * std::sin(0.5) * std::sin(0.5), 1e-6);
  // The box model at 45 degrees with equal areas: the projected area 1.4142 A.
  const float cx = cf(1, 3, kPiF / 4, 0, 0, 0, 2.0f, 2.0f);
  // The projected area 2.8284 is divided by the component's own area 2, giving 1.41421, and
  // -0.7071 * 1.41421 = -1.
  EXPECT_NEAR(cx, -std::cos(kPiF / 4) * 1.41421, 1e-5);
  const float cz = cf(3, 3, kPiF / 4, 0, 0, 0, 2.0f, 2.0f, 1.0f, 3.0f, 10.0f);
  // Arms 1 and 3 with length 10: (1 - 3) * 0.7071 * 2.8284 = -4, divided by 2 * 10 gives -0.2.
  EXPECT_NEAR(cz, (1.0 - 3.0) * std::cos(kPiF / 4) * 2.0 * 1.41421 / (2.0 * 10.0), 1e-5);
  // Zero areas fall back to the cosine and sine.
  EXPECT_NEAR(cf(1, 3, 0.3f, 0, 0, 0, 0.0f, 1.0f), -std::cos(0.3), 1e-6);
  // The other area is 1 in both calls, so the fallback is decided for each component by its own
  // area.
  EXPECT_NEAR(cf(2, 3, 0.3f, 0, 0, 0, 1.0f, 0.0f), -std::sin(0.3), 1e-6);
}

TEST_F(WindCoefficientTest, Cylinder) {
  EXPECT_FLOAT_EQ(cf(1, 5, 0.0f), -1.0f);
  EXPECT_FLOAT_EQ(cf(2, 5, kPiF / 2), -1.0f);
  // The default arms are 0, so the yaw moment is exactly 0 whatever the angle.
  EXPECT_EQ(cf(3, 5, 0.7f), 0.0f);
  // With arms 2 and 1 and length 4: (2 * 0.7648 - 0.6442) / 4 = 0.2214.
  EXPECT_NEAR(cf(3, 5, 0.7f, 0, 0, 0, 1, 1, 2.0f, 1.0f, 4.0f), (2.0 * std::cos(0.7) - std::sin(0.7)) / 4.0, 1e-6);
}

TEST_F(WindCoefficientTest, CaseTableMirrorsYAndYaw) {
  LOWCOF& w = lowcof();
  // The row count has to match the rows filled below. Their angles are in degrees, while cf takes
  // radians.
  w.NUWNPT = 3;
  const float ang[3] = {0, 90, 180}, x[3] = {-1, 0.1f, 0.8f}, y[3] = {0, -0.9f, 0}, z[3] = {0, 0.05f, 0.02f};
  for (int i = 0; i < 3; ++i) {
    w.UWNANG[i] = ang[i];
    w.UWNCX[i] = x[i];
    w.UWNCY[i] = y[i];
    w.UWNCZ[i] = z[i];
  }
  EXPECT_NEAR(cf(2, 1, kPiF / 2), -0.9, 1e-5);
  // The table covers 0 to 180 degrees, so a negative angle is looked up at its mirror image, with
  // the signs of y and yaw reversed.
  EXPECT_NEAR(cf(2, 1, -kPiF / 2), 0.9, 1e-5);
  EXPECT_NEAR(cf(3, 1, -kPiF / 2), -0.05, 1e-6);
  // Minus 45 degrees is read at 45, halfway between the first two rows: 0.5 * (-1 + 0.1) = -0.45.
  // The x force keeps its sign.
  EXPECT_NEAR(cf(1, 1, -kPiF / 4), 0.5 * (-1 + 0.1), 1e-5);
  EXPECT_NEAR(cf(3, 1, kPiF), 0.02, 1e-6);  // 180 degrees keeps the sign
}

TEST_F(WindCoefficientTest, CaseTableOfOneRowIsFatal) {
  // One row leaves no interval to interpolate in, so the count is refused before a value is looked
  // up.
  lowcof().NUWNPT = 1;
  EXPECT_EQ(stop_status([] { cf(1, 1, 0.3f); }), 1);
  EXPECT_EQ(screen(),
            " ++> FATAL error: WINDCF: the wind coefficient table of LOWDAT holds 1 rows; it\n"
            "     needs 2 to 21\n");
}

TEST_F(WindCoefficientTest, SelectorNamingNoModelIsFatal) {
  // The middle hex digit is the field of component 2, which is how 0x060 gives it code 6. The
  // zeros in the other two fields draw no message, since they are not asked for.
  EXPECT_EQ(stop_status([] { WINDCF(2, 0x060, 100, 0, 0, 0.1f, 1, 1, 0, 0, 1, 1, 6, 1, 14); }), 1);
  EXPECT_EQ(screen(),
            " ++> FATAL error: WINDCF: wind force model code 6 of the y force (2) names no\n"
            "     model\n");
}

TEST_F(WindCoefficientTest, UserFileLooksUpTheHeadingTheWindTravels) {
  // Commas, blanks and tabs all separate values. The 0 and 360 rows differ on purpose, so a lookup
  // shows which end it used.
  write("WINDCOFS.txt", "5\n0, 1, 10, 100\n90 2 20 200\n180 3 30 300\n270 4 40 400\n360\t5\t50\t500\n");
  EXPECT_FLOAT_EQ(cf(1, 2, 0.0f), 3.0f);  // head wind: heading 180
  // The heading is the angle plus 180 degrees, wrapped: pi gives 360, read as 0, hence 10 and not
  // the 50 of the last row.
  EXPECT_FLOAT_EQ(cf(2, 2, kPiF), 10.0f);  // from astern: heading 0
  EXPECT_NEAR(cf(3, 2, -kPiF / 4), 250.0, 1e-3);  // heading 135
  EXPECT_EQ(envl::envloads_run().wind.NAZ, 5);
}

TEST_F(WindCoefficientTest, NullValueInARecordLeavesItsColumnAndKeepsTheOthersInPlace) {
  // An empty field between two commas is a null value: it takes the place of
  // Cx, so Cy and Cz keep their columns and the next record its own line.
  write("WINDCOFS.txt", "2\n0,,7,9\n360 1 2 3\n");
  EXPECT_FLOAT_EQ(cf(2, 2, kPiF), 7.0f);  // heading 0
  EXPECT_FLOAT_EQ(cf(3, 2, kPiF), 9.0f);
  // The skipped field reads as 0 in a run that starts from the reset of SetUp.
  EXPECT_FLOAT_EQ(cf(1, 2, kPiF), 0.0f);
  EXPECT_FLOAT_EQ(cf(2, 2, 0.0f), 4.5f);  // heading 180: halfway to the second record
}

TEST_F(WindCoefficientTest, ASlashIsNoEndOfARow) {
  // A row holds its four values: "/" leaves it short, a finding.
  write("WINDCOFS.txt", "2\n0 5 /\n360 1 2 3\n");
  // The user-file stops are given a newline as console input; the two FATAL stops above run
  // without one.
  answers("\n");
  EXPECT_EQ(stop_status([] { cf(1, 2, kPiF); }), 1);
  EXPECT_NE(screen().find("\n ++> A row of 2 values in WINDCOFS.txt, line 2, where the table needs 4\n"),
            std::string::npos)
      << screen();
}

TEST_F(WindCoefficientTest, UserFileIsReadAgainOnlyUnderANewName) {
  write("WINDCOFS.txt", "2\n0 1 1 1\n360 1 1 1\n");
  EXPECT_FLOAT_EQ(cf(1, 2, 0.5f), 1.0f);
  write("WINDCOFS.txt", "2\n0 2 2 2\n360 2 2 2\n");
  EXPECT_FLOAT_EQ(cf(1, 2, 0.5f), 1.0f);  // same name: the held table
  write("TANKWIND.txt", "2\n0 5 5 5\n360 5 5 5\n");
  TRIGLD(0.5f);
  // 546 is 273 * 2, the user-file code in the three fields, and the closing 3 and 13 select the
  // other file name.
  EXPECT_FLOAT_EQ(WINDCF(1, 546, 100, 0, 0, 0.5f, 1, 1, 0, 0, 1, 1, 6, 3, 13), 5.0f);
  // The value 2 comes from the rewritten file: loading TANKWIND.txt replaced the held table, so
  // one table is held at a time.
  EXPECT_FLOAT_EQ(cf(1, 2, 0.5f), 2.0f);  // back to the first name: read again
}

TEST_F(WindCoefficientTest, UserFileCountsFromTwoTo145) {
  std::string text = "145\n";
  // Angles run from 0 to 144 * 2.5 = 360, and Cx is the row index, so heading 180 must give 180 /
  // 2.5 = 72.
  for (int i = 0; i < 145; ++i) text += std::to_string(i * 2.5) + " " + std::to_string(i) + " 0 0\n";
  write("WINDCOFS.txt", text);
  EXPECT_NEAR(cf(1, 2, kPiF), 0.0, 1e-6);
  EXPECT_NEAR(cf(1, 2, 0.0f), 72.0, 1e-3);

  // Without the reset the held table would answer under the same name and the new file would not
  // be opened.
  envl::reset_envloads_run();
  // substr(4) drops "145\n", so the header promises 146 rows above the 145 old ones. The count is
  // refused before the shortage of rows matters.
  write("WINDCOFS.txt", "146\n" + text.substr(4));
  answers("\n");
  EXPECT_EQ(stop_status([] { cf(1, 2, 0.0f); }), 1);
  EXPECT_NE(screen().find("\n ++>  User-supplied force coefficient array in WINDCOFS.txt\n"
                          "      dimension = [146] out of range; allowable\n"
                          "      dimension = [145]\n\n"),
            std::string::npos)
      << screen();

  envl::reset_envloads_run();
  // Clearing the captured text keeps the search below from matching the message of the previous
  // stop.
  clear_screen_text();
  write("WINDCOFS.txt", "1\n0 1 1 1\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { cf(1, 2, 0.0f); }), 1);
  EXPECT_NE(screen().find("      dimension = [  1] out of range; allowable\n"), std::string::npos) << screen();

  // A slash in place of the count is a count row without its count.
  envl::reset_envloads_run();
  clear_screen_text();
  write("WINDCOFS.txt", "/\n2\n0 1 1 1\n360 1 1 1\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { cf(1, 2, 0.0f); }), 1);
  EXPECT_NE(screen().find(" ++> A row of 0 values in WINDCOFS.txt, line 1, where the table needs 1\n"),
            std::string::npos)
      << screen();
}

TEST_F(WindCoefficientTest, UserFileAnglesOutOfOrderAreRefused) {
  write("WINDCOFS.txt", "3\n0 1 1 1\n90 1 1 1\n90 1 1 1\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { cf(1, 2, 0.0f); }), 1);
  EXPECT_NE(screen().find("\n ++> An angle out of order in WINDCOFS.txt, line 4: angles must strictly\n"
                          "     increase or decrease\n"),
            std::string::npos)
      << screen();
}

TEST_F(WindCoefficientTest, MissingAndShortUserFilesStop) {
  answers("\n");
  EXPECT_EQ(stop_status([] { cf(1, 2, 0.0f); }), 1);
  // No file has been written at this point, so the reason is the system's own text for a file that
  // does not exist.
  EXPECT_NE(screen().find("\n ++>  User-supplied force coefficients \"WINDCOFS.txt\" not found\n"
                          "     Reason: No such file or directory\n\n"),
            std::string::npos)
      << screen();
  envl::reset_envloads_run();
  clear_screen_text();
  write("WINDCOFS.txt", "3\n0 1 1 1\n90 1 1 1\n");
  answers("\n");
  EXPECT_EQ(stop_status([] { cf(1, 2, 0.0f); }), 1);
  EXPECT_NE(screen().find("\n ++> A row missing in WINDCOFS.txt, line 4: the file ends before the table does\n"),
            std::string::npos)
      << screen();
}

}  // namespace
