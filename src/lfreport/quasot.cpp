/*
 * Runs one low-frequency report from set-up to export, with the case record, the equilibrium
 * record and the report context as shared state. QUASOT refills the context, opens the files and
 * loops over the section writers, whose false answer sends it back to section III. The variances
 * become RMS values between sections III and IV, and the envelope runs before the files are
 * closed. Routines outside the report's own pages are reached through a replaceable table kept in
 * bound().
 */
#include "lfreport/quasot.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "envloads/net_force.h"
#include "lfreport/lowfreq_pages.h"
#include "lfreport/lowlod.h"
#include "lfreport/lowout_sections.h"
#include "lfreport/report_context.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/items.h"

namespace {

// The table is built on first use, so a caller can bind services at any time. The reference gives
// access to the one shared copy.
QuasotServices& bound() {
  static QuasotServices s = builtin_quasot_services();
  return s;
}

// Elements (from 1) of a per-mode group that hold variances when the
// slow-drift pass ends: the total and six sources, the three auxiliary
// forces, the second swell and its drag.
constexpr int kVarianceElements[] = {14, 15, 16, 17, 18, 19, 20, 31, 32, 33, 44, 45};

// A variance of 4 with factor 1.5 becomes 3. The absolute value keeps a slightly negative variance
// from turning into NaN. Running this twice would take the root of a root.
void rms_in_place(float* group, float factor) {
  for (int k : kVarianceElements) {
    float& x = group[k - 1];
    x = std::sqrt(std::fabs(x)) * factor;
  }
}

// The report file and the two auxiliary files of the set-up.
void open_files(LowReportContext& c) {
  const TPCM& t = tpcm();
  if (t.IUNIT == 1) {
    if (t.LOWMOT != 0) ZQOPEN(c.LOWOUT, 1, 0, t.IDRIVE, t.IUNIT, "QUASOT", t.EDUNIT, t.CMPUTR);
    // CATFBK is enough by itself, whereas BCTFBK counts only with SIMTYP 13.
    if (t.CATFBK() == 1 || (t.BCTFBK() == 1 && t.SIMTYP == 13)) {
      ZQOPEN(c.OFSFIL, 1, 0, t.IDRIVE, kOffsetsUnit, "LOWLOD", t.EDUNIT, t.CMPUTR);
      c.offsets_open = true;
    }
  }
  // This does not depend on IUNIT, so the envelope file is opened even when the report goes to the
  // screen.
  if (t.WriteAuxDatFiles() == 1 && t.CMPUTR != 3) {
    ZQOPEN(c.ENVELOPE_VIS_DAT, 1, 0, t.IDRIVE, kEnvelopeUnit, "QUASOT", t.EDUNIT, t.CMPUTR);
    c.envelope_open = true;
  }
}

void close_files(LowReportContext& c) {
  const TPCM& t = tpcm();
  if (c.envelope_open && (t.SIMTYP == 15 || c.SPREAD)) {
    HCLOSE(kEnvelopeUnit, c.ENVELOPE_VIS_DAT, "LOWLOD", t.EDUNIT);
    c.envelope_open = false;
  }
  if (t.IUNIT == 1) {
    HCLOSE(t.IUNIT, c.LOWOUT, "QUASOT", t.EDUNIT);
    if (c.offsets_open) {
      HCLOSE(kOffsetsUnit, c.OFSFIL, "LOWLOD", t.EDUNIT);
      c.offsets_open = false;
    }
  }
}

void time_domain_export(LowReportContext& c, int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs) {
  TPCM& t = tpcm();
  const AnalysisPhases& ph = analysis_phases();
  // Set only around the two exports. The environment export goes first because it supplies the
  // waveEnvironID passed to the mooring export.
  t.hideTorvandReports = 1;
  ph.WRITE_KIVRA_ENV_DATA(c.waveEnvironID, nAgnSpecSecs, mapMakeSecs, linDampSecs);
  ph.WRITE_KIVRA_MOOR_DATA(c.waveEnvironID, nAgnSpecSecs, mapMakeSecs, linDampSecs);
  t.hideTorvandReports = 0;
}

}  // namespace

QuasotServices builtin_quasot_services() {
  QuasotServices s;
  s.LOWLOD = [] { LOWLOD(); };
  s.LOWLOD_QUIET = [] { LOWLOD_QUIET(); };
  s.TORQUE2 = &TORQUE2;
  s.LOWPK2 = &LOWPK2;
  s.LOWMODE = &LOWMODE;
  return s;
}

QuasotServices bind_quasot_services(QuasotServices s) {
  const QuasotServices builtin = builtin_quasot_services();
  // Empty entries fall back to the built-in routines, not to those bound before: binding only
  // TORQUE2 resets the other four. Binding the returned table again restores the earlier state.
  if (!s.LOWLOD) s.LOWLOD = builtin.LOWLOD;
  if (!s.LOWLOD_QUIET) s.LOWLOD_QUIET = builtin.LOWLOD_QUIET;
  if (!s.TORQUE2) s.TORQUE2 = builtin.TORQUE2;
  if (!s.LOWPK2) s.LOWPK2 = builtin.LOWPK2;
  if (!s.LOWMODE) s.LOWMODE = builtin.LOWMODE;
  QuasotServices old = bound();
  bound() = std::move(s);
  return old;
}

const QuasotServices& quasot_services() { return bound(); }

float report_arm() {
  const TPCM& t = tpcm();
  if (t.LSPM() == 0 || t.LEGACY_ID == 0) return 1.0f;
  const EquilbRecord& e = equilb();
  const float YAWARM = e.YAWARM;
  const float REQLIB = ergcom().REQLIB;
  // This is the law of cosines: arms of 3 and 4 at 90 degrees give 5, and at 0 degrees give 1.
  const float sq = (YAWARM * YAWARM + REQLIB * REQLIB) -
                   (REQLIB + REQLIB) * std::fabs(YAWARM) * std::cos(e.VESANG - e.GOFANG);
  // Rounding can leave a hair below zero when the two points coincide.
  return std::sqrt(sq > 0.0f ? sq : 0.0f);
}

void variances_to_rms() {
  EquilbRecord& e = equilb();
  // NETARM must be stored before the sway group is converted, because that call uses it as its
  // factor.
  e.NETARM = report_arm();
  rms_in_place(e.SGSTUF, 1.0f);
  rms_in_place(e.SWSTUF, e.NETARM);
  rms_in_place(e.YWSTUF, 1.0f);
  rms_in_place(e.RLSTUF, 1.0f);
  rms_in_place(e.PTSTUF, 1.0f);
  rms_in_place(e.HVSTUF, 1.0f);
}

void QUASOT(int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs) {
  TPCM& t = tpcm();
  LowReportContext& c = low_report();
  // Clears the file flags of an earlier call, which low_report_setup does not reset.
  c = LowReportContext{};
  nAgnSpecSecs = mapMakeSecs = linDampSecs = 0;
  low_report_setup(c);  // names, labels, flags and the one-model flags

  if (t.NBUG0 == 1) {
    qio::lwrite(t.EDUNIT, {" ### In QUASOT:"});
    INBUG(t.NBUG, t.EDUNIT, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  qio::fwrite(t.EDUNIT, "(/,' >>> Outputting low-frequency dynamics data...',/)", {});
  if (t.NBUG0 != 0) INBUG(t.NBUG, t.EDUNIT, qio::kKeyboardUnit);
  open_files(c);
  t.LBACK = 0;

  if (t.LOWMOT == 0) {
    variances_to_rms();
    // The line dynamics that follow read the low-frequency offsets.
    if (t.LDYN() != 0) quasot_services().LOWLOD_QUIET();
    return;
  }

  // Survives a restart, so a second pass does not convert again: a variance of 9 must stay 3 and
  // not become 1.73.
  bool converted = false;
  for (;;) {
    if (!write_section_three(c)) continue;
    if (!converted) {
      variances_to_rms();
      converted = true;
    }
    if (!write_section_four(c)) continue;
    if (!write_section_five(c)) continue;
    break;
  }

  quasot_services().LOWLOD();
  close_files(c);
  if (t.WriteAuxDatFiles() == 1 && t.CMPUTR != 3) time_domain_export(c, nAgnSpecSecs, mapMakeSecs, linDampSecs);
}

void report_page_start() {
  const TPCM& t = tpcm();
  PAGE(t.IUNIT, t.EDUNIT, 1, qio::kPrinterUnit);
}

// Returns true to go on, the opposite sense to vi_b_section. A report on disk never pauses; on the
// screen an answer of 0 goes on and -1 does not.
bool report_page_end() {
  TPCM& t = tpcm();
  if (t.IUNIT != t.EDUNIT) return true;
  PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
  return t.LBACK > -1;
}
