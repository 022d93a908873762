// The mean line solution of the line damping of the slow-drift modes
// (line_damping.h): a line's table row, its catenary at the mean tension and
// the case's heading for the plan angles (line_damping_detail.h); whether a
// line hangs slack at the state of the line dynamics; and the line state that
// LINDRV leaves and the damping's line solutions overwrite, saved and put
// back.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "lowfreq/damping/line_damping.h"
#include "lowfreq/damping/line_damping_detail.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/tables.h"

namespace line_damping_detail {

// Row of the line tables below the anchor distance R of line type ITYP at the
// middle layer, kept inside 1..89 so that the pair MINI, MINI+1 exists.
int table_row(int ityp, float R) {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  int ier = 0, mini = 1;
  BSRCH(lc::layer_column(L.SEPVES, ityp, L.MIDLYR), R, ier, mini, t.NUMTAB());
  if (mini < 1) mini = 1;
  if (mini > 89) mini = 89;
  return mini;
}

// The line's catenary at the horizontal tension HMEAN (already floored at the
// near-vertical limit) with the fairlead-tangent bracket TOPT1, TOPT2, and its
// touchdown element: the current line state of LINCOM.
void solve_line(int l, int ityp, float HMEAN, float TOPT1, float TOPT2, bool iterate, int mini) {
  const TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  const int ti = ityp - 1;
  const int ne = t.NELEM[ti];
  if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
  L.ITYP = ityp;
  L.HMEAN = HMEAN;
  L.DPHLD = HMEAN;
  L.DPHLD2 = (1.0 + L.DHFRAC) * L.DPHLD;
  L.DELTAZ = outcom_at(outcom().DZTOTL, l, 4, 1);
  if (L.NEED_STRAIN_FILE && t.STRESS_STRAIN_FILE[ti] != 0) LOAD_ALPHAS(L.DPHLD, L.MIDLYR);
  SCLWLD(L.SCLWT, t.WETWT[ti], L.DPHLD, ne);
  BETALD(t.ALPHA[ti], L.BETA, L.DPHLD, ne);
  if (iterate) ITER8P(TOPT1, TOPT2);
  SCLWLD(L.SCLWTP, t.WETWT[ti], L.DPHLD2, ne);
  BETALD(t.ALPHA[ti], L.BETAP, L.DPHLD2, ne);
  L.BOTELM = 0;
  if (t.ANCTYP[ti] != 0) {
    float botlen = 0.0f;
    INTERP(std::span<const float>(L.HLOD, 90), lc::layer_column(L.BOTLEN, ityp, L.MIDLYR), HMEAN, botlen, mini);
    if (botlen > 0.0f) {
      float botwgt = 0.0f, unstrl = 0.0f;
      int botelm = 0;
      TUCHDN(botlen, t.WETWT[ti], t.SLEN[ti], L.BETA, ne, L.DSLOPE, botwgt, botelm, unstrl);
      L.BOTELM = botelm;
    }
  }
}

float mean_tension_of_table(int ityp, float R, int mini) {
  const LincomRecord& L = LINCOM;
  float h = 0.0f;
  INTERP(lc::layer_column(L.SEPVES, ityp, L.MIDLYR), std::span<const float>(L.HLOD, 90), R, h, mini);
  return h;
}

// The case's heading for the line plan angles: the buoy heading plus the
// offset direction in the CALM buoy case.
float plan_heading(float VESANGQ) {
  const EquilbRecord& e = equilb();
  return tpcm().SIMTYP == 13 ? e.BUYNGL + e.VOFANG : VESANGQ;
}

}  // namespace line_damping_detail

bool hangs_slack(int LINE) {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  const CatcomRecord& K = catcom();
  if (LINE < 1 || LINE > line_count(t)) return false;
  const int i = LINE - 1;
  if (L.LINEID[i] > 1024) return false;
  const int ityp = L.LINEID[i] & 1023;
  qio::check_index(ityp, lc::kMaxTypes, "line type of a line");
  const double bend = std::max(0.0, L.DSLOPE) + 1.0;
  const int ne = element_count(t, ityp);
  for (int e = 1; e <= ne; ++e) {
    const double top = K.TANARR[i][e - 1], bottom = K.TANARR[i][e];
    if (bottom <= bend && top - bottom > kSteepestRise) return true;
  }
  return false;
}

int slack_lines(std::span<int, 150> LINES) {
  int n = 0;
  for (int l = 1; l <= line_count(tpcm()); ++l)
    if (hangs_slack(l)) LINES[static_cast<std::size_t>(n++)] = l;
  return n;
}

// The saved line state holds LINCOM's arrays whole.
static_assert(sizeof(LineSolveState::SCLWT) == sizeof(LincomRecord::SCLWT) &&
              sizeof(LineSolveState::SCLWTP) == sizeof(LincomRecord::SCLWTP) &&
              sizeof(LineSolveState::BETA) == sizeof(LincomRecord::BETA) &&
              sizeof(LineSolveState::BETAP) == sizeof(LincomRecord::BETAP) &&
              sizeof(LineSolveState::TMPTAN) == sizeof(LincomRecord::TMPTAN) &&
              sizeof(LineSolveState::SECARR) == sizeof(LincomRecord::SECARR));

void save_line_solve_state(LineSolveState& s) {
  const LincomRecord& L = LINCOM;
  s.ITYP = L.ITYP;
  s.KELEM = L.KELEM;
  s.HMEAN = L.HMEAN;
  s.DELTAZ = L.DELTAZ;
  s.TOPT1C = LOCITR.TOPT1C;
  s.TOPT2C = LOCITR.TOPT2C;
  s.DPHLD = L.DPHLD;
  s.DPHLD2 = L.DPHLD2;
  s.BOTLN = L.BOTLN;
  std::copy(std::begin(L.SCLWT), std::end(L.SCLWT), s.SCLWT);
  std::copy(std::begin(L.SCLWTP), std::end(L.SCLWTP), s.SCLWTP);
  std::copy(&L.BETA[0][0], &L.BETA[0][0] + 75, &s.BETA[0][0]);
  std::copy(&L.BETAP[0][0], &L.BETAP[0][0] + 75, &s.BETAP[0][0]);
  std::copy(std::begin(L.TMPTAN), std::end(L.TMPTAN), s.TMPTAN);
  std::copy(std::begin(L.SECARR), std::end(L.SECARR), s.SECARR);
}

void restore_line_solve_state(const LineSolveState& s) {
  LincomRecord& L = LINCOM;
  L.ITYP = s.ITYP;
  L.KELEM = s.KELEM;
  L.HMEAN = s.HMEAN;
  L.DELTAZ = s.DELTAZ;
  LOCITR.TOPT1C = s.TOPT1C;
  LOCITR.TOPT2C = s.TOPT2C;
  L.DPHLD = s.DPHLD;
  L.DPHLD2 = s.DPHLD2;
  L.BOTLN = s.BOTLN;
  std::copy(std::begin(s.SCLWT), std::end(s.SCLWT), L.SCLWT);
  std::copy(std::begin(s.SCLWTP), std::end(s.SCLWTP), L.SCLWTP);
  std::copy(&s.BETA[0][0], &s.BETA[0][0] + 75, &L.BETA[0][0]);
  std::copy(&s.BETAP[0][0], &s.BETAP[0][0] + 75, &L.BETAP[0][0]);
  std::copy(std::begin(s.TMPTAN), std::end(s.TMPTAN), L.TMPTAN);
  std::copy(std::begin(s.SECARR), std::end(s.SECARR), L.SECARR);
}

bool line_solutions_repeatable() { return !LINCOM.NEED_STRAIN_FILE && tpcm().NBUG0 != 1; }
