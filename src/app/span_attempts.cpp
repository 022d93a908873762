#include "app/span_attempts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "analysis/eqlout.h"
#include "analysis/equilibrium.h"
#include "analysis/imposed_load.h"
#include "analysis/mean_lines.h"
#include "analysis/mrcore.h"
#include "analysis/six_dof.h"
#include "envloads/current_profile.h"
#include "envloads/run_context.h"
#include "envloads/sines.h"
#include "export/snapshot_tables.h"
#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "hulls/ship/ship_box.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/report_context.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/motcom.h"
#include "linedyn/run_context.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "linestatics/load_growth.h"
#include "linestatics/span_growth.h"
#include "session/strain_limits.h"
#include "lowfreq/energy.h"
#include "lowfreq/qdynam_context.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "sysutl/warnings_once.h"
#include "sysutl/zero_record.h"
#include "timedomain/map_key.h"
#include "timedomain/td_common.h"
#include "timedomain/td_options.h"
#include "vessel/motion_stats.h"
#include "vessel/rao_refresh.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/random.h"
#include "vexnal/units_labels.h"

namespace {

// Attempts of one run, and the widest span granted: a tenth of the water
// depth (a fairlead carried farther than that by a search has no
// equilibrium to find).
constexpr int kMaxAttempts = 6;
constexpr float kMostOfDepth = 0.1f;
// The tables' load range grows at most this often in one run (the attempts
// after that warn of lines past their tables), and to no more than the
// largest load page 2 admits (lload::next_table_load).  A catenary's mean,
// read on tables grown a quarter above it, may pass them again (its tension
// grows faster than the extrapolation said): a few growths of 1.3 to 3 times
// hold nearly taut chains.  A mean that passes tables already grown by more
// than kRunaway times their last row runs away with them (a pretension the
// tables never held, say); chasing it only ends in a failed search.
constexpr int kMaxLoadGrowths = 3;
constexpr float kRunaway = 4.0f;
// The growth a doubled span holds with a quarter in hand.  A fairlead
// farther below the span was read on the tables' extrapolation from their
// lowest two layers, which sets a tendon platform too high there (by a third
// to a half of the span's own half at a growth near 2: the example turned
// by 35,000 t m, and in a beam wind of 175 kn): the next span takes the
// square of the growth beyond it, so that one attempt holds what the
// extrapolation hid.
constexpr float kDoublingHolds = 1.6f;

// The case as loaded and checked, which every attempt starts from (static
// storage: the records are large).
TPCM& loaded_case() {
  static TPCM t;
  return t;
}
LOWCOF& loaded_coefficients() {
  static LOWCOF c;
  return c;
}

// Every record an analysis writes, cleared as at program start; the hull
// families stay bound.
void clear_run_records() {
  reset_line_tables();
  reset_equilibrium();
  reset_kivra_sup();
  reset_local2();
  reset_local();
  reset_motion_stats();
  reset_vessel_work();
  reset_wave_grid();
  reset_six_dof_state();
  reset_imposed_load_state();
  reset_menset_flags();
  reset_eqlout_flags();
  lstrength::reset_extremes();
  reset_attachment_motions();
  ldyn::reset_line_dynamics_run();
  reset_catenary_dynamics();
  reset_line_ends();
  reset_line_loads();
  reset_energy();
  reset_qdynam_context();
  reset_temp_get_ang();
  reset_low_report();
  reset_snapshot_tables();
  reset_semi_members();
  reset_sines();
  vexnal::reset_random();
  envl::reset_envloads_run();
  reset_current_profile();
  td::reset_services();
  td::restart_map_record();
  reset_kivracom();
  rao_refresh::reset_saved_state();
  vessel_run::reset();
  semi_run::reset();
  ship_run::reset();
}

// The report units an attempt left open are closed (the transcript stays);
// the next attempt writes its reports afresh.
void close_reports() {
  for (int unit = 1; unit <= 999; ++unit) {
    if (unit == qio::kKeyboardUnit || unit == qio::kScreenUnit || unit == qio::kServerUnit) continue;
    if (!qio::unit_file(unit).empty()) qio::close_unit(unit);
  }
}

// Starts the next attempt from the case as loaded, with the span and the
// largest table load grown so far.
void restart_case(float span, float tload) {
  close_reports();
  clear_run_records();
  tpcm() = loaded_case();
  lowcof() = loaded_coefficients();
  tpcm().ZSPAN = span;
  tpcm().TLOAD() = tload;
}

}  // namespace

float needed_span(float span, float growth) {
  const float wanted = std::max(2.0f * span, 1.25f * growth * span);
  return std::ceil(wanted * 100.0f) / 100.0f;
}

float next_span(float span, float growth, float most) {
  const float g = growth / kDoublingHolds;
  float wanted = 2.0f * span * std::max(1.0f, g * g);
  // Within the grant while that holds the fairlead with a quarter in hand.
  if (wanted > most) wanted = std::max(1.25f * growth * span, std::floor(most * 100.0f) / 100.0f);
  return std::ceil(wanted * 100.0f) / 100.0f;
}

std::string span_needed_text(float wider, const std::string& unit) {
  // A fairlead so far out that the span it asks overflows the numbers asks
  // for no span: the finding says so, with no number.
  if (!std::isfinite(wider)) return "the fairlead lies beyond any span the tables can take.";
  return "a span of at least" + qio::fmt_f(wider, 8, 2) + unit + " is needed.";
}

void run_with_growing_span() {
  // Most pages of the case record are zero in most cases: a copy leaves them
  // unwritten (no page fault, no memory).
  static_assert(std::is_trivially_copyable_v<TPCM>);
  qio::copy_record(&loaded_case(), &tpcm(), sizeof(TPCM));
  loaded_coefficients() = lowcof();
  // Growth is the run's alone: off again however the run ends.
  struct GrowthOff {
    ~GrowthOff() {
      lspan::allow_growth(false);
      lload::allow_growth(false);
      lload::set_case_load(0.0f);
      qio::end_warning_attempts();
    }
  } off;
  lspan::allow_growth(true);
  float span = tpcm().ZSPAN;
  float tload = tpcm().TLOAD();
  int load_growths = 0;
  // Each attempt starts from the span and the table load the attempts
  // before it reached: a run of the case saved with both goes the way the
  // last attempt goes.  The attempts are counted at each table load.
  for (int attempt = 1;; ++attempt) {
    lload::allow_growth(load_growths < kMaxLoadGrowths);
    qio::start_warning_attempt();  // a warning of an attempt before is not given again
    try {
      MRCORE();
      return;
    } catch (const lload::LoadsLeft& left) {
      // Mean line tensions past the tables' last row: the tables grow to
      // hold them, with headroom, and the case is analysed again.  When no
      // larger load can serve, the next attempt warns of them instead.
      lspan::allow_growth(false);
      lload::allow_growth(false);
      const int ed = tpcm().EDUNIT;
      const float from = tload;
      const float needed = lload::largest(left.lines);
      const float wanted = lload::next_table_load(tload, left.last_row, needed, tpcm().NUNTS);
      float grown = wanted;
      const bool runaway = load_growths > 0 && needed > kRunaway * left.last_row;
      ++load_growths;
      // Tables to a larger load must not reach a tension past which a
      // subline's compliance law turns (the statics would find no tension
      // there, or one on the falling branch): the case's check before the
      // analysis judged the laws at its own load.
      const strain_limits::Turning turning =
          grown > tload ? strain_limits::first_turning(loaded_case(), grown) : strain_limits::Turning{};
      if (turning.type != 0 || runaway) grown = 0.0f;
      const bool grows = grown > tload;
      if (grows) {
        tload = grown;
        attempt = 0;
      } else {
        load_growths = kMaxLoadGrowths;
      }
      restart_case(span, tload);
      if (tload != loaded_case().TLOAD()) lload::set_case_load(loaded_case().TLOAD());
      const std::string force = table_load_unit(tpcm().NUNTS);
      qio::write_line(ed, "");
      qio::write_line(ed, " ++> Notice: Mean horizontal line tensions lie beyond the last row of the line");
      qio::write_line(ed, "     tables," + qio::fmt_f(left.last_row, 10, 2) + " " + force + ", at the largest load of");
      qio::write_line(ed, "     " + std::string(lload::kLoadItem) + "," + qio::fmt_f(from, 10, 2) + " " + force + ":");
      for (const std::string& line : lines_past_text(left.lines, force, ";")) qio::write_line(ed, line);
      if (grows)
        qio::write_line(ed, "     the analysis starts again with a largest table load of" + qio::fmt_f(tload, 10, 2) +
                                " " + force + ".");
      // Within 80 columns: the tension up to which the statics solve is 100
      // times the load when the subline has no breaking strength, up to some
      // 2.2e7 kips.
      if (turning.type != 0) {
        qio::write_line(ed, "     the strain of line type " + std::to_string(turning.type) + ", subline " +
                                std::to_string(turning.element) + ", falls with the tension from");
        qio::write_line(ed, "    " + qio::fmt_f(turning.turn, 12, 2) + " " + force + " on, a tension tables to" +
                                qio::fmt_f(wanted, 10, 2) + " " + force);
        qio::write_line(ed, "     would reach (the line statics solve for tensions up to" +
                                qio::fmt_f(turning.limit, 12, 2) + " " + force + "):");
      }
      if (runaway && turning.type == 0) {
        qio::write_line(ed, "     the tensions run away with the tables grown for them");
        qio::write_line(ed, "     (past " + std::to_string(static_cast<int>(kRunaway)) + " times their last row):");
      }
      if (!grows)
        qio::write_line(ed, "     the tables grow no further; the analysis starts again to report them.");
      qio::write_line(ed, "");
      lspan::allow_growth(true);
    } catch (const lspan::SpanLeft& left) {
      lspan::allow_growth(false);
      lload::allow_growth(false);
      const int ed = tpcm().EDUNIT;
      const float most = kMostOfDepth * std::fabs(loaded_case().DEPTH);
      const float needed = needed_span(span, left.growth);
      const float wider = next_span(span, left.growth, most);
      restart_case(span, tload);
      const std::string u = " " + length_unit(tpcm().NUNTS);
      if (attempt >= kMaxAttempts || !(1.25f * left.growth * span <= most) || !std::isfinite(wider)) {
        qio::write_line(ed, "");
        qio::write_line(ed, " ++> FATAL error: A fairlead leaves the vertical interpolation span of the line");
        // Within 80 columns: the span granted is at most a tenth of the
        // water depth.
        qio::write_line(ed,
                        "     tables, " + std::string(lspan::kSpanItem) + ", at" + qio::fmt_f(span, 8, 2) + u + ";");
        qio::write_line(ed, "     " + span_needed_text(needed, u));
        qio::write_line(ed, "");
        for (const std::string& line : left.cause) qio::write_wrapped(ed, line);
        qio::stop_program(qio::kExitError);
      }
      qio::write_line(ed, "");
      qio::write_line(ed, " ++> Notice: A fairlead left the vertical interpolation span of the line tables,");
      qio::write_line(ed, "     " + std::string(lspan::kSpanItem) + ", of" + qio::fmt_f(span, 8, 2) + u + ";");
      qio::write_line(ed, "     the analysis starts again with a span of" + qio::fmt_f(wider, 8, 2) + u + ".");
      qio::write_line(ed, "");
      span = wider;
      tpcm().ZSPAN = span;
      lspan::allow_growth(true);
    }
  }
}
