/*
 * Reads attachment-point motion statistics from up to three sequential files into the shared
 * records that the line calculation uses. The caller opens, reads and closes in that order,
 * passing along the MotionFiles value that records whether a second body takes part and which line
 * is its hawser. Reads have no positioning, so their order has to match the record order in the
 * files, and a failed read ends in file_error instead of returning a status.
 */
#include "linedyn/ranlin_motion.h"

#include <cstdint>

#include "linedyn/line_dynamics.h"
#include "linedyn/motcom.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"
#include "vexnal/dialog.h"

namespace ldyn {
namespace {

constexpr const char* kCaller = "RANLINE";
constexpr int kUnit1 = 10, kUnit2 = 11, kUnit3 = 12;

// Evaluated afresh for opening, error messages and closing, so SIMTYP must not change while the
// files are open.
const char* first_name() {
  const int s = tpcm().SIMTYP;
  return s == 10 ? "TUGSTERN" : s == 13 ? "BUOYMOTN" : "FAIRMOT";
}
const char* second_name() { return tpcm().SIMTYP == 10 ? "BARGEBOW" : "TANKBOW"; }
constexpr const char* kRelative = "RELMOT";

// Turns the unit back into its file name for the message. It is declared never to return, and the
// readers depend on that: they go straight on to use the record after calling it.
[[noreturn]] void file_error(int unit) {
  const char* name = unit == kUnit1 ? first_name() : unit == kUnit2 ? second_name() : kRelative;
  FILERR(name, kCaller, tpcm().EDUNIT, qio::kKeyboardUnit);
}

// Takes the next value and rate from the unit's current position, so swapping two calls on the
// same unit would swap their quantities without an error.
void pair(int unit, float& value, float& rate) {
  if (!motion_file::read_stat_pair(unit, value, rate)) file_error(unit);
}

// Overwrites WVDIR and NRAO on every call, so the last heading read is the one that remains.
void headings(int unit, WavcomRecord& wc, EndcomRecord& E) {
  motion_file::HeadingRecord h1;
  motion_file::HeadingHeader h2;
  if (!motion_file::read_heading_record(unit, h1) || !motion_file::read_heading_header(unit, h2)) file_error(unit);
  E.WVDIR = h1.RAOANG;
  wc.NRAO = h2.NRAO;
}

void sea_state(int unit, EndcomRecord& E) {
  motion_file::SeaStateRecord s;
  if (!motion_file::read_sea_state(unit, s)) file_error(unit);
  E.CWVHT = s.CSEAHT;
  E.CSWLHT = s.CSWLHT;
  E.CSWLHT2 = s.CSWLHT2;
  E.TPEAK = s.TPEAK;
}

}  // namespace

MotionFiles open_motion_files() {
  const TPCM& c = tpcm();
  MotionFiles f;
  f.two_body = (c.SIMTYP == 10 || c.SIMTYP == 13) && c.IANC() == 0;
  // Lines are numbered from 1, so a hawser of 0 matches none of them in a single-body case.
  f.hawser = f.two_body ? c.HAWSLN : 0;
  ZQOPEN(first_name(), 0, 1, c.IDRIVE, kUnit1, kCaller, c.EDUNIT, c.CMPUTR);
  if (f.two_body) {
    ZQOPEN(second_name(), 0, 1, c.IDRIVE, kUnit2, kCaller, c.EDUNIT, c.CMPUTR);
    ZQOPEN(kRelative, 0, 1, c.IDRIVE, kUnit3, kCaller, c.EDUNIT, c.CMPUTR);
  }
  return f;
}

void read_motion_files(const MotionFiles& f) {
  const TPCM& c = tpcm();
  WavcomRecord& wc = wavcom();
  EndcomRecord& E = endcom();
  MotcomRecord& M = motcom();
  const int nlin = c.NLIN, nwp = c.NWP;
  // The line limit protects the per-line MOTCOM arrays filled below, and runs before anything is
  // read.
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  if (nwp < 0 || nwp > 100) qio::internal_error("period count outside 0..100");

  std::int32_t n = 0;
  if (!motion_file::read_file_header(kUnit1, n)) file_error(kUnit1);
  wc.NRAO = n;
  if (f.two_body) {
    if (!motion_file::read_file_header(kUnit2, n)) file_error(kUnit2);
    // When a second body is present its count replaces that of the first file.
    wc.NRAO = n;
  }
  // A copy is needed as the loop bound, because headings() rewrites wc.NRAO inside the loop.
  const int nheadings = wc.NRAO;
  for (int h = 1; h <= nheadings; ++h) {
    headings(kUnit1, wc, E);
    if (f.two_body) headings(kUnit2, wc, E);
    // Nothing is kept from these records; they are passed over to reach the sea state behind them.
    // Unit 10 has a block for each line, unit 11 only one, for the hawser. With 8 lines and 5
    // headings that makes 40 blocks and 5 blocks.
    for (int l = 1; l <= nlin; ++l) {
      if (!motion_file::skip_point_records(kUnit1, nwp)) file_error(kUnit1);
      if (f.two_body && l == f.hawser && !motion_file::skip_point_records(kUnit2, nwp)) file_error(kUnit2);
    }
  }
  sea_state(kUnit1, E);
  // Runs second, so in a two-body case the sea-state values kept are those of unit 11.
  if (f.two_body) sea_state(kUnit2, E);

  for (int l = 1; l <= nlin; ++l) {
    const int i = l - 1;
    pair(kUnit1, M.TX_HING[i], M.TX_HING_DOT[i]);
    pair(kUnit1, M.TY_HING[i], M.TY_HING_DOT[i]);
    pair(kUnit1, M.TZ_HING[i], M.TZ_HING_DOT[i]);
    pair(kUnit1, M.TNORM1[i], M.TNORM2[i]);
    pair(kUnit1, M.TTAN1[i], M.TTAN2[i]);
    // The second-body and relative values are cleared for each line, so that lines other than the
    // hawser do not keep numbers from an earlier call.
    M.BX_HING[i] = M.BY_HING[i] = M.BZ_HING[i] = 0.0f;
    M.RX_HING[i] = M.RY_HING[i] = M.RZ_HING[i] = 0.0f;
    M.BX_HING_DOT[i] = M.BY_HING_DOT[i] = M.BZ_HING_DOT[i] = 0.0f;
    M.RX_HING_DOT[i] = M.RY_HING_DOT[i] = M.RZ_HING_DOT[i] = 0.0f;
    M.BNORM1[i] = M.BTAN1[i] = M.BNORM2[i] = M.BTAN2[i] = 0.0f;
    M.RNORM1[i] = M.RTAN1[i] = M.RNORM2[i] = M.RTAN2[i] = 0.0f;
    if (f.two_body && l == f.hawser) {
      // Units 11 and 12 advance independently, so only the order within one unit matters: three
      // hinge pairs, then normal, then tangential. Unit 12 is read from its first record, with no
      // header or heading block to pass over.
      pair(kUnit2, M.BX_HING[i], M.BX_HING_DOT[i]);
      pair(kUnit2, M.BY_HING[i], M.BY_HING_DOT[i]);
      pair(kUnit2, M.BZ_HING[i], M.BZ_HING_DOT[i]);
      pair(kUnit3, M.RX_HING[i], M.RX_HING_DOT[i]);
      pair(kUnit3, M.RY_HING[i], M.RY_HING_DOT[i]);
      pair(kUnit3, M.RZ_HING[i], M.RZ_HING_DOT[i]);
      pair(kUnit2, M.BNORM1[i], M.BNORM2[i]);
      pair(kUnit2, M.BTAN1[i], M.BTAN2[i]);
      pair(kUnit3, M.RNORM1[i], M.RNORM2[i]);
      pair(kUnit3, M.RTAN1[i], M.RTAN2[i]);
    }
  }
}

// Uses the same two_body flag as the opening, so units 11 and 12 are closed only if they were
// opened.
void close_motion_files(const MotionFiles& f) {
  const int edunit = tpcm().EDUNIT;
  HCLOSE(kUnit1, first_name(), kCaller, edunit);
  if (f.two_body) {
    HCLOSE(kUnit2, second_name(), kCaller, edunit);
    HCLOSE(kUnit3, kRelative, kCaller, edunit);
  }
}

}  // namespace ldyn
