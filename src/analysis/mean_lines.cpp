/*
 * Finds the mean state of each mooring line from the static line tables, then judges whether those
 * tables were fit for the reading. MENSET turns fairlead-anchor separations into horizontal loads,
 * tensions and angles and stores them in the OUTCOM record; the lines_ functions read the loads
 * H_MEAN back from there, so they must follow it. They look for loads past the last row, loads
 * below the first loaded row, and layers too far apart. Their lists go to the report_ functions,
 * which write the warnings and advise new table settings. The case record, LINCOM and OUTCOM are
 * shared by all these steps.
 */
#include "analysis/mean_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/warning_text.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "linestatics/load_growth.h"
#include "linestatics/statics_stage.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "session/table_rows.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"

namespace {
bool g_first = true;
// One entry per line type, at type less one: set once the type's table was reported as
// non-monotonic, so that further lines and later calls do not raise it again.
bool g_nonmono[150] = {};
bool g_grown_noted = false;  // the report has told of grown tables
}  // namespace

// Without this reset a second run in the same process would keep silent about tables and growth
// that the first had already told of.
void reset_menset_flags() noexcept {
  g_first = true;
  for (bool& f : g_nonmono) f = false;
  g_grown_noted = false;
}

// Solves one line of type ITYPQ again under the horizontal load RFORCE and gives its state at the
// element ends, node 1 at the top and node NELEM + 1 at the bottom. TOPANQ enters as the starting
// guess and leaves as the solved angle. The work fields of LINCOM are overwritten.
void NODE_EVAL2(int ITYPQ, int /*ILINQ*/, float DELTAZP, float RFORCE, float& TOPANQ, int LAYER, float& TTTMP,
                float& BTTMP, float& FGZTMP, float& BTANGQ, float Y_FAIRLEAD, std::span<float> NODE_T,
                std::span<float> NODE_LOAD, std::span<float> NODE_X, std::span<float> NODE_Y,
                std::span<float> NODE_Z) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  qio::check_index(ITYPQ, 150, "line type of the node states");
  const int t = ITYPQ - 1;
  const int ne = c.NELEM[t];
  qio::check_index(ne, 25, "element count of the node states");
  // A line of ne elements has ne + 1 nodes, so each array needs that many entries before anything
  // is written.
  if (NODE_T.size() < static_cast<std::size_t>(ne + 1) || NODE_LOAD.size() < static_cast<std::size_t>(ne + 1) ||
      NODE_X.size() < static_cast<std::size_t>(ne + 1) || NODE_Y.size() < static_cast<std::size_t>(ne + 1) ||
      NODE_Z.size() < static_cast<std::size_t>(ne + 1)) {
    qio::internal_error("NODE_EVAL2: node arrays shorter than the line");
  }
  // The solver takes just two tangents as arguments; the rest of the problem reaches it through
  // LINCOM, so these fields, the scaled weights and BETA must be set before ITER8P.
  L.DELTAZ = DELTAZP;
  L.ITYP = ITYPQ;
  L.DPHLD = RFORCE;
  if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(L.DPHLD, LAYER);
  SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, ne);
  BETALD(c.ALPHA[t], L.BETA, L.DPHLD, ne);
  // Two starting tangents, 5 percent to either side of the guess: an angle of 45 degrees gives
  // 0.95 and 1.05.
  float t1 = 0.95f * std::tan(TOPANQ), t2 = 1.05f * std::tan(TOPANQ);
  ITER8P(t1, t2);

  const double H = L.DPHLD;
  // NODE_T receives the tangent of the line angle, not a tension; the tension is NODE_LOAD, the
  // horizontal load times the secant. With H = 100 and a tangent of 0.75 the secant is 1.25 and
  // the tension 125.
  for (int n = 1; n <= ne + 1; ++n) {
    NODE_T[n - 1] = static_cast<float>(L.TMPTAN[n - 1]);
    NODE_LOAD[n - 1] = static_cast<float>(H * L.SECARR[n - 1]);
  }
  const float* slen = c.SLEN[t];
  const int bot = c.ANCTYP[t];
  // Horizontal and vertical extent over all ne elements. Node positions are this total less the
  // extent down to the node, so node 1 lies at (X0, Z0) and the last node at the origin.
  const double X0 = XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, ne, ne, bot, slen, L.DSLOPE);
  const double Z0 = ZDIST(L.SCLWT, L.SECARR, L.BETA, ne, slen, L.TMPTAN);
  // Spreads the lateral fairlead offset in proportion to the horizontal distance, from nothing at
  // the bottom node to Y_FAIRLEAD at the top. A line with no horizontal extent gets 0 rather than
  // a division by zero.
  const double q = X0 != 0.0 ? Y_FAIRLEAD / X0 : 0.0;
  for (int n = 1; n <= ne + 1; ++n) {
    const double xs = n == 1 ? 0.0 : XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, n - 1, ne, bot, slen, L.DSLOPE);
    const double zs = n == 1 ? 0.0 : ZDIST(L.SCLWT, L.SECARR, L.BETA, n - 1, slen, L.TMPTAN);
    NODE_X[n - 1] = static_cast<float>(X0 - xs);
    NODE_Z[n - 1] = static_cast<float>(Z0 - zs);
    NODE_Y[n - 1] = static_cast<float>(q * (X0 - xs));
  }
  // The end values come from the solved nodes and replace what the caller passed in. The vertical
  // force is negative for a positive top tangent: H = 100 and 0.75 give -75.
  TOPANQ = static_cast<float>(std::atan(L.TMPTAN[0]));
  TTTMP = static_cast<float>(H * L.SECARR[0]);
  BTTMP = static_cast<float>(H * L.SECARR[ne]);
  FGZTMP = static_cast<float>(-H * L.TMPTAN[0]);
  BTANGQ = static_cast<float>(std::atan(L.TMPTAN[ne]));
}

// Sets the mean state of lines MINLN to MAXLN from their separations RANC and heights ZANC. A
// nonzero GETNODE also solves each line that carries horizontal load for its node states. The
// results go to the fourth slot, index 3, of the OUTCOM arrays.
void MENSET(std::span<const float> RANC, std::span<const float> ZANC, int MINLN, int MAXLN, int GETNODE) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  OutcomRecord& o = outcom();
  if (g_first) {
    for (bool& f : g_nonmono) f = false;
    g_first = false;
  }
  // A middle layer not yet set, 0 or less, is read as the first layer.
  const int mid = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  qio::check_index(mid, 29, "MIDLYR of the mean line states");
  const int ntab = c.NUMTAB();
  // Chooses between two readings: across the vertical layers with LOADUP, which takes the line's
  // height into account, or along the middle layer alone.
  const bool solve_span = spar_like(c);
  const std::span<const float> hlod(L.HLOD, 90);
  for (int i = MINLN; i <= MAXLN; ++i) {
    qio::check_index(i, 150, "line of the mean line states");
    if (RANC.size() < static_cast<std::size_t>(i) || ZANC.size() < static_cast<std::size_t>(i)) {
      qio::internal_error("MENSET: line arrays shorter than the line range");
    }
    // The low ten bits hold the line type; bit 1024 marks a line excluded as broken. An entry of
    // 1027 is thus a broken line of type 3, and it is still evaluated here.
    const int k = L.LINEID[i - 1] & 1023;
    qio::check_index(k, 150, "line type of the mean line states");
    const float ranc = RANC[i - 1];
    const std::span<const float> sep(&L.SEPVES[k - 1][mid - 1][0], 90);

    // Range of the separation in the table.
    int flag = 0;
    RNGCHK(sep, 2, ntab, ranc, flag);
    // A separation past the far end of the table, in a run that grows the
    // tables' load range: its warning waits for the tension, which, past the
    // last row, grows the tables instead (see lines_past_tables).
    const bool past_far_end = lload::growth_allowed() && ntab >= 2 && ranc > sep[ntab - 1] && sep[ntab - 1] > sep[1];
    bool distance_warning = false;
    // Nearly vertical lines do not read the separation table, and tendons are exempt from this
    // check. Flags 1 and 2 are treated as a distance outside the table, 3 and up as a table that
    // is not monotonic.
    if (ranc > kVerticalSep && c.TENDON_FLG == 0) {
      if (flag == 1 || flag == 2) {
        if (past_far_end) distance_warning = true;
        else TNSWRN(c.EDUNIT, 5, 'a', i, k, "A fairlead-anchor distance", 2, c.MRWRNS);
      } else if (flag >= 3 && !g_nonmono[k - 1]) {
        // Marked before the message, so that the other lines of this type pass over it if the run
        // goes on.
        g_nonmono[k - 1] = true;
        qio::fwrite(c.EDUNIT, "(/,' ++> Non-monotonic interpolation array detected: line type ',I3,'; contact Marvane')",
                    {k});
        ABORT0(c.EDUNIT, 5, c.LBACK);
        // The run goes on with this table only when LBACK comes back as 0 or more and the dialog
        // unit is not 41.
        if (c.LBACK < 0) qio::stop_program(qio::kExitAbort);
        if (c.EDUNIT == 41) qio::stop_program(qio::kExitError);
      }
    }

    // Keeps the stored value for the branches that compute none; only the reading across layers
    // replaces it.
    float DZ = o.DZTOTL[0][3][i - 1];
    float H = 0, T = 0, topang = 0, botang = 0, Tb = 0, fz = 0;
    int layer = mid;
    if (ranc > kVerticalSep && solve_span) {
      float delz = 0, dellay = 0, btlen = 0;
      int mn = 1, ilayer = mid;
      // Returns load, tension and angles together, with the layer it settled on, which the node
      // solution below needs for the line's stretch data.
      LOADUP(ranc, ZANC[i - 1], c.RFLD[i - 1][2], c.DRAFT(), k, c.NLAYER, L.DLAYER, L.MIDLYR, c.ZSPAN, ntab, L.HLOD,
             c.ANCHGT, L.TOTWT, L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, delz, mn, dellay,
             L.TT_SPLINE_DERIV, L.ZDIST_ARR, H, T, fz, topang, botang, btlen, ilayer, c.EDUNIT, 5);
      layer = ilayer;
      DZ = delz;
      Tb = H / std::cos(botang);
    } else if (ranc > kVerticalSep) {
      int ier = 0, mn = 1;
      // The order matters: the separation first gives the row and the horizontal load H, and H is
      // then the abscissa at which tension and angles are read, in that same row.
      BSRCH(sep, ranc, ier, mn, ntab);
      INTERP(sep, hlod, ranc, H, mn);
      INTERP(hlod, std::span<const float>(&L.TOPTEN[k - 1][mid - 1][0], 90), H, T, mn);
      INTERP(hlod, std::span<const float>(&L.TOPANG[k - 1][mid - 1][0], 90), H, topang, mn);
      INTERP(hlod, std::span<const float>(&L.BOTANG[k - 1][mid - 1][0], 90), H, botang, mn);
      Tb = H / std::cos(botang);
    } else {
      // For a line hanging almost straight, H over the cosine would give no tension, so the first
      // row's top tension less the line's weight stands at the bottom: 500 at the top and a weight
      // of 120 give 380.
      H = 0.0f;
      T = L.TOPTEN[k - 1][mid - 1][0];
      botang = L.BOTANG[k - 1][mid - 1][0];
      topang = L.TOPANG[k - 1][mid - 1][0];
      Tb = std::fabs(T - L.TOTWT[k - 1]);
    }
    // The warning held back above is given only if the load stayed within the last row. A load
    // beyond it is left to lines_past_tables, which would otherwise tell of the same line twice.
    if (distance_warning && !(H > hlod[ntab - 1]))
      TNSWRN(c.EDUNIT, 5, 'a', i, k, "A fairlead-anchor distance", 2, c.MRWRNS);
    // The solution replaces the interpolated tensions and angles by its own. It needs a positive
    // H, since each node tension is H times a secant and would come out as 0.
    if (GETNODE != 0 && H > 0.0f) {
      NODE_EVAL2(k, i, DZ, H, topang, layer, T, Tb, fz, botang, 0.0f, o.NODE_T[0][3][i - 1],
                 o.TMEANI[0][3][i - 1], o.NODE_X[0][3][i - 1], o.NODE_Y[0][3][i - 1], o.NODE_Z[0][3][i - 1]);
    }
    o.TOP_HINGAY_MEAN[i - 1] = topang;
    o.TMEAN[i - 1] = T;
    o.BMEAN[i - 1] = Tb;
    // Both sides get the same mean state, though DZ was read from side 0 alone; the checks further
    // down likewise read side 0.
    for (int side = 0; side < 2; ++side) {
      o.H_MEAN[side][3][i - 1] = H;
      o.TOPANG_MEAN[side][3][i - 1] = topang;
      o.DZTOTL[side][3][i - 1] = DZ;
    }
  }
}

// Lists the lines whose mean horizontal load exceeds the last table row; a load equal to that row
// still counts as held. Where growth is allowed a non-empty list is thrown, not returned, so a
// caller that gets lines back must report them.
std::vector<lload::LinePast> lines_past_tables(int MINLN, int MAXLN) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const OutcomRecord& o = outcom();
  std::vector<lload::LinePast> past;
  const int ntab = c.NUMTAB();
  if (ntab < 2 || ntab > 90) return past;
  const float last = L.HLOD[ntab - 1];
  for (int i = std::max(MINLN, 1); i <= MAXLN && i <= 150; ++i) {
    const float H = o.H_MEAN[0][3][i - 1];
    if (H > last) past.push_back({i, H});
  }
  // Carries the last row and all the offending loads, so that whoever catches it can size the new
  // tables in one go.
  if (!past.empty() && lload::growth_allowed()) throw lload::LoadsLeft{last, past};
  return past;
}

namespace {

// The first two intervals of a line type's table at the middle layer: the
// relative bend (as first_row_bend) and the ratio r of the separation at
// the second row to that at the first, both counted from no load.  False
// for a type without lines or a table whose separations do not grow.
bool first_rows(int ITYP, double& bend, double& r) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  if (ITYP < 1 || ITYP > 150 || c.NUMTAB() < 3 || c.NUMTAB() > 90 || c.NLINE[ITYP - 1] <= 0) return false;
  const int mid = std::clamp(L.MIDLYR, 1, 29);
  const float* sep = L.SEPVES[ITYP - 1][mid - 1];
  const float* hlod = L.HLOD;
  // Both intervals must have positive width, or the slopes and the ratio below would divide by
  // zero. The negated test also turns away NaN separations.
  if (!(sep[1] > sep[0] && sep[2] > sep[1])) return false;
  const double u1 = static_cast<double>(sep[1]) - sep[0], u2 = static_cast<double>(sep[2]) - sep[0];
  // With loads 0, 10, 30 at separations 100, 102, 104, the secant is 10 / 2 = 5, the next slope 20
  // / 2 = 10, the bend 1 and r = 4 / 2 = 2.
  const double secant = (static_cast<double>(hlod[1]) - hlod[0]) / u1;
  const double next = (static_cast<double>(hlod[2]) - hlod[1]) / (u2 - u1);
  if (!(secant > 0.0)) return false;
  bend = std::fabs(next - secant) / secant;
  r = u2 / u1;
  return true;
}

}  // namespace

// NaN stands for a type that cannot be judged. A comparison with NaN is false, so it neither
// passes a threshold nor raises a running maximum.
float first_row_bend(int ITYP) {
  double bend = 0.0, r = 0.0;
  return first_rows(ITYP, bend, r) ? static_cast<float>(bend) : std::numeric_limits<float>::quiet_NaN();
}

float first_row_error(int ITYP) {
  double bend = 0.0, r = 0.0;
  if (!first_rows(ITYP, bend, r)) return std::numeric_limits<float>::quiet_NaN();
  // H = a u + b u^3: the secant s1 = a + b u1^2, the next interval's slope
  // a + b (u1^2 + u1 u2 + u2^2), so that q = b u1^2 / s1 = bend / (r (r + 1)).
  // Against the line's own stiffness a + 3 b u^2 the secant errs by
  // q / (1 - q) at no load and by 2 q / (1 + 2 q) at the first row.
  const double q = bend / (r * (r + 1.0));
  // At q = 1 the fitted stiffness at no load, s1 (1 - q), has fallen to zero and the relative
  // error has no bound; infinity exceeds any finite limit. Otherwise a bend of 1 with r = 2 gives
  // q = 1/6 and errors of 0.2 and 0.25, so 0.25 is returned. The first-row term is the larger one
  // up to q = 1/4, the no-load term above it.
  if (q >= 1.0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(std::max(q / (1.0 - q), 2.0 * q / (1.0 + 2.0 * q)));
}

std::vector<lload::LinePast> lines_below_first_row(int MINLN, int MAXLN) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const OutcomRecord& o = outcom();
  std::vector<lload::LinePast> below;
  // The warning advises a smaller HMIN, which helps only while HMIN lies above the start the
  // analysis would take by itself; otherwise the list stays empty.
  if (!(c.HMIN() > own_table_start(c.TENDON_FLG, c.TLOAD()))) return below;
  for (int i = std::max(MINLN, 1); i <= MAXLN && i <= 150; ++i) {
    if ((L.LINEID[i - 1] & 1024) != 0) continue;  // excluded as broken
    const float H = o.H_MEAN[0][3][i - 1];
    // HLOD[1] is the first loaded row, HLOD[0] being no load. A line is listed only if its load is
    // below that row and the secant there errs too much.
    if (H < L.HLOD[1] && first_row_error(L.LINEID[i - 1] & 1023) > kFirstRowError) below.push_back({i, H});
  }
  return below;
}

void report_first_row(const std::vector<lload::LinePast>& below, bool LPRINT) {
  if (below.empty()) return;
  TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const std::string force = table_load_unit(c.NUNTS);
  auto number = [](float v, int d) { return qio::without_leading_blanks(qio::fmt_f(v, 14, d)); };
  // The percentage shown is the largest bend among the listed types, not the stiffness error that
  // put them on the list.
  float bend = 0.0f;
  for (const lload::LinePast& b : below) bend = std::max(bend, first_row_bend(L.LINEID[b.line - 1] & 1023));
  std::vector<std::string> text;
  text.push_back("");
  text.push_back(" ++> Warning: Mean horizontal line tensions lie below the first row of the line");
  text.push_back("     tables, " + number(L.HLOD[1], 2) + " " + force +
                 ", where a line's stiffness is the secant from no load:");
  for (const std::string& s : lines_past_text(below, force, ".")) text.push_back(s);
  text.push_back("     The rows above bend away from that secant by up to " + number(100.0f * bend, 1) +
                 " percent: these");
  text.push_back("     stiffnesses, and the values that rest on them, may be in error.  The first");
  text.push_back("     row follows the smallest horizontal load of line tables (HMIN, page 2");
  text.push_back("     item 4), now " + number(c.HMIN(), 2) + " " + force +
                 "; a smaller one (0 takes the analysis's own start)");
  text.push_back("     resolves the rows near no load.");
  text.push_back("");
  write_warning_lines(text, LPRINT);
}

// Judges how well the layers serve each unbroken line at its mean load and height. DZDX and TRAVEL
// describe how heights change along the offset; if either is not finite, both count as 0 and the
// heights are taken as fixed.
CoarseLayers lines_between_coarse_layers(std::span<const float> RANC, std::span<const float> ZANC, int MINLN,
                                         int MAXLN, float DZDX, float TRAVEL) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const OutcomRecord& o = outcom();
  CoarseLayers coarse;
  // Set before the early return, so that a case not read across layers still gives back its
  // spacing, with no lines listed.
  coarse.spacing = L.DLAYER;
  if (!spar_like(c)) return coarse;
  const bool pulled = std::isfinite(DZDX) && std::isfinite(TRAVEL);
  const float s = pulled ? DZDX : 0.0f, travel = pulled ? TRAVEL : 0.0f;
  std::vector<LayerReading> judged;
  double stiffness = 0.0, miss = 0.0;  // of the lines judged: their stiffness H_X and its error
  for (int i = std::max(MINLN, 1); i <= MAXLN && i <= 150; ++i) {
    if (RANC.size() < static_cast<std::size_t>(i) || ZANC.size() < static_cast<std::size_t>(i)) break;
    if ((L.LINEID[i - 1] & 1024) != 0) continue;
    // Heights are gathered ahead of the tests that skip a line, since the advised layers must also
    // reach nearly vertical lines and lines that could not be judged. A height of -3 counts as 3
    // below.
    if (std::isfinite(ZANC[i - 1])) {
      coarse.below = std::max(coarse.below, -ZANC[i - 1]);
      coarse.above = std::max(coarse.above, ZANC[i - 1]);
    }
    if (!(RANC[i - 1] > kVerticalSep)) continue;
    const int type = L.LINEID[i - 1] & 1023;
    const float H = o.H_MEAN[0][3][i - 1];
    const lc::LayerBlend b = lc::layer_blend_error(type, H, ZANC[i - 1]);
    if (!b.judged) continue;
    coarse.worst = std::max(coarse.worst, b.worst);
    // The slope ties the change of height to the separation: with s = 0 the row's error rate
    // counts in full and the tilt term vanishes.
    coarse.worst_rate = std::max(coarse.worst_rate, b.worst_row_rate * std::fabs(1.0f - s * b.slope));
    coarse.worst_tilt = std::max(coarse.worst_tilt, std::fabs(s) * b.worst_height_rate);
    // The inverse of the rate is the line's stiffness and weighs its error. Stiffnesses of 10 and
    // 30 with errors of 4 and 0 percent give 0.4 / 40, or 1 percent, for the whole; errors of
    // opposite sign offset one another.
    stiffness += 1.0 / b.rate;
    miss += lc::spring_error(b, s, lc::height_rate_along(type, H, ZANC[i - 1], travel)) / b.rate;
    judged.push_back({i, b});
  }
  if (stiffness > 0.0) coarse.spring = static_cast<float>(miss / stiffness);
  // A stiffness error over the limit belongs to the mooring as a whole, so all judged lines are
  // listed; otherwise just those whose own separation error is over it.
  const bool springs = std::fabs(coarse.spring) > kLayerError;
  for (const LayerReading& r : judged)
    if (springs || r.blend.error > kLayerError) coarse.lines.push_back(r);
  return coarse;
}

// The closer of two spacings, one for the separation error and one for the stiffness error. The
// result is never wider than the present spacing.
float advised_layer_spacing(const CoarseLayers& coarse) {
  const float h = std::min(lc::spacing_for_error(coarse.spacing, coarse.worst, 0.0f, kLayerError),
                           lc::spacing_for_error(coarse.spacing, coarse.worst_rate, coarse.worst_tilt, kLayerError));
  // Keeps the present layers unless a closer spacing is called for. Otherwise 2.3456 becomes
  // 2.345, and 0.001 is the least spacing given, so later divisions and spans stay above zero.
  if (!(h < coarse.spacing)) return coarse.spacing;
  // Rounded down, towards finer layers.
  return static_cast<float>(std::max(std::floor(1000.0 * h) / 1000.0, 0.001));
}

namespace {

// How far NLAYER layers DLAYER apart reach below and above the nominal
// fairlead height (layer_layout's arrangement).
struct LayerReach {
  float below, above;
};
// With 5 layers 2 apart and the third in the middle, the reach is 4 below and 4 above. It follows
// the middle layer, so the two sides may differ.
LayerReach layer_reach(int NLAYER, float DLAYER) {
  const int mid = lstage::middle_layer(NLAYER, tpcm().TENDON_FLG);
  return {static_cast<float>(mid - 1) * DLAYER, static_cast<float>(NLAYER - mid) * DLAYER};
}

// Whether REACH holds BELOW and ABOVE (a part in a million spare for the
// rounding of the span).
bool holds(const LayerReach& reach, float below, float above) {
  return reach.below >= below * (1.0f - 1.0e-6f) && reach.above >= above * (1.0f - 1.0e-6f);
}

// The span of N layers SPACING apart, rounded down to a hundredth.
float span_of(int N, float spacing) {
  // Five layers 2.3456 apart span 9.3824, which gives 9.38; rounding up would spread them wider
  // than asked. The small addition keeps a product such as 937.9999 hundredths from falling to
  // 937.
  return static_cast<float>(std::floor(100.0 * static_cast<double>(N - 1) * spacing + 1.0e-3) / 100.0);
}

}  // namespace

// Looks for the fewest layers that keep the advised spacing and cover the heights, in three steps
// of lessening demand: all heights the present layers reach, then the heights this mean needs at
// the largest count, then those heights at a wider spacing, returned with the last field false.
LayerAdvice advised_layers(const CoarseLayers& coarse) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const float h = advised_layer_spacing(coarse);
  const bool tendons = c.TENDON_FLG == 1;
  const int step = c.SIMTYP == 14 ? 2 : 1;  // a tension-leg case takes an odd count
  // The heights this mean needs: a tendon raised above its layers only
  // slackens towards its weight, which the top layer holds.
  const float need_below = coarse.below;
  const float need_above = tendons ? 0.0f : coarse.above;
  // The heights the run's layers reached, which held every height it read.
  const LayerReach built = c.NLAYER > 1 ? layer_reach(c.NLAYER, L.DLAYER) : LayerReach{0.0f, 0.0f};
  const float want_below = std::max(need_below, built.below);
  const float want_above = tendons ? 0.0f : std::max(need_above, built.above);
  // Counts rise from 3, so the first that fits is the smallest. Reach is tested with the rounded
  // span, the one the user will enter, not with h itself.
  for (int n = 3; n <= kMostLayers; n += step) {
    const float span = span_of(n, h);
    if (span > 0.0f && holds(layer_reach(n, span / static_cast<float>(n - 1)), want_below, want_above))
      return {n, span, true};
  }
  // The largest count the loop can reach: with a step of 2, a limit of 28 would give 27.
  const int most = kMostLayers - (kMostLayers - 3) % step;
  const float span = span_of(most, h);
  if (span > 0.0f && holds(layer_reach(most, span / static_cast<float>(most - 1)), need_below, need_above))
    return {most, span, true};
  // The closest layers page 4 admits over the heights needed.
  const LayerReach unit = layer_reach(most, 1.0f);
  // The reach at unit spacing is the number of intervals on a side, so need over reach is the
  // spacing required. Eleven layers with five intervals each way and a need of 12.5 give 2.5 and a
  // span of 25. The span is rounded up here, as the heights must stay covered.
  float wider = 0.0f;
  if (unit.below > 0.0f) wider = std::max(wider, need_below / unit.below);
  if (unit.above > 0.0f) wider = std::max(wider, need_above / unit.above);
  return {most, std::ceil(100.0f * wider * static_cast<float>(most - 1)) / 100.0f, false};
}

// Writes one warning for all listed lines: the error of the worst line, the stiffness error if it
// is over the limit, and the layers that would cure both or the closest that can be had.
void report_coarse_layers(const CoarseLayers& coarse, bool LPRINT) {
  if (coarse.lines.empty()) return;
  TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const std::string unit = kBond + std::string(c.NUNTS == 1 ? "m" : "ft");
  auto number = [](double v, int d) {
    return qio::without_leading_blanks(qio::fmt_f(static_cast<float>(v), 12, d));
  };
  // Starts at the first line, which exists after the empty test above; on equal errors the earlier
  // line is the one named.
  const LayerReading* most = &coarse.lines.front();
  int outside = 0;
  // Tendon tables of three layers hold none below the nominal fairleads
  // (their middle layer is the lowest), where the set-down carries them.
  bool below_nominal = false;
  for (const LayerReading& r : coarse.lines) {
    if (r.blend.error > most->blend.error) most = &r;
    if (!r.blend.outside) continue;
    ++outside;
    // Needs all of these at once: the lowest layer in the middle, three tendon layers, and a line
    // read below them. The text then speaks of extrapolation instead of wide spacing.
    if (r.blend.fraction < 0.0f && L.MIDLYR == 1 && c.TENDON_FLG == 1 && c.NLAYER == 3) below_nominal = true;
  }
  const std::size_t n = coarse.lines.size();
  const bool one = n == 1;
  const float advised = advised_layer_spacing(coarse);
  // The count and span of layers that hold the errors; where page 4 admits
  // none, the closest layers it admits over the heights this run needs.
  const LayerAdvice layers = advised_layers(coarse);
  auto layers_text = [&](const LayerAdvice& a) {
    return std::to_string(a.count) + " layers over " + number(a.span, 2) + unit + " (" +
           number(a.span / static_cast<float>(a.count - 1), 3) + unit + " apart)";
  };
  // At most one of this sentence and the next is filled, as they ask for opposite values of
  // reachable; both stay empty when no closer spacing is advised.
  const std::string fine = advised < coarse.spacing && layers.reachable ? layers_text(layers) : "";
  const std::string best =
      advised < coarse.spacing && !layers.reachable && layers.span > 0.0f
          ? " Page 4 admits no layers close enough to hold the errors under 1" + std::string(1, kBond) +
                "percent over the heights this run's fairleads need; the closest it admits there are " +
                layers_text(layers) + "."
          : "";
  // Below the lowest layer the errors come from extrapolation, so the figures are given as a lower
  // bound.
  const std::string more = below_nominal ? " or more" : "";
  // The layers as the run built them (the span grown, where it grew).
  std::string text = below_nominal ? "The vertical interpolation layers of the line tables do not reach below the "
                                     "tendons' nominal fairleads: read by extrapolation below "
                                   : "The vertical interpolation layers of the line tables lie too far apart for "
                                     "the lines they tabulate: read between two of ";
  text += std::to_string(c.NLAYER) + " layers over " + number(c.ZSPAN, 2) + unit + ", " + number(coarse.spacing, 3) +
          unit + " apart, the separation" + (one ? "" : "s") + " at which " + std::to_string(n) +
          (one ? " line carries its load" : " lines carry their loads") +
          " at this mean equilibrium, and the offset with " + (one ? "it" : "them") + ", err by about " +
          percent_text(most->blend.error) + " (line" + kBond + std::to_string(most->line) + ")" + more;
  if (std::fabs(coarse.spring) > kLayerError)
    text += ", and the stiffness along the offset, the spring of the slow-drift motions and periods, by about " +
            percent_text(std::fabs(coarse.spring)) + more;
  text += ".";
  const std::string hold = " hold the errors of the offset and of its stiffness under 1" + std::string(1, kBond) +
                           "percent.";
  if (below_nominal) {
    text += " Tendon tables of 3 layers hold no layer below the nominal fairleads; 5 layers or more do";
    // Continues the sentence begun above: it ends with a full stop when there is no layout to
    // name, and otherwise adds the advised count and span.
    text += fine.empty() ? "." + best : ", and " + fine + hold;
  } else {
    if (outside > 0) {
      text += " ";
      if (outside == static_cast<int>(n)) text += one ? "It lies" : "They lie";
      else text += std::to_string(outside) + " of them " + (outside == 1 ? "lies" : "lie");
      text += " beyond the layers' span, where the tables are extrapolated and may err more.";
    }
    if (!fine.empty()) text += " " + fine + hold;
    text += best;
  }
  write_bonded_warning(text, "     Vertical interpolation layers and their span: page 4 items 6-7.", LPRINT);
}

// Sets two lines to a row, with a comma after each entry but the last, which takes END. Three
// lines give a row of two and a row of one; an empty list gives no rows.
std::vector<std::string> lines_past_text(const std::vector<lload::LinePast>& lines, const std::string& force,
                                         const std::string& end) {
  std::vector<std::string> text;
  constexpr std::size_t kPerRow = 2;  // within 80 columns at the widest tensions
  for (std::size_t k = 0; k < lines.size(); k += kPerRow) {
    std::string row = "    ";
    for (std::size_t j = k; j < lines.size() && j < k + kPerRow; ++j) {
      row += " line" + qio::fmt_i(lines[j].line, 4) + ":" + qio::fmt_f(lines[j].H, 9, 2) + " " + force;
      row += j + 1 == lines.size() ? end : ",";
    }
    text.push_back(row);
  }
  return text;
}

std::vector<std::string> past_tables_text(const std::vector<lload::LinePast>& past, float last,
                                          const std::string& force) {
  const TPCM& c = tpcm();
  std::vector<std::string> text = lines_past_text(past, force, ".");
  // The load the tables would need for the largest tension listed. A result of 0 or less means no
  // figure can be given, and the text then just asks for a higher load.
  const float wanted = lload::grown_load(c.TLOAD(), last, lload::largest(past));
  const bool beyond = wanted > lload::most_table_load(c.NUNTS);
  text.push_back("     Set " + std::string(lload::kLoadItem) + ",");
  text.push_back("     now" + qio::fmt_f(c.TLOAD(), 10, 2) + " " + force +
                 (wanted > 0.0f ? ", to at least" + qio::fmt_f(wanted, 10, 2) + " " + force + (beyond ? "," : ".")
                                : ", higher."));
  // No table page 2 admits holds them.
  if (beyond) text.push_back("     more than page 2 admits: the loads must be less, or the lines stronger.");
  return text;
}

// Warns of lines read past the tables or, when there are none, notes once that the tables were
// grown. The two exclude each other within a call.
void report_table_range(const std::vector<lload::LinePast>& past, bool LPRINT) {
  TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const std::string force = table_load_unit(c.NUNTS);
  std::vector<std::string> text;
  // A value above 0 is the load the case itself gave before the tables were grown, and so marks a
  // run that grew them.
  const float grown_from = lload::case_load();
  if (!past.empty()) {
    // Bounds the row count so that the index of the last row stays within the 90 entries of HLOD.
    const int ntab = std::clamp(c.NUMTAB(), 1, 90);
    const float last = L.HLOD[ntab - 1];
    text.push_back("");
    text.push_back(" ++> Warning: Mean horizontal line tensions lie beyond the last row of the line");
    text.push_back("     tables," + qio::fmt_f(last, 10, 2) + " " + force +
                   ", and are read by extrapolation; they and the values");
    text.push_back("     that rest on them may be seriously in error:");
    for (const std::string& s : past_tables_text(past, last, force)) text.push_back(s);
    text.push_back("");
  } else if (grown_from > 0.0f && !g_grown_noted) {
    // Set here so that later calls of the run do not repeat the note; reset_menset_flags clears
    // it.
    g_grown_noted = true;
    text.push_back("");
    text.push_back(" ++> Note: The line tables of this analysis run to a largest horizontal load of");
    text.push_back("    " + qio::fmt_f(c.TLOAD(), 10, 2) + " " + force + " to hold the mean horizontal line tensions, beyond the");
    text.push_back("    " + qio::fmt_f(grown_from, 10, 2) + " " + force + " of " + lload::kLoadItem + ".");
    text.push_back("");
  }
  if (text.empty()) return;
  // The warning goes on the screen (the diagnostics of an unattended run)
  // and into the report; the note of grown tables into the report alone
  // (the screen told of them as the run grew them).
  if (!past.empty() || c.IUNIT == c.EDUNIT)
    for (const std::string& s : text) qio::write_line(c.EDUNIT, s);
  // Where report and dialog share a unit, the text has already been written above, whatever LPRINT
  // says, and this test keeps it from appearing twice.
  if (LPRINT && c.IUNIT != c.EDUNIT)
    for (const std::string& s : text) qio::write_line(c.IUNIT, s);
}
