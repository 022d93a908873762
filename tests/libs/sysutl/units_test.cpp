#include <gtest/gtest.h>

#include "support/console_fixture.h"
#include "sysutl/held_files.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

using UnitsTest = qtest::ConsoleTest;

TEST_F(UnitsTest, FileLinesEndWithCrLfAndWriteReplaces) {
  ASSERT_EQ(qio::open_unit(1, "OUT.qrpt  ", qio::Form::Text, qio::Mode::Write), 0);
  qio::write_line(1, " first");
  qio::write_text(1, "pro");
  qio::write_line(1, "mpt");
  ASSERT_EQ(qio::close_unit(1), 0);
  EXPECT_EQ(qtest::slurp("OUT.qrpt"), " first\r\npromp" "t\r\n");
  ASSERT_EQ(qio::open_unit(1, "OUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  qio::write_line(1, "x");
  qio::close_all();
  EXPECT_EQ(qtest::slurp("OUT.qrpt"), "x\r\n");
}

TEST_F(UnitsTest, HeldBinaryFileStaysInMemoryUntilTheEndAndIsSavedOnce) {
  {
    std::ofstream f("WORK", std::ios::binary);
    f << "old";
  }
  qio::hold_in_memory({"WORK "});
  // Not written by the run yet: the file on disk is read.
  char buf[8] = {};
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Read), 0);
  EXPECT_EQ(qio::read_bytes(3, buf, 8), 3u);
  ASSERT_EQ(qio::close_unit(3), 0);

  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
  ASSERT_TRUE(qio::write_bytes(3, "abcdef", 6));
  ASSERT_EQ(qio::close_unit(3), 0);
  EXPECT_EQ(qtest::slurp("WORK"), "old");  // the disk is untouched until the end
  ASSERT_EQ(qio::open_unit(4, "WORK", qio::Form::Binary, qio::Mode::Read), 0);
  EXPECT_EQ(qio::read_bytes(4, buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_EQ(qio::read_bytes(4, buf, 4), 2u);  // the end of the file
  EXPECT_EQ(std::string(buf, 2), "ef");
  ASSERT_TRUE(qio::rewind_unit(4));
  EXPECT_EQ(qio::read_bytes(4, buf, 1), 1u);
  EXPECT_EQ(buf[0], 'a');
  ASSERT_EQ(qio::close_unit(4), 0);
  // Writing again starts afresh; appending continues.
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
  ASSERT_TRUE(qio::write_bytes(3, "xy", 2));
  ASSERT_EQ(qio::close_unit(3), 0);
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Append), 0);
  ASSERT_TRUE(qio::write_bytes(3, "z", 1));
  EXPECT_TRUE(qio::file_exists("WORK"));
  EXPECT_FALSE(qio::file_exists("NONE"));
  qio::close_all();
  EXPECT_EQ(qtest::slurp("WORK"), "xyz");
  // Saved and dropped: the next reading takes the file on disk.
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Read), 0);
  EXPECT_EQ(qio::read_bytes(3, buf, 8), 3u);
  ASSERT_EQ(qio::close_unit(3), 0);
}

TEST_F(UnitsTest, ResetDropsHeldFilesUnsaved) {
  qio::hold_in_memory({"WORK"});
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
  ASSERT_TRUE(qio::write_bytes(3, "abc", 3));
  qio::reset_units();
  EXPECT_FALSE(qio::file_exists("WORK"));
  // The names are dropped too: the next writing goes to disk.
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
  ASSERT_TRUE(qio::write_bytes(3, "d", 1));
  ASSERT_EQ(qio::close_unit(3), 0);
  EXPECT_EQ(qtest::slurp("WORK"), "d");
}

TEST_F(UnitsTest, ReadersAcceptLfAndCrLf) {
  {
    std::ofstream f("IN.txt", std::ios::binary);
    f << "one\r\ntwo\nthree";
  }
  ASSERT_EQ(qio::open_unit(3, "IN.txt", qio::Form::Text, qio::Mode::Read), 0);
  std::string l;
  ASSERT_TRUE(qio::read_line(3, l));
  EXPECT_EQ(l, "one");
  ASSERT_TRUE(qio::read_line(3, l));
  EXPECT_EQ(l, "two");
  ASSERT_TRUE(qio::read_line(3, l));
  EXPECT_EQ(l, "three");
  EXPECT_FALSE(qio::read_line(3, l));
}

TEST_F(UnitsTest, MissingFileForReadingFailsAndCloseOfUnconnectedUnitIsQuiet) {
  EXPECT_NE(qio::open_unit(3, "NOPE.txt", qio::Form::Text, qio::Mode::Read), 0);
  EXPECT_FALSE(qio::is_open(3));
  EXPECT_EQ(qio::close_unit(3), 0);
}

TEST_F(UnitsTest, EndOfInputAtAPromptStopsWithStatusTwo) {
  answers("yes\n");
  EXPECT_EQ(qio::read_answer(5), "yes");
  EXPECT_EQ(stop_status([] { qio::read_answer(5); }), qio::kExitEndOfInput);
}

TEST_F(UnitsTest, PrinterWritesItsFileAndScreenGoesToConsole) {
  qio::write_line(99, "1");
  qio::write_line(6, " hello");
  qio::close_all();
  EXPECT_EQ(qtest::slurp("PRINTER.qrpt"), "1\r\n");
  EXPECT_EQ(screen(), " hello\n");
}

TEST_F(UnitsTest, InternalErrorStopsWithStatusOne) {
  EXPECT_EQ(stop_status([] { qio::check_index(0, 5, "table"); }), qio::kExitError);
  EXPECT_NE(errors().find(" +=> Internal error: table"), std::string::npos);
}

}  // namespace
