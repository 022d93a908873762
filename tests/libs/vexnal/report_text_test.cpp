// The title page, the dotted report line and the static-offset box, written
// out exactly as the report format lays them out.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "vexnal/iobox.h"
#include "vexnal/report_text.h"
#include "vexnal/units_labels.h"
#include "support/split_lines.h"

namespace {

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

using qtest::split_lines;

class TitlePage : public qtest::ConsoleTest {};

std::vector<std::string> expected_page(const std::string& line20, const std::string& line22,
                                       const std::string& line40, const std::string& line41,
                                       const std::string& ident1, const std::string& clock) {
  // The rule ends in a blank; trailing blanks are part of the layout and are compared too.
  const std::string rule = blanks(25) + std::string(30, '-') + " ";
  std::vector<std::string> page(58);
  page[7] = blanks(22) + " Marvane Systems Simulation Library ";
  page[19] = line20;
  page[21] = line22;
  page[37] = rule;
  page[39] = line40;
  page[40] = line41;
  page[41] = blanks(54);
  page[46] = rule;
  // The identification is padded to 72 columns, so ident1 may not be longer than that.
  page[53] = blanks(5) + ident1 + blanks(72 - static_cast<int>(ident1.size()));
  page[54] = blanks(77);
  page[57] = clock;
  return page;
}

TEST_F(TitlePage, MainReportPage) {
  // The length 29 cuts the title after ANALYSIS, and 6 drops the trailing blanks of the program
  // name. The margins fit 39 - n / 2 for the title and 31 - n / 2 for the name in whole numbers:
  // 29 gives 25 and 6 gives 28.
  TITLPG(14, "TENSION LEG PLATFORM ANALYSIS and more", 29, "QUELDA  ", 6, 6.8f, "Gulf site, 12 tendons", "", 6);
  EXPECT_EQ(split_lines(screen()),
            expected_page(blanks(35) + "Volume 14", blanks(25) + "TENSION LEG PLATFORM ANALYSIS ",
                          blanks(28) + "QUELDAVersion: 6.80.00 ", blanks(25) + "  Mooring Capacity: 149 lines ",
                          "Gulf site, 12 tendons", "     Executed at 09:30 on 12/14/26"));
  EXPECT_EQ(screen().back(), '\n');
}

TEST_F(TitlePage, CapacityLinesAndCentring) {
  struct Case {
    int creatr;
    std::string volume;
    std::string capacity;
  };
  // The capacity line depends on the volume number: 9 and 10 have their own texts, while 11 and
  // 100 share the mooring text. A number of three digits does not fit the two columns and prints
  // as asterisks.
  const Case cases[] = {{9, "Volume  9", "Motion Evaluations: 149 points"},
                        {10, "Volume 10", "  Subline Capacity:  25 items "},
                        {11, "Volume 11", "  Mooring Capacity: 149 lines "},
                        {100, "Volume **", "  Mooring Capacity: 149 lines "}};
  for (const Case& c : cases) {
    // Lines are checked by position, so the previous page has to be gone.
    clear_screen_text();
    TITLPG(c.creatr, std::string(30, 'T'), 30, "P", 1, -1.5f, "", "", 6);
    const auto lines = split_lines(screen());
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[19], blanks(35) + c.volume);
    EXPECT_EQ(lines[40], blanks(25) + c.capacity);
    EXPECT_EQ(lines[21], blanks(24) + std::string(30, 'T') + " ");
    // A negative version prints without its sign and with a final b, where a positive one has a
    // blank.
    EXPECT_EQ(lines[39], blanks(31) + "PVersion: 1.50.00b");
  }
  // A title of 31 characters gets 24 blanks as well (the odd column is dropped).
  clear_screen_text();
  TITLPG(14, std::string(31, 'T'), 31, "P", 1, 1.0f, "", "", 6);
  EXPECT_EQ(split_lines(screen())[21], blanks(24) + std::string(31, 'T') + " ");
}

TEST_F(TitlePage, ClockLineAndFileUnit) {
  // Chosen for the edges of the format: the hour and minute keep leading zeros, the day and month
  // do not, the year is cut to two digits, and 59 seconds do not round the minute up.
  qio::set_clock([] { return qio::LocalDateTime{2004, 1, 1, 0, 5, 59}; });
  ASSERT_EQ(qio::open_unit(1, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  TITLPG(14, "T", 1, "P", 1, 1.0f, std::string(80, 'x'), "id2", 1);
  // Closing the unit first makes sure that the whole page is in the file when it is read back.
  qio::close_unit(1);
  const std::string text = qtest::slurp("TLPOUT.qrpt");
  // The last line has 32 characters plus CR and LF, hence 34.
  EXPECT_EQ(text.substr(text.size() - 34), "     Executed at 00:05 on 1/1/04\r\n");
  // The identification lines are cut to 72 characters.
  EXPECT_NE(text.find("\r\n     " + std::string(72, 'x') + "\r\n     id2" + blanks(69) + "\r\n\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(screen(), "");
}

class ReportLine : public qtest::ConsoleTest {};

TEST_F(ReportLine, ValueStaysInItsColumns) {
  ONELIN("Pretension", 10, 1234.5f, UNITS, 0, 6);
  ONELIN("Short", 5, -12.5f, UNITP, 1, 6);
  // The text has 40 characters but the length is 35, so the x's must not appear. The value 0.004
  // rounds to 0.00.
  ONELIN(std::string(35, 'L') + "xxxxx", 35, 0.004f, UNITS, 8, 6);
  // With two decimals this value needs 11 characters, one more than its field has, so the field
  // fills with asterisks.
  ONELIN("Too big", 7, 1.0e7f, UNITS, 22, 6);
  const auto lines = split_lines(screen());
  ASSERT_EQ(lines.size(), 4u);
  // A row is 10 blanks, 38 columns of text and dots, 10 of value and 17 of unit label, 75 in all.
  // Here the text and its blank take 11, which leaves 27 dots.
  EXPECT_EQ(lines[0], blanks(10) + "Pretension " + std::string(27, '.') + "   1234.50 k.lbs" + blanks(11));
  EXPECT_EQ(lines[1], blanks(10) + "Short " + std::string(32, '.') + "    -12.50  metric tons" + blanks(4));
  EXPECT_EQ(lines[2], blanks(10) + std::string(35, 'L') + " .." + "      0.00 m." + blanks(14));
  EXPECT_EQ(lines[3], blanks(10) + "Too big " + std::string(30, '.') + "********** ton-m" + blanks(11));
  for (const auto& l : lines) EXPECT_EQ(l.size(), 75u);
}

class OffsetBox : public qtest::ConsoleTest {};

TEST_F(OffsetBox, LateralTranslationBox) {
  const std::array<float, 3> fdir{};
  // Type 1 uses only the angle, so an empty direction span is accepted.
  IOBOX(1, 45.0f, {}, fdir, 0, 6, 0, 0);
  const std::string m = blanks(13);
  const std::string border = m + std::string(52, ':');
  const std::string empty = m + "::" + blanks(48) + "::";
  EXPECT_EQ(split_lines(screen()),
            (std::vector<std::string>{border, empty,
                                      m + "::" + blanks(2) + "Offset Type: Rectilinear Lateral Translation" +
                                          blanks(2) + "::",
                                      empty, m + "::" + blanks(4) + "Plan-View Offset Direction =   45.00 deg" +
                                                 blanks(4) + "::",
                                      empty, border}));
}

TEST_F(OffsetBox, SpecifiedForceBoxWithAndWithoutMomentAxis) {
  // The force direction sits in elements 0 to 2 and the moment axis in elements 30 to 32, which is
  // why the array needs 33 elements.
  std::array<float, 33> dir{};
  dir[0] = 1.0f;
  dir[1] = -0.5f;
  dir[2] = 0.0f;
  dir[30] = 0.0f;
  dir[31] = 0.0f;
  dir[32] = 1.0f;
  const std::array<float, 3> point{12.5f, -3.0f, 40.25f};
  // The fifth argument adds the moment row. The last two select the frame named in the rows: 1
  // makes the force direction vessel-relative, and 0 leaves the moment axis global.
  IOBOX(7, 0.0f, dir, point, 1, 6, 1, 0);
  const std::string m = blanks(2);
  const std::string border = m + std::string(73, ':');
  const std::string empty = m + "::" + blanks(69) + "::";
  auto row = [&](int lead, const std::string& text) {
    // The text is padded to the 69 columns between the colon pairs: 73 less the 4 colons.
    return m + "::" + blanks(lead) + text + blanks(73 - 4 - lead - static_cast<int>(text.size())) + "::";
  };
  const std::string moment = "Global-Relative Moment Axis:     (Gx,Gy,Gz) = ( 0.00, 0.00, 1.00)";
  const std::string force = "Vessel-Relative Force Direction: (Vx,Vy,Vz) = ( 1.00,-0.50, 0.00)";
  const std::string appl = "Force Application Point (Vx,Vy,Vz) = (   12.50,   -3.00,   40.25)";
  const std::string heading = "Offset Type: Specified Force; Continuous Static Equilibrium";
  EXPECT_EQ(split_lines(screen()),
            (std::vector<std::string>{border, empty, row(5, heading), empty, row(2, moment), row(2, force), empty,
                                      row(2, appl), empty, border}));

  clear_screen_text();
  // Without the moment row three direction elements are enough, and both that row and its place in
  // the box disappear.
  IOBOX(7, 0.0f, std::span<const float>(dir.data(), 3), point, 0, 6, 1, 0);
  EXPECT_EQ(split_lines(screen()), (std::vector<std::string>{border, empty, row(5, heading), empty, row(2, force),
                                                             empty, row(2, appl), empty, border}));
}

// Box width, left margin and the blanks before the heading and each
// description text, type by type.
TEST_F(OffsetBox, ShapesOfEveryType) {
  // The expected shape of one box; margin counts the blanks outside the border, leads the blanks
  // just inside it.
  struct Case {
    int type;
    float angvar;
    int width;
    int margin;
    std::vector<int> leads;  // heading first, then each description row
  };
  // For types 2 and 3 the sign of angvar changes the sense text, and with it the blanks or even
  // the width: type 3 is 59 columns wide for 1 and 60 for -1.
  const Case cases[] = {
      {1, 10.0f, 52, 13, {2, 4}},  {2, 1.0f, 47, 15, {2, 4}},      {2, -1.0f, 47, 15, {2, 5}},
      {3, 1.0f, 59, 9, {10, 4, 2}}, {3, -1.0f, 60, 9, {11, 4, 2}}, {4, 0.0f, 53, 12, {2}},
      {5, 0.0f, 57, 10, {4, 2}},   {6, 0.0f, 58, 10, {8, 2}},      {8, 0.0f, 68, 5, {2, 2}},
  };
  const std::array<float, 3> dir{0.6f, 0.8f, 0.0f};
  const std::array<float, 3> fdir{};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " angvar " << c.angvar);
    clear_screen_text();
    IOBOX(c.type, c.angvar, dir, fdir, 0, 6, 0, 1);
    const auto lines = split_lines(screen());
    // Besides the rows in leads, a box has two borders and three empty rows.
    ASSERT_EQ(lines.size(), 5 + c.leads.size());
    const std::string border = blanks(c.margin) + std::string(static_cast<std::size_t>(c.width), ':');
    const std::string empty = blanks(c.margin) + "::" + blanks(c.width - 4) + "::";
    EXPECT_EQ(lines.front(), border);
    EXPECT_EQ(lines.back(), border);
    EXPECT_EQ(lines[1], empty);
    EXPECT_EQ(lines[3], empty);
    EXPECT_EQ(lines[lines.size() - 2], empty);
    std::vector<int> leads;
    // Collects the heading at index 2 and the rows from index 4 on, and stops before the closing
    // empty row and border.
    for (std::size_t i = 2; i + 2 < lines.size(); ++i) {
      if (i == 3) continue;
      const std::string& l = lines[i];
      EXPECT_EQ(l.size(), static_cast<std::size_t>(c.margin + c.width));
      EXPECT_EQ(l.substr(l.size() - 2), "::");
      // The search starts after the margin and the two colons, and both are subtracted again. For
      // type 1 the heading begins at column 17, so its lead is 17 - 13 - 2 = 2.
      leads.push_back(static_cast<int>(l.find_first_not_of(' ', c.margin + 2)) - c.margin - 2);
    }
    if (c.type == 4) {
      EXPECT_EQ(lines[4], empty);  // two empty rows in a row
    }
    EXPECT_EQ(leads, c.leads);
  }
}

TEST_F(OffsetBox, SenseTextsAndDirectionRows) {
  const std::array<float, 3> dir{0.6f, 0.8f, -1.0f};
  const std::array<float, 3> fdir{};
  // The value 0.999 prints as 1. but takes the text with 5 leading blanks, the same lead as for -1
  // in the shapes table.
  IOBOX(2, 0.999f, dir, fdir, 0, 6, 0, 0);
  IOBOX(3, -1.0f, dir, fdir, 0, 6, 0, 0);
  IOBOX(6, 0.0f, dir, fdir, 0, 6, 0, 0);
  // The last argument is 1 here, so the moment axis row names the vessel frame.
  IOBOX(8, 0.0f, dir, fdir, 0, 6, 0, 1);
  // The screen is not cleared between the calls, so this holds all four boxes.
  const std::string s = screen();
  EXPECT_NE(s.find("::" + blanks(5) + "Rotation Sense =  1. (Clockwise)" + blanks(6) + "::"), std::string::npos);  // 0.999 is not 1
  EXPECT_NE(s.find("Axis Direction (Gx,Gy,Gz) = ( 0.60, 0.80,-1.00)"), std::string::npos);
  EXPECT_NE(s.find("Rotation Sense = -1. (Retreating right-handed screw)"), std::string::npos);
  EXPECT_NE(s.find("Initial Direction (Gx,Gy,Gz) = ( 0.60, 0.80,-1.00)"), std::string::npos);
  EXPECT_NE(s.find("Vessel-Relative Moment Axis (Vx,Vy,Vz) = ( 0.60, 0.80,-1.00)"), std::string::npos);
}

TEST_F(OffsetBox, UnknownTypeWritesNothingAndShortDirectionStops) {
  const std::array<float, 3> fdir{};
  IOBOX(9, 0.0f, {}, fdir, 0, 6, 0, 0);
  EXPECT_EQ(screen(), "");
  std::array<float, 3> dir{};
  // The fifth argument asks for the moment axis in elements 30 to 32, which an array of three does
  // not have.
  EXPECT_EQ(stop_status([&] { IOBOX(7, 0.0f, dir, fdir, 1, 6, 0, 0); }), 1);
}

TEST(Ibig, Largest) {
  EXPECT_EQ(IBIG(1, 7, 3, -2), 7);
  // The comparison respects signs: by magnitude the answer would be -9. The repeated largest value
  // does no harm.
  EXPECT_EQ(IBIG(-5, -4, -9, -4), -4);
  EXPECT_EQ(IBIG(0, 0, 0, 60), 60);
}

}  // namespace
