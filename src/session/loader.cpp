// The case loader (IOINIT, session/case_session.h): the start page, the echo
// replay, the coefficient table and the case file read, the checks of the
// image and their warnings (loader_checks.cpp, loader_messages.cpp), a new
// case, and the finishing stores; and the session's copies of what it read.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "session/case_file.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/loader_detail.h"
#include "sysutl/directory_lock.h"
#include "sysutl/failure.h"
#include "sysutl/files.h"
#include "sysutl/platform.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {

using loader_detail::check_coefficient_file;
using loader_detail::kCaller;
using loader_detail::kWarningsFile;
using loader_detail::kWarningsUnit;
using loader_detail::LoadState;
using loader_detail::read_case_image;

constexpr std::string_view kNoCaseAdvice =
    "There is no case in this directory: prepare one with the editor \"quelda\", or run where the case is.";
// The same in the editor, whose start menu creates one.
constexpr std::string_view kNoCaseEditorAdvice =
    "There is no case in this directory: answer \"C\" to create one, or start quelda where the case is.";

// 1.-2. Start page.
void start_page(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  char& ANSWER = s.ANSWER;
  const int CREATQ = s.CREATQ;
  const bool server = s.server;
  int& ibatch_loc = s.ibatch_loc;
  if (server) {
    if (t.LCOPY == 0) {
      // Without its transcript the run says why on standard error and stops.
      ZQOPEN(qio::kDiagnosticsFile, 1, 0, 0, qio::kServerUnit, kCaller, qio::kStderrUnit, id.CMPUTQ);
      TITLE(CREATQ, id.NAME, id.VERNQ, qio::kServerUnit, qio::kKeyboardUnit, ANSWER, 1);
      if (s.hooks.transcript_opened) s.hooks.transcript_opened(qio::kServerUnit);
    } else {
      TITLE(CREATQ, id.NAME, id.VERNQ, t.EDUNIT, qio::kKeyboardUnit, ANSWER, 1);
    }
    ANSWER = 'E';
  } else {
    if (t.LCOPY == 0) t.EDUNIT = qio::kScreenUnit;
    TITLE(CREATQ, id.NAME, id.VERNQ, t.EDUNIT, qio::kKeyboardUnit, ANSWER, t.LCOPY);
    if (t.LCOPY == 0 && ANSWER == 'B') {
      ibatch_loc = 1;
      ANSWER = 'M';
    }
  }
}

// 3. Echo replay: a transcript being replayed goes straight to its pages.
bool echo_replay() {
  TPCM& t = tpcm();
  if (t.LCOPY == 0) return false;
  TWOPG(t.LCOPY, t.EDUNIT);
  return true;
}

// 4. Coefficient file (a new case keeps the table found on disk).
void read_coefficients(LoadState& s) {
  const SessionIdentity& id = s.id;
  SessionCopies& copies = s.copies;
  LOWCOF& low = lowcof();
  int& IERR0 = copies.IERR0;
  if (s.CREATQ < 10) return;
  qrec::WordView lw = low.words();
  lw.clear();  // a short or missing file leaves zeros
  int n = kLowcofWords;
  DISKIO(1, n, "LOWDAT", 1, IERR0, lw.bytes(), id.CMPUTQ);
  std::memcpy(copies.ILOBUF, lw.bytes().data(), sizeof copies.ILOBUF);
}

// 4.-5. A save writes a case file of several names (hard links) over in
// place: the files are read once no save of them is under way, never half
// written.  A save that has held them for the save's whole wait has
// stalled: the load stops on it.  LOCK holds them until the reads end.
void wait_for_saves_in_place(const LoadState& s, qio::SaveLock& lock) {
  if (lock.take() != qio::SaveLock::State::Busy) return;
  const int unit = s.server ? qio::kServerUnit : tpcm().EDUNIT;
  qio::write_line(unit, "");
  qio::write_line(unit, " >>> A save of this case is under way: the case is read once it has ended.");
  qio::flush_unit(unit);
  if (lock.wait(save_wait()) != qio::SaveLock::State::Busy) return;
  const long long seconds = save_wait().count();
  ACERR(s.id.EDPRG, s.id.DATFIL, unit, EWOULDBLOCK,
        "A save of this case has held it for " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
            ": it is not read while a save may be writing it.  Start again once that save has ended.");
}

// 5.-7. Case file (read for every answer), its version word and the screen
// unit and run-mode word.
void read_case_file(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  DISKIO(1, s.ntogo1, id.DATFIL, 1, s.copies.IERR1, image(t).bytes(), id.CMPUTQ);
  if (s.copies.IERR1 == 1) s.case_open_error = qio::last_open_error();

  // 6. Older writers kept the version only as the bit pattern of IVERSN.
  if (t.VERNO == 0.0f) VRCVRT(t.IVERSN, t.VERNO);

  // 7. Screen unit and run-mode word.
  if (s.server) {
    t.EDUNIT = qio::kServerUnit;
    s.loclun = qio::kServerUnit;
    t.RUNMOD = 3;
  } else {
    t.EDUNIT = qio::kScreenUnit;
    s.loclun = qio::kScreenUnit;
    if (t.RUNMOD == 3) t.RUNMOD = id.run_mode;
  }
}

// 17. New case.
void new_case_defaults(int CREATQ) {
  TPCM& t = tpcm();
  image(t).clear();
  for (auto& m : t.MOTION) m = 1;
  qrec::set_text(t.CID1, "");
  qrec::set_text(t.CID2, "");
  t.IVERS_SUFX = 0;
  t.IUNIT = 1;
  t.WAVTYP = t.WNDTYP = t.NDIR = 1;
  t.IVESL() = 1;
  t.LFORCE = t.LODRAO = 1;
  t.ROLTYP() = 1;
  t.NSEAHG = t.NSEAHT = 1;
  t.LDYN() = t.LQUAS() = 1;
  t.VESTYP() = 1;
  t.NCURNT = t.N_OCHI_COMP = 2;
  t.NA = 6;
  t.NWP = 30;
  t.NEGSUM = t.LRANDM = t.LSWELL = t.LSWEL2 = t.PRNRAO = 0;
  t.DWATR = 64.0f;
  auto body_factors = [](BodyBlock& b) {
    for (float* f : {&b.BOWFAC, &b.VWDFAC, &b.WVFCX, &b.WVFCY, &b.WVFCM, &b.WVDGCX, &b.WVDGCY, &b.WVDGCM,
                     &b.VWDRGFC, &b.XCURNTDN, &b.XCURNTUP, &b.YCURNTDN, &b.YCURNTUP, &b.WNDFAC, &b.CURFAC,
                     &b.XSHDOW, &b.YSHDOW})
      *f = 1.0f;
  };
  body_factors(t.body1);
  t.DURATN = 1.0f;
  t.STRNFC() = 1.25f;
  t.COSEXP = 2.0f;
  t.SWLWID = t.WAVWID = 0.1f;
  t.ANGSEC = 180.0f;
  t.LOADED() = t.DFTPCT() = 100.0f;
  t.LCBARG() = t.LWBARG() = t.LWVCOF() = 273;
  for (int k = 0; k < 100; ++k) t.T[k] = (k == 0) ? 5.0f : t.T[k - 1] + 0.5f;
  switch (CREATQ) {
    case 10: case 13:
      t.BRLTYP() = 1;
      body_factors(t.body2);
      t.BLCBRG() = 1092;
      t.BLWBRG() = 546;
      t.BLODED() = t.BDFTPC() = 100.0f;
      t.BWVCOF() = CREATQ == 13 ? 1092 : 273;
      t.BVSTYP() = CREATQ == 13 ? 4 : 1;
      t.IARCO() = CREATQ == 13 ? 1 : 0;
      break;
    case 2: t.VESTYP() = 2; break;
    case 3: case 14: t.VESTYP() = 3; t.LWVCOF() = 546; break;
    case 4: t.VESTYP() = 4; t.LWVCOF() = 1092; break;
    case 17: t.VESTYP() = 3; t.LWVCOF() = 819; break;
    default: break;
  }
}

// 18. Finishing stores (answers M, B and C).
void finishing_stores(const LoadState& s, bool new_case) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  const int CREATQ = s.CREATQ;
  const int NTOGOQ = kCaseImageWords;
  t.VERNO = id.VERNQ;
  t.IYEAR = id.IYEARQ;
  t.SIMTYP = CREATQ;
  t.EDUNIT = qio::kScreenUnit;
  t.IBATCH = s.ibatch_loc;
  t.SRCDAT = new_case ? id.run_mode : t.RUNMOD;
  t.RUNMOD = id.run_mode;
  t.CMPUTR = id.CMPUTQ;
  t.NTOGO = NTOGOQ;
  if (t.LGAP < 0 || t.LGAP > 2 || CREATQ >= 10) t.LGAP = 0;
  if (CREATQ < 10) {
    t.MORFBK() = 0;
    t.CATFBK() = 0;
    t.BMRFBK() = 0;
    t.BCTFBK() = 0;
  }
  if (t.IUNIT != 1 && t.IUNIT != t.EDUNIT && t.IUNIT != 99) t.IUNIT = 1;
}

}  // namespace

SessionCopies& session_copies() {
  static SessionCopies copies{};
  return copies;
}

void reset_session_copies() { std::memset(&session_copies(), 0, sizeof(SessionCopies)); }

void IOINIT(const SessionIdentity& id, const CaseUpgradeHooks& hooks, char& ANSWER, int& JMPLOC,
            SessionCopies& copies) {
  TPCM& t = tpcm();
  LoadState s{id, hooks, ANSWER, copies, id.CREATQ, id.run_mode == 3};

  // 1.-2. Start page.
  JMPLOC = 0;
  start_page(s);

  // 3. Echo replay.
  if (echo_replay()) {
    JMPLOC = 200;
    return;
  }

  // 4. Coefficient file, and 5.-7. case file, once no save writes them.
  {
    qio::SaveLock saves({}, case_files_written_in_place(id));
    wait_for_saves_in_place(s, saves);
    read_coefficients(s);
    read_case_file(s);
  }

  const bool new_case = ANSWER == 'C';
  // 8. No case file.  Where there is none, the editor and the unattended
  // run each say what to do.
  if (copies.IERR1 == 1 && !new_case)
    ACERR(id.EDPRG, id.DATFIL, s.loclun, s.case_open_error,
          s.case_open_error != ENOENT ? std::string_view{} : s.server ? kNoCaseAdvice : kNoCaseEditorAdvice);

  if (!new_case) {
    // 9.-14. Checks of the image and their warnings.
    read_case_image(s);

    // 15. Coefficient file missing.
    check_coefficient_file(s);
    // The upgrade has written its notes: the warnings file is complete.
    if (s.wrnfil_open) HCLOSE(kWarningsUnit, kWarningsFile, kCaller, s.loclun);

    // The words that steer the echo replay and the page walk belong to the
    // session, not to the case: whatever the file held there (a saved print
    // pass, a page counter, words moved in by the upgrade or an image read out
    // of step) the session starts as a new one does.  Only the user's Execute
    // or Save then runs the checks and writes the case.
    t.LBACK = 0;
    t.IPAG = 0;
    t.LCOPY = 0;

    // 16. Execute.
    if (ANSWER == 'E') {
      t.LBACK = -1983;
      JMPLOC = 3000;
      return;
    }
  } else {
    // 17. New case.
    new_case_defaults(id.CREATQ);
  }

  // 18. Finishing stores.
  finishing_stores(s, new_case);
  JMPLOC = 0;
}
