#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// Under a umask that takes the owner's write bit (0222), a file the
// program makes (a report, the input echo, a held working file) keeps its
// owner's write permission, so that the next run or save, which replaces
// it, is not refused; a file that stood before keeps its bits.
TEST_F(UnitsTest, AFileTheProgramMakesKeepsItsOwnersWritePermission) {
  std::ofstream("KEPT.qrpt") << "the user's";
  ::chmod("KEPT.qrpt", 0604);
  const mode_t umask_was = ::umask(0222);
  qio::hold_in_memory({"HELD"});
  bool opened = true;
  for (const char* name : {"REPORT.qrpt", "KEPT.qrpt"}) {
    opened = qio::open_unit(1, name, qio::Form::Text, qio::Mode::Write) == 0 && opened;
    qio::write_line(1, "a line");
    qio::close_unit(1);
  }
  opened = qio::open_unit(2, "HELD", qio::Form::Binary, qio::Mode::Write) == 0 && opened;
  const unsigned char bytes[4] = {1, 2, 3, 4};
  qio::write_bytes(2, bytes, sizeof bytes);
  qio::close_unit(2);
  const bool saved = qio::save_held_files();
  ::umask(umask_was);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(saved);
  for (const auto& [name, mode] :
       {std::pair<const char*, unsigned>{"REPORT.qrpt", 0644}, {"HELD", 0644}, {"KEPT.qrpt", 0604}}) {
    struct stat st {};
    ASSERT_EQ(::stat(name, &st), 0) << name;
    EXPECT_EQ(st.st_mode & 07777, mode) << name << " " << std::oct << (st.st_mode & 07777);
  }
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

// The connection of a held file, once closed, serves a later opening as a new
// one would, even when a failed write left its stream failed and its failure
// reported.  Unit numbers beyond the small ones the program uses work alike.
TEST_F(UnitsTest, AClosedHeldFileConnectionServesTheNextOpeningAsANewOne) {
  qio::hold_in_memory({"WORK"});
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
  EXPECT_EQ(stop_status([] { qio::write_line(3, " a line on a binary working file"); }), qio::kExitError);
  EXPECT_FALSE(qio::is_open(3));
  // A held file again: flushing every unit finds nothing failed.
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
  EXPECT_TRUE(qio::write_bytes(3, "ab", 2));
  EXPECT_EQ(stop_status([] { qio::flush_all(); }), -1);  // no stop
  ASSERT_EQ(qio::close_unit(3), 0);
  if (std::filesystem::exists("/dev/full")) {
    // A file on a full device: its lost write is reported, as the first.
    std::filesystem::create_symlink("/dev/full", "TLPOUT.qrpt");
    ASSERT_EQ(qio::open_unit(1, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    const std::size_t before = errors().size();
    EXPECT_EQ(stop_status([] {
                qio::write_text(1, " one line");
                qio::flush_unit(1);
              }),
              qio::kExitError);
    EXPECT_EQ(errors().substr(before), " ++> Write failure on file TLPOUT.qrpt: No space left on device\n");
  }
  for (const int unit : {1, 3, 300}) {
    SCOPED_TRACE(unit);
    ASSERT_EQ(qio::open_unit(unit, "OUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    EXPECT_TRUE(qio::is_open(unit));
    EXPECT_EQ(qio::unit_file(unit), "OUT.qrpt");
    qio::write_line(unit, " a");
    ASSERT_EQ(qio::close_unit(unit), 0);
    EXPECT_FALSE(qio::is_open(unit));
    EXPECT_EQ(qtest::slurp("OUT.qrpt"), " a\r\n");
  }
}

// Passing over bytes moves as reading them would, on a held file and on a
// file on disk alike, and stops at the end of the file.
TEST_F(UnitsTest, SkippedBytesAreThoseAReadingWouldTake) {
  {
    std::ofstream f("DISK", std::ios::binary);
    f << "abcdef";
  }
  qio::hold_in_memory({"WORK"});
  ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
  ASSERT_TRUE(qio::write_bytes(3, "abcdef", 6));
  ASSERT_EQ(qio::close_unit(3), 0);
  for (const char* name : {"WORK", "DISK"}) {
    ASSERT_EQ(qio::open_unit(3, name, qio::Form::Binary, qio::Mode::Read), 0);
    char c = 0;
    EXPECT_EQ(qio::skip_bytes(3, 2), 2u) << name;
    EXPECT_EQ(qio::read_bytes(3, &c, 1), 1u) << name;
    EXPECT_EQ(c, 'c') << name;
    EXPECT_EQ(qio::skip_bytes(3, 0), 0u) << name;
    EXPECT_EQ(qio::skip_bytes(3, 10), 3u) << name;
    EXPECT_EQ(qio::read_bytes(3, &c, 1), 0u) << name;
    ASSERT_EQ(qio::close_unit(3), 0);
  }
  EXPECT_EQ(qio::skip_bytes(9, 4), 0u);  // not connected
}

// A block of a held file that makes its bytes (letters) only when asked.
class LetterBlock final : public qio::HeldBlock {
 public:
  explicit LetterBlock(std::string b) : b_(std::move(b)) {}
  std::size_t size() const override { return b_.size(); }
  void file_bytes(std::size_t from, std::size_t n, unsigned char* out) const override {
    std::memcpy(out, b_.data() + from, n);
  }

 private:
  std::string b_;
};

// A held file of bytes and blocks overwritten anywhere (inside a block, across
// a block's edge, past the end, by a block) reads and is saved as the same
// writes to a string; a reader part-way through sees the new bytes.
TEST_F(UnitsTest, OverwritingAHeldFileOfBlocksActsOnItsBytes) {
  struct Case {
    std::size_t at;  // where the overwrite starts
    const char* what;
    bool block;  // written as a block
    const char* want;
  };
  const Case cases[] = {
      {3, "x", false, "abCxEFGHijKLMN"},  {1, "xyz", false, "axyzEFGHijKLMN"},
      {8, "Q", false, "abCDEFGHQjKLMN"},  {12, "xyz", false, "abCDEFGHijKLxyz"},
      {4, "PQ", true, "abCDPQGHijKLMN"},  {7, "RSTU", true, "abCDEFGRSTULMN"},
      {14, "VW", true, "abCDEFGHijKLMNVW"}, {0, "", false, "abCDEFGHijKLMN"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.at);
    qio::hold_in_memory({"WORK"});
    ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Write), 0);
    ASSERT_TRUE(qio::write_bytes(3, "ab", 2));
    ASSERT_TRUE(qio::write_block(3, std::make_shared<const LetterBlock>("CDEFGH")));
    ASSERT_TRUE(qio::write_bytes(3, "ij", 2));
    ASSERT_TRUE(qio::write_block(3, std::make_shared<const LetterBlock>("KLMN")));
    // A reader in the middle of the first block.
    ASSERT_EQ(qio::open_unit(4, "WORK", qio::Form::Binary, qio::Mode::Read), 0);
    char buf[32] = {};
    ASSERT_EQ(qio::read_bytes(4, buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "abCD");
    ASSERT_TRUE(qio::rewind_unit(3));
    ASSERT_EQ(qio::skip_bytes(3, k.at), k.at);
    if (k.block) {
      ASSERT_TRUE(qio::write_block(3, std::make_shared<const LetterBlock>(k.what)));
    } else {
      ASSERT_TRUE(qio::write_bytes(3, k.what, std::strlen(k.what)));
    }
    const std::string want = k.want;
    EXPECT_EQ(qio::read_bytes(4, buf, sizeof buf), want.size() - 4);
    EXPECT_EQ(std::string(buf, want.size() - 4), want.substr(4));
    // Appending continues after the last byte.
    ASSERT_EQ(qio::close_unit(3), 0);
    ASSERT_EQ(qio::open_unit(3, "WORK", qio::Form::Binary, qio::Mode::Append), 0);
    ASSERT_TRUE(qio::write_block(3, std::make_shared<const LetterBlock>("+")));
    qio::close_all();
    EXPECT_EQ(qtest::slurp("WORK"), want + "+");
    std::filesystem::remove("WORK");
  }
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

// A file's lines end in LF, CR LF or a CR alone (the old Macintosh end), and
// each counts as one line.
TEST_F(UnitsTest, ReadersAcceptLfCrLfAndCrAlone) {
  {
    std::ofstream f("IN.txt", std::ios::binary);
    f << "one\r\ntwo\nthree\rfour\r\rsix";
  }
  ASSERT_EQ(qio::open_unit(3, "IN.txt", qio::Form::Text, qio::Mode::Read), 0);
  std::string l;
  for (const char* want : {"one", "two", "three", "four", "", "six"}) {
    ASSERT_TRUE(qio::read_line(3, l)) << want;
    EXPECT_EQ(l, want);
  }
  EXPECT_EQ(qio::lines_read(3), 6);
  EXPECT_FALSE(qio::read_line(3, l));
  EXPECT_FALSE(qio::read_line(3, l));
  EXPECT_EQ(qio::lines_read(3), 6);
  // A rewound file reads from its first line again.
  ASSERT_TRUE(qio::rewind_unit(3));
  ASSERT_TRUE(qio::read_line(3, l));
  EXPECT_EQ(l, "one");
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

TEST_F(UnitsTest, AByteOrderMarkBeforeTheFirstAnswerIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  answers(bom + "C\r\n" + bom + "M\n");
  EXPECT_EQ(qio::read_answer(5), "C");
  EXPECT_EQ(qio::read_answer(5), bom + "M");  // only the stream's first line can carry one
  // A new console input starts again.
  std::istringstream in(bom + "\n");
  qio::bind_console(&in, &out_, &err_);
  EXPECT_EQ(qio::read_answer(5), "");
}

// An answer stream saved with any of the three line ends, or with blanks or
// tabs before its answers, gives the same answers.
TEST_F(UnitsTest, AnswersReadTheSameWhateverTheLineEndsAndTheBlanksBeforeThem) {
  const std::vector<std::string> plain = {"C", "", "Title words", "1 2 3", "", "J23"};
  struct Form {
    const char* name;
    const char* lead;
    const char* end;
  } const forms[] = {{"LF", "", "\n"},       {"CR LF", "", "\r\n"},  {"CR", "", "\r"},
                     {"blank", " ", "\n"},   {"tab", "\t", "\n"},    {"blanks and tab, CR", "  \t ", "\r"}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    std::string stream;
    for (const std::string& a : plain) stream += f.lead + a + f.end;
    answers(stream);
    for (const std::string& a : plain) EXPECT_EQ(qio::read_answer(5), a);
    EXPECT_EQ(stop_status([] { qio::read_answer(5); }), qio::kExitEndOfInput);
  }
  // A byte-order mark, then a blank, before the first answer of a new
  // console input; a last line without its line end.
  std::istringstream marked("\xEF\xBB\xBF C\rM");
  qio::bind_console(&marked, &out_, &err_);
  EXPECT_EQ(qio::read_answer(5), "C");
  EXPECT_EQ(qio::read_answer(5), "M");
  // A CR ends the line at once: the answer is taken before another comes.
  std::stringstream in;
  qio::bind_console(&in, &out_, &err_);
  in << "5\r";
  EXPECT_EQ(qio::read_answer(5), "5");
  in.clear();
  in << "\n6\n";
  EXPECT_EQ(qio::read_answer(5), "6");
}

TEST_F(UnitsTest, InTheStopPauseTheEndOfInputLeavesTheReasonToTheStop) {
  answers("");
  int status = 0;
  try {
    qio::stop_after_pause(qio::kExitError, [] { qio::read_answer(5); });
  } catch (const qio::ProgramStop& s) {
    status = s.status;
  }
  EXPECT_EQ(status, qio::kExitError);
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(stop_status([] { qio::read_answer(5); }), qio::kExitEndOfInput);
  EXPECT_EQ(errors(), " ++> End of input on unit 5: the session ends.\n");
}

// The finding of a stop: what the screen, the transcript or standard error
// said since the last answer.
TEST_F(UnitsTest, TheFindingOfAStopIsTheMessageSinceTheLastAnswer) {
  using Lines = std::vector<std::string>;
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(qio::stop_finding().finding, Lines{});
  EXPECT_FALSE(qio::stop_finding().told);
  // A message with its indented lines, up to a line that is not one of them.
  qio::write_line(6, "");
  qio::write_line(6, " ++> File not found or file access error in QUELMAR     ");
  qio::write_line(6, "     File name: TLPDAT      ");
  qio::write_line(6, "     Reason: No such file or directory");
  qio::write_line(6, "     Press <RETURN> to continue");
  qio::write_line(6, "     not part of it");
  const Lines file_error = {" ++> File not found or file access error in QUELMAR", "     File name: TLPDAT",
                            "     Reason: No such file or directory"};
  EXPECT_EQ(qio::stop_finding().finding, file_error);
  EXPECT_FALSE(qio::stop_finding().told);
  // The notes of an unattended run are none; a later message is the finding.
  qio::write_line(41, std::string(qio::kUnattendedNote) + "no one can answer; the run stops.");
  EXPECT_EQ(qio::stop_finding().finding, file_error);
  qio::write_line(41, "  >>> Unrecognized option");
  EXPECT_EQ(qio::stop_finding().finding, Lines{"  >>> Unrecognized option"});
  // The first fatal warning goes before any later message.
  qio::write_line(41, " ++> Fatal Warning: The water depth is nonpositive.");
  qio::write_line(41, "     Page 2, item 2.");
  qio::write_line(41, " ++> Warning: a later one");
  qio::write_line(41, " ++> Fatal Warning: a second one");
  EXPECT_EQ(qio::stop_finding().finding,
            (Lines{" ++> Fatal Warning: The water depth is nonpositive.", "     Page 2, item 2."}));
  // A message on standard error since then: the stop has said why.
  qio::write_line(0, " ++> Write failure on file TLPDAT: File too large");
  EXPECT_TRUE(qio::stop_finding().told);
  // An answer read outside a stop pause forgets them all.
  answers("\n\n");
  qio::read_answer(5);
  EXPECT_EQ(qio::stop_finding().finding, Lines{});
  EXPECT_FALSE(qio::stop_finding().told);
  // In the pause before an error stop the message stays.
  qio::write_line(6, " ++> A value that is not a number in WAVSPEC.txt, line 3");
  try {
    qio::stop_after_pause(qio::kExitError, [] { qio::read_answer(5); });
  } catch (const qio::ProgramStop&) {
  }
  EXPECT_EQ(qio::stop_finding().finding, Lines{" ++> A value that is not a number in WAVSPEC.txt, line 3"});
  // A message written on standard error is told.
  qio::write_line(0, " +=> Internal error: table");
  EXPECT_EQ(qio::stop_finding().finding, Lines{" +=> Internal error: table"});
  EXPECT_TRUE(qio::stop_finding().told);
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

// A write that cannot reach its file (a full device): the file's name and
// the system's reason, once, on standard error and in the transcript, then a
// stop.  The report is a link to /dev/full, where every write fails for want
// of space.
TEST_F(UnitsTest, ALostWriteStopsWithTheFileAndTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::filesystem::create_symlink("/dev/full", "TLPOUT.qrpt");
  const std::string reason = " ++> Write failure on file TLPOUT.qrpt: No space left on device";
  using Act = void (*)();
  const std::pair<const char*, Act> cases[] = {
      {"lines beyond the buffer", [] { for (int i = 0; i < 100000; ++i) qio::write_line(1, " a report line"); }},
      {"a line flushed", [] {
         qio::write_text(1, " one line");
         qio::flush_unit(1);
       }},
      {"every unit flushed", [] {
         qio::write_line(1, " one line");
         qio::flush_all();
       }},
  };
  for (const auto& [what, act] : cases) {
    SCOPED_TRACE(what);
    ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    ASSERT_EQ(qio::open_unit(1, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    const std::size_t before = errors().size();
    EXPECT_EQ(stop_status(act), qio::kExitError);  // every unit closed after the stop
    EXPECT_EQ(errors().substr(before), reason + "\n");
    EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), reason + "\r\n");
  }
  // Lost at the close: reported there, and the caller learns of it.
  ASSERT_EQ(qio::open_unit(1, "TLPOUT.qrpt", qio::Form::Binary, qio::Mode::Write), 0);
  EXPECT_TRUE(qio::write_bytes(1, "word", 4));
  const std::size_t before = errors().size();
  EXPECT_NE(qio::close_unit(1), 0);
  EXPECT_EQ(errors().substr(before), reason + "\n");
  // A name long enough that the one line would pass 80 columns: the reason
  // on a line of its own, on standard error and in the transcript.
  const std::string name = "td_aux/Moor_Force_Map_of_a_long_name.kvsm";
  std::filesystem::create_directory("td_aux");
  std::filesystem::create_symlink("/dev/full", name);
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  ASSERT_EQ(qio::open_unit(1, name, qio::Form::Text, qio::Mode::Write), 0);
  const std::size_t at = errors().size();
  EXPECT_EQ(stop_status([] {
              qio::write_line(1, " one line");
              qio::flush_all();
            }),
            qio::kExitError);
  EXPECT_EQ(errors().substr(at), " ++> Write failure on file " + name + ":\n     Reason: No space left on device\n");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"),
            " ++> Write failure on file " + name + ":\r\n     Reason: No space left on device\r\n");
}

// The analysis program asks nothing: a read of the keyboard stops the
// program without taking the answer that waits there.
TEST_F(UnitsTest, AnUnattendedProgramReadsNoAnswer) {
  answers("A\n");
  qio::set_unattended(true);
  EXPECT_EQ(stop_status([] { qio::read_answer(5); }), qio::kExitError);
  EXPECT_EQ(errors(), " ++> An answer was asked for; this program reads none and stops.\n");
  qio::set_unattended(false);
  EXPECT_EQ(qio::read_answer(5), "A");
}

// A termination request is noted by the handler and acted on at the next
// write on a file: the line in the transcript and on standard error, a stop
// with status 1; the console is never the place of that stop.  The handler
// stays for the whole run: a second request, of the same kind or another,
// before the stop or after it, is absorbed (the stop names the first), so
// that two close together stop the run once and its own last writes go
// through.  The three start at their defaults, as in a run started from a
// shell (a test program started under nohup has SIGHUP ignored, which the
// handler rightly leaves so), and get back what they had.
TEST_F(UnitsTest, ATerminationRequestStopsOnceAtTheNextFileWrite) {
  const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction had[3] = {};
  for (int k = 0; k < 3; ++k) {
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigaction(kinds[k], &dfl, &had[k]);
  }
  struct Case {
    int first, second;
    const char* name;  // the first's
  };
  for (const Case& c : {Case{SIGTERM, SIGTERM, "SIGTERM"}, Case{SIGINT, SIGINT, "SIGINT"},
                        Case{SIGTERM, SIGINT, "SIGTERM"}, Case{SIGHUP, SIGTERM, "SIGHUP"}}) {
    SCOPED_TRACE(c.name);
    qio::reset_stop_request();
    err_.str("");
    const std::string line = std::string(" ++> The run was stopped by ") + c.name + ".";
    ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    ASSERT_EQ(qio::open_unit(1, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    qio::catch_termination_signals();
    // The handler is still there after the first request (were it not, the
    // second would end this test program).
    const auto handled = [](int sig) {
      struct sigaction now = {};
      sigaction(sig, nullptr, &now);
      return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
    };
    std::raise(c.first);
    ASSERT_TRUE(handled(c.second));
    std::raise(c.second);
    qio::write_line(6, " on the console");
    qio::write_line(0, " on standard error");
    const std::size_t before = errors().size();
    EXPECT_EQ(stop_status([] { qio::write_line(1, " report line"); }), qio::kExitError);
    EXPECT_EQ(errors().substr(before), line + "\n");
    ASSERT_TRUE(handled(c.first));
    std::raise(c.first);  // during the stop's own writes
    ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Append), 0);
    ASSERT_EQ(qio::open_unit(1, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    qio::write_line(41, " the stop's last words");
    qio::write_line(1, " after the stop");
    qio::close_all();
    EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), line + "\r\n the stop's last words\r\n");
    EXPECT_EQ(qtest::slurp("TLPOUT.qrpt"), " after the stop\r\n");
    EXPECT_EQ(errors().substr(before), line + "\n");
    EXPECT_TRUE(handled(c.first) && handled(c.second));
  }
  qio::reset_stop_request();
  for (int k = 0; k < 3; ++k) sigaction(kinds[k], &had[k], nullptr);
}

// The transcript (unit 41) reaches its file at every record of text, a
// prompt's too, so that a program killed at any point leaves every line it
// wrote before.
TEST_F(UnitsTest, TheTranscriptReachesItsFileAtEveryRecord) {
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  qio::write_line(41, " >>> Preparing level  1 interpolation table");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), " >>> Preparing level  1 interpolation table\r\n");
  qio::write_text(41, " a prompt: ");
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), " >>> Preparing level  1 interpolation table\r\n a prompt: ");
  // Opened again, to append, it is written through as well (a blank line
  // with the next line of text).
  ASSERT_EQ(qio::close_unit(41), 0);
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Append), 0);
  qio::write_line(41, "");
  qio::write_line(41, "     a finding's second line");
  EXPECT_TRUE(qtest::slurp("Diagnostics.qrpt").ends_with(" a prompt: \r\n     a finding's second line\r\n"));
  qio::close_all();
}

// The end of a program: a write lost at the last close turns a normal end
// into status 1; a stop keeps its own status.
TEST_F(UnitsTest, AWriteLostAtTheLastCloseMakesANormalEndAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::filesystem::create_symlink("/dev/full", "TLPOUT.qrpt");
  const std::pair<int, int> cases[] = {{qio::kExitNormal, qio::kExitError},
                                       {qio::kExitEndOfInput, qio::kExitEndOfInput},
                                       {qio::kExitAbort, qio::kExitAbort}};
  for (const auto& [status, ends] : cases) {
    SCOPED_TRACE(status);
    ASSERT_EQ(qio::open_unit(1, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    qio::write_line(1, " a short report");  // buffered: lost at the close
    EXPECT_EQ(qio::close_all_for_exit(status), ends);
  }
  ASSERT_EQ(qio::open_unit(1, "OUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  qio::write_line(1, " a short report");
  EXPECT_EQ(qio::close_all_for_exit(qio::kExitNormal), qio::kExitNormal);
}

// A write lost at the last close reaches the transcript whatever the unit's
// number: the transcript is closed last.
TEST_F(UnitsTest, AWriteLostAtTheLastCloseReachesTheTranscript) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::filesystem::create_symlink("/dev/full", "TLPOUT.qrpt");
  const std::string reason = " ++> Write failure on file TLPOUT.qrpt: No space left on device";
  for (const int unit : {1, 99, 1233}) {
    SCOPED_TRACE(unit);
    ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    ASSERT_EQ(qio::open_unit(unit, "TLPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    qio::write_line(unit, " a short report");  // buffered: lost at the close
    EXPECT_FALSE(qio::close_all());
    EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), reason + "\r\n");
  }
}

// A written file renamed when finished is listed by its new name, in the
// place of its first opening.
TEST_F(UnitsTest, ARenamedWrittenFileIsListedByItsNewName) {
  for (const char* name : {"A.kvsm", "B.kvsm.tmp", "C.qrpt"}) {
    ASSERT_EQ(qio::open_unit(1, name, qio::Form::Text, qio::Mode::Write), 0);
    ASSERT_EQ(qio::close_unit(1), 0);
  }
  qio::rename_written("B.kvsm.tmp", "B.kvsm");
  EXPECT_EQ(qio::written_text_files(), (std::vector<std::string>{"A.kvsm", "B.kvsm", "C.qrpt"}));
  // Renamed onto a name written before: listed once.
  qio::rename_written("C.qrpt", "A.kvsm");
  EXPECT_EQ(qio::written_text_files(), (std::vector<std::string>{"B.kvsm", "A.kvsm"}));
}

// Opens the named pipe PATH for reading after a minute, unless it is ended
// first: a writer whose opening would wait for a reader for ever is let
// through, so that a test of such an opening fails rather than hangs.
class PipeUnblocker {
 public:
  explicit PipeUnblocker(std::string path)
      : thread_([this, path = std::move(path)] {
          const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
          while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          if (!done_) reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        }) {}
  ~PipeUnblocker() {
    done_ = true;
    thread_.join();
    if (reader_ >= 0) ::close(reader_);
  }
  PipeUnblocker(const PipeUnblocker&) = delete;
  PipeUnblocker& operator=(const PipeUnblocker&) = delete;

 private:
  std::atomic<bool> done_{false};
  int reader_ = -1;
  std::thread thread_;
};

// A file to write that is a named pipe, a socket or a block device is
// refused as it is opened, at once, where the opening would wait for a
// reader that may never come (a pipe no program reads held a run for ever,
// deaf to every termination request): the opening fails with a reason
// that says what stands there, and the pipe stays.  A held working file
// saved onto one is reported lost.  A pipe with a reader is no file either
// (a report is read back by the closing check).  A regular file, a new
// one and a character device (/dev/null) are written as ever.
TEST_F(UnitsTest, AFileToWriteThatIsAPipeOrSocketIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo("LOWOUT.qrpt", 0644), 0);
  ASSERT_EQ(::mkfifo("FAIRMOT", 0644), 0);
  std::filesystem::create_symlink("LOWOUT.qrpt", "DYNOUT.qrpt");
  const PipeUnblocker low("LOWOUT.qrpt"), fair("FAIRMOT");
  const std::string reason = "a named pipe, a socket or a device stands in its place; remove it";
  EXPECT_EQ(qio::system_reason(qio::kNotAFile), reason);
  for (const char* name : {"LOWOUT.qrpt", "DYNOUT.qrpt"}) {
    for (const qio::Mode mode : {qio::Mode::Write, qio::Mode::Append}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(qio::open_unit(1, name, qio::Form::Text, mode), 1);
      EXPECT_EQ(qio::last_open_error(), qio::kNotAFile);
      EXPECT_FALSE(qio::is_open(1));
    }
  }
  const int reader = ::open("LOWOUT.qrpt", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(qio::open_unit(1, "LOWOUT.qrpt", qio::Form::Text, qio::Mode::Write), 1);
  EXPECT_EQ(qio::last_open_error(), qio::kNotAFile);
  ::close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo("LOWOUT.qrpt"));
  // A socket bound in the directory.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, "SNAPOUT.qrpt");
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  EXPECT_EQ(qio::open_unit(1, "SNAPOUT.qrpt", qio::Form::Text, qio::Mode::Write), 1);
  EXPECT_EQ(qio::last_open_error(), qio::kNotAFile);
  ::close(sock);
  // A held working file saved onto a pipe: its write is lost, and said so.
  qio::hold_in_memory({"FAIRMOT"});
  ASSERT_EQ(qio::open_unit(3, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
  ASSERT_TRUE(qio::write_bytes(3, "abc", 3));
  ASSERT_EQ(qio::close_unit(3), 0);
  EXPECT_FALSE(qio::save_held_files());
  // The reason on a line of its own, as the one line would pass 80 columns.
  EXPECT_EQ(errors(), " ++> Write failure on file FAIRMOT:\n     Reason: " + reason + "\n");
  EXPECT_TRUE(std::filesystem::is_fifo("FAIRMOT"));
  // Files, a new one and a character device.
  std::ofstream("OLD.qrpt") << "old\n";
  for (const char* name : {"OLD.qrpt", "NEW.qrpt", "/dev/null"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(qio::open_unit(1, name, qio::Form::Text, qio::Mode::Write), 0);
    qio::write_line(1, " a line");
    EXPECT_EQ(qio::close_unit(1), 0);
  }
  EXPECT_EQ(qtest::slurp("NEW.qrpt"), " a line\r\n");
}

}  // namespace
