/*
 * Loads the vessel's wave-frequency motions for a snapshot from sequential files into one shared
 * set of tables and into the case records. The caller opens the files, reads them and closes them
 * with the same MotionFiles, whose two-body flag tells which units are in use. Records are
 * consumed in file order: header, heading passes, sea state, RMS pairs; even those whose values
 * are dropped must be read or skipped to keep the position. The characteristic frequency is
 * settled on the way and placed in the frequency grid at the end.
 */
#include "export/snapshot_motion.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "linedyn/line_dynamics.h"
#include "linedyn/motcom.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"
#include "vexnal/dialog.h"
#include "vexnal/variance_share.h"
#include "vexnal/tables.h"

namespace snapshot {

namespace {

constexpr const char* kCaller = "SNAPOUT";
// Unit 10 is read in every case; units 11 and 12 are open only for two-body cases.
constexpr int kUnit1 = 10, kUnit2 = 11, kUnit3 = 12;

// Declared as not returning, so the readers below go on to use their values without a further
// test.
[[noreturn]] void file_error(const MotionFiles& f, int unit) {
  const std::string& name = unit == kUnit1 ? f.AUXFL1 : unit == kUnit2 ? f.AUXFL2 : f.AUXFL3;
  FILERR(name, kCaller, tpcm().EDUNIT, qio::kKeyboardUnit);
}

void pair(const MotionFiles& f, int unit, float& value, float& rate) {
  if (!motion_file::read_stat_pair(unit, value, rate)) file_error(f, unit);
}

// Pass records: heading record (direction, print flag) and header record
// (count, swell, second-swell and random-sea flags, direction in radians).
void pass_records(const MotionFiles& f, int unit) {
  motion_file::HeadingRecord r1;
  motion_file::HeadingHeader r2;
  if (!motion_file::read_heading_record(unit, r1) || !motion_file::read_heading_header(unit, r2)) file_error(f, unit);
  endcom().WVDIR = r1.RAOANG;
}

// In a two-body case this runs for unit 10 and then for unit 11, so the second file's values are
// the ones that stay.
void sea_state(const MotionFiles& f, int unit, MotionTables& T) {
  motion_file::SeaStateRecord s;
  if (!motion_file::read_sea_state(unit, s)) file_error(f, unit);
  EndcomRecord& E = endcom();
  E.CWVHT = s.CSEAHT;
  E.CSWLHT = s.CSWLHT;
  E.CSWLHT2 = s.CSWLHT2;
  E.TPEAK = s.TPEAK;
  T.RMSROL = s.WRLRMS;
  T.RMSYAW = s.WYWRMS;
  T.RMSPIT = s.WPTRMS;
}

}  // namespace

// Clears only the block that the last read could have filled, instead of all 150 by 100 entries of
// each table. This holds only while whoever writes the tables also sets written_lines and
// written_freqs to cover what it writes.
void clear_motion_tables(MotionTables& T) {
  const int nl = T.written_lines, nf = T.written_freqs;
  // Counts outside the table's size cannot be relied on, so everything is zeroed, the counts
  // included.
  if (nl < 0 || nl > 150 || nf < 0 || nf > 100) {
    std::memset(static_cast<void*>(&T), 0, sizeof T);
    return;
  }
  // Bytes of one line's leading frequencies: 40 frequencies of 8-byte complex values make 320.
  const std::size_t bytes = sizeof(std::complex<float>) * static_cast<std::size_t>(nf);
  for (int i = 0; i < nl; ++i) {
    std::memset(static_cast<void*>(T.CFLTAN[i]), 0, bytes);
    std::memset(static_cast<void*>(T.CRLRAO[i]), 0, bytes);
    std::memset(static_cast<void*>(T.CYWRAO[i]), 0, bytes);
    std::memset(static_cast<void*>(T.CPTRAO[i]), 0, bytes);
    std::memset(static_cast<void*>(T.CBTTAN[i]), 0, bytes);
  }
  T.RMSROL = T.RMSYAW = T.RMSPIT = 0.0f;
  T.WFREQ = 0.0f;
  T.IWFREQ = 0;
  T.written_lines = T.written_freqs = 0;
}

// One instance shared by all callers. Static storage starts it at zero, so the first clear finds
// counts of 0 and has no rows to wipe.
MotionTables& motion_tables() {
  static MotionTables t{};
  return t;
}

MotionFiles open_motion_files() {
  const TPCM& c = tpcm();
  MotionFiles f;
  // The same test as in set_up of the snapshot, which must agree with it on the hawser line. A
  // hawser of 0 matches no line, as lines count from 1.
  f.two_body = (c.SIMTYP == 10 || c.SIMTYP == 13) && c.IANC() == 0;
  f.hawser = f.two_body ? c.HAWSLN : 0;
  f.AUXFL1 = c.SIMTYP == 10 ? "TUGSTERN" : c.SIMTYP == 13 ? "BUOYMOTN" : "FAIRMOT";
  f.AUXFL2 = c.SIMTYP == 10 ? "BARGEBOW" : "TANKBOW";
  f.AUXFL3 = "RELMOT";
  ZQOPEN(f.AUXFL1, 0, 1, c.IDRIVE, kUnit1, kCaller, c.EDUNIT, c.CMPUTR);
  if (f.two_body) {
    ZQOPEN(f.AUXFL2, 0, 1, c.IDRIVE, kUnit2, kCaller, c.EDUNIT, c.CMPUTR);
    ZQOPEN(f.AUXFL3, 0, 1, c.IDRIVE, kUnit3, kCaller, c.EDUNIT, c.CMPUTR);
  }
  return f;
}

void read_motion_files(const MotionFiles& f, MotionTables& T) {
  TPCM& c = tpcm();
  WavcomRecord& wc = wavcom();
  MotcomRecord& M = motcom();
  const int edunit = c.EDUNIT;
  const int nlin = c.NLIN, nwp = c.NWP;
  // Both counts are checked before they bound any loop over the tables.
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  if (nwp < 1 || nwp > 100) qio::internal_error("frequency count outside 1..100");
  clear_motion_tables(T);
  T.IWFREQ = 1;
  // Only lines 1..NLIN and frequencies 1..NWP are written below.
  T.written_lines = nlin;
  // Set before the first read, so the next clear covers the full range these loops may touch.
  T.written_freqs = nwp;

  // 1. Number of heading passes (unit 11's count only keeps it in step).
  wc.NRAO = 1;
  std::int32_t n = 0;
  if (!motion_file::read_file_header(kUnit1, n)) file_error(f, kUnit1);
  wc.NRAO = n;
  if (f.two_body) {
    std::int32_t dropped = 0;
    if (!motion_file::read_file_header(kUnit2, dropped)) file_error(f, kUnit2);
  }
  const int npass = wc.NRAO;
  const int big = wc.BIGWVS;
  // The run goes on after the warning: no pass is then kept, the tables stay zero, and a zero
  // response gives a zero phase factor and so no excitation.
  if (big < 1 || big > npass) {
    qio::fwrite(edunit, "(A,I4,A,I4,A)",
                {" ++> Warning: the dominant wave pass", big, " is not among the", npass,
                 " heading passes of the motion file;"});
    qio::fwrite(edunit, "(A)", {"     this snapshot has no wave-frequency excitation."});
  }

  // 2. Heading passes: only the dominant pass is kept.
  for (int IANG = 1; IANG <= npass; ++IANG) {
    pass_records(f, kUnit1);
    if (f.two_body) pass_records(f, kUnit2);
    const bool keep = IANG == big;
    for (int ILIN = 1; ILIN <= nlin; ++ILIN) {
      const bool hawser = f.two_body && ILIN == f.hawser;
      if (c.NBUG == 1) {
        qio::fwrite(edunit, "(A)", {" IANG,ILIN,IW,CQXF(*2),CQYF(*2),CQZF(*2)"});
        LINES(edunit, 1);
      }
      // The hawser line takes the full loop in every pass because unit 11 has to advance together
      // with unit 10; the trace needs the values too.
      if (!keep && !hawser && c.NBUG != 1) {
        // Nothing of another pass's records is kept or traced: the file is
        // only moved on past them.
        if (!motion_file::skip_point_records(kUnit1, nwp)) file_error(f, kUnit1);
        continue;
      }
      for (int IW = 1; IW <= nwp; ++IW) {
        motion_file::PointRecord r;
        if (!motion_file::read_point_record(kUnit1, r)) file_error(f, kUnit1);
        if (keep) {
          T.CFLTAN[ILIN - 1][IW - 1] = r.CQRZ;
          T.CRLRAO[ILIN - 1][IW - 1] = r.CRRAOP;
          T.CYWRAO[ILIN - 1][IW - 1] = r.CYRAOP;
          T.CPTRAO[ILIN - 1][IW - 1] = r.CPRAOP;
        }
        if (hawser) {
          motion_file::PointRecord dropped;
          if (!motion_file::read_point_record(kUnit2, dropped)) file_error(f, kUnit2);
          if (keep) T.CBTTAN[ILIN - 1][IW - 1] = r.CQRZ;
        }
        if (c.NBUG == 1) {
          qio::fwrite(edunit, "(1X,3I6,6E10.3)",
                      {IANG, ILIN, IW, r.CQRX.real(), r.CQRX.imag(), r.CQRY.real(), r.CQRY.imag(), r.CQRZ.real(),
                       r.CQRZ.imag()});
        }
      }
    }
  }

  // 3-5. Swell alone: one sea height and heading; no excitation yet; the
  // first frequency choice, the spectral peak of the dominant system.
  if (c.LRANDM == 0) c.NSEAHT = c.NSEAHG = 1;
  CatcomRecord& K = catcom();
  K.CAFLD = K.CABOT = std::complex<float>(0.0f, 0.0f);
  // A provisional choice, which step 7 replaces when the RMS motions of line MAXEXP are positive.
  // The swell peak needs both systems present and the swell strictly higher than the analysed sea.
  T.WFREQ = (c.LSWELL == 1 && c.LRANDM == 1 && c.SWELHT > analysed_height(c.WAVTYP, c.SWHT[0], wc.SWH))
                ? wc.WSWLPK
                : wc.WPK;

  // 6. Sea-state records.
  sea_state(f, kUnit1, T);
  if (f.two_body) sea_state(f, kUnit2, T);

  // 7. RMS motions of every line.
  const int maxexp = LINCOM.MAXEXP;
  // The order of the pairs on each unit is the order in the file, so these reads cannot be
  // rearranged within a unit.
  for (int ILIN = 1; ILIN <= nlin; ++ILIN) {
    const int i = ILIN - 1;
    pair(f, kUnit1, M.TX_HING[i], M.TX_HING_DOT[i]);
    pair(f, kUnit1, M.TY_HING[i], M.TY_HING_DOT[i]);
    pair(f, kUnit1, M.TZ_HING[i], M.TZ_HING_DOT[i]);
    pair(f, kUnit1, M.TNORM1[i], M.TNORM2[i]);
    pair(f, kUnit1, M.TTAN1[i], M.TTAN2[i]);
    // The RMS rate over the RMS motion is a mean frequency: a motion of 2 with a rate of 1.2 gives
    // 0.6. Both must be positive, or the earlier choice stands.
    if (ILIN == maxexp && M.TTAN2[i] > 0.0f && M.TTAN1[i] > 0.0f) T.WFREQ = M.TTAN2[i] / M.TTAN1[i];
    // Clears what an earlier snapshot may have left; only the hawser of a two-body case gets
    // values for the second body and the relative motion.
    M.BX_HING[i] = M.BX_HING_DOT[i] = M.BY_HING[i] = M.BY_HING_DOT[i] = M.BZ_HING[i] = M.BZ_HING_DOT[i] = 0.0f;
    M.BNORM1[i] = M.BNORM2[i] = M.BTAN1[i] = M.BTAN2[i] = 0.0f;
    M.RX_HING[i] = M.RX_HING_DOT[i] = M.RY_HING[i] = M.RY_HING_DOT[i] = M.RZ_HING[i] = M.RZ_HING_DOT[i] = 0.0f;
    M.RNORM1[i] = M.RNORM2[i] = M.RTAN1[i] = M.RTAN2[i] = 0.0f;
    if (f.two_body && ILIN == f.hawser) {
      pair(f, kUnit2, M.BX_HING[i], M.BX_HING_DOT[i]);
      pair(f, kUnit2, M.BY_HING[i], M.BY_HING_DOT[i]);
      pair(f, kUnit2, M.BZ_HING[i], M.BZ_HING_DOT[i]);
      pair(f, kUnit3, M.RX_HING[i], M.RX_HING_DOT[i]);
      pair(f, kUnit3, M.RY_HING[i], M.RY_HING_DOT[i]);
      pair(f, kUnit3, M.RZ_HING[i], M.RZ_HING_DOT[i]);
      pair(f, kUnit2, M.BNORM1[i], M.BNORM2[i]);
      pair(f, kUnit2, M.BTAN1[i], M.BTAN2[i]);
      pair(f, kUnit3, M.RNORM1[i], M.RNORM2[i]);
      pair(f, kUnit3, M.RTAN1[i], M.RTAN2[i]);
      // For the hawser the relative motion between the bodies takes precedence over the ratio from
      // unit 10.
      if (ILIN == maxexp && M.RTAN2[i] > 0.0f && M.RTAN1[i] > 0.0f) T.WFREQ = M.RTAN2[i] / M.RTAN1[i];
    }
  }

  // 8. Its bracket in the frequency grid.
  int ier = 0;
  // Has to follow step 7, since the frequency can change up to there. The search is held to the
  // nwp frequencies in use, and its result picks the column of the tables that supplies the
  // phases.
  BSRCH(std::span<const float>(wc.W, 100), T.WFREQ, ier, T.IWFREQ, nwp);
}

// Needs the MotionFiles that open_motion_files returned, so that exactly the units opened there
// are closed.
void close_motion_files(const MotionFiles& f) {
  const int edunit = tpcm().EDUNIT;
  HCLOSE(kUnit1, f.AUXFL1, kCaller, edunit);
  if (f.two_body) {
    HCLOSE(kUnit2, f.AUXFL2, kCaller, edunit);
    HCLOSE(kUnit3, f.AUXFL3, kCaller, edunit);
  }
}

}  // namespace snapshot
