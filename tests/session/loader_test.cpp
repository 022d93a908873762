// The start page, the loader's decisions on the files it finds, the session
// end, a full create-save-reload-save cycle and the import of data groups.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "session/case_file.h"
#include "session/case_session.h"
#include "session/end_of_session.h"
#include "support/console_fixture.h"
#include "support/refused_locks.h"
#include "support/same_files.h"
#include "sysutl/bigendian.h"
#include "sysutl/directory_lock.h"

namespace fs = std::filesystem;

namespace {

SessionIdentity edition() {
  SessionIdentity id;
  id.run_mode = 2;
  id.NAME = "Quelda  ";
  id.EDPRG = "QUELMAR";
  id.DATFIL = "TLPDAT";
  id.BAKFIL = "TLPBAK";
  id.VERNQ = 6.8f;
  id.CREATQ = 14;
  id.IYEARQ = 2020;
  id.CMPUTQ = 5;
  return id;
}

std::vector<std::int32_t> words_of_file(const std::string& name) {
  const std::string b = qtest::slurp(name);
  std::vector<std::int32_t> w(b.size() / 4);
  for (std::size_t i = 0; i < w.size(); ++i)
    w[i] = static_cast<std::int32_t>(qio::get_be32(reinterpret_cast<const unsigned char*>(b.data()) + 4 * i));
  return w;
}

void write_words(const std::string& name, const std::vector<std::int32_t>& w) {
  ASSERT_EQ(write_image_safely(name, w, static_cast<int>(w.size())), 0);
}

class Session : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_session_copies();
    reset_end_of_session_menu();
  }
  void TearDown() override {
    reset_case_record();
    reset_session_copies();
    reset_end_of_session_menu();
    ConsoleTest::TearDown();
  }
  static TPCM& t() { return tpcm(); }

  // Loads a clean case with "M", edits it and asks to leave without saving
  // (the session-end code 101), with the screen text cleared.
  void load_edit_and_leave_without_saving(int& jmploc) {
    write_words("TLPDAT", clean_case());
    answers("m\n");
    char answer = ' ';
    EXPECT_EQ(load(answer, jmploc), -1);
    qrec::set_text(t().CID2, "changed");
    t().LBACK = 101;
    t().EDUNIT = 0;
    clear_screen_text();
  }

  // Loads the case of the directory with "M" and edits it for a save
  // (the session-end code -2), with the screen text cleared.
  void load_and_edit_to_save(int& jmploc) {
    answers("m\n");
    char answer = ' ';
    EXPECT_EQ(load(answer, jmploc), -1);
    qrec::set_text(t().CID1, "edited");
    t().LBACK = -2;
    t().EDUNIT = 0;
    clear_screen_text();
  }

  // A sound case image of this edition as the words of the file.
  static std::vector<std::int32_t> clean_case() {
    static TPCM r;  // a record of its own: the session's record stays as it is
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.NTOGO = kCaseImageWords;
    r.SIMTYP = 14;
    r.VERNO = 6.8f;
    r.CMPUTR = 5;
    r.DAT_ID = 149;
    r.NTYP = 1;
    r.NLIN = 1;
    r.NLINE[0] = 1;
    r.LINTYP[0][0] = 1;
    r.NELEM[0] = 1;
    r.NWP = 30;
    r.IUNIT = 1;
    r.LWBARG() = r.LCBARG() = 2 * 273;
    qrec::set_text(r.CID1, "ABCD first line");
    qrec::set_text(r.SCOMP[0][0], "CHAIN-01");
    std::vector<std::int32_t> w(kCaseImageWords);
    std::memcpy(w.data(), image(r).bytes().data(), 4 * w.size());
    return w;
  }
  // The final page's end of the session (FINISH) of this edition, the
  // session-end code in LBACK: its stop status.
  int finish(int& jmploc) {
    return stop_status([&] { FINISH(edition(), 0, 6, false, jmploc, session_copies()); });
  }
  // Saves the edited case while another save holds its lock for longer than
  // a save waits (1 second): the save is not made and the final page comes
  // again (JMPLOC 1), with a Return at the stop's pause.
  void save_held_up(int& jmploc) {
    answers("\n");
    set_save_wait(std::chrono::seconds(1));
    EXPECT_EQ(finish(jmploc), -1);
    set_save_wait(std::chrono::seconds(0));
    EXPECT_EQ(jmploc, 1);
  }
  // Chooses the save again once OTHER's save has ended: it is made.
  void save_once_ended(qio::SaveLock& other, int& jmploc) {
    other.release();
    t().LBACK = -2;
    EXPECT_EQ(finish(jmploc), 0);
  }
  int load(char& answer, int& jmploc, const SessionIdentity& id = edition()) {
    return stop_status([&] { IOINIT(id, CaseUpgradeHooks{}, answer, jmploc, session_copies()); });
  }
};

std::string banner() {
  const std::string in(11, ' ');
  const std::string border = in + "+" + std::string(56, '=') + "+\n";
  const std::string empty = in + "|" + std::string(56, ' ') + "|\n";
  std::string s = "\n" + border + empty + empty + empty;
  s += in + "|              **   Welcome to Quelda    **              |\n";
  s += empty + empty;
  s += in + "|                 Quelda  Version: 6.80.00               |\n";
  s += in + "|                Mooring Capacity: 149 lines             |\n";
  s += empty + empty + empty + empty + border;
  s += "\n\n\n\n " + std::string(78, '-') + "\n";
  return s;
}

const char* kMenu =
    "\n (M) Modify existing, (C) Create new, (E) Execute simulation, (B) Batch modify\n\n Enter letter of selection: ";

TEST_F(Session, StartPageBannerAndMenu) {
  answers("\nmodify\n");
  char answer = ' ';
  TITLE(14, "Quelda  ", 6.8f, 6, 5, answer, 0);
  EXPECT_EQ(answer, 'M');
  EXPECT_EQ(screen(), banner() + kMenu + kMenu);
}

// A typed answer the menu does not take says why above the prompt that asks
// again; a blank one is asked again without a word.
TEST_F(Session, StartMenuSaysWhyATypedAnswerWasNotTaken) {
  answers("x\n\n7\n\tm\n");
  char answer = ' ';
  TITLE(14, "Quelda  ", 6.8f, 6, 5, answer, 0);
  EXPECT_EQ(answer, 'M');  // a tab or blanks before the letter are no part of the answer
  const std::string menu = "\n (M) Modify existing, (C) Create new, (E) Execute simulation, (B) Batch modify\n\n";
  const std::string ask = " Enter letter of selection: ";
  auto note = [](const char* typed) {
    return " ++> \"" + std::string(typed) + "\" was not taken: the answer begins with M, C, E or B.\n";
  };
  EXPECT_EQ(screen(), banner() + menu + ask + menu + note("x") + ask + menu + ask + menu + note("7") + ask);
}

TEST_F(Session, StartPageWithoutMenuAndOtherCapacities) {
  char answer = '?';
  TITLE(14, "Quelda", 6.8f, 6, 5, answer, 1);
  EXPECT_EQ(screen(), banner());
  EXPECT_EQ(answer, '?');
  clear_screen_text();
  TITLE(4, "Quelda", 6.8f, 6, 5, answer, 1);
  EXPECT_NE(screen().find("|              Motion Evaluations: 149 points            |"), std::string::npos);
  clear_screen_text();
  TITLE(10, "Quelda", 6.8f, 6, 5, answer, 1);
  EXPECT_NE(screen().find("|                Subline Capacity:  25 items             |"), std::string::npos);
}

TEST_F(Session, EndOfInputAtTheStartMenuEndsTheProgram) {
  answers("q\n");
  char answer = ' ';
  EXPECT_EQ(stop_status([&] { TITLE(14, "Quelda", 6.8f, 6, 5, answer, 0); }), 2);
}

TEST_F(Session, CleanFileExecutesStraightToTheFinalPage) {
  write_words("TLPDAT", clean_case());
  answers("e\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_EQ(jmploc, 3000);
  EXPECT_EQ(t().LBACK, -1983);
  EXPECT_EQ(t().EDUNIT, 6);
  EXPECT_FALSE(fs::exists("DATUPWRN.qrpt"));
  EXPECT_EQ(qrec::text(t().CID1).substr(0, 4), "ABCD");
  EXPECT_EQ(session_copies().IERR1, 0);
}

// A session that keeps no change copy (the analysis program's) loads the case
// as any other and leaves the copy as it was: zero.
TEST_F(Session, ASessionWithoutTheChangeCopyKeepsNone) {
  const std::vector<std::int32_t> w = clean_case();
  write_words("TLPDAT", w);
  answers("e\n");
  SessionIdentity id = edition();
  id.keeps_change_copy = false;
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc, id), -1);
  EXPECT_EQ(jmploc, 3000);
  EXPECT_EQ(qrec::text(t().CID1).substr(0, 4), "ABCD");
  EXPECT_EQ(session_copies().IERR1, 0);
  const std::int32_t* copy = session_copies().IOBUF;
  EXPECT_TRUE(std::all_of(copy, copy + kCaseImageWords, [](std::int32_t v) { return v == 0; }));
}

TEST_F(Session, ModifyFinishesTheLoadedCase) {
  auto w = clean_case();
  w[6] = 3;     // RUNMOD: last loaded by a server run
  w[106] = 7;   // LGAP out of range
  w[108] = 7;   // IUNIT not a destination
  write_words("TLPDAT", w);
  answers("b\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_EQ(jmploc, 0);
  EXPECT_EQ(answer, 'M');
  EXPECT_EQ(t().IBATCH, 1);
  EXPECT_EQ(t().SRCDAT, 2);
  EXPECT_EQ(t().RUNMOD, 2);
  EXPECT_EQ(t().LGAP, 0);
  EXPECT_EQ(t().IUNIT, 1);
  EXPECT_EQ(t().IYEAR, 2020);
  EXPECT_EQ(t().EDUNIT, 6);
  // The copy is the image as read (with the server run's mode replaced) and screen unit 0.
  w[6] = 2;
  EXPECT_EQ(std::memcmp(session_copies().IOBUF, w.data(), 4 * w.size()), 0);
}

// A short file is padded with zeros, in the record and in the change copy,
// whatever the record held beyond the file's end (the words of a case read
// before); a session that keeps no change copy pads the record alone.
TEST_F(Session, ShortFileIsPaddedWithZerosAndWarned) {
  auto w = clean_case();
  w.resize(70000);
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps ? "the editor's session" : "a session without the change copy");
    reset_case_record();
    reset_session_copies();
    for (long i = 70001; i <= kCaseImageWords; ++i) image(t()).set_word(i, 0x5a5a5a5a);
    clear_screen_text();
    std::filesystem::remove("DATUPWRN.qrpt");
    write_words("TLPDAT", w);
    answers("e\n\n");
    SessionIdentity id = edition();
    id.keeps_change_copy = keeps;
    char answer = ' ';
    int jmploc = -1;
    EXPECT_EQ(load(answer, jmploc, id), -1);
    EXPECT_EQ(jmploc, 0);  // a warning turns E into M
    EXPECT_EQ(answer, 'M');
    const std::string msg =
        " ++> Input Data File smaller than expected:\n     Expected  78635 I*4s, found  70000 I*4s... CAUTION!\n";
    EXPECT_NE(screen().find(msg), std::string::npos);
    EXPECT_NE(qtest::slurp("DATUPWRN.qrpt").find(" ++> Input Data File smaller than expected:"), std::string::npos);
    EXPECT_EQ(image(t()).word(70001), 0);
    EXPECT_EQ(image(t()).word(kCaseImageWords), 0);
    const std::int32_t* copy = session_copies().IOBUF;
    if (keeps) {
      EXPECT_EQ(std::memcmp(copy, w.data(), 4 * w.size()), 0);
      EXPECT_TRUE(std::all_of(copy + 70000, copy + kCaseImageWords, [](std::int32_t v) { return v == 0; }));
    } else {
      EXPECT_TRUE(std::all_of(copy, copy + kCaseImageWords, [](std::int32_t v) { return v == 0; }));
    }
  }
}

// The advice on a damaged case names its backup only where a save would
// take the file for one (docs/editor.md, "What a save replaces"): a plain
// file of its own.  A symbolic or hard link to a sound case, a FIFO or a
// directory under the backup's name is no backup, and the advice does not
// send the user to copy it over the case.
TEST_F(Session, TheAdviceOnADamagedCaseNamesOnlyABackupOfItsOwn) {
  struct Backup {
    const char* what;
    void (*make)();
    bool named;
  };
  const Backup backups[] = {
      {"a plain file", [] { write_words("TLPBAK", clean_case()); }, true},
      {"a symbolic link to a case", [] { fs::create_symlink("sound", "TLPBAK"); }, false},
      {"a hard link to a case", [] { fs::create_hard_link("sound", "TLPBAK"); }, false},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("TLPBAK", 0600), 0); }, false},
      {"a directory", [] { fs::create_directory("TLPBAK"); }, false},
      {"none", [] {}, false},
  };
  auto w = clean_case();
  w.resize(70000);
  for (const Backup& b : backups) {
    SCOPED_TRACE(b.what);
    fs::remove_all("TLPBAK");
    fs::remove_all("sound");
    write_words("sound", clean_case());
    b.make();
    write_words("TLPDAT", w);
    reset_case_record();
    reset_session_copies();
    clear_screen_text();
    answers("e\n\n");
    char answer = ' ';
    int jmploc = -1;
    EXPECT_EQ(load(answer, jmploc), -1);
    // In lines of 80 columns.
    const std::string advice =
        b.named ? "     \"TLPDAT\" is cut short: answer \"A\" and copy its backup \"TLPBAK\" over it, or\n"
                  "     go on and check every page.\n"
                : "     \"TLPDAT\" is cut short: go on and check every page.\n";
    EXPECT_NE(screen().find(advice), std::string::npos) << screen();
  }
  fs::remove_all("TLPBAK");
  fs::remove_all("sound");
}

TEST_F(Session, CreatorOutOfRangeIsReportedAsDamaged) {
  auto w = clean_case();
  w[1] = 18;
  write_words("TLPDAT", w);
  answers("m\nA\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), 3);
  EXPECT_NE(screen().find("  ++> Warning: Data file is seriously corrupt.\n"
                          "               It will very probably crash the simulation if you continue...\n"),
            std::string::npos);
  // Going on: the creator is named UNKNOWN, never read past the name table.
  reset_case_record();
  clear_screen_text();
  answers("m\n\n\n");
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_NE(screen().find(" ++> Input Data File Creator was UNKNOWN\n"), std::string::npos);
  EXPECT_EQ(t().SIMTYP, 14);
}

TEST_F(Session, TooOldVersionIsRefusedAndVersionFiveIsUpgraded) {
  auto w = clean_case();
  float v = 4.99f;
  std::memcpy(&w[216], &v, 4);
  write_words("TLPDAT", w);
  answers("m\n\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), 1);
  const std::string refusal =
      " ++> This Marvane data file, from version  4.99, is too old to update using\n"
      "     version  6.80.\n"
      "     You must first update it using Marvane version 5.x or 6.00.\n";
  EXPECT_NE(screen().find(refusal), std::string::npos);
  EXPECT_NE(qtest::slurp("DATUPWRN.qrpt").find(refusal.substr(0, 60)), std::string::npos);

  // Version 5.0: a 50-line image, re-laid; its line counts and names keep their values.
  reset_case_record();
  clear_screen_text();
  std::vector<std::int32_t> old(13784, 0);
  old[0] = kCaseImageWords;
  old[1] = 14;
  v = 5.0f;
  std::memcpy(&old[216], &v, 4);
  old[120] = 5;             // CMPUTR
  old[6676 - 1] = 4;        // NLINE(1) in the 50-line layout
  old[4126 - 1] = 1;        // LINTYP(1,1)
  old[6728 - 1] = 2;        // NELEM(1)
  old[7881 - 1 + 10] = 0x41;  // SLEN(1,2)
  write_words("TLPDAT", old);
  answers("m\n\n\n\n\n\n\n");
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_EQ(t().NLINE[0], 4);
  EXPECT_EQ(t().NELEM[0], 2);
  EXPECT_EQ(t().LINTYP[0][0], 1);
  EXPECT_EQ(image(t()).word(36082 + 25), 0x41);
  EXPECT_EQ(t().DAT_ID, 149);
  EXPECT_FLOAT_EQ(t().VERNO, 6.8f);
  EXPECT_NE(screen().find(" ++> Version mismatch: Data (version  5.00) predates simulation (version  6.80)"),
            std::string::npos);
  EXPECT_NE(screen().find(" ++> Data file resized for 149 fairleads"), std::string::npos);
  EXPECT_NE(qtest::slurp("DATUPWRN.qrpt").find(" ++> Data file resized for 149 fairleads"), std::string::npos);
}

TEST_F(Session, DoublePrecisionFileIsRefused) {
  auto w = clean_case();
  w[15] = 1;  // DP_FLAG: written by a double-precision build
  write_words("TLPDAT", w);
  answers("m\n\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), 1);
  const std::string refusal =
      "\n ++> Fatal Warning: The precision specification of the loaded\n"
      "     DAT_file and the executable are not the same!\n";
  EXPECT_NE(screen().find(refusal), std::string::npos) << screen();
  EXPECT_NE(qtest::slurp("DATUPWRN.qrpt").find(" ++> Fatal Warning: The precision specification of the loaded\r\n"),
            std::string::npos);
}

TEST_F(Session, FatalStopsOfTheLoaderKeepStatusOneWhenTheInputEndsAtTheirPause) {
  auto precision = clean_case();
  precision[15] = 1;  // DP_FLAG
  struct Case {
    const char* what;
    std::vector<std::int32_t> file;  // empty: no case file
  };
  for (const Case& k : {Case{"double precision", precision}, Case{"no case file", {}}}) {
    SCOPED_TRACE(k.what);
    fs::remove("TLPDAT");
    if (!k.file.empty()) write_words("TLPDAT", k.file);
    reset_case_record();
    answers("m\n");  // nothing left for the pause
    char answer = ' ';
    int jmploc = -1;
    EXPECT_EQ(load(answer, jmploc), 1);
  }
}

// A file may hold anything in the words of the session (navigation code,
// page counter, print mode): a saved print pass, a page counter, a word the
// re-layout of an old image moves there, or an image read one word out of
// step.  None of it reaches the session.
TEST_F(Session, SessionWordsStartAsInANewSessionWhateverTheFileHolds) {
  auto words = [](std::vector<std::int32_t> w) {
    w[699] = -1983;  // LBACK
    w[700] = 2147483647;  // IPAG
    w[701] = 1;      // LCOPY
    return w;
  };
  // Version 5.0, 50-line layout: word 502 moves to 702 (LCOPY).
  std::vector<std::int32_t> old(13784, 0);
  old[0] = kCaseImageWords;
  old[1] = 14;
  const float v5 = 5.0f;
  std::memcpy(&old[216], &v5, 4);
  old[120] = 5;
  old[501] = 1;
  // First two words that look like a frame (56 = 4 x 14): the image is read
  // one word on, so word 703 of the file lands in LCOPY.
  auto shifted = clean_case();
  shifted[0] = 14;
  shifted.insert(shifted.begin(), 56);
  shifted[703] = 1;
  struct Case {
    const char* what;
    std::vector<std::int32_t> file;
    const char* answers;
  };
  const Case cases[] = {
      {"session words saved in the file", words(clean_case()), "m\n"},
      {"the same, answer E", words(clean_case()), "e\n"},
      {"re-laid old image", old, "m\n\n\n\n\n\n\n"},
      {"image out of step", shifted, "m\n\n\n\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    reset_case_record();
    reset_session_copies();
    write_words("TLPDAT", k.file);
    answers(k.answers);
    char answer = ' ';
    int jmploc = -1;
    ASSERT_EQ(load(answer, jmploc), -1) << screen();
    EXPECT_EQ(t().LCOPY, 0);
    EXPECT_EQ(t().IPAG, 0);
    EXPECT_EQ(t().LBACK, jmploc == 3000 ? -1983 : 0);
  }
}

TEST_F(Session, VersionThatIsNotANumberIsADamagedFile) {
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    auto w = clean_case();
    std::memcpy(&w[216], &bad, 4);
    write_words("TLPDAT", w);
    reset_case_record();
    clear_screen_text();
    answers("e\nA\n");
    char answer = ' ';
    int jmploc = -1;
    EXPECT_EQ(load(answer, jmploc), 3);
    EXPECT_NE(screen().find("  ++> Warning: Data file is seriously corrupt.\n"
                            "               It will very probably crash the simulation if you continue...\n"),
              std::string::npos);
    // Going on: the case is shown page by page, taken as of this version.
    reset_case_record();
    answers("e\n\n");
    EXPECT_EQ(load(answer, jmploc), -1);
    EXPECT_EQ(jmploc, 0);
    EXPECT_EQ(answer, 'M');
    EXPECT_FLOAT_EQ(t().VERNO, 6.8f);
    EXPECT_EQ(qrec::text(t().CID1).substr(0, 4), "ABCD");
  }
}

TEST_F(Session, OtherByteOrderHasItsTextRepaired) {
  auto w = clean_case();
  w[120] = 1;  // written on a big-endian machine: text in reading order on disk
  w[59] = static_cast<std::int32_t>(qio::text_word("DCBA"));
  const int scomp = 28582 - 1;
  w[scomp] = static_cast<std::int32_t>(qio::text_word("IAHC"));
  w[scomp + 1] = static_cast<std::int32_t>(qio::text_word("10-N"));
  write_words("TLPDAT", w);
  answers("m\n\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_EQ(qrec::text(t().CID1).substr(0, 4), "ABCD");
  EXPECT_EQ(qrec::text(t().SCOMP[0][0]), "CHAIN-01");
  EXPECT_NE(screen().find(" ++> File was produced on a Macintosh PPC computer."), std::string::npos);
  EXPECT_EQ(screen().find("chip architectures"), std::string::npos);
}

TEST_F(Session, OldLayoutFromTheOtherByteOrderRepairsNamesWhereTheyAre) {
  std::vector<std::int32_t> old(13784, 0);
  old[0] = kCaseImageWords;
  old[1] = 14;
  const float v = 6.8f;
  std::memcpy(&old[216], &v, 4);
  old[14] = 49;  // DAT_ID: 50-line layout
  old[120] = 2;
  old[6881 - 1] = static_cast<std::int32_t>(qio::text_word("LEET"));  // SCOMP(1,1) "STEEL..."
  old[6881] = static_cast<std::int32_t>(qio::text_word("1A-S"));
  old[6881 - 1 + 20] = static_cast<std::int32_t>(qio::text_word("ERIW"));  // SCOMP(1,2)
  write_words("TLPDAT", old);
  answers("m\n\n\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_EQ(qrec::text(t().SCOMP[0][0]), "TEELS-A1");
  EXPECT_EQ(qrec::text(t().SCOMP[1][0]).substr(0, 4), "WIRE");
}

TEST_F(Session, MissingCaseFileStops) {
  answers("m\n\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), 1);
  EXPECT_NE(screen().find(" ++> File not found or file access error in QUELMAR"), std::string::npos);
}

// A case file that cannot be opened stops with the system's reason under the
// file's name; where there is none, with what to do.  A file that is
// only short is read, and its size is reported: it is no access error.
TEST_F(Session, ACaseFileThatCannotBeOpenedStopsWithTheSystemsReason) {
  struct Case {
    const char* what;
    const char* reason;  // nullptr: the file is read
    const char* advice = "";
  };
  const char* const advice =
      "     There is no case in this directory: answer \"C\" to create one, or start\n"
      "     quelda where the case is.\n";
  const Case cases[] = {
      {"directory", "Is a directory"},
      {"missing", "No such file or directory", advice},
      {"link into no directory", "No such file or directory", advice},
      {"truncated", nullptr},
      {"unreadable", "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    fs::remove_all("TLPDAT");
    reset_case_record();
    reset_session_copies();
    clear_screen_text();
    if (what == "directory") {
      fs::create_directory("TLPDAT");
    } else if (what == "link into no directory") {
      fs::create_symlink("no-such-directory/TLPDAT", "TLPDAT");
    } else if (what == "truncated") {
      write_words("TLPDAT", clean_case());
      fs::resize_file("TLPDAT", 4 * 70000 + 3);  // cut inside a word
    } else if (what == "unreadable") {
      write_words("TLPDAT", clean_case());
      ::chmod("TLPDAT", 0);
    }
    answers("e\n\n");
    char answer = ' ';
    int jmploc = -1;
    int status = 0;
    std::string shown;
    const int fd = ::open("TLPDAT", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    if (what != "unreadable" || fd < 0) {
      status = load(answer, jmploc);
      shown = screen();
    } else {
      // A privileged process reads the file anyway: the load runs in a child
      // process that has given up its privilege for an ordinary user id.
      if (::geteuid() != 0) GTEST_SKIP() << "a privileged process that is not root reads any file";
      constexpr int kNoOrdinaryUser = 200;
      int out[2];
      ASSERT_EQ(::pipe(out), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(out[0]);
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        if (!dropped) ::_exit(kNoOrdinaryUser);
        const int st = load(answer, jmploc);
        const std::string text = screen();
        const bool sent = ::write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(!sent ? kNoOrdinaryUser + 1 : st < 0 ? 100 : st);
      }
      ::close(out[1]);
      char buf[4096];
      for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        ASSERT_GT(n, 0);
        shown.append(buf, static_cast<std::size_t>(n));
      }
      ::close(out[0]);
      int wait_status = 0;
      pid_t waited = 0;
      while ((waited = ::waitpid(child, &wait_status, 0)) < 0 && errno == EINTR) {
      }
      ASSERT_EQ(waited, child);
      ASSERT_TRUE(WIFEXITED(wait_status));
      status = WEXITSTATUS(wait_status);
      if (status == kNoOrdinaryUser) GTEST_SKIP() << "no ordinary user id to run as";
      ASSERT_NE(status, kNoOrdinaryUser + 1);
    }
    if (c.reason != nullptr) {
      EXPECT_EQ(status, 1);
      const std::size_t menu_end = shown.rfind("selection: ");
      ASSERT_NE(menu_end, std::string::npos);
      EXPECT_EQ(shown.substr(menu_end + 11),
                "\n ++> File not found or file access error in QUELMAR\n     File name: TLPDAT\n     Reason: " +
                    std::string(c.reason) + "\n" + c.advice + "\n Press <RETURN> to continue: ");
    } else {
      EXPECT_EQ(status, -1);
      EXPECT_NE(shown.find(" ++> Input Data File smaller than expected:\n     Expected  78635 I*4s, found  70000 "
                           "I*4s... CAUTION!\n     \"TLPDAT\" is cut short: go on and check every page.\n"),
                std::string::npos);
      EXPECT_EQ(shown.find("File not found"), std::string::npos);
      EXPECT_EQ(shown.find("Reason:"), std::string::npos);
    }
  }
}

TEST_F(Session, CountsOutOfRangeAreReportedAndLimited) {
  auto w = clean_case();
  w[166] = 120;  // NWP
  write_words("TLPDAT", w);
  answers("e\n\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_EQ(jmploc, 0);
  EXPECT_NE(screen().find("Data file is seriously corrupt."), std::string::npos);
  EXPECT_NE(screen().find(" ++> Counts out of range: NWP = 120"), std::string::npos);
  EXPECT_EQ(t().NWP, 100);
  // A list of counts past 80 columns goes on in lines of its own.
  reset_case_record();
  clear_screen_text();
  w[offsetof(TPCM, NCYL) / 4] = 2000000000;
  w[offsetof(TPCM, NTYP) / 4] = -2000000000;
  w[offsetof(TPCM, NSEAHT) / 4] = 1000000000;
  write_words("TLPDAT", w);
  answers("e\n\n");
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_NE(screen().find(" ++> Counts out of range: NWP = 120, NSEAHT = 1000000000, NCYL = 2000000000,\n"
                          "     NTYP = -2000000000\n"),
            std::string::npos)
      << screen();
}

TEST_F(Session, MissingCoefficientFileSwitchesUserModels) {
  auto w = clean_case();
  const int lwbarg = 775 - 1;
  w[lwbarg] = 273;  // wind from the user table
  write_words("TLPDAT", w);
  answers("m\n\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  EXPECT_EQ(t().LWBARG(), 4 * 273);
  EXPECT_NE(screen().find(" ++> LOWDAT file not found. User-specified environmental coefficients \n"
                          "     will be missing.\n"),
            std::string::npos);
}

TEST_F(Session, CreateSaveReloadSaveRoundTripsBitForBit) {
  write_words("LOWDAT", std::vector<std::int32_t>(680, 0));
  // A new case over nothing.
  answers("c\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  ASSERT_EQ(answer, 'C');
  MRINIT("C", 14);
  EXPECT_EQ(qrec::text(t().CID1), std::string(80, ' '));
  EXPECT_FLOAT_EQ(t().T[99], 54.5f);
  t().LBACK = -2;
  t().EDUNIT = 0;
  EXPECT_EQ(finish(jmploc), 0);
  const std::string first = qtest::slurp("TLPDAT");
  ASSERT_EQ(first.size(), 314540u);
  const unsigned char head[8] = {0x00, 0x01, 0x33, 0x2B, 0x00, 0x00, 0x00, 0x0E};
  EXPECT_EQ(std::memcmp(first.data(), head, 8), 0);
  EXPECT_FALSE(fs::exists("TLPBAK"));

  // Reloaded and saved again unchanged: nothing is rewritten.
  reset_case_record();
  reset_session_copies();
  answers("m\n");
  EXPECT_EQ(load(answer, jmploc), -1);
  MRINIT("M", 14);
  t().LBACK = -2;
  t().EDUNIT = 0;
  EXPECT_EQ(finish(jmploc), 0);
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), first));
  EXPECT_FALSE(fs::exists("TLPBAK"));

  // Edited and saved: the first save becomes the backup byte for byte.
  reset_case_record();
  reset_session_copies();
  answers("m\n");
  EXPECT_EQ(load(answer, jmploc), -1);
  MRINIT("M", 14);
  qrec::set_text(t().CID1, "edited");
  t().LBACK = -2;
  t().EDUNIT = 0;
  EXPECT_EQ(finish(jmploc), 0);
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), first));
  const auto saved = words_of_file("TLPDAT");
  EXPECT_EQ(saved[702], 0);  // EDUNIT
  EXPECT_EQ(saved[699], 0);  // LBACK
}

// A save waits for another save under way in the directory, and says so:
// once that one has ended, its backups take the case it left, so that no
// case is lost between the two.
TEST_F(Session, ASaveWaitsForAnotherSaveOfTheDirectory) {
  write_words("TLPDAT", clean_case());
  const std::string old = qtest::slurp("TLPDAT");
  int jmploc = -1;
  load_and_edit_to_save(jmploc);
  qio::SaveLock other;
  ASSERT_EQ(other.take(), qio::SaveLock::State::Held);
  std::thread ends([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.release();
  });
  EXPECT_EQ(finish(jmploc), 0);
  ends.join();
  EXPECT_EQ(screen(), "\n >>> Another save is under way in this directory: this one waits for it.\n");
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), old));
  EXPECT_FALSE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), old));
}

// A save held up by another save of the directory for longer than it waits
// is not made: it says so, the case files are as they were, and the final
// page comes again, from which the save, once the other has ended, is made.
TEST_F(Session, ASaveHeldUpTooLongIsNotMadeAndSaysSo) {
  write_words("TLPDAT", clean_case());
  write_words("LOWDAT", std::vector<std::int32_t>(680, 0));
  const std::string old = qtest::slurp("TLPDAT"), old_low = qtest::slurp("LOWDAT");
  int jmploc = -1;
  load_and_edit_to_save(jmploc);
  lowcof().NUWNPT = 3;
  qio::SaveLock other;
  ASSERT_EQ(other.take(), qio::SaveLock::State::Held);
  save_held_up(jmploc);
  EXPECT_EQ(screen(),
            "\n >>> Another save is under way in this directory: this one waits for it.\n"
            "\n ++> Another save has held this directory for 1 second: this save\n"
            "     was not made, and the case files are as they were.  Choose item 1, 3 or 4\n"
            "     of the End of Session page again once that save has ended.\n"
            "\n Press <RETURN> to continue: ");
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), old));
  EXPECT_TRUE(qtest::same_bytes("LOWDAT", qtest::slurp("LOWDAT"), old_low));
  EXPECT_FALSE(fs::exists("TLPBAK"));
  EXPECT_FALSE(fs::exists("LOWBAK"));
  // Chosen again once the other save has ended, it is made.
  clear_screen_text();
  save_once_ended(other, jmploc);
  EXPECT_EQ(screen(), "");
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), old));
  EXPECT_TRUE(qtest::same_bytes("LOWBAK", qtest::slurp("LOWBAK"), old_low));
  EXPECT_EQ(words_of_file("LOWDAT")[0], 3);
}

// The lock of a save is the case's: a save in a directory whose case file
// links to a case elsewhere waits for a save that holds the directory of
// that case (the save of another directory whose case file links to it),
// and, held up too long, is not made.  Made once that save has ended, it
// writes the case through the link and the backup beside the link.
TEST_F(Session, TheSaveLockIsThatOfTheDirectoryOfTheCaseTheLinksName) {
  fs::create_directory("shared");
  write_words("shared/TLPDAT", clean_case());
  fs::create_symlink("shared/TLPDAT", "TLPDAT");
  const std::string old = qtest::slurp("TLPDAT");
  int jmploc = -1;
  load_and_edit_to_save(jmploc);
  qio::SaveLock other({"shared"});
  ASSERT_EQ(other.take(), qio::SaveLock::State::Held);
  save_held_up(jmploc);
  EXPECT_NE(screen().find(" ++> Another save has held this directory for 1 second: this save\n"), std::string::npos);
  EXPECT_EQ(unsaved_case_lines().size(), 3u);
  EXPECT_TRUE(qtest::same_bytes("shared/TLPDAT", qtest::slurp("shared/TLPDAT"), old));
  EXPECT_FALSE(fs::exists("TLPBAK"));
  save_once_ended(other, jmploc);
  EXPECT_TRUE(fs::is_symlink("TLPDAT"));
  EXPECT_FALSE(qtest::same_bytes("shared/TLPDAT", qtest::slurp("shared/TLPDAT"), old));
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), old));
  EXPECT_EQ(unsaved_case_lines(), std::vector<std::string>{});
}

// The lock of a save holds a case file of several names itself: a save of
// a case file that is a hard link of the case of another directory waits
// for that directory's save, which holds the file, and, held up too long,
// is not made.  Made once that save has ended, it writes over the file in
// place, which the other name shows, and its backup holds the old case.
TEST_F(Session, TheSaveLockHoldsACaseFileOfSeveralNames) {
  fs::create_directory("other");
  write_words("other/TLPDAT", clean_case());
  fs::create_hard_link("other/TLPDAT", "TLPDAT");
  const std::string old = qtest::slurp("TLPDAT");
  int jmploc = -1;
  load_and_edit_to_save(jmploc);
  qio::SaveLock other({"other"}, {"other/TLPDAT"});
  ASSERT_EQ(other.take(), qio::SaveLock::State::Held);
  save_held_up(jmploc);
  EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), old));
  EXPECT_FALSE(fs::exists("TLPBAK"));
  save_once_ended(other, jmploc);
  EXPECT_EQ(fs::hard_link_count("TLPDAT"), 2u);
  EXPECT_FALSE(qtest::same_bytes("other/TLPDAT", qtest::slurp("other/TLPDAT"), old));
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), old));
}

// A save of another directory whose case file is a hard link of FILE, run
// in a child process: it holds the lock of FILE and writes BYTES over it in
// place in two halves, HOLD apart.  The child, once the first half is in;
// -1 when it could not start.
pid_t save_in_place_elsewhere(const std::string& file, const std::string& bytes, std::chrono::milliseconds hold) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    qio::SaveLock lock({}, {file});
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    const std::size_t half = bytes.size() / 2;
    const bool first = lock.take() == qio::SaveLock::State::Held && fd >= 0 &&
                       ::pwrite(fd, bytes.data(), half, 0) == static_cast<ssize_t>(half);
    if (!first || ::write(ready[1], "1", 1) != 1) ::_exit(1);
    std::this_thread::sleep_for(hold);
    const auto rest = static_cast<ssize_t>(bytes.size() - half);
    ::_exit(::pwrite(fd, bytes.data() + half, bytes.size() - half, static_cast<off_t>(half)) == rest ? 0 : 1);
  }
  ::close(ready[1]);
  char c = 0;
  const bool started = child > 0 && ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  if (child > 0 && !started) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return started ? child : -1;
}

// A case file of several names (a hard link of the case of another
// directory) is written over in place by a save: a load waits for a save
// of it under way and reads the case that save wrote, whole, never half of
// it.  A save that holds it longer than the wait stops the load, which says
// why.
TEST_F(Session, TheLoadOfACaseWrittenInPlaceWaitsForItsSave) {
  fs::create_directory("other");
  write_words("other/TLPDAT", clean_case());
  fs::create_hard_link("other/TLPDAT", "TLPDAT");
  std::vector<std::int32_t> saved = clean_case();
  const std::size_t late = offsetof(TPCM, DUMCOM) / 4;  // a word of the second half
  saved[late] = 4242;
  write_words("new", saved);
  const std::string bytes = qtest::slurp("new");
  fs::remove("new");
  const std::string waits = " >>> A save of this case is under way: the case is read once it has ended.\n";
  {
    SCOPED_TRACE("held longer than the wait");
    set_save_wait(std::chrono::seconds(1));
    const pid_t child = save_in_place_elsewhere("other/TLPDAT", bytes, std::chrono::milliseconds(1500));
    ASSERT_GT(child, 0);
    answers("m\n\n");
    char answer = ' ';
    int jmploc = -1;
    EXPECT_EQ(load(answer, jmploc), 1);
    set_save_wait(std::chrono::seconds(0));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    EXPECT_NE(screen().find(waits +
                            "\n ++> File not found or file access error in QUELMAR\n"
                            "     File name: TLPDAT\n"
                            "     Reason: Resource temporarily unavailable\n"
                            "     A save of this case has held it for 1 second: it is not read while a save\n"
                            "     may be writing it.  Start again once that save has ended.\n"),
              std::string::npos)
        << screen();
  }
  {
    SCOPED_TRACE("read once the save has ended");
    reset_case_record();
    reset_session_copies();
    write_words("TLPDAT", clean_case());
    clear_screen_text();
    const pid_t child = save_in_place_elsewhere("other/TLPDAT", bytes, std::chrono::milliseconds(500));
    ASSERT_GT(child, 0);
    answers("m\n");
    char answer = ' ';
    int jmploc = -1;
    EXPECT_EQ(load(answer, jmploc), -1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(session_copies().IOBUF[late], 4242);
    EXPECT_NE(screen().find(waits), std::string::npos);
  }
  EXPECT_EQ(fs::hard_link_count("TLPDAT"), 2u);
}

// A file of the save that its owner may not write (a case file, or a backup
// the cascade moves) stops the save before any file changes: the case file
// and the coefficient file with their backups are all as they were, and the
// stop names the file and says why.  A read-only backup that the cascade
// does not reach (a second backup with no first to move into it) stops
// nothing.
TEST_F(Session, AReadOnlyFileOfTheSaveStopsItBeforeAnyFileChanges) {
  const char* const files[] = {"TLPDAT", "TLPBAK", "LASTBAK", "LOWDAT", "LOWBAK", "LASTLOW"};
  const struct {
    const char* read_only;
    const char* absent;  // a file the directory lacks, or nullptr
    bool stops;
  } cases[] = {{"TLPDAT", nullptr, true}, {"TLPBAK", nullptr, true},  {"LASTBAK", nullptr, true},
               {"LOWDAT", nullptr, true}, {"LASTLOW", nullptr, true}, {"LASTBAK", "TLPBAK", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.read_only) + (c.absent ? std::string(" without ") + c.absent : ""));
    reset_case_record();
    reset_session_copies();
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    write_words("TLPDAT", clean_case());
    write_words("LOWDAT", std::vector<std::int32_t>(680, 0));
    for (const char* f : {"TLPBAK", "LASTBAK"}) fs::copy_file("TLPDAT", f);
    for (const char* f : {"LOWBAK", "LASTLOW"}) fs::copy_file("LOWDAT", f);
    if (c.absent) fs::remove(c.absent);
    std::vector<std::string> before;
    for (const char* f : files) before.push_back(fs::exists(f) ? qtest::slurp(f) : "");
    fs::permissions(c.read_only, fs::perms(0444));
    int jmploc = -1;
    load_and_edit_to_save(jmploc);
    lowcof().NUWNPT = 3;
    answers("\n");
    const int status = finish(jmploc);
    fs::permissions(c.read_only, fs::perms(0644));
    if (!c.stops) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(qtest::slurp("LASTBAK"), before[2]);
      continue;
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(screen().find(std::string(" ++> File not found or file access error in QUELMAR\n     File name: ") +
                            c.read_only + "\n     Reason: Permission denied\n     \"" + c.read_only +
                            "\" is read-only (its owner has no write permission):"),
              std::string::npos)
        << screen();
    for (std::size_t k = 0; k < std::size(files); ++k) EXPECT_EQ(qtest::slurp(files[k]), before[k]) << files[k];
  }
}

// Where the directory cannot be locked, the save goes on unguarded and
// says so; it is made.
TEST_F(Session, ASaveWhereTheDirectoryCannotBeLockedGoesOnAndSaysSo) {
  write_words("TLPDAT", clean_case());
  const std::string old = qtest::slurp("TLPDAT");
  int jmploc = -1;
  load_and_edit_to_save(jmploc);
  auto refused = std::make_unique<qtest::RefusedLocks>(ENOLCK);
  const int status = finish(jmploc);
  refused.reset();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(screen(), std::string("\n ++> Warning: the saves of this directory cannot be locked:\n     ") +
                          std::strerror(ENOLCK) +
                          ".\n"
                          "     A save of another editor here at the same moment could replace this one.\n");
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), old));
}

TEST_F(Session, CreatingOverAnExistingCaseKeepsItAsBackup) {
  write_words("TLPDAT", clean_case());
  const std::string old = qtest::slurp("TLPDAT");
  answers("c\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  MRINIT("C", 14);
  t().LBACK = -2;
  t().EDUNIT = 0;
  EXPECT_EQ(finish(jmploc), 0);
  EXPECT_TRUE(qtest::same_bytes("TLPBAK", qtest::slurp("TLPBAK"), old));
  EXPECT_FALSE(qtest::same_bytes("TLPDAT", qtest::slurp("TLPDAT"), old));
}

TEST_F(Session, LeavingWithoutSavingWarnsAboutChanges) {
  int jmploc = -1;
  load_edit_and_leave_without_saving(jmploc);
  answers("a\n");
  EXPECT_EQ(finish(jmploc), -1);
  EXPECT_EQ(jmploc, 1);
  EXPECT_NE(screen().find(std::string(24, ' ') + ">>> WARNING <<<\n\n"
                          " This action will result in the loss of data changes to TLPDAT or LOWDAT\n"
                          " made during this editing session. If you wish to \"Abort\" this\n"
                          " decision and reinspect your data, enter \"A\" below.\n"),
            std::string::npos);
  t().LBACK = 101;
  answers("\n");
  EXPECT_EQ(finish(jmploc), 0);
  EXPECT_FALSE(fs::exists("TLPBAK"));
}

// Leaving a case that was only looked at: no warning, whatever the file held
// in the words of the session.
TEST_F(Session, LeavingAnUnchangedCaseAsksNothing) {
  // The case as this editor saves it.
  write_words("TLPDAT", clean_case());
  answers("m\n");
  char answer = ' ';
  int jmploc = -1;
  ASSERT_EQ(load(answer, jmploc), -1);
  qrec::set_text(t().CID2, "saved");
  t().LBACK = -2;
  t().EDUNIT = 0;
  ASSERT_EQ(finish(jmploc), 0);
  const auto saved = words_of_file("TLPDAT");
  auto session_words = saved;
  session_words[699] = -2;  // LBACK
  session_words[700] = 7;   // IPAG
  session_words[701] = 1;   // LCOPY
  for (const auto& file : {saved, session_words}) {
    reset_case_record();
    reset_session_copies();
    write_words("TLPDAT", file);
    answers("m\n");
    ASSERT_EQ(load(answer, jmploc), -1);
    t().LBACK = 101;
    t().EDUNIT = 0;
    clear_screen_text();
    answers("");
    EXPECT_EQ(finish(jmploc), 0);
    EXPECT_EQ(screen(), "");
    EXPECT_EQ(words_of_file("TLPDAT"), file);
  }
}

std::string g_started;  // the command the simulator launcher was given
void record_launch(std::string_view command) { g_started = std::string(command); }

TEST_F(Session, ChainingAfterChangesWarnsThenNotesTheChainOnTheConsole) {
  int jmploc = -1;
  load_edit_and_leave_without_saving(jmploc);
  g_started.clear();
  set_simulator_launcher(record_launch);
  answers("\n");
  EXPECT_EQ(stop_status([&] { FINISH(edition(), 0, 6, true, jmploc, session_copies()); }), 0);
  set_simulator_launcher(nullptr);
  EXPECT_EQ(g_started, "cmd /c KivraDyne    ");
  // The note is a free-format blank line and text: each line opens with its
  // one-blank margin.
  const std::string warning = "\n\n" + std::string(24, ' ') +
                              ">>> WARNING <<<\n\n"
                              " Changes to TLPDAT, or LOWDAT, or the Kivradyne excursion disk diameter\n"
                              " were detected during this editing session.\n\n"
                              " Chaining to KivraDyne is a VERY bad idea without first rebuilding your support\n"
                              " files with a normal \"Execute\" (i.e., without chaining directly to Kivradyne).\n\n"
                              " If you wish to Abort this bad decision and review your options, enter \"A\"\n"
                              "     below.\n\n"
                              " If you choose *not* to Abort, the SPMDAT, etc., changes you made will be lost,\n"
                              " and your simulation output will likely be seriously compromised.\n"
                              "\a\n Enter \"A\" to abort or Press <RETURN> to continue: "
                              " \n  >>> Chaining to Kivradyne\n";
  EXPECT_EQ(screen(), warning);
  EXPECT_FALSE(fs::exists("TLPBAK"));
}

TEST_F(Session, ChainingOnAnUnknownComputerStops) {
  EXPECT_EQ(stop_status([] { CHAIN_KIVRA(3); }), 1);
  EXPECT_EQ(screen(), " ++> Undefined OS type! Aborting out of CHAIN_KIVRA\n");
}

TEST_F(Session, ExecuteInRunModeTwoEndsWithTheSubmissionMessage) {
  write_words("TLPDAT", clean_case());
  answers("m\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  t().LBACK = -1983;
  answers("\n");
  EXPECT_EQ(finish(jmploc), 0);
  EXPECT_NE(errors().find(std::string(10, ' ') + "This data file passed preliminary error checks;\n" +
                          std::string(13, ' ') + "it is ready for submission to the server.\n" +
                          std::string(13, ' ') + "Run quelda-run in this directory to analyse it.\n"),
            std::string::npos);
}

TEST_F(Session, ImportOfTheMooringGroup) {
  write_words("TLPDAT", clean_case());
  auto other = clean_case();
  other[28227 - 1] = 2;   // NTYP
  other[28382 - 1] = 5;   // NLIN
  other[28077] = 4;       // NLINE(2)
  write_words("OTHER", other);
  answers("m\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  const float verno = t().VERNO;
  answers("\"OTHER\"\n\n");
  clear_screen_text();
  DATLOAD(2);
  EXPECT_NE(screen().find(" >>> Import successful!"), std::string::npos);
  EXPECT_EQ(t().NLIN, 5);
  EXPECT_EQ(t().NTYP, 2);
  EXPECT_FLOAT_EQ(t().VERNO, verno);
  EXPECT_EQ(t().SIMTYP, 14);
}

TEST_F(Session, ImportKeepsTheSessionWords) {
  write_words("TLPDAT", clean_case());
  auto other = clean_case();
  other[699] = -1983;  // LBACK
  other[700] = 9;      // IPAG
  other[701] = 1;      // LCOPY
  other[59] = static_cast<std::int32_t>(qio::text_word("XXXX"));
  write_words("OTHER", other);
  answers("m\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  answers("OTHER\n\n");
  DATLOAD(1);  // the vessel group holds the session words: suspicious size, go on
  EXPECT_EQ(qrec::text(t().CID1).substr(0, 4), "XXXX");
  EXPECT_EQ(t().LBACK, 0);
  EXPECT_EQ(t().IPAG, 0);
  EXPECT_EQ(t().LCOPY, 0);
}

TEST_F(Session, ImportRefusals) {
  write_words("TLPDAT", clean_case());
  answers("m\n");
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(load(answer, jmploc), -1);
  std::vector<std::int32_t> before(kCaseImageWords);
  std::memcpy(before.data(), image(t()).bytes().data(), 4 * before.size());
  auto unchanged = [&] {
    for (int k = 1; k <= kCaseImageWords; ++k)
      if (image(t()).word(k) != before[k - 1]) {
        ADD_FAILURE() << "word " << k << " changed";
        return false;
      }
    return true;
  };

  // A short file cannot supply the mooring group.
  auto shortfile = clean_case();
  shortfile.resize(2000);
  write_words("SHORT", shortfile);
  answers("SHORT\n\n");
  clear_screen_text();
  DATLOAD(2);
  EXPECT_TRUE(unchanged());
  EXPECT_NE(screen().find(" >>> Import file SHORT holds 2000 words; this data group needs 78635."),
            std::string::npos);

  // Blank name and missing file.
  answers("''\n\n");
  DATLOAD(1);
  EXPECT_NE(screen().find(" >>> Invalid Filename!"), std::string::npos);
  answers("NOSUCH\n\n");
  DATLOAD(1);
  EXPECT_NE(screen().find(" >>> INPUT file not found!"), std::string::npos);
  EXPECT_TRUE(unchanged());

  // Group 1 from a whole case file: suspicious size; "A" undoes it.
  auto other = clean_case();
  other[59] = static_cast<std::int32_t>(qio::text_word("XXXX"));
  write_words("OTHER", other);
  answers("OTHER\nA\n");
  clear_screen_text();
  DATLOAD(1);
  EXPECT_NE(screen().find(" >>> Suspicious import file size;there may be a problem!"), std::string::npos);
  EXPECT_TRUE(unchanged());

  // A version that is not a number: refused.
  auto nan_version = clean_case();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&nan_version[216], &nan, 4);
  write_words("NANVER", nan_version);
  answers("NANVER\n\n");
  clear_screen_text();
  DATLOAD(2);
  EXPECT_TRUE(unchanged());
  EXPECT_NE(screen().find(" ++> The import file is damaged: its version is not a number."), std::string::npos);

  // Damaged counts in the import: refused.
  auto damaged = clean_case();
  damaged[28382 - 1] = 500;  // NLIN
  write_words("DAMAGED", damaged);
  answers("DAMAGED\n\n");
  clear_screen_text();
  DATLOAD(2);
  EXPECT_TRUE(unchanged());
  EXPECT_NE(screen().find("counts out of range: NLIN = 500"), std::string::npos);
}

}  // namespace
