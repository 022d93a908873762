// The offset-restoring table printer: titles, pages of eight lines, the row
// cut and the flag column, the overflow warnings, the failure note and list,
// and the summary bodies of the buoy wave-cycle sequence.
#include "analysis/offset_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"

namespace {

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Fills with blanks on the right up to w characters; a longer text would be cut to w.
std::string pad(std::string s, std::size_t w) {
  s.resize(w, ' ');
  return s;
}

// Prints tables through TBLOT1 and compares the text, blanks included, with the expected lines.
// The inputs are chosen so that a printed number names its own place: off[r] is r + 1 and
// data[r][i] is 10 (r + 1) + (i + 1), so 53.00 is row 5, column 3. The printer also reads the
// global case, line table and equilibrium records, which SetUp therefore resets before it fills in
// the case.
class OffsetTablesTest : public qtest::ConsoleTest {
 protected:
  float off[12] = {};
  float data[12][150] = {};
  // A test changes single members, and they stay changed for its later prints.
  OffsetTableArgs A;

  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_equilibrium();  // the initial state's table reads the offset found
    TPCM& c = tpcm();
    c.NUNTS = 0;
    c.EDUNIT = 6;
    // Unit 1 is the file that print opens; the stiffness test sets 6 to get its tables on the
    // screen.
    c.IUNIT = 1;
    c.NLIN = 3;
    for (int r = 0; r < 12; ++r) {
      off[r] = static_cast<float>(r + 1);
      for (int i = 0; i < 150; ++i) data[r][i] = 10.0f * (r + 1) + (i + 1);
    }
    A.TABTYP = 6;
    A.NPAG = 1;
    // No row cut unless a test asks for it, so all rows asked for are printed.
    A.NOCUT = 1;
  }
  // Prints table ident and returns the lines of the file without their CR LF. nrow is a reference
  // because the printer lowers it when it cuts rows. The file is written anew at each call, so the
  // result holds this table only.
  std::vector<std::string> print(int ident, int& nrow) {
    EXPECT_EQ(qio::open_unit(1, "OFFSETS.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    TBLOT1(std::span<const float>(off, 12), data, ident, A, nrow);
    qio::close_unit(1);
    const std::string text = qtest::slurp("OFFSETS.qrpt");
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
      std::size_t e = text.find("\r\n", p);
      lines.push_back(text.substr(p, e - p));
      p = e + 2;
    }
    return lines;
  }
  // Gives the first line at or after from that equals l in full, or npos when there is none.
  static std::size_t find(const std::vector<std::string>& p, const std::string& l, std::size_t from = 0) {
    for (std::size_t i = from; i < p.size(); ++i)
      if (p[i] == l) return i;
    return std::string::npos;
  }
  static std::vector<std::string> starting(const std::vector<std::string>& p, char c0) {
    std::vector<std::string> r;
    for (const auto& l : p)
      if (!l.empty() && (l[0] == c0)) r.push_back(l);
    return r;
  }
};

TEST_F(OffsetTablesTest, PerLineTableTitleUnitAndRows) {
  int nrow = 3;
  const auto p = print(1, nrow);
  ASSERT_GE(p.size(), 4u);
  EXPECT_EQ(p[0], "\f");
  EXPECT_EQ(p[1], " " + std::string(23, '*') + "  Total Fairlead Line Tensions  " + std::string(23, '*'));
  EXPECT_EQ(p[2], sp(35) + "(k.lbs)");
  const std::size_t h = find(p, "  Line #:    1        2        3      ");
  ASSERT_NE(h, std::string::npos);
  // Taking everything up to the end of the file also proves that no warning or note follows the
  // rows.
  const std::vector<std::string> body(p.begin() + h, p.end());
  const std::vector<std::string> expected = {"  Line #:    1        2        3      ",
                                             "",
                                             " Offset",
                                             " (ft )",
                                             "",
                                             "    1.00    11.00    12.00    13.00",
                                             "    2.00    21.00    22.00    23.00",
                                             "    3.00    31.00    32.00    33.00"};
  EXPECT_EQ(body, expected);
  // The page number moves on with each page printed; the two-page test ends at 3.
  EXPECT_EQ(tpcm().IPAG, 2);
}

TEST_F(OffsetTablesTest, EightLinesToAPageAndEnergyInExponentForm) {
  tpcm().NLIN = 9;
  A.NPAG = 2;
  int nrow = 1;
  const auto p = print(12, nrow);
  EXPECT_EQ(std::count(p.begin(), p.end(), std::string("\f")), 2);
  EXPECT_NE(find(p, "  Line #:    1        2        3        4        5        6        7        8      "),
            std::string::npos);
  const std::size_t h = find(p, "  Line #:    9      ");
  ASSERT_NE(h, std::string::npos);
  // The first row comes five lines below the heading. Its value is column 9 of row 1, 10 + 9 = 19.
  EXPECT_EQ(p[h + 5], "    1.00 1.90E+01");
  EXPECT_EQ(p[1], " " + std::string(22, '*') + "  Mooring Line Potential Energy  " + std::string(22, '*'));
  EXPECT_EQ(p[2], sp(33) + "(foot-kips)");
  EXPECT_EQ(tpcm().IPAG, 3);
}

TEST_F(OffsetTablesTest, RowCutFlagsAndWarnings) {
  // NOCUT 0, lateral overflow at row 5: rows 1-4 and the warning names OFF(5).
  A.NOCUT = 0, A.OVRFLO = 1, A.NOVFLO = 5, A.BADLIN = 2;
  int nrow = 10;
  auto p = print(1, nrow);
  // The cut stops before the overflow, at NOVFLO - 1 = 4 rows, and nrow comes back with that
  // number.
  EXPECT_EQ(nrow, 4);
  EXPECT_EQ(find(p, "    4.00    41.00    42.00    43.00") != std::string::npos, true);
  EXPECT_EQ(find(p, "    5.00    51.00    52.00    53.00"), std::string::npos);
  std::size_t w = find(p, " ++> Offset range exceeded lateral interpolation table bounds.");
  ASSERT_NE(w, std::string::npos);
  EXPECT_EQ(p[w + 1], "     First occurrence was in mooring line   2, offset value    5.00");

  // Lateral at 9 and vertical at 4: three rows, the vertical warning only.
  A.TABTYP = 4, A.NOVFLO = 9, A.SPNERR = 1, A.NVTOFL = 4, A.VRTBAD = 3;
  // Set again because the print before lowered it. NOCUT 0 and OVRFLO 1 still hold from above; the
  // earlier of the two overflows, row 4 against row 9, decides both the cut and the warning.
  nrow = 10;
  p = print(1, nrow);
  EXPECT_EQ(nrow, 3);
  EXPECT_EQ(find(p, " ++> Offset range exceeded lateral interpolation table bounds."), std::string::npos);
  w = find(p, " ++> Vertical offset range exceeded vertical interpolation span.");
  ASSERT_NE(w, std::string::npos);
  EXPECT_EQ(p[w + 1], "     First occurrence was in mooring line   3, offset value    4.00");

  // NOCUT 1: every row, row 6 flagged, the lateral warning printed.
  A = OffsetTableArgs{};
  // The fresh argument set has dropped the vertical overflow of the step before, so only the
  // lateral one is left.
  A.NOCUT = 1, A.OVRFLO = 1, A.NOVFLO = 6, A.BADLIN = 1;
  nrow = 8;
  p = print(1, nrow);
  EXPECT_EQ(nrow, 8);
  // The flag takes the first column of the row, so the numbers keep their places.
  EXPECT_NE(find(p, ">   6.00    61.00    62.00    63.00"), std::string::npos);
  EXPECT_NE(find(p, " ++> Offset range exceeded lateral interpolation table bounds."), std::string::npos);
}

TEST_F(OffsetTablesTest, WarningPastTheOffsetsOmitsTheValue) {
  EXPECT_EQ(qio::open_unit(1, "W.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  // The overflow is reported at offset 3, but there are only two offsets, so the message has to
  // end after the line number.
  const float two[2] = {1.0f, 2.0f};
  OVFWRN(1, 3, 7, 0, 0, 0, 2, 0, std::span<const float>(two, 2), 1, 1);
  qio::close_unit(1);
  EXPECT_EQ(qtest::slurp("W.qrpt"),
            "\r\n ++> Offset range exceeded lateral interpolation table bounds.\r\n"
            "     First occurrence was in mooring line   7\r\n");
}

TEST_F(OffsetTablesTest, FailureNoteAndList) {
  // Bit b of NITRFL stands for offset FRSTFL + b: bits 0, 2 and 9 with the first failure at 3 give
  // 3, 5 and 12.
  A.FRSTFL = 3, A.NITRFL = (1 << 0) | (1 << 2) | (1 << 9);
  // 25 is still printed as an exact count; at 26 the words "at least" come in.
  for (int n : {25, 26}) {
    A.ITFLWN = n;
    int nrow = 2;
    const auto p = print(1, nrow);
    const std::size_t w = find(p, " ++> Note: " + std::to_string(n) +
                                      " convergence failure(s) occurred during processing; in particular,");
    ASSERT_NE(w, std::string::npos);
    EXPECT_EQ(p[w - 1], "");
    EXPECT_EQ(p[w + 1], std::string("     data associated with") + (n == 26 ? " at least " : " ") +
                            "these offset numbers may be in error:");
    EXPECT_EQ(p[w + 2], " " + pad("  3,  5, 12,", 78));
  }
}

TEST_F(OffsetTablesTest, ListHoldsNineteenNumbers) {
  EXPECT_EQ(LODROW(0, 1), std::string(78, ' '));
  std::string all19;
  // Each number takes four characters with its comma, so 19 numbers fill 76 of the 78 columns.
  for (int k = 1; k <= 19; ++k) all19 += (k < 10 ? "  " : " ") + std::to_string(k) + ",";
  EXPECT_EQ(LODROW((1 << 19) - 1, 1), pad(all19, 78));
  std::string first18;
  for (int k = 1; k <= 18; ++k) first18 += (k < 10 ? "  " : " ") + std::to_string(k) + ",";
  // With a twentieth failure the list gives up its nineteenth number for the dots: 18 numbers and
  // " ..." again make 76 characters.
  EXPECT_EQ(LODROW((1 << 20) - 1, 1), pad(first18 + " ...", 78));
  EXPECT_EQ(LODROW(0x7fffffff, 1), pad(first18 + " ...", 78));  // 31 bits, 25 taken
}

TEST_F(OffsetTablesTest, StiffnessBlocksOnTheScreenDoNotPause) {
  tpcm().IUNIT = 6;
  // The 36 values of a row are one 6 by 6 matrix. The first printed line, 1000 to 6000, shows that
  // the first six of them form matrix row 1.
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 36; ++k) data[r][k] = 1000.0f * (k + 1);
  int nrow = 2;
  answers("");  // a pause would meet the end of the answers
  TBLOT1(std::span<const float>(off, 12), data, 23, A, nrow);
  const std::string s = screen();
  std::size_t n = 0;
  // Each offset gets a block with its own column heading, so counting the headings counts the
  // blocks.
  for (std::size_t p = s.find(" Column =>  1"); p != std::string::npos; p = s.find(" Column =>  1", p + 1)) ++n;
  EXPECT_EQ(n, 2u);
  EXPECT_NE(s.find("   |" + sp(23) + " Offset Value  =     2.00 ft "), std::string::npos);
  EXPECT_NE(s.find("   1   0.1000E+04  0.2000E+04  0.3000E+04  0.4000E+04  0.5000E+04  0.6000E+04"),
            std::string::npos);
  EXPECT_NE(s.find("     >>> Raw Mooring Stiffness matrix in earth-bound system (Gx, Gy, Gz)"), std::string::npos);
}

TEST_F(OffsetTablesTest, MostExposedLineAndHawserTables) {
  TPCM& c = tpcm();
  c.IARCO() = 1;
  c.HAWSLN = 4, c.HAWSTP = 2;
  // Index 1 is line type 2, the HAWSTP set above; its length appears in the heading of the hawser
  // table.
  LINCOM.TOTLN[1] = 250.0f;
  float d[12][150] = {};
  // The first value is a line number in table 99 but an offset to be added in table 97, where 10 +
  // 100 gives 110.00.
  d[0][0] = 100.0f, d[0][1] = 51.25f, d[0][2] = 40.0f, d[0][3] = 30.0f, d[0][4] = 123.4f;
  // 1234.5 lies exactly between 1.234E+03 and 1.235E+03, and the expected text has the larger one.
  d[0][5] = 20.0f, d[0][6] = -5.0f, d[0][7] = 1234.5f;
  off[0] = 10.0f;
  d[1][0] = 1.5f;
  off[1] = 10.0f;
  int nrow = 2;
  // Opened once for both tables, because print would replace the first with the second.
  EXPECT_EQ(qio::open_unit(1, "OFFSETS.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  TBLOT1(std::span<const float>(off, 12), d, 99, A, nrow);
  TBLOT1(std::span<const float>(off, 12), d, 97, A, nrow);
  qio::close_unit(1);
  const std::string s = qtest::slurp("OFFSETS.qrpt");
  EXPECT_NE(s.find("\r\n" + sp(13) + "----  Most Exposed Line Characteristics: Buoy Data  ----\r\n"), std::string::npos);
  // Line number 100 in the two-column field.
  EXPECT_NE(s.find("\r\n   10.0  **    51.25    40.00    30.00     123.4     20.00    -5.00    1.235E+03\r\n"),
            std::string::npos);
  EXPECT_NE(s.find("\r\n      >>> Line Number   4, Line Type   2, Unstretched Length: 250.00 ft <<<\r\n"),
            std::string::npos);
  // Hawser: net offset OFF + ARRAY(1), then OFF.
  EXPECT_NE(s.find("\r\n    11.50   10.00"), std::string::npos);
  // The hawser row leaves out the fifth value, 123.4, which table 99 prints before the 20.00.
  EXPECT_NE(s.find("\r\n   110.00   10.00    51.25    40.00    30.00     20.00    -5.00    1.235E+03\r\n"),
            std::string::npos);
}

}  // namespace

namespace {

// Lines of p from the first equal to first, n of them.
std::vector<std::string> from(const std::vector<std::string>& p, const std::string& first, std::size_t n) {
  // Gives fewer than n lines when the text ends first and none when first is not found; in both
  // cases the comparison with the expected lines fails.
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] == first) return std::vector<std::string>(p.begin() + i, p.begin() + std::min(p.size(), i + n));
  return {};
}

TEST_F(OffsetTablesTest, SummaryBodiesOfTheWaveCycle) {
  // One row is enough: its values 11, 12, 13 and so on name the array elements, so a column fed
  // from the wrong element shows at once. The same 11 is a force in exponent form in table 95 and
  // a whole line number in table 96.
  int nrow = 1;
  auto p = print(95, nrow);
  EXPECT_EQ(p[1], " " + std::string(15, '*') + "  VII. User-specified INPUTOFF.txt offset file  " + std::string(15, '*'));
  std::vector<std::string> expected = {
      sp(32) + "----  C.G. Offset ----   --- Angular Offset ---",
      "Offset  Force    Moment                (ft)                     (deg)",
      "Number (k.lbs) (foot-kips)    Gx        Gy        Gz     Pitch    Roll    Yaw",
      "",
      "  1   1.10E+01  1.20E+01    13.000    14.000    15.000   16.00   17.00   18.00"};
  EXPECT_EQ(from(p, expected[0], 5), expected);

  p = print(96, nrow);
  expected = {sp(18) + "----  Most Exposed Line Potential Energy  ----",
              "",
              "",
              sp(39) + "Unstretched     Line       Total Moor",
              sp(15) + "-- Fairlead Tensions --  Suspended    Potential     Potential",
              " Offset  Line   Total   Horiz.  Vert.    Length       Energy        Energy",
              "  (ft)    #    (k.lbs) (k.lbs) (k.lbs)    (ft)      (foot-kips)   (foot-kips)",
              "",
              "    1.0  11    12.00    13.00    14.00      15.0     1.600E+01     1.700E+01"};
  EXPECT_EQ(from(p, expected[0], 9), expected);

  p = print(98, nrow);
  const std::string bar = sp(25) + std::string(31, '+');
  expected = {bar,
              "",
              sp(25) + "Total Restoring Characteristics",
              sp(27) + "and Cross-Coupling Summary",
              "",
              bar,
              "",
              "",
              sp(10) + "Total   ---- Induced Moments ----    ---- Vessel-Relative Forces ----",
              sp(8) + "Restoring" + sp(30) + "Orthogonal",
              " Offset   Force    Roll      Pitch      Yaw    to Offset  Surge   Sway    Heave",
              "  (ft)   (k.lbs)  -------- (k.lbs*ft) -----    ------------ (k.lbs)------------",
              "",
              "",
              "    1.0    11.0  1.20E+01  1.30E+01  1.40E+01    15.0     16.0     17.0     18.0"};
  EXPECT_EQ(from(p, bar, 15), expected);
}

TEST_F(OffsetTablesTest, ForceTableInFractionalExponentForm) {
  // A negative number needs the place of the zero before the point: -1234 prints as -.1234E+04,
  // while 12 keeps its zero as 0.1200E+02. Both are ten characters wide.
  data[0][0] = -1234.0f;
  int nrow = 1;
  const auto p = print(21, nrow);
  const std::vector<std::string> expected = {
      sp(10) + "<--- Vessel-Relative Forces  ---> <--- Vessel-Relative Moments  --->",
      "   Offset    Fvx         Fvy         Fvz         Mvx         Mvy         Mvz",
      "    (ft)     --------- (k.lbs) ---------         ------- (k.lbs*ft) --------",
      "",
      "",
      "    1.0  -.1234E+04  0.1200E+02  0.1300E+02  0.1400E+02  0.1500E+02  0.1600E+02"};
  EXPECT_EQ(from(p, expected[0], 6), expected);
}

}  // namespace

namespace {

TEST_F(OffsetTablesTest, InitialStateLinesAndNumberedOffsets) {
  TPCM& c = tpcm();
  c.TRIMDG() = 1.5f;
  c.AUXFRC() = 1;
  c.CRDSYS() = 1;
  // With one decimal 12.25 is expected as 12.3, so the tie goes up and not to the even 12.2.
  c.XVFRC() = 12.25f, c.YVFRC() = -3.5f, c.VESMOM() = 12345.0f;
  // The initial offset comes from these arguments, trim and force from the case record. The offset
  // produced by the force is read from the equilibrium record, which SetUp has reset, and so
  // prints as zeros.
  A.AUXDSP = 1, A.XINIT = 1.0f, A.YINIT = 2.0f, A.ZINIT = -0.5f, A.YWINIT = 10.0f;
  // Type 7 heads the first column with "Offset Number" where type 6 has "Offset (ft )".
  A.TABTYP = 7;
  int nrow = 1;
  const auto p = print(1, nrow);
  const std::vector<std::string> expected = {
      " Initial offset (Gx,Gy,Gz,Yaw)  = (    1.00,    2.00,   -0.50,   10.00)",
      " Initial (trim,heel) in degrees = (    1.50,    0.00)",
      "",
      " Specified initial force/moment (Vx,Vy,Mz)   = (   12.3,     -3.5,  1.23E+04)",
      " Produced initial Global Offset (Gx,Gy,Yaw)  = (    0.0,      0.0,      0.00)",
      "",
      "",
      "  Line #:    1        2        3      ",
      "",
      "  Offset",
      "  Number",
      "",
      "    1.00    11.00    12.00    13.00"};
  EXPECT_EQ(from(p, expected[0], expected.size()), expected);
}

}  // namespace
