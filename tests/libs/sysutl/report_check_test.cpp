#include "sysutl/report_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"

namespace {

class ReportCheckTest : public qtest::ConsoleTest {
 protected:
  // Forgets every file written and every mark (the console stays bound).
  void fresh() {
    qio::reset_units();
    qio::bind_console(&in_, &out_, &err_);
  }
};

void put(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

constexpr qio::InfinityRow kAllowed[] = {{"LF_SpecDat.qrpt", 3}};

// The check as the run makes it: the marks the record writer left.
std::optional<qio::ReportLine> check(const std::vector<std::string>& files) {
  return qio::first_nonfinite_line(files, qio::nonfinite_marks(), kAllowed);
}

// Writes lines on a report through the unit writer and closes it.
void write_report(const std::string& name, const std::vector<std::string>& lines) {
  ASSERT_EQ(qio::open_unit(77, name, qio::Form::Text, qio::Mode::Write), 0);
  for (const std::string& l : lines) qio::write_line(77, l);
  ASSERT_EQ(qio::close_unit(77), 0);
}

// A line as the program writes it, after a head line: is it taken for a
// value that is not finite?  Only a number field the record writer formatted
// is; the case's own texts never are, whatever words they hold.
TEST_F(ReportCheckTest, NonFiniteFieldsAsTheRecordWriterWritesThem) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::function<std::string()> line;  // formatted when written
    bool bad;
  } const cases[] = {
      {[&] { return qio::format("(F10.2)", {nan}); }, true},
      {[&] { return qio::format("(F10.2)", {inf}); }, true},
      {[&] { return qio::format("(F10.2)", {-inf}); }, true},
      {[&] { return qio::format("(SP,F10.2)", {inf}); }, true},
      {[&] { return qio::format("(F5.2)", {-inf}); }, true},          // "-Inf"
      {[&] { return qio::format("(F8.2,F3.0)", {12.5f, nan}); }, true},  // no blank between the fields
      {[&] { return qio::free_format({1.0f, inf}); }, true},
      {[&] { return qio::fmt_e(static_cast<double>(nan), 12, 4); }, true},
      {[&] { return qio::format("(1X,A,F10.2)", {"Infinity field TLP", nan}); }, true},
      {[&] { return qio::format("(E12.4)", {12.5f}); }, false},
      {[&] { return qio::format("(F2.0)", {nan}); }, false},  // "**": no spelling, no mark
      // The case's own texts.
      {[] { return std::string("     Infinity field TLP"); }, false},
      {[] { return std::string("     NaN Shan basin TLP"); }, false},
      {[] { return std::string("     Inf. study: four-column TLP"); }, false},
      {[] { return qio::format("(5X,A,F10.2)", {"NaN Shan basin TLP", 3.5f}); }, false},
      {[] { return std::string(" Information on the infinite NaNs of Infinite"); }, false},
      {[] { return std::string("    1.00\t   2.00"); }, false},
  };
  for (const Case& c : cases) {
    fresh();
    const std::string line = c.line();
    SCOPED_TRACE(line);
    write_report("TLPOUT.qrpt", {"head", line});
    const auto found = check({"TLPOUT.qrpt"});
    ASSERT_EQ(found.has_value(), c.bad);
    if (c.bad) {
      EXPECT_EQ(found->file, "TLPOUT.qrpt");
      EXPECT_EQ(found->number, 2);
      EXPECT_EQ(found->text, line);
    }
  }
}

// A title that holds a spelling, above the line that holds the number: the
// number's line is named.  A non-finite value shown on the console or on
// standard error goes there: the title written after it is no number.
TEST_F(ReportCheckTest, TheNumbersLineIsNamedNotTheTitles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::string title = "     NaN Shan basin TLP";
  ASSERT_EQ(qio::open_unit(77, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  qio::write_line(77, title);
  qio::write_line(77, " Surge" + qio::fmt_f(nan, 10, 2));
  qio::write_line(77, title);
  ASSERT_EQ(qio::close_unit(77), 0);
  auto found = check({"TLPOUT.qrpt"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number, 2);
  EXPECT_EQ(found->text, " Surge       NaN");

  fresh();
  qio::write_line(qio::kScreenUnit, qio::fmt_f(nan, 10, 2));
  qio::write_line(qio::kStderrUnit, qio::format("(A,F10.2)", {" Heave", nan}));
  write_report("TLPOUT.qrpt", {title});
  EXPECT_FALSE(check({"TLPOUT.qrpt"}));
  // A line assembled from pieces: the mark lies in its line.
  fresh();
  ASSERT_EQ(qio::open_unit(77, "MEANOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  qio::write_line(77, title);
  qio::write_text(77, " Sway");
  qio::write_text(77, qio::fmt_f(nan, 10, 2));
  qio::write_line(77, " m");
  qio::write_line(77, title);
  ASSERT_EQ(qio::close_unit(77), 0);
  found = check({"MEANOUT.qrpt"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number, 2);
  EXPECT_EQ(found->text, " Sway       NaN m");
}

// Marks follow the file: one appended to is marked at its true offset, one
// written afresh forgets its old marks, a renamed one keeps them.
TEST_F(ReportCheckTest, MarksFollowTheFile) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  put("TLPOUT.qrpt", "old line 1\r\nold line 2\r\n");
  ASSERT_EQ(qio::open_unit(77, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Append), 0);
  qio::write_line(77, "new");
  qio::write_line(77, qio::fmt_f(nan, 8, 1));
  ASSERT_EQ(qio::close_unit(77), 0);
  auto found = check({"TLPOUT.qrpt"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number, 4);

  write_report("TLPOUT.qrpt", {"     NaN Shan basin TLP", "1.0"});
  EXPECT_FALSE(check({"TLPOUT.qrpt"}));

  write_report("A.qrpt.tmp", {"x", qio::fmt_f(nan, 8, 1)});
  ASSERT_EQ(std::rename("A.qrpt.tmp", "A.qrpt"), 0);
  qio::rename_written("A.qrpt.tmp", "A.qrpt");
  found = check({"A.qrpt"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->file, "A.qrpt");
  EXPECT_EQ(found->number, 2);
}

// The spectra table's row of frequency zero opens with an infinite period;
// that one field, and only there, is a value.
TEST_F(ReportCheckTest, TheInfinitePeriodOfFrequencyZeroIsAValue) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto zero_row = [&] { return qio::format("(1X,G10.4,A,F10.3)", {inf, "\t", 0.0f}); };
  const auto next_row = [&] { return qio::format("(1X,G10.4,A,F10.3)", {200.0f, "\t", 0.0314f}); };
  const std::vector<std::string> head = {" T (sec)  \tW (rad/sec)\t", ""};
  const auto table = [&](std::vector<std::string> rows) {
    std::vector<std::string> lines = head;
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
  };
  write_report("LF_SpecDat.qrpt", table({zero_row(), next_row()}));
  EXPECT_FALSE(check({"LF_SpecDat.qrpt"}));
  // Elsewhere in the table, or in another file's third line, it is not.
  struct Case {
    std::string file;
    std::function<std::vector<std::string>()> lines;
    long line;
  } const cases[] = {
      {"LF_SpecDat.qrpt", [&] { return table({qio::format("(1X,G10.4,A,F10.3)", {inf, "\t", nan}), next_row()}); }, 3},
      {"LF_SpecDat.qrpt", [&] { return table({zero_row(), zero_row()}); }, 4},
      {"MEANOUT.qrpt", [&] { return table({zero_row()}); }, 3},
  };
  for (const Case& c : cases) {
    fresh();
    const std::vector<std::string> lines = c.lines();
    SCOPED_TRACE(c.file + ": " + lines[2]);
    write_report(c.file, lines);
    const auto found = check({c.file});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file, c.file);
    EXPECT_EQ(found->number, c.line);
  }
  // Files are taken in the order given; one that cannot be read is passed over.
  fresh();
  write_report("LF_SpecDat.qrpt", table({zero_row(), next_row()}));
  write_report("TLPOUT.qrpt", {zero_row()});
  const std::vector<qio::NonfiniteMark> gone = {{"GONE.qrpt", 0}};
  std::vector<qio::NonfiniteMark> marks = qio::nonfinite_marks();
  marks.insert(marks.begin(), gone.begin(), gone.end());
  const auto found = qio::first_nonfinite_line({"GONE.qrpt", "LF_SpecDat.qrpt", "TLPOUT.qrpt"}, marks, kAllowed);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->file, "TLPOUT.qrpt");
  EXPECT_EQ(found->number, 1);
}

// The place of the first spelling of a text.
std::vector<qio::NonfiniteMark> mark_of(const std::string& file, const std::string& text) {
  const std::size_t at = qio::nonfinite_at(text);
  if (at == std::string::npos) return {};
  return {{file, at}};
}

// Lines are numbered over every line end, with or without a carriage return
// and whatever the lines hold, up to a last line that has no end.  A mark
// counts only where its line shows a spelling.
TEST_F(ReportCheckTest, TheLineIsNumberedAndGivenAsTheFileHoldsIt) {
  struct Case {
    std::string text;
    long line;       // 0: none found
    std::string found;
  } const cases[] = {
      {"", 0, ""},
      {"NODE INFO\r\n  NaNa Infinite\n\r\n", 0, ""},
      {"a\nb\n\n\r\nINFO NaN", 5, "INFO NaN"},
      {"1.0\r\n2.0\r\n\r\n N  I \r\n  -Inf\r\n", 5, "  -Inf"},
      {"NaN\r\n", 1, "NaN"},
      {"x\r\n\r\n\r\nNI NaN\rNaN\r\n", 4, "NI NaN\rNaN"},
      {"NNNNNNNN\nIIIIIIII\n\nInfinityX\n3 Infinity", 5, "3 Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put("TLPOUT.qrpt", c.text);
    const auto found = qio::first_nonfinite_line({"TLPOUT.qrpt"}, mark_of("TLPOUT.qrpt", c.text), kAllowed);
    ASSERT_EQ(found.has_value(), c.line != 0);
    if (!found) continue;
    EXPECT_EQ(found->number, c.line);
    EXPECT_EQ(found->text, c.found);
  }
  // A mark whose line shows no spelling (the file was written again over it)
  // and a mark past the end of the file are passed over.
  put("TLPOUT.qrpt", "1.0\r\n2.0\r\n NaN\r\n");
  const std::vector<qio::NonfiniteMark> marks = {{"TLPOUT.qrpt", 6}, {"TLPOUT.qrpt", 400}, {"TLPOUT.qrpt", 11}};
  EXPECT_FALSE(qio::first_nonfinite_line({"TLPOUT.qrpt"}, std::span(marks).first(2), kAllowed));
  const auto found = qio::first_nonfinite_line({"TLPOUT.qrpt"}, std::span(marks).subspan(2, 1), kAllowed);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number, 3);
}

// A report is read as far as it goes, whatever its size on disk says: a
// directory in its place is passed over, a pipe gives what is written to it.
TEST_F(ReportCheckTest, EachReportIsReadToItsEnd) {
  put("TLPOUT.qrpt", "1.0\r\n NaN\r\n");
  std::filesystem::create_directory("LF_SpecDat.qrpt");
  const std::vector<qio::NonfiniteMark> marks = {{"LF_SpecDat.qrpt", 0}, {"TLPOUT.qrpt", 6}, {"PIPE.qrpt", 5}};
  auto found = qio::first_nonfinite_line({"LF_SpecDat.qrpt", "TLPOUT.qrpt"}, marks, kAllowed);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->file, "TLPOUT.qrpt");
  EXPECT_EQ(found->number, 2);

  ASSERT_EQ(::mkfifo("PIPE.qrpt", 0600), 0);
  const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
  std::atomic<bool> done{false};
  std::thread writer([&done] {
    int fd = -1;  // opened once the reader is there
    while ((fd = ::open("PIPE.qrpt", O_WRONLY | O_NONBLOCK)) < 0 && !done) std::this_thread::yield();
    if (fd < 0) return;
    const std::string text = "x\r\n  -Inf\r\n";
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
  });
  found = qio::first_nonfinite_line({"PIPE.qrpt", "TLPOUT.qrpt"}, marks, kAllowed);
  done = true;
  writer.join();
  std::signal(SIGPIPE, old_handler);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->file, "PIPE.qrpt");
  EXPECT_EQ(found->number, 2);
  EXPECT_EQ(found->text, "  -Inf");
}

// Long reports: a line found wherever it lies, across any boundary of the
// pieces a report is read in, and a line longer than a piece.
TEST_F(ReportCheckTest, LongReportsAreSeenWhole) {
  const std::string row = "    1.00\t   2.00\r\n";  // 18 bytes
  // Pieces of 4096 bytes: the first ends in row 227 (from 0), the second in row 454.
  for (const std::size_t before : {226u, 227u, 228u, 454u, 455u, 456u, 3641u, 20000u}) {
    for (const std::string& bad : {std::string("  NaN"), std::string(70000, ' ') + "-Inf", std::string("NaN")}) {
      SCOPED_TRACE(std::to_string(before) + " rows, then a line of " + std::to_string(bad.size()) + " bytes");
      std::string text;
      for (std::size_t i = 0; i < before; ++i) text += row;
      text += bad + "\r\n" + row;
      put("TLPOUT.qrpt", text);
      const std::vector<qio::NonfiniteMark> marks = {{"TLPOUT.qrpt", before * row.size() + qio::nonfinite_at(bad)}};
      const auto found = qio::first_nonfinite_line({"TLPOUT.qrpt"}, marks, kAllowed);
      ASSERT_TRUE(found);
      EXPECT_EQ(found->number, static_cast<long>(before) + 1);
      EXPECT_EQ(found->text, bad);
      // Without the bad line: nothing, even where a piece ends in mid-line.
      put("TLPOUT.qrpt", text.substr(0, before * row.size()) + row.substr(0, 7));
      EXPECT_FALSE(qio::first_nonfinite_line({"TLPOUT.qrpt"}, marks, kAllowed));
    }
  }
}

// The ends of the pieces (4096 bytes) against the ends of the lines: a marked
// last line without an end that a piece ends in, a line end whose CR and LF
// fall in two pieces (on the marked line and just before it), and a report
// of exactly one piece.
TEST_F(ReportCheckTest, LineEndsAndTheLastLineAcrossTheEndOfAPiece) {
  const struct {
    const char* what;
    std::size_t filler;  // the first line's length, before its CR LF
    const char* rest;    // then the marked line ("  NaN") and what follows
  } cases[] = {
      {"a last line without an end across the piece", 4090, "  NaN"},
      {"the marked line's CR and LF in two pieces", 4088, "  NaN\r\nx\r\n"},
      {"the line end before it in two pieces", 4095, "  NaN\r\n"},
      {"a report of exactly one piece", 4087, "  NaN\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = std::string(c.filler, 'x') + "\r\n" + c.rest;
    put("TLPOUT.qrpt", text);
    const std::vector<qio::NonfiniteMark> marks = {{"TLPOUT.qrpt", c.filler + 4}};
    const auto found = qio::first_nonfinite_line({"TLPOUT.qrpt"}, marks, kAllowed);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, 2);
    EXPECT_EQ(found->text, "  NaN");
  }
}

}  // namespace

namespace {

// One number as the record writer writes numbers, or two run together.
TEST(FieldCheckTest, OneNumberTellsANumberFromTwoRunTogether) {
  const struct {
    const char* text;
    bool one;
  } cases[] = {{"419.77", true},      {" -12.5 ", true},    {".25", true},          {"0.563E-06", true},
               {"1.5D+03", true},     {"0.1234+100", true}, {"12.", true},          {"1112", true},
               {"419.7710000.00", false}, {"3.00-5.00", false}, {"1.5E+03-2.0E+04", false}, {"10-5", false},
               {"6.80.00", false},    {"12.345.", false},   {"", false},            {"-", false},
               {".", false},          {"1.5E", false},      {"0.12+10", false}};
  for (const auto& c : cases) EXPECT_EQ(qio::one_number(c.text), c.one) << '"' << c.text << '"';
}

// A run of asterisks is a field where no letter or bracket touches it, in a
// line that is neither a frame's side nor a banner: the rule of the CI scan
// too (tools/fuzz/nonfinite.h).
TEST(FieldCheckTest, AsteriskFieldsAreToldFromFramesBannersAndUnits) {
  const struct {
    const char* text;
    std::size_t at;
    bool field;
  } cases[] = {{"  1.5  *******   2.0", 8, true},
               {" Duration:  **** hr", 12, true},
               {" of * Type(s)", 4, true},
               {"  **      **", 2, false},
               {"*****  I.  Line Summary *****", 0, false},
               {"  (m.ton)**-1", 9, false},
               {"  x**2", 3, false},
               {"one\n  1.5 ***\nthree", 10, true},
               {"  1.5 2.0", 3, false}};
  for (const auto& c : cases) EXPECT_EQ(qio::star_field_at(c.text, c.at), c.field) << '"' << c.text << '"';
}

// The field marks as the run's closing check names them: report, line,
// column, what is wrong, and the input where known.
TEST(FieldCheckTest, AMarkIsNamedInALineOfItsOwn) {
  qio::FieldMark m;
  m.file = "LOWOUT.qrpt";
  m.line = 145;
  m.column = 39;
  m.text = "****";
  m.input = "Storm duration: page 21 item 13";
  EXPECT_EQ(qio::field_mark_line(m),
            "     LOWOUT.qrpt, line 145, column 39: a value too wide for its field (\"****\"); Storm duration: page 21 "
            "item 13.");
  m.fault = qio::FieldMark::Fault::RunTogether;
  m.text = "419.7710000.00";
  m.input.clear();
  EXPECT_EQ(qio::field_mark_line(m),
            "     LOWOUT.qrpt, line 145, column 39: two numbers run together (\"419.7710000.00\").");
}

// Every number field that cannot show its value is marked where it stands,
// whichever way the report builds its line: a layout written at once, a
// record formatted first, or single fields joined into a text; a field
// that stands apart, or a text that is no number (a version "6.80.00", a
// title), is not.
TEST_F(ReportCheckTest, FieldsThatCannotShowTheirValuesAreMarkedWhereTheyStand) {
  using Fault = qio::FieldMark::Fault;
  struct Mark {
    long line, column;
    Fault fault;
    const char* text;
    const char* input;
  };
  struct Case {
    const char* what;
    std::function<void()> write;  // on unit 77, TLPOUT.qrpt
    std::vector<Mark> marks;
  } const cases[] = {
      {"a layout overflows",
       [] {
         qio::write_line(77, " Title");
         qio::fwrite(77, "(/,A,F4.1,A)", {" in ", 100.0f, " hr"});
       },
       {{3, 5, Fault::Overflow, "****", ""}}},
      {"a layout runs two numbers together",
       [] {
         qio::fwrite(77, "(2X,I2,F8.2,F8.2,F8.2)", {1, 419.77f, 10000.0f, 145.0f});
       },
       {{1, 13, Fault::RunTogether, "419.7710000.00", ""}}},
      {"a growing field too narrow for its value even grown",
       [] {
         qio::fwrite(77, "(A,F4.1+,A)", {" in", 1.0e70, " hr"});
       },
       {{1, 5, Fault::Overflow, "************************************************************", ""}}},
      {"the input the field shows",
       [] {
         qio::fwrite(77, "(A,F4.1,F6.1,A)",
                     {" in ", qio::Item::shown(1000.0f, "Storm duration: page 21 item 13"), 1.5f, " hr"});
       },
       {{1, 5, Fault::Overflow, "****", "Storm duration: page 21 item 13"}}},
      {"single fields joined",
       [] {
         const std::string row = "  1  Tendon  " + qio::fmt_f(419.77, 8, 2) + qio::fmt_f(10000.0, 8, 2);
         qio::write_line(77, " 1 lines");
         qio::write_line(77, row);
       },
       {{2, 22, Fault::RunTogether, "419.7710000.00", ""}}},
      {"single fields written in place in their line",
       [] {
         std::string row = "  1  Tendon  ";
         qio::fmt_f(row, 419.77, 8, 2);
         qio::fmt_f(row, 10000.0, 8, 2);
         qio::fmt_i(row, 12345, 3);
         qio::write_line(77, " 1 lines");
         qio::write_line(77, row);
       },
       {{2, 22, Fault::RunTogether, "419.7710000.00", ""}, {2, 30, Fault::Overflow, "***", ""}}},
      {"texts that hold line ends before the field",
       [] {
         qio::write_line(77, " Title\n Subtitle");
         qio::write_text(77, " Table\n\n ");
         qio::fwrite(77, "(A,F4.1,A)", {"in ", 100.0f, " hr"});
       },
       {{5, 5, Fault::Overflow, "****", ""}}},
      // A field after a line end of the very text that carries it: its line
      // counts that end, and its column starts after it, not at the start
      // of the line the text began.
      {"a field after a line end within its own text",
       [] {
         qio::write_line(77, " Title");
         qio::write_text(77, " Notes: ");
         const std::string d = qio::fmt_f(1000.0, 5, 1);
         qio::write_line(77, "none\n\n Storm Duration:" + d + " hr");
       },
       {{4, 17, Fault::Overflow, "*****", ""}}},
      {"a layout's field after a line end within its own text",
       [] {
         qio::write_text(77, " Table ");
         qio::fwrite(77, "(A,F4.1,A)", {"of storms\n in ", 100.0f, " hr"});
       },
       {{2, 5, Fault::Overflow, "****", ""}}},
      {"a single field overflows",
       [] {
         const std::string d = qio::fmt_f(1000.0, 5, 1);
         qio::write_line(77, " Storm Duration:" + d + " hr");
       },
       {{1, 17, Fault::Overflow, "*****", ""}}},
      {"a formatted record",
       [] {
         const std::string r = qio::format("(I3,I3)", {100, 200});
         qio::write_line(77, " rows" + r);
       },
       {{1, 9, Fault::RunTogether, "100200", ""}}},
      {"a formatted record whose glued field stands apart earlier in its line",
       [] {
         qio::write_line(77, qio::format("(F7.2,1X,F7.2,F6.2)", {100.0f, 5.0f, 100.0f}));
       },
       {{1, 16, Fault::RunTogether, "5.00100.00", ""}}},
      {"fields that stand apart, a version and a title",
       [] {
         const std::string a = qio::fmt_f(1035.32, 7, 2), b = qio::fmt_f(100.0, 6, 2);
         qio::write_line(77, "   32 " + a + "    " + b);
         // A field that fills its width, whose text ends a number before it.
         const std::string c = qio::fmt_f(11035.32, 9, 2), d = qio::fmt_f(1035.32, 7, 2);
         qio::write_line(77, c + " " + d);
         const std::string v = qio::fmt_f(6.8, 4, 2) + "." + qio::fmt_i(0, 2, 2);
         qio::write_line(77, " Version: " + v);
         qio::write_line(77, " 450 m water depth; ***** I. Summary *****");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    ASSERT_EQ(qio::open_unit(77, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    c.write();
    ASSERT_EQ(qio::close_unit(77), 0);
    const auto& marks = qio::field_marks();
    ASSERT_EQ(marks.size(), c.marks.size());
    for (std::size_t k = 0; k < marks.size(); ++k) {
      EXPECT_EQ(marks[k].file, "TLPOUT.qrpt");
      EXPECT_EQ(marks[k].line, c.marks[k].line);
      EXPECT_EQ(marks[k].column, c.marks[k].column);
      EXPECT_EQ(marks[k].fault, c.marks[k].fault);
      EXPECT_EQ(marks[k].text, c.marks[k].text);
      EXPECT_EQ(marks[k].input, c.marks[k].input);
    }
    // The line and column are those the file holds.
    std::vector<std::string> lines;
    std::ifstream in("TLPOUT.qrpt", std::ios::binary);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (const qio::FieldMark& m : marks) {
      ASSERT_LE(m.line, static_cast<long>(lines.size()));
      const std::string& line = lines[static_cast<std::size_t>(m.line - 1)];
      const std::size_t at = line.find(m.text);
      ASSERT_NE(at, std::string::npos) << line;
      EXPECT_GT(m.column, static_cast<long>(at));
      EXPECT_LE(m.column, static_cast<long>(at + m.text.size()));
      // An overflow's asterisks start at its column.
      if (m.fault == Fault::Overflow) {
        EXPECT_EQ(m.column, static_cast<long>(at) + 1) << line;
      }
    }
  }
  // A file written afresh drops its marks.
  ASSERT_EQ(qio::open_unit(77, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  qio::fwrite(77, "(F4.1)", {1000.0f});
  ASSERT_EQ(qio::close_unit(77), 0);
  ASSERT_EQ(qio::field_marks().size(), 1u);
  ASSERT_EQ(qio::open_unit(77, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_TRUE(qio::field_marks().empty());
  ASSERT_EQ(qio::close_unit(77), 0);
}

}  // namespace
