// The table pass of the line statics stage: the layer layout and the row
// spacing of the tables, the pass over every layer and line type (each type's
// table in type_table.cpp, the pretension state and tendon sums of the middle
// layer in table_pretension.cpp), the stage's diagnostics, and the limp check
// and spline preparation of the top-tension tables.
#include <algorithm>
#include <string>

#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "linestatics/stage_state.h"
#include "linestatics/statics_stage.h"
#include "linestatics/table_pass_detail.h"
#include "session/case_record.h"
#include "session/table_rows.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace lstage {

StageState& state() {
  static StageState s;
  return s;
}

RowSpacing built_row_spacing() { return state().rows; }

namespace table_pass_detail {

// Diagnostics on the screen unit: a label line, then integers in rows of ten
// I5 fields or reals in rows of six E12.4 fields.
void diag_ints(int unit, std::string_view label, std::initializer_list<int> v) {
  qio::write_line(unit, label);
  std::string row;
  int n = 0;
  for (int x : v) {
    row += qio::fmt_i(x, 5);
    if (++n % 10 == 0) {
      qio::write_line(unit, row);
      row.clear();
    }
  }
  if (!row.empty()) qio::write_line(unit, row);
}
void diag_reals(int unit, std::string_view label, const float* v, int count) {
  if (!label.empty()) qio::write_line(unit, label);
  std::string row;
  for (int i = 0; i < count; ++i) {
    row += qio::fmt_e(v[i], 12, 4);
    if ((i + 1) % 6 == 0) {
      qio::write_line(unit, row);
      row.clear();
    }
  }
  if (!row.empty()) qio::write_line(unit, row);
}
void diag_reals(int unit, std::string_view label, std::initializer_list<float> v) {
  diag_reals(unit, label, v.begin(), static_cast<int>(v.size()));
}

// The debug level of the stage (the "Input NBUG: " question).
void inbug(int edunit) { INBUG(tpcm().NBUG, edunit, kKbd); }
void reask_nbug(int edunit) {
  if (tpcm().NBUG != 0) inbug(edunit);
}

// Checked line number of position i of line type t.
int line_of(int i, int t) {
  const int l = tpcm().LINTYP[t - 1][i - 1];
  qio::check_index(l, lc::kMaxLines, "line number of a line type");
  return l;
}

}  // namespace table_pass_detail

int middle_layer(int NLAYER, int TENDON_FLG) {
  // Two tendon layers would leave no middle layer: the lower one is it.
  return std::max(TENDON_FLG == 1 ? NLAYER - 2 : (NLAYER + 1) / 2, 1);
}

void layer_layout() {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  if (c.NLAYER > 1) {
    L.MIDLYR = middle_layer(c.NLAYER, c.TENDON_FLG);
    L.DLAYER = c.ZSPAN / static_cast<float>(c.NLAYER - 1);
  } else {
    c.ZSPAN = 0.0f;
    L.DLAYER = 0.0f;
    L.MIDLYR = 1;
  }
  state().ZBOT = static_cast<float>(1 - L.MIDLYR) * L.DLAYER;
}

void check_row_spacing() {
  TPCM& c = tpcm();
  StageState& s = state();
  const int edunit = c.EDUNIT;
  s.spacing_set = false;
  if (c.NUMTAB() < 2 || c.NUMTAB() > lc::kMaxRows || c.NLAYER > lc::kMaxLayers || c.NLAYER < 1 || c.NTYP < 0 ||
      c.NTYP > lc::kMaxTypes || c.NLIN < 0 || c.NLIN > lc::kMaxLines) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> FATAL error: line table size out of range: NUMTAB =" + qio::fmt_i(c.NUMTAB(), 4) +
                                ", NLAYER =" + qio::fmt_i(c.NLAYER, 4) + ", NTYP =" + qio::fmt_i(c.NTYP, 4) +
                                ", NLIN =" + qio::fmt_i(c.NLIN, 4));
    qio::write_line(edunit, "     Correct the input file and re-try.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  bool any = false;
  for (int t = 1; t <= c.NTYP; ++t) {
    if (c.NLINE[t - 1] < 0 || c.NLINE[t - 1] > lc::kMaxLines) qio::internal_error("line count of a line type");
    if (c.NLINE[t - 1] > 0) any = true;
  }
  if (!any || c.TLOAD() <= 0.0f) return;  // nothing to tabulate, or the pass stops on TLOAD

  const TableSpacing spacing = table_spacing(c, c.TENDON_FLG);
  s.LEGACY_INC = spacing.LEGACY_INC;
  if (spacing.LEGACY_INC == 0) c.HMIN() = spacing.rows.HMIN;
  const int ntab = c.NUMTAB();
  s.rows = spacing.rows;
  const int needed = s.rows.needed;
  if (ntab < needed) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> Too few interpolation table rows (" + qio::fmt_i(ntab, 2) +
                                ") for the range of horizontal loads;");
    qio::write_line(edunit, "     at least " + qio::fmt_i(needed, 2) +
                                " rows are needed. Correct the input file and re-try.");
    qio::write_wrapped(edunit,
                       "     Rows of the line tables: page 2 item 5; the loads they span: page 2 items 3-4.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }
  s.spacing_set = true;
}

void table_pass() {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  s.slack_starts = 0;
  s.first_slack = 0;
  for (int k = 1; k <= c.NLAYER; ++k) {
    L.ILAYER = k;
    L.ZDIST_ARR[k - 1] = static_cast<float>(k);
    bool tendonsSummed = false;
    for (int t = 1; t <= c.NTYP; ++t) {
      if (c.NLINE[t - 1] <= 0) continue;
      L.ILAYER = k;
      table_pass_detail::tabulate_type(t, k);
      if (k == L.MIDLYR && tendon_case(tpcm().SIMTYP)) tendonsSummed = true;
      if ((c.STAMOT & 1) != 0) STTOUT();
    }
    if (tendonsSummed) {
      table_pass_detail::tilted_tendons_taut();
      table_pass_detail::scale_tendon_sums();
    }
    for (int t = 1; t <= c.NTYP; ++t) {
      if (c.NLINE[t - 1] <= 0) continue;
      const int l1 = table_pass_detail::line_of(1, t);
      s.RFLDP[l1 - 1][2] = s.RFLDP[l1 - 1][2] + L.DLAYER;
    }
  }
}

void finish_tables() {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  const int mid = L.MIDLYR;
  for (int t = 1; t <= c.NTYP; ++t) {
    // The layer below the middle one exists only from MIDLYR 2 on.
    if (mid >= 2 && L.VRTFLG[t - 1][mid - 1] == 1 && L.VRTFLG[t - 1][mid - 2] == 0 && s.FRSTIM &&
        !(c.SIMTYP == 14 && t > 1)) {
      const int edunit = c.EDUNIT;
      const std::string letter(1, static_cast<char>(s.ITYP1 + t - 1));
      qio::write_line(edunit, "");
      qio::write_line(edunit, " ++> Line type " + letter + ", and possibly others, is initially taut; however");
      qio::write_line(edunit, "     it goes limp within the first adjacent interpolation layer.");
      qio::write_line(edunit, "     If possible, you should decrease layer thickness until ");
      qio::write_line(edunit, "     this condition is remedied.");
      qio::write_line(edunit, "");
      ABORT0(edunit, kKbd, c.LBACK);
      if (c.LBACK < 0) qio::stop_program(qio::kExitAbort);
      s.FRSTIM = false;
    }
    if (c.NLAYER >= 2) {
      splie2(L.HLOD, L.ZDIST_ARR, lc::slice(L.TOPTEN, t), c.NUMTAB(), c.NLAYER, lc::slice(L.TT_SPLINE_DERIV, t));
    } else {
      // One layer: nothing to interpolate across layers.
      for (int r = 0; r < c.NUMTAB(); ++r) L.TT_SPLINE_DERIV[t - 1][0][r] = 0.0f;
    }
  }
}

}  // namespace lstage
