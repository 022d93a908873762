// The user tables as engineers write them: every table the analysis reads
// (the wave spectrum, the current profile, the wind and current gust spectra,
// the wind, current and drift coefficient files) follows one rule for its
// rows, and each form below gives the same outcome in all of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "envloads/current_profile.h"
#include "envloads/current_profile_record.h"
#include "envloads/drift_user.h"
#include "envloads/run_context.h"
#include "envloads/user_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "vessel/vessel_run.h"
#include "vessel/wave_psd.h"

namespace {

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

// One kind of table: how to write it, read it, and see what it holds.
struct Kind {
  const char* file;
  const char* not_found;  // the finding of a missing file
  int max_count;          // the largest table allowed (records; drift: frequencies x headings)
  bool density;           // the second column is a spectral density
  // The count line and the rows (line k + 2 of the file is rows[k]) of a
  // sound table of n records.
  std::function<std::vector<std::string>(int n)> lines;
  std::function<void()> read;
  // Records held after the read, and the second column of record k.
  std::function<int()> held;
  std::function<float(int k)> second;
  int data_line = 3;  // a row of two values or more (line of the file), the second of its heading
  // The ordered column of the records ("frequency", "angle"; none: the
  // profile, whose depths the analysis checks).
  const char* column = nullptr;
  // The finding of a huge value on the data line (" ++> ... in FILE, line N"
  // without the line number) and the row that holds it.
  const char* huge = nullptr;
  std::function<std::string(const std::string& row)> huge_row = nullptr;
};

// Frequencies (rad/s) and densities of a spectrum of n rows.
std::vector<std::string> spectrum_lines(int n) {
  std::vector<std::string> l{std::to_string(n)};
  for (int k = 0; k < n; ++k) l.push_back(num(0.1 + 0.001 * k) + " " + num(1.0 + 0.5 * k));
  return l;
}

// Angles (degrees) of a table of the largest size, short of a full turn: rows
// of one direction that disagree would be warned of.
constexpr double kAngleStep = 2.4;

std::vector<std::string> coefficient_lines(int n) {
  std::vector<std::string> l{std::to_string(n)};
  for (int k = 0; k < n; ++k)
    l.push_back(num(kAngleStep * k) + " " + num(0.25 * k) + " " + num(-1.0 - k) + " 0.125");
  return l;
}

constexpr int kDriftFreqs = 121;

// n records of the drift file: headings of kDriftFreqs frequencies each when
// n is its largest size, else two headings; the count row holds both counts.
std::vector<std::string> drift_lines(int n) {
  const int nfreq = n >= kDriftFreqs * 2 ? kDriftFreqs : n / 2;
  const int naz = n / nfreq;
  std::vector<std::string> l{std::to_string(nfreq) + " " + std::to_string(naz)};
  for (int j = 0; j < naz; ++j) {
    l.push_back(num(kAngleStep * j));
    for (int i = 0; i < nfreq; ++i) l.push_back(num(0.2 + 0.01 * i) + " " + num(0.5 * i) + " " + num(-1.0 - j) + " 0.0");
  }
  return l;
}

// The row with its second value (the density, the speed, Cx) set to V.
std::string with_second(const std::string& row, const std::string& v) {
  const std::size_t from = row.find(' ') + 1;
  const std::size_t to = row.find(' ', from);
  return row.substr(0, from) + v + (to == std::string::npos ? "" : row.substr(to));
}

#define WAVES_BEYOND                                                                                          \
  " ++> A spectral density beyond 1E6 in FILE, line N: 1E6 over just 0.01 rad/s is a significant wave height " \
  "of 400 m or ft, beyond any sea"
#define GUSTS_BEYOND                                                                                           \
  " ++> A spectral density beyond 1E6 in FILE, line N: 1E6 over just 0.01 rad/s is a gust of 100 m/s or ft/s " \
  "standard deviation, beyond any wind or current"
#define COEFFICIENT_BEYOND \
  " ++> A coefficient beyond 1E6 in FILE, line N: no hull's force or drift coefficient comes near it"

const std::vector<Kind>& kinds() {
  const auto huge = [](const std::string& row) { return with_second(row, "1.5E6"); };
  static const std::vector<Kind> k = {
      {"WAVSPEC.txt", " ++>  User-supplied wave spectrum file \"WAVSPEC.txt\" not found", 1000, true, spectrum_lines,
       [] { check_wave_spectrum_file({}, 6, 5, "WAVSPEC.txt  "); },
       [] { return vessel_run::context().spectrum.nfreq; },
       [](int k) { return vessel_run::context().spectrum.wspec[k]; }, 3, "frequency", WAVES_BEYOND, huge},
      {"CRNTPROF.txt", " ++>  User-supplied current profile \"CRNTPROF.txt\" not found", envl::kMaxProfilePoints,
       false,
       [](int n) {
         std::vector<std::string> l{std::to_string(n)};
         for (int k = 0; k < n; ++k) l.push_back(num(1.0 + k) + " " + num(0.01 * k) + " 30.0");
         return l;
       },
       [] { read_current_profile_file(6); }, [] { return CURPROF.NCURNTPF; },
       [](int k) { return CURPROF.VELIPF[k]; }, 3, nullptr,
       " ++> A current speed beyond 20 knots in FILE, line N: the fastest tidal races run about 16 knots",
       [](const std::string& row) { return with_second(row, "-20.5"); }},
      {"WINDSPEC.txt", " ++>  User-supplied spectrum file \"WINDSPEC.txt\" not found", 1000, true, spectrum_lines,
       [] { envl::read_wind_spectrum("WINDSPEC.txt", 6); }, [] { return envl::envloads_run().wind_spec.NPOINT; },
       [](int k) { return envl::envloads_run().wind_spec.WSPEC[k]; }, 3, "frequency", GUSTS_BEYOND, huge},
      {"CRNTSPEC.txt", " ++>  User-supplied spectrum file \"CRNTSPEC.txt\" not found", 1000, true, spectrum_lines,
       [] { envl::read_current_spectrum("CRNTSPEC.txt", 6); },
       [] { return envl::envloads_run().current_spec.NPOINT; },
       [](int k) { return envl::envloads_run().current_spec.WSPEC[k]; }, 3, "frequency", GUSTS_BEYOND, huge},
      {"WINDCOFS.txt", " ++>  User-supplied force coefficients \"WINDCOFS.txt\" not found", envl::kMaxCoefRecords, false,
       coefficient_lines, [] { envl::read_wind_coefficients("WINDCOFS.txt ", 6); },
       [] { return envl::envloads_run().wind.NAZ; }, [](int k) { return envl::envloads_run().wind.COF[0][k]; }, 3,
       "angle", COEFFICIENT_BEYOND, [](const std::string& row) { return with_second(row, "-1.5E6"); }},
      {"CRNTCOFS.txt", " ++>  User-supplied force coefficients \"CRNTCOFS.txt\" not found", envl::kMaxCoefRecords, false,
       coefficient_lines, [] { envl::read_current_coefficients("CRNTCOFS.txt ", 6); },
       [] { return envl::envloads_run().current.NAZ; }, [](int k) { return envl::envloads_run().current.COF[0][k]; },
       3, "angle", COEFFICIENT_BEYOND, huge},
      {"DRFTCOFS.txt", " ++>  User-supplied drift force coefficients \"DRFTCOFS.txt\" not found.",
       kDriftFreqs * envl::kMaxDriftHeadings, false, drift_lines,
       [] { envl::read_drift_coefficients("DRFTCOFS.txt ", 6); },
       [] { return envl::envloads_run().drift.user.NFREQ * envl::envloads_run().drift.user.NAZ; },
       // Record k (four frequencies to a heading): its x-force coefficient.
       [](int k) { return envl::envloads_run().drift.user.COF[0][k / 4][k % 4]; }, 4, "frequency", COEFFICIENT_BEYOND,
       huge},
  };
  return k;
}

// What a form does to the sound lines of a table (the count line first).
using Damage = std::function<void(std::vector<std::string>& lines, const Kind& kind)>;

struct Form {
  const char* name;
  Damage damage;
  // The finding, with "FILE" for the file name; empty: the table reads and
  // holds the records of the sound table.
  std::function<std::string(const Kind&)> finding;
  bool spectra_only = false;
  bool ordered_only = false;  // tables with an ordered column
};

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// The row of the data line (1-based file line) as written.
std::string& data_row(std::vector<std::string>& lines, const Kind& kind) {
  return lines[static_cast<std::size_t>(kind.data_line - 1)];
}

std::string first_token(const std::string& row) { return row.substr(0, row.find(' ')); }

// The first value of a row replaced by V.
std::string with_first(const std::string& row, const std::string& v) { return v + row.substr(row.find(' ')); }

std::string at_line(std::string finding, int line) { return replaced(finding, "line N", "line " + std::to_string(line)); }

std::string out_of_order(const Kind& k, int line) {
  const std::string column = k.column;
  const std::string article = column == "angle" ? "An " : "A ";
  const std::string plural = column == "frequency" ? "frequencies" : column + "s";
  return " ++> " + article + column + " out of order in FILE, line " + std::to_string(line) + ": " + plural +
         " must strictly increase or decrease";
}

int values_of(const std::string& row) {
  int n = 0;
  for (std::size_t at = row.find_first_not_of(' '); at != std::string::npos; at = row.find_first_not_of(' ', at)) {
    ++n;
    at = row.find(' ', at);
  }
  return n;
}

const std::vector<Form>& forms() {
  static const std::vector<Form> f = {
      {"sound", [](std::vector<std::string>&, const Kind&) {}, nullptr},
      {"decimal comma in a row",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         row.replace(row.find('.'), 1, ",");
       },
       [](const Kind& k) {
         std::vector<std::string> l = k.lines(8);
         const int n = values_of(data_row(l, k));
         return " ++> A row of " + std::to_string(n + 1) + " values in FILE, line " + std::to_string(k.data_line) +
                ", where the table needs " + std::to_string(n) + "; a decimal comma?";
       }},
      // Decimal commas throughout a row that also holds a further column: its
      // blank-separated numbers give it its values, so the commas are no
      // separators (read as such, "0,1 1,0 0,05" would be frequency 0,
      // density 1).
      {"decimal commas and a further column",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         row = replaced(row, ".", ",") + " 0,05";
       },
       [](const Kind& k) {
         std::vector<std::string> l = k.lines(8);
         const std::string& row = data_row(l, k);
         const int n = values_of(row);
         int found = 0;
         for (const std::string& field : {row, std::string("0.05")})
           for (std::size_t at = 0; at != std::string::npos; at = field.find_first_of(" .", at + 1)) ++found;
         return " ++> A row of " + std::to_string(found) + " values in FILE, line " + std::to_string(k.data_line) +
                ", where the table needs " + std::to_string(n) + "; a decimal comma?";
       }},
      {"a value missing from a row",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         row.erase(row.rfind(' '));
       },
       [](const Kind& k) {
         std::vector<std::string> l = k.lines(8);
         const int n = values_of(data_row(l, k));
         return " ++> A row of " + std::to_string(n - 1) + (n - 1 == 1 ? " value" : " values") + " in FILE, line " +
                std::to_string(k.data_line) + ", where the table needs " + std::to_string(n);
       }},
      {"text in a row",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         row = "abc" + row.substr(row.find(' '));
       },
       [](const Kind& k) {
         return " ++> A value that is not a number in FILE, line " + std::to_string(k.data_line) + ": \"abc\"";
       }},
      {"a header line",
       [](std::vector<std::string>& l, const Kind&) { l.insert(l.begin(), "Frequency  Density"); },
       [](const Kind&) { return std::string(" ++> A value that is not a number in FILE, line 1: \"Frequency\""); }},
      {"a comment line between rows",
       [](std::vector<std::string>& l, const Kind&) { l.insert(l.begin() + 2, "# measured 2026"); },
       [](const Kind&) { return std::string(" ++> A value that is not a number in FILE, line 3: \"#\""); }},
      {"a byte-order mark", [](std::vector<std::string>& l, const Kind&) { l[0] = "\xEF\xBB\xBF" + l[0]; }, nullptr},
      {"blank lines between rows",
       [](std::vector<std::string>& l, const Kind&) {
         for (std::size_t k = l.size(); k > 1; --k) l.insert(l.begin() + static_cast<std::ptrdiff_t>(k - 1), k % 2 ? "" : " \t ");
       },
       nullptr},
      {"lines ending CR LF",
       [](std::vector<std::string>& l, const Kind&) {
         for (std::string& s : l) s += "\r";
       },
       nullptr},
      {"commas and tabs between values",
       [](std::vector<std::string>& l, const Kind&) {
         for (std::size_t k = 1; k < l.size(); ++k) l[k] = replaced(l[k], " ", k % 2 ? ", " : "\t");
       },
       nullptr},
      {"a count written as a real",
       [](std::vector<std::string>& l, const Kind&) { l[0] = replaced(l[0] + " ", " ", ".0 "); }, nullptr},
      {"a count that is not whole",
       [](std::vector<std::string>& l, const Kind&) { l[0] = replaced(l[0] + " ", " ", ".5 "); },
       [](const Kind&) { return std::string(" ++> A count that is not a whole number in FILE, line 1"); }},
      {"a negative density",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         row = first_token(row) + " -0.25";
       },
       [](const Kind& k) {
         return " ++> A negative spectral density in FILE, line " + std::to_string(k.data_line);
       },
       true},
      {"an empty file", [](std::vector<std::string>& l, const Kind&) { l.clear(); },
       [](const Kind&) { return std::string(" ++> A row missing in FILE, line 1: the file ends before the table does"); }},
      // The count asks for one more row than the file holds.
      {"the last row missing", [](std::vector<std::string>& l, const Kind&) { l.pop_back(); },
       [](const Kind& k) {
         return " ++> A row missing in FILE, line " + std::to_string(k.lines(8).size()) +
                ": the file ends before the table does";
       }},
      // The same in a file that ends in blank lines (as the wave spectrum's
      // layout asks): the row is missing on the first of them.
      {"the last row missing before blank lines",
       [](std::vector<std::string>& l, const Kind&) {
         l.back() = "";
         l.push_back(" \t");
         l.push_back("");
       },
       [](const Kind& k) {
         return " ++> A row missing in FILE, line " + std::to_string(k.lines(8).size()) +
                ": the file ends before the table does";
       }},
      // The data row and the row before it (records of one heading) swapped:
      // the order they set breaks at the row after them.
      {"two rows swapped",
       [](std::vector<std::string>& l, const Kind& k) {
         std::swap(l[static_cast<std::size_t>(k.data_line - 2)], l[static_cast<std::size_t>(k.data_line - 1)]);
       },
       [](const Kind& k) { return out_of_order(k, k.data_line + 1); }, false, true},
      {"a repeated frequency or angle",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         row = with_first(row, first_token(l[static_cast<std::size_t>(k.data_line - 2)]));
       },
       [](const Kind& k) { return out_of_order(k, k.data_line); }, false, true},
      {"a negative first frequency or angle",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = l[static_cast<std::size_t>(k.data_line - 2)];
         row = with_first(row, "-0.1");
       },
       [](const Kind& k) -> std::string {
         if (std::string(k.column) == "angle") return "";  // angles may run from below zero
         return " ++> A negative frequency in FILE, line " + std::to_string(k.data_line - 1) +
                ": frequencies run from zero up";
       },
       false, true},
      // Every heading of the drift table lists the first heading's frequencies.
      {"the first frequency or angle zero",
       [](std::vector<std::string>& l, const Kind& k) {
         const std::string first = first_token(l[static_cast<std::size_t>(k.data_line - 2)]);
         for (std::string& row : l)
           if (values_of(row) >= 2 && first_token(row) == first) row = with_first(row, "0");
       },
       nullptr, false, true},
      {"a value beyond the table's bound",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         row = k.huge_row(row);
       },
       [](const Kind& k) { return at_line(k.huge, k.data_line); }},
      // Values after a row's own are not read: a further column, a note.
      {"a further column on every line",
       [](std::vector<std::string>& l, const Kind&) {
         for (std::string& s : l) s += " 9.5";
       },
       nullptr},
      {"a note after the values",
       [](std::vector<std::string>& l, const Kind& k) { data_row(l, k) += "   ! measured 2026"; }, nullptr},
      {"lines ending CR alone",
       [](std::vector<std::string>& l, const Kind&) {
         std::string text;
         for (const std::string& s : l) text += s + "\r";
         l = {text};
       },
       nullptr},
      {"a value that is not a number",
       [](std::vector<std::string>& l, const Kind& k) {
         std::string& row = data_row(l, k);
         const std::size_t second = row.find(' ') + 1;
         const std::size_t end = row.find(' ', second);
         row.replace(second, (end == std::string::npos ? row.size() : end) - second, "nan");
       },
       [](const Kind& k) {
         return " ++> A value that is not a number in FILE, line " + std::to_string(k.data_line);
       }},
  };
  return f;
}

class UserTableRowsTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    fresh();
  }
  // No table held, none on disk, nothing on the screen.
  void fresh() {
    qio::reset_units();
    qio::bind_console(&in_, &out_, &err_);
    reset_case_record();
    tpcm().EDUNIT = 6;
    reset_current_profile();
    envl::reset_envloads_run();
    vessel_run::reset();
    for (const Kind& k : kinds()) std::filesystem::remove(k.file);
    clear_screen_text();
  }
  static void write(const Kind& k, const std::vector<std::string>& lines) {
    std::ofstream f(k.file, std::ios::binary);
    for (const std::string& s : lines) f << s << '\n';
  }
  // Reads the table; the stop status (-1: read).
  int read(const Kind& k) {
    answers("\n\n\n");
    return stop_status([&] { k.read(); });
  }
};

// Each form in each table: either a finding naming the file and the line
// (status 1), or the records of the sound table, each value where it was
// written.
TEST_F(UserTableRowsTest, EveryFormGivesTheSameOutcomeInEveryTable) {
  for (const Form& form : forms()) {
    for (const Kind& kind : kinds()) {
      if (form.spectra_only && !kind.density) continue;
      if (form.ordered_only && !kind.column) continue;
      SCOPED_TRACE(std::string(form.name) + " in " + kind.file);
      fresh();
      std::vector<std::string> lines = kind.lines(8);
      form.damage(lines, kind);
      write(kind, lines);
      const int status = read(kind);
      const std::string finding = form.finding ? form.finding(kind) : "";
      if (!finding.empty()) {
        EXPECT_EQ(status, qio::kExitError);
        const std::string said = qio::text_in_columns(replaced(finding, "FILE", kind.file));
        EXPECT_NE(screen().find("\n" + said + "\n"), std::string::npos) << screen();
      } else {
        EXPECT_EQ(status, -1) << screen();
        ASSERT_EQ(kind.held(), 8);
        // The records of the sound table (the rows past the count with two
        // values or more: the drift file's heading rows hold one).
        const std::vector<std::string> sound = kind.lines(8);
        std::vector<std::string> records;
        for (std::size_t k = 1; k < sound.size(); ++k)
          if (values_of(sound[k]) >= 2) records.push_back(sound[k]);
        ASSERT_EQ(records.size(), 8u);
        for (int r = 0; r < 8; ++r) {
          // The second value of record r as written.
          const std::string& row = records[static_cast<std::size_t>(r)];
          const std::size_t from = row.find(' ') + 1;
          EXPECT_FLOAT_EQ(kind.second(r), std::stof(row.substr(from, row.find(' ', from) - from))) << r;
        }
        EXPECT_EQ(screen(), "");
      }
    }
  }
}

// A table of its largest allowed size reads whole.
TEST_F(UserTableRowsTest, ATableOfItsLargestSizeReads) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.file);
    fresh();
    write(kind, kind.lines(kind.max_count));
    EXPECT_EQ(read(kind), -1) << screen();
    EXPECT_EQ(kind.held(), kind.max_count);
    EXPECT_EQ(screen(), "");
  }
}

TEST_F(UserTableRowsTest, AMissingTableIsQuotedWithoutTrailingBlanks) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.file);
    fresh();
    EXPECT_EQ(read(kind), qio::kExitError);
    EXPECT_NE(screen().find("\n" + std::string(kind.not_found) + "\n"), std::string::npos) << screen();
  }
}

// The decimal comma of the profile row "100 0,5 0": the speed 0.5 would read
// as 0 and the heading as 5.
TEST_F(UserTableRowsTest, ADecimalCommaInTheCurrentProfileIsNamed) {
  const Kind& profile = kinds()[1];
  write(profile, {"3", "10 1.0 0", "100 0,5 0", "450 0.0 0"});
  EXPECT_EQ(read(profile), qio::kExitError);
  EXPECT_NE(screen().find("\n ++> A row of 4 values in CRNTPROF.txt, line 3, where the table needs 3; a\n"
                          "     decimal comma?\n"),
            std::string::npos)
      << screen();
}

// Two commas in a row keep an empty value in its place: the row still holds
// its values, the empty one as zero.
TEST_F(UserTableRowsTest, AnEmptyValueBetweenCommasKeepsItsPlace) {
  const Kind& coefficients = kinds()[4];
  write(coefficients, {"2", "0.0,,7.0,9.0", "180.0, 1.0, 2.0, 3.0"});
  EXPECT_EQ(read(coefficients), -1) << screen();
  const envl::UserCoefTable& t = envl::envloads_run().wind;
  EXPECT_EQ(t.COF[0][0], 0.0f);
  EXPECT_EQ(t.COF[1][0], 7.0f);
  EXPECT_EQ(t.COF[2][0], 9.0f);
  EXPECT_EQ(t.COF[2][1], 3.0f);
}

}  // namespace
