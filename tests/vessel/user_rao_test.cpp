// The user RAO table: interpolation in the table, the conversion of the
// rotations and the shift of surge and sway, the unit RAOs of a missing file,
// and the once-per-run reading and warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "support/replaced.h"
#include "sysutl/units.h"
#include "vessel/user_raos.h"
#include "vessel/vessel_run.h"

namespace {

TEST(UnitRaos, ModulusOneAndSixtyDegreeSteps) {
  std::complex<float> sg, sw, hv, pt, rl, yw;
  UNITRAO(1.0f, 0.0f, sg, sw, hv, pt, rl, yw);
  const std::complex<float> v[6] = {sg, sw, hv, rl, pt, yw};
  for (int d = 0; d < 6; ++d) {
    const double ph = (45.0 + 60.0 * d) * M_PI / 180.0;
    EXPECT_NEAR(v[d].real(), std::cos(ph), 1e-6) << d;
    EXPECT_NEAR(v[d].imag(), std::sin(ph), 1e-6) << d;
  }
  EXPECT_NEAR(sw.real(), -0.2588190f, 1e-6f);
  EXPECT_NEAR(yw.imag(), -0.2588190f, 1e-6f);
}

TEST(Cintrp4, HalfwayGivesTheComplexMean) {
  std::vector<std::complex<float>> tab(121 * 145);
  const float w[3] = {0.5f, 1.0f, 1.5f};
  const float a[2] = {0.0f, 90.0f};
  tab[0] = {1.0f, 2.0f};          // (w 1, a 1)
  tab[121] = {3.0f, -2.0f};       // (w 1, a 2)
  tab[1] = {5.0f, 0.0f};          // (w 2, a 1)
  tab[122] = {7.0f, 4.0f};        // (w 2, a 2)
  std::complex<float> c;
  CINTRP4(tab, w, a, 0.5f, 45.0f, c, 1, 1, 3, 2);
  EXPECT_EQ(c, std::complex<float>(2.0f, 0.0f));
  CINTRP4(tab, w, a, 0.75f, 45.0f, c, 1, 1, 3, 2);
  EXPECT_EQ(c, std::complex<float>(4.0f, 1.0f));
  // Outside: linear extrapolation of the end pairs.
  CINTRP4(tab, w, a, 0.5f, 180.0f, c, 1, 1, 3, 2);
  EXPECT_EQ(c, std::complex<float>(5.0f, -6.0f));
}

class UserRaoTable : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    vessel_run::reset();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.VKG() = 10.0f;
    vtest::set_grid(3, 6.0f, 2.0f);  // w = 1.047, 0.785, 0.628
    HimemRecord& h = himem();
    h.VTCRP = 10.0f;
    h.VTCRR = 10.0f;
    h.RAOANG[0] = 45.0f;
    wavcom().IRAO = 1;
  }
  // A table over 0.5..1.5 rad/s and headings 0..90 (0 and 90 for two) whose
  // value for degree of freedom d is (d + w, d - heading/90) (linear, so
  // interpolation is exact).
  void write_table(const std::string& name, int nfreq = 3, int naz = 2) {
    std::ostringstream f;
    f << nfreq << ", " << naz << "\r\n";
    for (int j = 0; j < naz; ++j) {
      const float hd = 90.0f * static_cast<float>(j) / static_cast<float>(naz - 1);
      f << hd << "\r\n";
      for (int i = 0; i < nfreq; ++i) {
        const float w = 0.5f + static_cast<float>(i) * (1.0f / static_cast<float>(nfreq - 1));
        f << w;
        for (int d = 1; d <= 6; ++d) f << "\t" << d + w << "\t" << d - hd / 90.0f;
        f << "\r\n";
      }
    }
    std::ofstream(name, std::ios::binary) << f.str();
  }
};

TEST_F(UserRaoTable, InterpolatesAndConvertsRotations) {
  write_table("USERRAOS.txt");
  tpcm().VKG() = 4.0f;  // centres 6 above the centre of gravity
  USRRAO("USERRAOS.txt ");
  const HimemRecord& h = himem();
  for (int i = 0; i < 3; ++i) {
    const float w = wavcom().W[i];
    const float k = h.rl(h.LCNWK + i);
    auto tab = [&](int d) { return std::complex<float>(d + w, d - 0.5f); };
    EXPECT_NEAR(std::abs(h.HVRAO()[i] - tab(3)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.RLRAO()[i] - k * tab(4)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.PTRAO()[i] - k * tab(5)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.YWRAO()[i] - k * tab(6)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.SGRAO()[i] - (tab(1) + 6.0f * k * tab(5))), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.SWRAO()[i] - (tab(2) - 6.0f * k * tab(4))), 0.0f, 1e-5f);
  }
  EXPECT_EQ(h.IW, 4);
  EXPECT_EQ(screen(), "");
}

TEST_F(UserRaoTable, MissingFileGivesUnitRaosWithOneWarning) {
  answers("\n");
  USRRAO("USERRAOS.txt ");
  EXPECT_NE(screen().find("\n ++> Warning: User-supplied vessel RAOs \"USERRAOS.txt\" not found;\n"
                          "     Reason: No such file or directory\n"
                          "     Dimensionless RAOs will default to unity.\n\n"),
            std::string::npos);
  const HimemRecord& h = himem();
  for (int i = 0; i < 3; ++i) {
    const float k = h.rl(h.LCNWK + i);
    EXPECT_NEAR(h.SGRAO()[i].real(), 0.7071068f, 1e-6f);  // no shift: centres at the centre of gravity
    EXPECT_NEAR(h.HVRAO()[i].real(), -0.9659258f, 1e-6f);
    EXPECT_NEAR(std::abs(h.RLRAO()[i]), k, 1e-6f);
  }
  clear_screen_text();
  USRRAO("USERRAOS.txt ");
  EXPECT_EQ(screen(), "");
}

// The warning names the frequency asked for (the first period, 3 s: 2 pi / 3
// = 2.0944 rad/s), the table's span and the item that selects it.
TEST_F(UserRaoTable, FrequencyOutsideWarnsOncePerRun) {
  write_table("USERRAOS.txt");
  vtest::set_grid(3, 3.0f, 2.0f);  // 2.09 rad/s lies above the table
  answers("\n");
  USRRAO("USERRAOS.txt ");
  EXPECT_NE(screen().find("\n ++> Warning: Frequency outside user-supplied RAO range;\n"
                          "     \"continue\" to extrapolate outside available range.\n"
                          "     The frequency 2.0944 rad/s is asked for;\n"
                          "     USERRAOS.txt (page 8 item 13) spans 0.5000 to 1.5000 rad/s.\n"),
            std::string::npos)
      << screen();
  const float w = wavcom().W[0];
  EXPECT_NEAR(std::abs(himem().HVRAO()[0] - std::complex<float>(3 + w, 2.5f)), 0.0f, 1e-5f);
  clear_screen_text();
  USRRAO("USERRAOS.txt ");
  EXPECT_EQ(screen(), "");
}

// Judged before the analysis against the frequencies of the wave periods:
// a table over 0.5 to 1.5 rad/s spans the periods 6, 8 and 10 s (1.0472 to
// 0.6283 rad/s) and passes without a word, but not those of 3 to 13 s
// (2 pi / 13 = 0.4833 to 2 pi / 3 = 2.0944 rad/s): a server run stops on the
// span they need and the table's own.  A missing table, whose unit RAOs the
// user may take, is not judged.
TEST_F(UserRaoTable, TheTableIsJudgedAgainstTheWavePeriodsBeforeTheAnalysis) {
  write_table("USERRAOS.txt");
  const float inside[] = {vtest::kTwoPi / 6.0f, vtest::kTwoPi / 8.0f, vtest::kTwoPi / 10.0f};
  check_user_rao_frequencies(inside, "USERRAOS.txt ");
  EXPECT_EQ(screen(), "");
  vessel_run::reset();
  tpcm().EDUNIT = 41;
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  const float wide[] = {vtest::kTwoPi / 3.0f, vtest::kTwoPi / 8.0f, vtest::kTwoPi / 13.0f};
  EXPECT_EQ(stop_status([&] { check_user_rao_frequencies(wide, "USERRAOS.txt "); }), qio::kExitError);
  const std::string said = qtest::slurp("Diagnostics.qrpt");
  EXPECT_NE(said.find("\r\n ++> Warning: Frequency outside user-supplied RAO range;\r\n"
                      "     \"continue\" to extrapolate outside available range.\r\n"
                      "     The wave periods (T) of page 17 item 2 need 0.4833 to 2.0944 rad/s;\r\n"
                      "     USERRAOS.txt (page 8 item 13) spans 0.5000 to 1.5000 rad/s.\r\n"
                      "     The run stops here: it asks nothing, so it does not extrapolate.\r\n"),
            std::string::npos)
      << said;
  std::filesystem::remove("USERRAOS.txt");
  vessel_run::reset();
  tpcm().EDUNIT = 6;
  answers("\n");
  check_user_rao_frequencies(wide, "USERRAOS.txt ");
  EXPECT_EQ(screen().find("Frequency outside"), std::string::npos) << screen();
}

TEST_F(UserRaoTable, ReadOncePerNameAndAgainAfterAnother) {
  write_table("USERRAOS.txt");
  USRRAO("USERRAOS.txt ");
  const std::complex<float> first = himem().HVRAO()[1];
  std::filesystem::remove("USERRAOS.txt");
  USRRAO("USERRAOS.txt ");  // kept in memory
  EXPECT_EQ(himem().HVRAO()[1], first);
  write_table("UTANKRAO.txt");
  USRRAO("UTANKRAO.txt ");
  answers("\n");
  USRRAO("USERRAOS.txt ");  // read again: now missing
  EXPECT_NE(screen().find("not found;"), std::string::npos);
}

TEST_F(UserRaoTable, DimensionsOutOfRangeStop) {
  struct Case {
    int nfreq, naz;
    bool stops;
  };
  for (const Case c : {Case{121, 145, false}, Case{122, 2, true}, Case{3, 146, true}, Case{1, 2, true}}) {
    vessel_run::reset();
    clear_screen_text();
    if (c.stops) {
      std::ofstream("USERRAOS.txt") << c.nfreq << " " << c.naz << "\n";
      answers("\n");
      EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), qio::kExitError);
      EXPECT_NE(screen().find(" ++>  User-supplied RAO array dimensions = ["), std::string::npos);
      EXPECT_NE(screen().find("      maximum allowable array dimensions = [121,145]\n"), std::string::npos);
    } else {
      write_table("USERRAOS.txt", c.nfreq, c.naz);
      EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1);
    }
  }
}

// ---------------------------------------------------------------------------
// The table as engineers write it: its rows follow the rule of every user
// table (docs/user-tables.md).

// A sound table of NFREQ frequencies over 0.5..1.5 rad/s (the grid's span) and
// NAZ headings over 0..90 degrees: the count row, then per heading its row and
// the frequency rows, whose value k (1..12) at heading j, frequency i is
// k + i / 4 + PER_HEADING j.
std::vector<std::string> rao_lines(int nfreq = 2, int naz = 2, double per_heading = 10.0) {
  std::vector<std::string> l{std::to_string(nfreq) + " " + std::to_string(naz)};
  for (int j = 0; j < naz; ++j) {
    l.push_back(std::to_string(90.0 * j / (naz - 1)));
    for (int i = 0; i < nfreq; ++i) {
      std::ostringstream row;
      row << 0.5 + 1.0 * i / (nfreq - 1);
      for (int k = 1; k <= 12; ++k) row << " " << k + 0.25 * i + per_heading * j;
      l.push_back(row.str());
    }
  }
  return l;
}

void write_lines(const std::vector<std::string>& lines) {
  std::ofstream f("USERRAOS.txt", std::ios::binary);
  for (const std::string& s : lines) f << s << "\n";
}

using qtest::replaced;

// Each form of the table: what it does to the sound lines (the count row
// first), and the finding (empty: the table reads and holds the values of the
// sound table).
TEST_F(UserRaoTable, EveryFormOfTheTableReadsOrIsAFindingNamingTheLine) {
  using Lines = std::vector<std::string>;
  using Form = qtest::TableForm;
  const std::vector<Form> forms = {
      {"sound", [](Lines&) {}, ""},
      {"a decimal comma", [](Lines& l) { l[2] = replaced(l[2], "0.5 ", "0,5 "); },
       " ++> A row of 14 values in USERRAOS.txt, line 3, where the table needs 13; a\n"
       "     decimal comma?"},
      {"a value missing", [](Lines& l) { l[3].erase(l[3].rfind(' ')); },
       " ++> A row of 12 values in USERRAOS.txt, line 4, where the table needs 13"},
      // Values after a row's own are not read: a further column, a note.
      {"a value too many", [](Lines& l) { l[3] += " 0.0"; }, ""},
      {"two values on the heading row", [](Lines& l) { l[4] += " 5.0"; }, ""},
      {"a note after a row", [](Lines& l) { l[6] += " ! yaw from the model test"; }, ""},
      {"a word in a row", [](Lines& l) { l[2] = "surge" + l[2].substr(l[2].find(' ')); },
       " ++> A value that is not a number in USERRAOS.txt, line 3: \"surge\""},
      {"a header line", [](Lines& l) { l.insert(l.begin(), "NFREQ NAZ"); },
       " ++> A value that is not a number in USERRAOS.txt, line 1: \"NFREQ\""},
      {"a comment line between rows", [](Lines& l) { l.insert(l.begin() + 4, "! heading 90"); },
       " ++> A value that is not a number in USERRAOS.txt, line 5: \"!\""},
      {"NaN", [](Lines& l) { l[6] = replaced(l[6], " 13.25 ", " NaN "); },
       " ++> A value that is not a number in USERRAOS.txt, line 7"},
      {"an infinity", [](Lines& l) { l[1] = "-Infinity"; },
       " ++> A value that is not a number in USERRAOS.txt, line 2"},
      {"a value beyond single precision", [](Lines& l) { l[3] = replaced(l[3], " 12.25", " 1.0E39"); },
       " ++> A value beyond the single-precision range in USERRAOS.txt, line 4"},
      // An RAO is a motion per unit wave amplitude (a rotation per unit wave
      // slope): 3.0E38 reads as a float, but its square does not.
      {"an RAO of 3.0E38", [](Lines& l) { l[6] = replaced(l[6], " 13.25 ", " 3.0E38 "); },
       " ++> An RAO beyond 1000 in USERRAOS.txt, line 7: no hull moves a thousand times\n"
       "     the wave's amplitude or slope"},
      {"an RAO just beyond -1000", [](Lines& l) { l[2] = replaced(l[2], " 12", " -1000.1"); },
       " ++> An RAO beyond 1000 in USERRAOS.txt, line 3: no hull moves a thousand times\n"
       "     the wave's amplitude or slope"},
      {"a count that is not whole", [](Lines& l) { l[0] = "2.5 2"; },
       " ++> A count that is not a whole number in USERRAOS.txt, line 1"},
      {"the end of the file before the last record", [](Lines& l) { l.pop_back(); },
       " ++> A row missing in USERRAOS.txt, line 7: the file ends before the table does"},
      {"an empty file", [](Lines& l) { l.clear(); },
       " ++> A row missing in USERRAOS.txt, line 1: the file ends before the table does"},
      {"a negative frequency", [](Lines& l) { l[2] = replaced(l[2], "0.5 ", "-0.5 "); },
       " ++> A negative frequency in USERRAOS.txt, line 3: frequencies run from zero up"},
      {"lines ending CR alone",
       [](Lines& l) {
         std::string text;
         for (const std::string& s : l) text += s + "\r";
         l = {text};
       },
       ""},
      {"a repeated heading", [](Lines& l) { l[4] = "0.0"; },
       " ++> A heading out of order in USERRAOS.txt, line 5: headings must strictly\n"
       "     increase or decrease"},
      {"a repeated frequency", [](Lines& l) { l[3] = replaced(l[3], "1.5 ", "0.5 "); },
       " ++> A frequency out of order in USERRAOS.txt, line 4: frequencies must strictly\n"
       "     increase or decrease"},
      {"a frequency unlike the first heading's", [](Lines& l) { l[6] = replaced(l[6], "1.5 ", "1.25 "); },
       " ++> A frequency unlike the first heading's in USERRAOS.txt, line 7: every\n"
       "     heading lists the same frequencies"},
      {"headings and frequencies decreasing", [](Lines& l) { l = {l[0], l[4], l[6], l[5], l[1], l[3], l[2]}; }, ""},
      {"a count written as a real", [](Lines& l) { l[0] = "2.0 2.0"; }, ""},
      {"a byte-order mark", [](Lines& l) { l[0] = "\xEF\xBB\xBF" + l[0]; }, ""},
      {"blank lines",
       [](Lines& l) {
         l.insert(l.begin() + 4, " \t ");
         l.insert(l.begin() + 1, "");
         l.insert(l.begin(), "");
       },
       ""},
      {"lines ending CR LF",
       [](Lines& l) {
         for (std::string& s : l) s += "\r";
       },
       ""},
      {"commas and tabs between values",
       [](Lines& l) {
         l[0] = replaced(l[0], " ", ",");
         l[2] = replaced(l[2], " ", ", ");
         l[3] = replaced(l[3], " ", "\t");
       },
       ""},
  };
  // The RAO passes' reader, and the analysis program's reading before the
  // analysis.
  const std::vector<std::pair<const char*, std::function<void()>>> readers = {
      {"RAO pass", [] { USRRAO("USERRAOS.txt "); }},
      {"before the analysis", [] { read_user_raos("USERRAOS.txt"); }},
  };
  for (const Form& form : forms) {
    for (const auto& [reader, read] : readers) {
      SCOPED_TRACE(std::string(form.name) + ", " + reader);
      vessel_run::reset();
      clear_screen_text();
      Lines lines = rao_lines();
      form.damage(lines);
      write_lines(lines);
      answers("\n");
      const int status = stop_status(read);
      if (!form.finding.empty()) {
        EXPECT_EQ(status, qio::kExitError);
        EXPECT_NE(screen().find("\n" + form.finding + "\n"), std::string::npos) << screen();
        continue;
      }
      ASSERT_EQ(status, -1) << screen();
      EXPECT_EQ(screen(), "");
      // Each value where the sound table wrote it (heading j at 90 j degrees,
      // frequency i at 0.5 + i rad/s), in the order of the file.
      const vessel_run::UserRaos& u = vessel_run::context().raos;
      ASSERT_EQ(u.nfreq, 2);
      ASSERT_EQ(u.naz, 2);
      for (int jj = 0; jj < 2; ++jj)
        for (int ii = 0; ii < 2; ++ii) {
          const int j = u.degarr[jj] == 90.0f ? 1 : 0;
          const int i = u.warray[ii] == 1.5f ? 1 : 0;
          EXPECT_EQ(u.degarr[jj], 90.0f * j);
          EXPECT_EQ(u.warray[ii], 0.5f + i);
          for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(u.table[d][jj][ii].real(), 2 * d + 1 + 0.25f * i + 10.0f * j) << d << j << i;
            EXPECT_EQ(u.table[d][jj][ii].imag(), 2 * d + 2 + 0.25f * i + 10.0f * j) << d << j << i;
          }
        }
      if (std::string(form.name) == "headings and frequencies decreasing") {
        EXPECT_EQ(u.degarr[0], 90.0f);
        EXPECT_EQ(u.warray[0], 1.5f);
      }
    }
  }
}

// Headings 360 degrees apart are one wave direction: the RAO refresh reduces
// a relative heading to [0, 360), so a vessel yawing across its wave heading
// reads one row on one side and the other row on the other, and a table that
// gives that direction two sets of RAOs gives the mean drift force a jump
// there.  Rows a full turn apart must agree, within 1 % of the two rows'
// largest RAO at that frequency and 0.0001 (a table's rounding, a solver's
// noise); the finding names the first row that does not.
TEST_F(UserRaoTable, HeadingsAFullTurnApartMustGiveTheSameRaos) {
  // Two frequencies; value k (1..12) of heading j, frequency i is
  // VALUE(j, i, k).
  using Value = std::function<double(int, int, int)>;
  const auto table = [](const std::vector<double>& headings, const Value& value) {
    std::vector<std::string> l{"2 " + std::to_string(headings.size())};
    for (std::size_t j = 0; j < headings.size(); ++j) {
      std::ostringstream hd;
      hd << headings[j];
      l.push_back(hd.str());
      for (int i = 0; i < 2; ++i) {
        std::ostringstream row;
        row.precision(9);
        row << 0.5 + i;
        for (int k = 1; k <= 12; ++k) row << " " << value(static_cast<int>(j), i, k);
        l.push_back(row.str());
      }
    }
    return l;
  };
  const std::string finding =
      ": headings 360 degrees apart are one wave direction, with one set of RAOs";
  const auto at = [&](int line) {
    return " ++> RAOs unlike those of the heading a full turn away in USERRAOS.txt, line " + std::to_string(line) +
           finding;
  };
  // The heading's distance from head seas sets the values (as a hull's RAOs
  // grow from head to beam seas and fall again): one direction, one value.
  const auto by_direction = [](const std::vector<double>& hd) {
    return [hd](int j, int i, int k) {
      const double a = std::fmod(std::fabs(hd[static_cast<std::size_t>(j)]), 360.0);
      return 0.1 * k + 0.05 * i + 0.002 * std::min(a, 360.0 - a);
    };
  };
  const std::vector<double> wide = {-360, -270, -180, -90, 0, 90, 180, 270, 360};
  const std::vector<double> turn = {0, 90, 180, 270, 360};
  struct Form {
    const char* name;
    std::vector<std::string> lines;
    std::string finding;  // empty: the table reads
  };
  const std::vector<Form> forms = {
      {"-360..360, one value per direction", table(wide, by_direction(wide)), ""},
      {"0..360, one value per direction", table(turn, by_direction(turn)), ""},
      // The RAOs grow 5 % per 90 degrees from -360 to 360: heading 0 (line
      // 14, its rows on lines 15 and 16) is 1.2 times the -360 row.
      {"-360..360, growing with the heading", table(wide, [](int j, int, int k) { return 0.1 * k * (1 + 0.05 * j); }),
       at(15)},
      {"0..360, growing with the heading", table(turn, [](int j, int, int k) { return 0.1 * k * (1 + 0.05 * j); }),
       at(15)},
      // One value of the 360 row's second frequency, the yaw RAO's imaginary
      // part, 2 % above the 0 row's (1.275 against 1.25).
      {"0..360, one value 2 % off",
       table(turn, [](int j, int i, int k) { return 0.1 * k + 0.05 * i + (j == 4 && i == 1 && k == 12 ? 0.025 : 0.0); }),
       at(16)},
      // Within the table's rounding: 0.5 % of the RAO, and 0.00005 beside 0.
      {"0..360, values 0.5 % off",
       table(turn, [](int j, int i, int k) { return (0.1 * k + 0.05 * i) * (j == 4 ? 1.005 : 1.0); }), ""},
      {"0..360, a zero against 0.00005",
       table(turn, [](int j, int i, int k) { return k == 6 ? (j == 4 ? 0.00005 : 0.0) : 0.1 * k + 0.05 * i; }), ""},
      // A hull symmetric about its centre plane, computed for 0..180 and
      // mirrored to 360: the mirror turns the sign of sway, roll and yaw, whose
      // values in head seas are a solver's noise (0.002 beside surge and heave
      // near 1); the rows of 0 and 360 then differ by 0.004 there, far below
      // anything the motions or the drift force would show.
      {"0..360 mirrored, noise in sway, roll and yaw at head seas",
       table(turn,
             [](int j, int i, int k) {
               const bool antisymmetric = k == 3 || k == 4 || k == 7 || k == 8 || k == 11 || k == 12;
               if (!antisymmetric) return 0.1 * k + 0.05 * i;
               return (j == 0 ? 0.002 : j == 4 ? -0.002 : 0.3);
             }),
       ""},
      // Descending, and only -180 and 180 a full turn apart.
      {"180..-180 descending, 180 and -180 unlike",
       table({180, 90, 0, -90, -180}, [](int j, int, int k) { return 0.1 * k * (1 + 0.05 * j); }), at(15)},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    vessel_run::reset();
    clear_screen_text();
    write_lines(form.lines);
    answers("\n");
    const int status = stop_status([] { read_user_raos("USERRAOS.txt"); });
    if (form.finding.empty()) {
      EXPECT_EQ(status, -1) << screen();
      EXPECT_EQ(screen(), "");
    } else {
      EXPECT_EQ(status, qio::kExitError);
      EXPECT_NE(screen().find("\n" + qio::text_in_columns(form.finding) + "\n"), std::string::npos) << screen();
    }
  }
}

// A table over the headings HEADINGS (degrees, in the file's order) and the
// frequencies 0.5 and 1.5 rad/s whose RAO of degree of freedom d (1..6) at
// heading h, frequency w is (d cos h + w, d sin h): the frequency enters
// linearly (so the grid's frequencies read exactly) and the heading as a
// smooth function of direction (rows a full turn apart agree).
std::complex<double> smooth_rao(int d, double heading, double w) {
  const double r = heading * M_PI / 180.0;
  return {d * std::cos(r) + w, d * std::sin(r)};
}

void write_smooth_table(const std::vector<double>& headings) {
  std::vector<std::string> l{"2 " + std::to_string(headings.size())};
  for (const double hd : headings) {
    std::ostringstream row;
    row << hd;
    l.push_back(row.str());
    for (const double w : {0.5, 1.5}) {
      std::ostringstream r;
      r.precision(9);
      r << w;
      for (int d = 1; d <= 6; ++d) r << " " << smooth_rao(d, hd, w).real() << " " << smooth_rao(d, hd, w).imag();
      l.push_back(r.str());
    }
  }
  write_lines(l);
}

// Expects the heave RAO read at the first grid frequency to lie on the
// straight line through the smooth table's rows FROM and TO, at heading AT.
void expect_heave_on_line(double at, double from, double to) {
  const double a = (at - from) / (to - from);
  const double w = wavcom().W[0];
  const std::complex<double> line = smooth_rao(3, from, w) + a * (smooth_rao(3, to, w) - smooth_rao(3, from, w));
  EXPECT_NEAR(himem().HVRAO()[0].real(), line.real(), 1e-4);
  EXPECT_NEAR(himem().HVRAO()[0].imag(), line.imag(), 1e-4);
}

std::vector<double> headings_from(double first, double step, int n) {
  std::vector<double> h;
  for (int j = 0; j < n; ++j) h.push_back(first + step * j);
  return h;
}

// A table whose headings close the circle without a row for the turn's end
// (0, 10, .., 350 as such tables are written) reads a heading beyond its last
// between its last row and its first taken a turn on, not by extrapolating
// its last two rows; so does the mirror case, before the first heading; and a
// heading a whole turn from one inside the table reads there.
TEST_F(UserRaoTable, AHeadingBeyondATableThatClosesTheCircleReadsBetweenItsEnds) {
  struct Case {
    const char* what;
    std::vector<double> headings;
    float theta;
    double below, above;  // the two rows the heading lies between
  };
  std::vector<double> descending = headings_from(0, 10, 36);
  std::reverse(descending.begin(), descending.end());
  const Case cases[] = {
      // Off the middle of the gap, so that rows read the wrong way round show.
      {"0..350 at 355", headings_from(0, 10, 36), 355.0f, 350.0, 360.0},
      {"0..350 at 359.9", headings_from(0, 10, 36), 359.9f, 350.0, 360.0},
      {"0..350 at 352", headings_from(0, 10, 36), 352.0f, 350.0, 360.0},
      {"0..350 at 360 exactly", headings_from(0, 10, 36), 360.0f, 360.0, 370.0},
      {"350..0 descending at 352", descending, 352.0f, 350.0, 360.0},
      {"350..0 descending at 358", descending, 358.0f, 350.0, 360.0},
      {"10..360 at 2", headings_from(10, 10, 36), 2.0f, 0.0, 10.0},
      {"10..360 at -0.0", headings_from(10, 10, 36), -0.0f, 0.0, 10.0},
      {"-180..170 at 172", headings_from(-180, 10, 36), 172.0f, 170.0, 180.0},
      {"-180..170 at 205, a turn from -155", headings_from(-180, 10, 36), 205.0f, 200.0, 210.0},
      // Read as always: the heading lies inside the table.
      {"0..360 at 355", headings_from(0, 10, 37), 355.0f, 350.0, 360.0},
      // A step of 20 degrees at one place admits a gap of 20 at the ends.
      {"0..340, 20 from 320", [] { auto h = headings_from(0, 10, 33); h.push_back(340); return h; }(), 344.0f,
       340.0, 360.0},
      // A gap narrower than the widest step: the fraction is of the gap.
      {"0..330 every 30, then 345", [] { auto h = headings_from(0, 30, 12); h.push_back(345); return h; }(), 350.0f,
       345.0, 360.0},
      // Every 360/13 degrees written to two decimals, cut: the gap, 27.70,
      // is the widest step but for the rounding of single precision.
      {"13 headings every 27.69..27.70", {0, 27.69, 55.38, 83.07, 110.76, 138.46, 166.15, 193.84, 221.53, 249.23,
                                          276.92, 304.61, 332.3},
       340.0f, 332.3, 360.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vessel_run::reset();
    clear_screen_text();
    write_smooth_table(c.headings);
    himem().RAOANG[0] = c.theta;
    answers("");
    ASSERT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1) << screen();
    EXPECT_EQ(screen(), "");
    const HimemRecord& h = himem();
    const double a = (c.theta - c.below) / (c.above - c.below);
    for (int i = 0; i < 3; ++i) {
      const double w = wavcom().W[i];
      const double k = h.rl(h.LCNWK + i);
      // The straight line between the two rows, by hand; the centres of
      // rotation are at the centre of gravity, so surge and sway are the
      // table's own.
      const auto truth = [&](int d) {
        return smooth_rao(d, c.below, w) + a * (smooth_rao(d, c.above, w) - smooth_rao(d, c.below, w));
      };
      const std::complex<float> got[6] = {h.SGRAO()[i], h.SWRAO()[i], h.HVRAO()[i],
                                          h.RLRAO()[i] / static_cast<float>(k), h.PTRAO()[i] / static_cast<float>(k),
                                          h.YWRAO()[i] / static_cast<float>(k)};
      for (int d = 1; d <= 6; ++d) {
        EXPECT_NEAR(got[d - 1].real(), truth(d).real(), 2e-5 * d) << d << " " << i;
        EXPECT_NEAR(got[d - 1].imag(), truth(d).imag(), 2e-5 * d) << d << " " << i;
      }
    }
  }
}

// A table over part of the circle (a symmetric hull's 0..180) read at a
// heading it does not reach: a warning in the form of the frequency warning,
// naming the heading and the table's span, and the question; "continue"
// extrapolates (as before), and the warning comes once per run.  Unattended
// (server mode) the run stops with status 1 and asks nothing.  The heading
// warning and the frequency warning each come once: neither hides the other.
TEST_F(UserRaoTable, AHeadingOutsideAPartialTableWarnsAndAnUnattendedRunStops) {
  const auto warning = [](const std::string& heading, const std::string& span) {
    return "\n ++> Warning: Heading outside user-supplied RAO range;\n"
           "     \"continue\" to extrapolate outside available range.\n"
           "     The relative heading " + heading + " deg is asked for;\n"
           "     USERRAOS.txt spans " + span + " deg, short of the whole circle.\n";
  };
  struct Outside {
    float theta;
    const char* said;
    double at, from, to;  // read at AT on the line through the rows FROM and TO
  };
  // "continue": the two rows at the end nearer the heading's direction
  // extended (354 is 6 degrees short of the 0 row, not 174 degrees past the
  // 180 row).  Farther than half the end's step (5 degrees) beyond it: the
  // warning.
  for (const Outside& o : {Outside{200.0f, "200.000", 200.0, 170.0, 180.0},
                           Outside{185.5f, "185.500", 185.5, 170.0, 180.0},
                           Outside{354.0f, "354.000", -6.0, 0.0, 10.0},
                           Outside{300.0f, "300.000", -60.0, 0.0, 10.0}}) {
    SCOPED_TRACE(o.theta);
    vessel_run::reset();
    clear_screen_text();
    write_smooth_table(headings_from(0, 10, 19));
    himem().RAOANG[0] = o.theta;
    answers("\n");
    ASSERT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1) << screen();
    EXPECT_EQ(screen().rfind(warning(o.said, "0.000 to 180.000"), 0), 0u) << screen();
    EXPECT_EQ(screen().find("Frequency outside"), std::string::npos);
    expect_heave_on_line(o.at, o.from, o.to);
    clear_screen_text();
    USRRAO("USERRAOS.txt ");
    EXPECT_EQ(screen(), "");
  }
  // Within half the end's step beyond it (a platform yawing a little about
  // the table's end): the end rows extended, no warning.
  for (const Outside& o : {Outside{359.9f, "", -0.1, 0.0, 10.0}, Outside{355.5f, "", -4.5, 0.0, 10.0},
                           Outside{184.5f, "", 184.5, 170.0, 180.0}}) {
    SCOPED_TRACE(o.theta);
    vessel_run::reset();
    clear_screen_text();
    write_smooth_table(headings_from(0, 10, 19));
    himem().RAOANG[0] = o.theta;
    answers("");
    ASSERT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1) << screen();
    EXPECT_EQ(screen(), "");
    expect_heave_on_line(o.at, o.from, o.to);
  }
  // Within a thousandth of a degree of an end (a heading reduced to [0, 360)
  // from just below 0 comes out just below 360): that end's row, no warning.
  for (const auto& [theta, row] : {std::pair{359.9995f, 0.0}, std::pair{180.0005f, 180.0}}) {
    SCOPED_TRACE(theta);
    vessel_run::reset();
    clear_screen_text();
    write_smooth_table(headings_from(0, 10, 19));
    himem().RAOANG[0] = theta;
    answers("");
    ASSERT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1) << screen();
    EXPECT_EQ(screen(), "");
    const double w = wavcom().W[0];
    EXPECT_NEAR(himem().HVRAO()[0].real(), smooth_rao(3, row, w).real(), 1e-5);
    EXPECT_NEAR(himem().HVRAO()[0].imag(), smooth_rao(3, row, w).imag(), 1e-5);
  }
  // A descending table names its span from its lowest heading.
  vessel_run::reset();
  clear_screen_text();
  std::vector<double> down = headings_from(0, 10, 19);
  std::reverse(down.begin(), down.end());
  write_smooth_table(down);
  himem().RAOANG[0] = 270.0f;
  answers("\n");
  ASSERT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1);
  EXPECT_NE(screen().find(warning("270.000", "0.000 to 180.000")), std::string::npos) << screen();

  // The frequency warning first, then the heading warning, and the other way
  // round.
  for (const bool heading_first : {false, true}) {
    SCOPED_TRACE(heading_first);
    vessel_run::reset();
    clear_screen_text();
    write_smooth_table(headings_from(0, 10, 19));
    vtest::set_grid(3, heading_first ? 6.0f : 3.0f, 2.0f);  // 2.09 rad/s lies above the table
    himem().RAOANG[0] = heading_first ? 200.0f : 90.0f;
    answers("\n\n");
    USRRAO("USERRAOS.txt ");
    vtest::set_grid(3, heading_first ? 3.0f : 6.0f, 2.0f);
    himem().RAOANG[0] = heading_first ? 90.0f : 200.0f;
    USRRAO("USERRAOS.txt ");
    EXPECT_NE(screen().find(" ++> Warning: Frequency outside user-supplied RAO range;\n"), std::string::npos)
        << screen();
    EXPECT_NE(screen().find(" ++> Warning: Heading outside user-supplied RAO range;\n"), std::string::npos)
        << screen();
  }

  // Unattended: the finding in the transcript, no question, status 1.
  vessel_run::reset();
  clear_screen_text();
  write_smooth_table(headings_from(0, 10, 19));
  tpcm().EDUNIT = 41;
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  himem().RAOANG[0] = 200.0f;
  answers("");
  EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), qio::kExitError);
  const std::string said = qtest::slurp("Diagnostics.qrpt");
  EXPECT_NE(said.find(" ++> Warning: Heading outside user-supplied RAO range;\r\n"), std::string::npos) << said;
  EXPECT_NE(said.find("     The run stops here: it asks nothing, so it does not extrapolate.\r\n"), std::string::npos)
      << said;
}

// The quiet margin beyond a partial table is half the step at the end the
// heading lies beyond, whichever order the table is written in: a table whose
// end steps differ (4 degrees at 0, 10 at 180) and one of two headings.
TEST_F(UserRaoTable, TheQuietMarginIsHalfTheStepAtTheNearerEndInEitherOrder) {
  std::vector<double> uneven{0.0, 4.0};
  for (double h = 10.0; h <= 180.0; h += 10.0) uneven.push_back(h);
  struct Case {
    const char* what;
    std::vector<double> headings;
    float theta;
    bool warned;
    double at, from, to;  // read at AT on the line through the rows FROM and TO
  };
  const Case cases[] = {
      {"1.5 short of 0, step 4", uneven, 358.5f, false, -1.5, 0.0, 4.0},
      {"2.5 short of 0, step 4", uneven, 357.5f, true, -2.5, 0.0, 4.0},
      {"4.5 past 180, step 10", uneven, 184.5f, false, 184.5, 170.0, 180.0},
      {"5.5 past 180, step 10", uneven, 185.5f, true, 185.5, 170.0, 180.0},
      {"two headings, 30 past 90", {0.0, 90.0}, 120.0f, false, 120.0, 0.0, 90.0},
      {"two headings, 60 short of 0", {0.0, 90.0}, 300.0f, true, -60.0, 0.0, 90.0},
  };
  for (const Case& c : cases) {
    for (const bool descending : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (descending ? ", descending" : ", ascending"));
      vessel_run::reset();
      clear_screen_text();
      std::vector<double> h = c.headings;
      if (descending) std::reverse(h.begin(), h.end());
      write_smooth_table(h);
      himem().RAOANG[0] = c.theta;
      answers(c.warned ? "\n" : "");
      ASSERT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1) << screen();
      if (c.warned) {
        EXPECT_EQ(screen().rfind("\n ++> Warning: Heading outside user-supplied RAO range;\n", 0), 0u) << screen();
      } else {
        EXPECT_EQ(screen(), "");
      }
      expect_heave_on_line(c.at, c.from, c.to);
    }
  }
}

// The largest RAO the table takes, 1000 either way, reads as written.
TEST_F(UserRaoTable, AnRaoOfAThousandReads) {
  std::vector<std::string> l = rao_lines();
  l[2] = replaced(l[2], " 12", " -1000");
  l[3] = replaced(l[3], " 1.25 ", " 1000 ");
  write_lines(l);
  EXPECT_EQ(stop_status([] { read_user_raos("USERRAOS.txt"); }), -1) << screen();
  EXPECT_EQ(vessel_run::context().raos.table[5][0][0].imag(), -1000.0f);
  EXPECT_EQ(vessel_run::context().raos.table[0][0][1].real(), 1000.0f);
}

// The table read before the analysis is the one the RAO pass uses: the pass
// does not read the file again.
TEST_F(UserRaoTable, ATableReadBeforeTheAnalysisIsHeldForThePass) {
  write_table("USERRAOS.txt");
  read_user_raos("USERRAOS.txt");
  std::filesystem::remove("USERRAOS.txt");
  USRRAO("USERRAOS.txt ");
  EXPECT_NEAR(std::abs(himem().HVRAO()[0] - std::complex<float>(3 + wavcom().W[0], 2.5f)), 0.0f, 1e-5f);
  EXPECT_EQ(screen(), "");
}

// A table of its largest size (121 frequencies, 145 headings) reads whole;
// one frequency or one heading more is refused with the table's message.
TEST_F(UserRaoTable, ATableOfItsLargestSizeReadsAndOneMoreIsRefused) {
  write_lines(rao_lines(121, 145, 0.5));
  EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1) << screen();
  EXPECT_EQ(vessel_run::context().raos.nfreq, 121);
  EXPECT_EQ(vessel_run::context().raos.naz, 145);
  EXPECT_EQ(vessel_run::context().raos.table[5][144][120].imag(), 12 + 0.25f * 120 + 72.0f);
  for (const auto& [nfreq, naz, said] : {std::tuple{122, 145, "[122,145]"}, std::tuple{121, 146, "[121,146]"}}) {
    vessel_run::reset();
    clear_screen_text();
    write_lines(rao_lines(nfreq, naz));
    answers("\n");
    EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), qio::kExitError);
    EXPECT_NE(screen().find(std::string("\n ++>  User-supplied RAO array dimensions = ") + said +
                            " out of range;\n      maximum allowable array dimensions = [121,145]\n"),
              std::string::npos)
        << screen();
  }
}

}  // namespace
