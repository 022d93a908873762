// Import of one data group of another case file into the session's case.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "session/case_file.h"
#include "session/case_session.h"
#include "session/relayout.h"
#include "sysutl/files.h"
#include "sysutl/fread.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {


std::string f72(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%7.2f", static_cast<double>(v));
  std::string s(b);
  return s.size() > 7 ? std::string(7, '*') : s;
}

void import_pause() {
  int a = 0;
  PRSRET(qio::kScreenUnit, qio::kKeyboardUnit, a);
}

bool aborted() {
  int a = 0;
  ABORT0(qio::kScreenUnit, qio::kKeyboardUnit, a);
  return a == -1;
}

void bad_idea_lines() {
  qio::screen_line("     bad idea. You are strongly advised to \"Abort\" this operation, save");
  qio::screen_line("     any data file changes you have made, and update the target file");
  qio::screen_line("     with the latest version of its application before importing the data.");
}

// The import file is read and normalised here before any word of the case changes.
TPCM& scratch() {
  // One record serves every import and keeps its words between calls, so DATLOAD must clear it
  // before each read.
  static TPCM record;
  return record;
}

// Brings the import to this program's layout and text order and gives it this
// session's header words, so that only the data of the group can change.
void normalise(TPCM& s, const TPCM& t, int creatq) {
  // Taken before the header words below replace VERNO; the layout tests need the file's own
  // version, and its sign is ignored.
  const float verno = std::fabs(s.VERNO);
  if (big_endian_family(s.CMPUTR) != big_endian_family(t.CMPUTR)) {
    auto swap_words = [](qrec::WordView v) {
      for (std::size_t w = 1; w <= v.size(); ++w) {
        std::uint32_t x = static_cast<std::uint32_t>(v.word(static_cast<long>(w)));
        // Reverses the four bytes of a word: 0x41424344 becomes 0x44434241.
        x = (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
        v.set_word(static_cast<long>(w), static_cast<std::int32_t>(x));
      }
    };
    swap_words(qrec::words_of(s.CID1));
    swap_words(qrec::words_of(s.CID2));
    // In an old file the third text block is found at words 6881 to 7880, not at SCOMP's place, so
    // the swap must come before the new layout is made.
    const bool old_layout = s.DAT_ID == 49 || verno < 6.00999f;
    swap_words(old_layout ? image(s).sub(6881, 1000) : qrec::words_of(s.SCOMP));
  }
  if (s.DAT_ID == 49 || verno < 6.00999f) {
    static std::int32_t work[kCaseImageWords];
    s.SIMTYP = creatq;  // every segment is re-laid
    qrec::WordView img = image(s);
    std::memcpy(work, img.bytes().data(), sizeof work);
    UPDATE_TO_149(verno, kCaseImageWords, work);
    std::memcpy(img.bytes().data(), work, sizeof work);
  }
  // These words come last because the steps above still need the file's own CMPUTR, DAT_ID and
  // version. Group 1 starts at word 1, so without them the swap in DATLOAD could carry the file's
  // header into the session.
  s.NTOGO = t.NTOGO;
  s.SIMTYP = t.SIMTYP;
  s.ISPM = t.ISPM;
  s.VERNO = t.VERNO;
  s.IVERSN = t.IVERSN;
  s.CMPUTR = t.CMPUTR;
  s.DAT_ID = t.DAT_ID;
  s.DP_FLAG = t.DP_FLAG;
  s.IVERS_SUFX = t.IVERS_SUFX;
  s.IYEAR = t.IYEAR;
  s.RUNMOD = t.RUNMOD;
  s.SRCDAT = t.SRCDAT;
  s.IBATCH = t.IBATCH;
  s.LBACK = t.LBACK;
  s.IPAG = t.IPAG;
  s.LCOPY = t.LCOPY;
  s.EDUNIT = qio::kScreenUnit;
}

}  // namespace

// Reads the named file into the scratch record, normalises it there and then exchanges just the
// chosen range of words with the session's case. A refusal before the exchange leaves the case
// untouched; after it, bad counts or an abort exchange the range back.
void DATLOAD(int DAT_TYP) {
  TPCM& t = tpcm();
  const int creatq = t.SIMTYP;
  const float vernoq = t.VERNO;
  const int cmputq = t.CMPUTR;

  CLEAR(qio::kScreenUnit);
  qio::screen_line(" >>> Input full or relative path to import target in quotes");
  qio::screen_line("     (e.g. \"C:\\Marvane\\SHIPDAT)\" or \"SHIPDAT\")");
  qio::screen_line("");
  WRTLIN(" >>> Path: ", 11, qio::kScreenUnit);
  std::string datfil;
  {
    qio::ListReader reader(qio::read_answer(qio::kKeyboardUnit));
    reader.next_text(datfil);
  }
  if (datfil.size() > 160) datfil.resize(160);
  if (qio::without_trailing_blanks(datfil).empty()) {
    qio::screen_line(" >>> Invalid Filename!");
    import_pause();
    return;
  }

  // The group: its first word and length, and the words its file must hold.
  const int ntomov = (creatq == 3 || creatq >= 10) ? kSemcomLast : kTopcomLast;
  int first = 1, count = 0, asked = kCaseImageWords;
  switch (DAT_TYP) {
    case 1: first = 1; count = ntomov; asked = ntomov; break;
    case 2: first = kSemcomLast + 1; count = kMorcomLast - kSemcomLast; break;
    case 3: first = kTopcomLast + 1; count = kSemcomLast - kTopcomLast; break;
    default: return;
  }
  // The last word the group reaches, which the file must hold. For group 2 this is kSemcomLast + 1
  // + (kMorcomLast - kSemcomLast) - 1 = kMorcomLast.
  const int needed = first + count - 1;

  qio::screen_line("");
  TPCM& s = scratch();
  // After an earlier import the scratch record holds words exchanged out of the session; they must
  // not remain behind a file shorter than the full image.
  s.words().clear();
  int found = kCaseImageWords;
  int ierr = 0;
  DISKIO(1, found, datfil, 21, ierr, image(s).bytes(), cmputq);
  if (ierr == 1) {
    qio::screen_line(" >>> INPUT file not found!");
    import_pause();
    return;
  }
  if (found < needed) {
    qio::screen_line(" >>> Import file " + std::string(qio::without_trailing_blanks(datfil)) + " holds " +
                     std::to_string(found) + " words; this data group needs " + std::to_string(needed) + ".");
    qio::screen_line("     Nothing was imported.");
    import_pause();
    return;
  }
  const int status = found == asked ? 0 : 4;
  // This must precede normalise: a NaN or an infinity fails the "less than 6.00999" test there and
  // would pass for a new version.
  if (!std::isfinite(s.VERNO)) {
    qio::screen_line(" ++> The import file is damaged: its version is not a number.");
    qio::screen_line("     Nothing was imported.");
    import_pause();
    return;
  }

  int errflg = 0;
  const float verno_import = s.VERNO;
  // The differences add up as bits: 1 for version, 2 for computer, 4 for case type, so 5 means
  // version and case type. They must be noted before normalise, which makes all three equal to the
  // session's.
  if (s.VERNO != vernoq) errflg += 1;
  if (s.CMPUTR != cmputq) errflg += 2;
  if (s.SIMTYP != creatq) errflg += 4;
  normalise(s, t, creatq);

  qrec::WordView mine = image(t).sub(first, count);
  qrec::WordView theirs = image(s).sub(first, count);
  // An exchange, not a copy: the scratch record now holds the session's former words, so a second
  // exchange restores them without another buffer.
  mine.swap_with(theirs);
  auto undo = [&] { mine.swap_with(theirs); };

  // The counts are judged in the session's record, hence after the exchange; each way out that
  // refuses the import has to call undo first.
  const std::string bad = damaged_counts(t, lowcof());
  if (!bad.empty()) {
    undo();
    qio::screen_line(" ++> The import file is damaged: counts out of range: " + bad);
    qio::screen_line("     Nothing was imported.");
    import_pause();
    return;
  }

  // The first matching warning decides alone: a file that differs in both version and computer
  // gets just this question. Unless the user aborts, the imported words stay, and the return skips
  // the success message.
  if (errflg & 1) {
    qio::screen_line("");
    qio::screen_line(" >>> Importing data files across version number boundaries is a *very*");
    bad_idea_lines();
    qio::screen_line("");
    qio::screen_line("     Application version: " + f72(std::fabs(vernoq)));
    qio::screen_line("     Import file version: " + f72(std::fabs(verno_import)));
    qio::screen_line("");
    if (aborted()) undo();
    return;
  }
  if (errflg & 2) {
    qio::screen_line("");
    qio::screen_line(" >>> Importing data files between computer operating systems is a *very*");
    bad_idea_lines();
    if (aborted()) undo();
    return;
  }
  // A file of another case type is not asked about its size. Its words stay in the case, but with
  // status 4 no success message follows.
  if (status == 4 && !(errflg & 4)) {
    qio::screen_line(" >>> Suspicious import file size;there may be a problem!");
    if (aborted()) {
      undo();
      return;
    }
  }
  if (status == 0) {
    qio::screen_line(" >>> Import successful!");
    import_pause();
  }
}
