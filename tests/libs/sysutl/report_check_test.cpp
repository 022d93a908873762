#include "sysutl/report_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/fmt.h"

namespace {

using ReportCheckTest = qtest::ConsoleTest;

void put(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

constexpr qio::InfinityRow kAllowed[] = {{"LF_SpecDat.qrpt", 3}};

// Each line alone in a report: is it taken for a value that is not finite?
TEST_F(ReportCheckTest, NonFiniteFieldsAsTheRecordWriterWritesThem) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string line;
    bool bad;
  } const cases[] = {
      {qio::format("(F10.2)", {nan}), true},
      {qio::format("(F10.2)", {inf}), true},
      {qio::format("(F10.2)", {-inf}), true},
      {qio::format("(SP,F10.2)", {inf}), true},
      {qio::format("(F5.2)", {-inf}), true},  // "-Inf"
      {qio::format("(F8.2,F3.0)", {12.5f, nan}), true},  // no blank between the fields
      {qio::free_format({1.0f, inf}), true},
      {qio::format("(E12.4)", {12.5f}), false},
      {" Information on the infinite NaNs of Infinite", false},
      {"    1.00\t   2.00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    put("TLPOUT.qrpt", "head\r\n" + c.line + "\r\n");
    const auto found = qio::first_nonfinite_line({"TLPOUT.qrpt"}, kAllowed);
    ASSERT_EQ(found.has_value(), c.bad);
    if (c.bad) {
      EXPECT_EQ(found->file, "TLPOUT.qrpt");
      EXPECT_EQ(found->number, 2);
      EXPECT_EQ(found->text, c.line);
    }
  }
}

// The spectra table's row of frequency zero opens with an infinite period;
// that one field, and only there, is a value.
TEST_F(ReportCheckTest, TheInfinitePeriodOfFrequencyZeroIsAValue) {
  const std::string head = " T (sec)  \tW (rad/sec)\t\r\n\r\n";
  const std::string zero_row = "   Infinity\t 0.000    \t 0.000    \r\n";
  const std::string next_row = "    200.0  \t0.3142E-01\t0.5000E-02\r\n";
  put("LF_SpecDat.qrpt", head + zero_row + next_row);
  put("TLPOUT.qrpt", "   Infinity\r\n");
  EXPECT_FALSE(qio::first_nonfinite_line({"LF_SpecDat.qrpt"}, kAllowed));
  // Elsewhere in the table, or in another file's third line, it is not.
  struct Case {
    std::string file, text;
    long line;
  } const cases[] = {
      {"LF_SpecDat.qrpt", head + "   Infinity\t       NaN\t 0.000    \r\n" + next_row, 3},
      {"LF_SpecDat.qrpt", head + zero_row + "   Infinity\t 0.000    \t 0.000    \r\n", 4},
      {"MEANOUT.qrpt", head + zero_row, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put(c.file, c.text);
    const auto found = qio::first_nonfinite_line({c.file}, kAllowed);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file, c.file);
    EXPECT_EQ(found->number, c.line);
    put("LF_SpecDat.qrpt", head + zero_row + next_row);
  }
  // Files are taken in the order given; one that cannot be read is passed over.
  const auto found = qio::first_nonfinite_line({"GONE.qrpt", "LF_SpecDat.qrpt", "TLPOUT.qrpt"}, kAllowed);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->file, "TLPOUT.qrpt");
  EXPECT_EQ(found->number, 1);
}


// Lines are numbered over every line end, with or without a carriage return
// and whatever the lines hold, up to a last line that has no end.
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
    const auto found = qio::first_nonfinite_line({"TLPOUT.qrpt"}, kAllowed);
    ASSERT_EQ(found.has_value(), c.line != 0);
    if (!found) continue;
    EXPECT_EQ(found->number, c.line);
    EXPECT_EQ(found->text, c.found);
  }
}

// A report is read as far as it goes, whatever its size on disk says: a
// directory in its place is passed over, a pipe gives what is written to it.
TEST_F(ReportCheckTest, EachReportIsReadToItsEnd) {
  put("TLPOUT.qrpt", "1.0\r\n NaN\r\n");
  std::filesystem::create_directory("LF_SpecDat.qrpt");
  auto found = qio::first_nonfinite_line({"LF_SpecDat.qrpt", "TLPOUT.qrpt"}, kAllowed);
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
  found = qio::first_nonfinite_line({"PIPE.qrpt", "TLPOUT.qrpt"}, kAllowed);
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
  for (const std::size_t before : {3640u, 3641u, 3642u, 7281u, 7282u, 7283u, 20000u}) {
    for (const std::string& bad : {std::string("  NaN"), std::string(70000, ' ') + "-Inf", std::string("NaN")}) {
      SCOPED_TRACE(std::to_string(before) + " rows, then a line of " + std::to_string(bad.size()) + " bytes");
      std::string text;
      for (std::size_t i = 0; i < before; ++i) text += row;
      text += bad + "\r\n" + row;
      put("TLPOUT.qrpt", text);
      const auto found = qio::first_nonfinite_line({"TLPOUT.qrpt"}, kAllowed);
      ASSERT_TRUE(found);
      EXPECT_EQ(found->number, static_cast<long>(before) + 1);
      EXPECT_EQ(found->text, bad);
      // Without the bad line: nothing, even where a piece ends in mid-line.
      put("TLPOUT.qrpt", text.substr(0, before * row.size()) + row.substr(0, 7));
      EXPECT_FALSE(qio::first_nonfinite_line({"TLPOUT.qrpt"}, kAllowed));
    }
  }
}

}  // namespace
