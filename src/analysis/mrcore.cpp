// The analysis driver MRCORE: run set-up, the phase sequence and the end of
// the run.
#include "analysis/mrcore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/mrcore_blocks.h"
#include "analysis/phase_table.h"
#include "linedyn/regout.h"
#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "session/case_record.h"
#include "sysutl/clock.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/held_files.h"
#include "sysutl/platform.h"
#include "sysutl/report_check.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "sysutl/warnings_once.h"
#include "vexnal/constants.h"
#include "vexnal/matrix.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

// Switched-off environments have no amplitude.
void zero_switched_off_environments() {
  TPCM& t = tpcm();
  if (t.LWIND == 0) t.WNDSPD = 0.0f;
  if (t.LCURNT == 0) {
    t.CURSPD = 0.0f;
    LINCOM.FCURNT_LNS = 0.0f;
    t.LCURML = 0;
  }
  if (t.LRANDM == 0)
    for (float& h : t.SWHT) h = 0.0f;
  if (t.LSWELL == 0) t.SWELHT = 0.0f;
  if (t.LSWEL2 == 0) t.SWELHT2 = 0.0f;
  equilb().MODE_ROT_ANG = 0.0f;
}

// The line-only run: line load RAOs at the quiescent equilibrium.
void line_only_run(const AnalysisPhases& ph) {
  TPCM& t = tpcm();
  ph.QSTAT();
  ph.LINDRV(LINCOM.RANCP, LINCOM.ZANCP);
  // The line dynamics read point i of the motion files as line i.
  fairleads_as_motion_points();
  const std::array<float, 3> rves = mean_vessel_position();
  ph.AUXPRP(LINCOM.RANC, t.ANGDEP, LINCOM.ZANC, 1, rves);
  int unit = t.IUNIT;
  if (t.IUNIT == 1 && t.PRNRAO != 0 && line_rao_tables_wanted()) {
    ZQOPEN("DYNOUT.qrpt", 1, 0, t.IDRIVE, kDynUnit, kDynCaller, t.EDUNIT, t.CMPUTR);
    unit = kDynUnit;
  }
  forget_load_rao_peaks();
  ph.DYNLIN(LINCOM.RANC, LINCOM.ZANC, t.ANGDEP, 0, "specified line's quiescent equilibrium point", unit, rves, 4);
  if (unit == kDynUnit) HCLOSE(kDynUnit, "DYNOUT", kDynCaller, t.EDUNIT);
  warn_load_rao_peaks(dynout_sections(unit == kDynUnit));
}

// Free-vessel wave-frequency motions: one characterization pass without the
// vessel summary and without mooring-force feedback.
void free_vessel_pass(const AnalysisPhases& ph) {
  TPCM& t = tpcm();
  clear_vessel_work();
  const int negsum = t.NEGSUM;
  const int morfbk = t.MORFBK();
  t.NEGSUM = 1;
  t.MORFBK() = 0;
  ph.VESL1();
  t.NEGSUM = negsum;
  t.MORFBK() = morfbk;
}

// The fields the closing check names on standard error, at most: the
// transcript names every one.
constexpr std::size_t kFieldsOnStderr = 20;

// The fields of the reports that cannot show their values: a value too wide
// for its field or two numbers run together, each in a line of its own, on
// the transcript (every one) and on standard error (the first
// kFieldsOnStderr, and how many more).
void name_unreadable_fields(int ed, const std::vector<const qio::FieldMark*>& fields) {
  const std::vector<std::string> lines = qio::field_fault_lines("the reports", fields);
  for (const std::string& line : lines) qio::write_wrapped(ed, line);
  if (ed == qio::kStderrUnit) return;
  for (std::size_t k = 0; k < lines.size() && k <= kFieldsOnStderr; ++k)
    qio::write_wrapped(qio::kStderrUnit, lines[k]);
  if (fields.size() > kFieldsOnStderr)
    qio::write_line(qio::kStderrUnit, "     and " + std::to_string(fields.size() - kFieldsOnStderr) +
                                          " more: \"" + qio::kDiagnosticsFile + "\" names every one.");
}

// A run calls itself successful only when every report it wrote reached its
// file and can be read: the first line where the record writer wrote a
// value that is not finite is named, and so is every field too narrow for
// its value or run into the number before it (report, line, column and the
// input it shows, where known), in the transcript and on standard error,
// and the run stops.  The case's own texts are no numbers, whatever words
// they hold.  The spectra table opens with the infinite period of frequency
// zero.
void check_written_reports(int ed) {
  qio::flush_all();
  std::vector<std::string> files = qio::written_text_files();
  std::erase(files, std::string(qio::kDiagnosticsFile));
  constexpr qio::InfinityRow kPeriodOfFrequencyZero[] = {{"LF_SpecDat.qrpt", 3}};
  const std::optional<qio::ReportLine> bad =
      qio::first_nonfinite_line(files, qio::nonfinite_marks(), kPeriodOfFrequencyZero);
  const std::vector<const qio::FieldMark*> fields = qio::fields_of(files);
  if (!bad && fields.empty()) return;
  if (bad) {
    const std::string where =
        " ++> A value that is not a number in " + bad->file + ", line " + std::to_string(bad->number) + ":";
    for (int unit : {ed, int{qio::kStderrUnit}}) {
      qio::write_line(unit, where);
      qio::write_line(unit, bad->text);
    }
  }
  if (!fields.empty()) name_unreadable_fields(ed, fields);
  qio::stop_program(qio::kExitError);
}

// An analysis that ends normally is the run's last attempt: the warnings the
// attempts it abandoned on the way gave, and it did not give again, hold for
// none of the reports.  The transcript names their lines.
void note_abandoned_warnings(int unit) {
  qio::end_warning_attempts();
  const std::vector<qio::TranscriptWarning>& gone = qio::abandoned_warnings();
  if (gone.empty()) return;
  const bool one = gone.size() == 1;
  std::vector<int> at;
  for (const qio::TranscriptWarning& w : gone) at.push_back(static_cast<int>(w.line));
  qio::write_wrapped(unit, std::string(one ? " ++> Note: The warning at " : " ++> Note: The warnings at ") +
                               lstage::line_list(at) + " of this transcript " + (one ? "was" : "were") +
                               " given by an attempt of the analysis that the run abandoned to start again; the "
                               "last attempt, whose results the reports hold, did not give " +
                               (one ? "it, and it does" : "them, and they do") + " not hold for the reports.");
  qio::write_line(unit, "");
}

void end_of_run(const RunValues& run, int start_mins, int start_secs) {
  TPCM& t = tpcm();
  int end_mins = 0, end_secs = 0;
  ZQTIME(end_mins, end_secs);
  const int ed = t.EDUNIT;
  note_abandoned_warnings(ed);
  if (t.WriteAuxDatFiles() != 0) {
    qio::write_line(ed, "  <<< Time-Domain Support Resources (sec) >>>");
    qio::write_line(ed, " ");
    qio::fwrite(ed, "(A,I5)", {" >>> Lines/Risers damping & loads: ", run.linDampSecs});
    qio::fwrite(ed, "(A,I5)", {" >>> Angular spectra prep: ........", run.nAgnSpecSecs});
    qio::fwrite(ed, "(A,I5)", {" >>> Mooring map prep:  ...........", run.mapMakeSecs});
    qio::write_line(ed, " ");
  }
  qio::fwrite(
      ed, "(A,I5)",
      {" >>> Total execution time (sec):   ", qio::elapsed_seconds(start_mins, start_secs, end_mins, end_secs)});
  qio::write_line(ed, "");
  check_written_reports(ed);
  // The working files held in memory reach their files before the run calls
  // its end normal; one that cannot be written (named, with the system's
  // reason, on standard error and in the transcript) stops the run.
  if (!qio::save_held_files()) qio::stop_program(qio::kExitError);
  qio::fwrite(ed, "(A,A40)", {" >>> Normal program termination in ", run.program_name});
  if (qio::server_mode(ed)) {
    HCLOSE(qio::kServerUnit, qio::kDiagnosticsFile, "Olvaria", ed);
  } else {
    PRSRET(ed, qio::kKeyboardUnit, t.LBACK);
  }
}

}  // namespace

std::string analysis_program_name(int SIMTYP) {
  std::string name;
  switch (SIMTYP) {
    case 12: name = "Olvaria"; break;
    case 15: name = "Brevon"; break;
    case 17: name = "Fenrath"; break;
    default: name = "Quelda"; break;  // case type 14, and the program's own name for the rest
  }
  name.resize(40, ' ');
  return name;
}

std::array<float, 3> mean_vessel_position() {
  const EquilbRecord& e = equilb();
  return {e.XCGVAR, e.YCGVAR, e.VESANG};
}

void fairleads_as_motion_points() {
  TPCM& t = tpcm();
  t.LVEL() = 0;
  t.LDSP() = 1;
  t.LACC() = 0;
  // RACC holds 149 points; the checks refuse 150 lines.
  constexpr int kPoints = static_cast<int>(sizeof(t.RACC()) / sizeof(t.RACC()[0]));
  if (t.NLIN < 0 || t.NLIN > kPoints)
    qio::internal_error("NLIN = " + std::to_string(t.NLIN) + " exceeds the " + std::to_string(kPoints) +
                        " motion-report points");
  t.IVESL() = t.NLIN;
  const bool turret = t.LSPM() == 1;
  std::array<float, 4> rot{};
  if (turret) {
    const EquilbRecord& e = equilb();
    const float theta = e.VESANG - e.TRTNGL;
    rot = {std::cos(theta), -std::sin(theta), std::sin(theta), std::cos(theta)};  // column by column
  }
  for (int i = 0; i < t.NLIN; ++i) {
    float* p = t.RACC()[i];
    for (int k = 0; k < 3; ++k) p[k] = t.RFLD[i][k];
    if (turret) {
      p[0] -= t.XSALM();
      ROTGLB(rot, std::span<float>(p, 2), 2, 0);
      p[0] += t.XSALM();
    }
  }
}

void MRCORE() {
  const AnalysisPhases& ph = analysis_phases();
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  RunValues run;

  // Set-up.
  int start_mins = 0, start_secs = 0;
  ZQTIME(start_mins, start_secs);
  zero_switched_off_environments();
  run.program_name = analysis_program_name(t.SIMTYP);
  pascom().QUASQUENCH = t.QSFLAG2;
  pascom().DOHINGEP = t.DOHINGE;
  CLEAR(t.EDUNIT);
  if (t.NUNTS == 0) {
    wavcom().G = kGravityEnglish;
    wavcom().RHOAIR = 0.0024356f;
  } else if (t.NUNTS == 1) {
    wavcom().G = kGravityMetric;
    wavcom().RHOAIR = 0.128f;
  }
  if (t.ONETWO == 1) {
    run.sigma_label = "One";
    run.sigma_level = 1;
  } else {
    run.sigma_label = "Two";
    run.sigma_level = 2;
  }
  if (t.SIMTYP == 15) {
    t.LSPM() = 1;
    e.YAWARM = t.XSALM();
  } else {
    t.LSPM() = 0;
    e.YAWARM = 0.0f;
  }
  t.PULLDN = tlp_with_legs(t) ? 1 : 0;
  if (t.WriteAuxDatFiles() == 0) {
    t.noMoor = 0;
    t.noEquil = 0;
  } else {
    int ierr1 = 0, ierr2 = 0;
    makedir("td_aux", qio::server_mode(t.EDUNIT) ? 21 : t.CMPUTR, ierr1, ierr2);
  }

  // Phase sequence.
  if (t.noMoor != 0) free_floating_preparation(ph, run);
  ph.MRSTAT();
  if (t.noEquil != 0) no_equilibrium_substitution();
  if (t.ISURGE() == 1 && t.ONLYLD == 1) {
    line_only_run(ph);
  } else {
    ph.QSTAT();
    if (t.LQUAS() != 0 && tendon_case(t.SIMTYP)) free_vessel_pass(ph);
    if (t.LQUAS() != 0) {
      fairleads_as_motion_points();
      ph.LINDRV(LINCOM.RANCP, LINCOM.ZANCP);
      ph.QDYNAM();
      ph.QUASOT(run.nAgnSpecSecs, run.mapMakeSecs, run.linDampSecs);
      if (t.LDYN() != 0 && t.noEquil == 0) offset_line_dynamics(ph, run);
    }
  }

  end_of_run(run, start_mins, start_secs);
}
