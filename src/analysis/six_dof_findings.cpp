// The findings of a failed six-degree-of-freedom search: lines left that
// cannot hold the platform, mean environmental loads beyond what the lines
// give at the largest load of their tables, the cause an unattended run
// stops on, and the recovery menu of an attended one.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/load_jumps.h"
#include "analysis/mean_lines.h"
#include "analysis/six_dof_search.h"
#include "analysis/vector_ops.h"
#include "analysis/warning_text.h"
#include "envloads/net_force.h"
#include "linestatics/layer_error.h"
#include "linestatics/line_tables.h"
#include "linestatics/load_growth.h"
#include "linestatics/lines_left.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"

namespace {

// The items of the case behind each mean environmental load, by page and
// item, and the user tables when they give a load its sea, profile or
// coefficients.
constexpr int kTableSea = 7;  // WAVTYP, SWLTYP, SWLTYP2: the spectrum of "WAVSPEC.txt"

std::string wind_items(const TPCM& t) {
  const int unit = t.EDUNIT;
  return "Wind speed, page 14 item 1; drag areas and enhancement factor, page 13 items 2, 5 and 8; wind force "
         "model, "
         "page 10 " +
         finding::model_items(2, t.LWBARG(), unit) +
         (ONEON(t.LWBARG(), 1, unit) ? " and its coefficients, item 5" : "") +
         (ONEON(t.LWBARG(), 2, unit) ? " (WINDCOFS.txt)" : "");
}

std::string current_items(const TPCM& t) {
  const int unit = t.EDUNIT;
  return std::string("Current speed and its variation with depth, page 15 items 1 and 3") +
         (t.LCSTCR == 3 ? " (CRNTPROF.txt)" : "") +
         "; drag areas and enhancement factor, page 13 items 12, 15 and 18; current force model, page 10 " +
         finding::model_items(12, t.LCBARG(), unit) +
         (ONEON(t.LCBARG(), 1, unit) ? " and its coefficients, item 15" : "") +
         (ONEON(t.LCBARG(), 2, unit) ? " (CRNTCOFS.txt)" : "");
}

std::string wave_items(const TPCM& t) {
  std::vector<std::string> seas;
  if (t.LRANDM == 1)
    seas.emplace_back(t.WAVTYP == kTableSea ? "the sea of WAVSPEC.txt, page 18"
                                            : "Significant height, page 18 item 6");
  if (t.LSWELL == 1) {
    const bool second = t.LSWEL2 == 1;
    std::vector<int> heights;
    if (t.SWLTYP == kTableSea)
      seas.emplace_back("the swell of WAVSPEC.txt, page 19");
    else
      heights.push_back(6);
    if (second && t.SWLTYP2 == kTableSea)
      seas.emplace_back("the second swell of WAVSPEC.txt, page 19");
    else if (second)
      heights.push_back(26);
    if (!heights.empty()) seas.push_back("Swell significant height, page 19 " + finding::items(heights));
  }
  std::string text;
  for (const std::string& sea : seas) text += sea + "; ";
  return text +
         "wave reflection and absorption factors, page 13 items 23-25 and 31-33 (shown by items 20 and 30); wave "
         "force model, page 10 " +
         finding::model_items(22, t.LWVCOF(), t.EDUNIT) + (ONEON(t.LWVCOF(), 1, t.EDUNIT) ? " (DRFTCOFS.txt)" : "");
}

std::string auxiliary_items(const TPCM& t) {
  std::vector<std::string> sets;
  if (t.AUXFRC() == 1) sets.emplace_back("4-6");
  if (t.AXFC2() == 1) sets.emplace_back("24-26");
  if (t.AXFC3() == 1) sets.emplace_back("44-46");
  std::string items;
  for (std::size_t k = 0; k < sets.size(); ++k)
    items += (k == 0 ? "" : (k + 1 == sets.size() ? " and " : ", ")) + sets[k];
  return "Mean forces and moment, page 11 items " + items;
}

// "123.4 t", "1.234e+04 t m": a load of a finding.  A load that is not a
// finite number prints no number: the finding names its source.
std::string show_load(double v, const std::string& unit) {
  if (!std::isfinite(v)) return "not a finite number";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return std::string(buf) + unit;
}

// A load's number and its unit ("8538 t") stay on one line of a wrapped
// finding: glued joins them with kBond, and wrap_loads wraps LEAD and TEXT
// as qio::lines_in_columns does and parts them again.
std::string glued(std::string s) {
  std::replace(s.begin(), s.end(), ' ', kBond);
  return s;
}

void wrap_loads(std::vector<std::string>& out, const std::string& lead, const std::string& text) {
  for (std::string& line : qio::lines_in_columns(lead + " " + text)) {
    std::replace(line.begin(), line.end(), kBond, ' ');
    out.push_back(std::move(line));
  }
}

// A load of page 2 as its page shows it, two decimals ("150.00 t").
std::string page_load(float v, const std::string& unit) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return glued(std::string(buf) + unit);
}

// The item whose load the tables reach, as the user typed it, and the load
// the run grew them to when it did: "Largest horizontal load of line tables,
// page 2 item 3: 150.00 t".
std::string table_load_text(const TPCM& t, const std::string& force) {
  const float typed = lload::case_load() > 0.0f ? lload::case_load() : t.TLOAD();
  std::string text = "Largest horizontal load of line tables, page 2 item 3: " + page_load(typed, force);
  if (lload::case_load() > 0.0f) text += ", grown by the run to " + page_load(t.TLOAD(), force);
  return text;
}

}  // namespace

namespace sixdof {

// A failed search of a mooring whose excluded lines leave lines that cannot
// hold the platform (tendons to one side of the centre of gravity only, lines
// to distant anchors pulling to one side only): no answer to the recovery
// menu finds a position, so the finding names the lines left and the run
// stops, attended or not.
void SixDofSearch::lines_left_short() {
  std::vector<std::string> finding;
  if (!lstage::lines_left_short(finding)) return;
  for (const std::string& line : finding) qio::write_wrapped(EDUNIT, line);
  qio::stop_program(qio::kExitError);
}

// A failed search under the environment whose mean loads the lines cannot
// hold: the horizontal load is more than every line at the largest load of
// its tables could give (lines x TLOAD), the yaw moment more than every
// line at that load on its plan radius could give, or the last estimate
// carries a line beyond that load.  Then, in an unattended run (no one can
// answer the recovery menu), the finding names the load items with their
// mean forces and moments and the run stops; false otherwise.
bool SixDofSearch::loads_beyond_the_lines() {
  if (!ENVRON || !qio::server_mode(EDUNIT)) return false;
  std::vector<std::string> finding;
  // A state the platform cannot rest in is no estimate to judge lines by.
  if (!beyond_the_lines(!unrest, E.VESANG, finding)) return false;
  for (const std::string& line : finding) qio::write_wrapped(EDUNIT, line);
  qio::stop_program(qio::kExitError);
}

// The lines in the analysis and the largest load of their tables; false
// when no line holds anything or the tables hold no load.  An excluded line
// (page 3 item 10; the line statics add 1024 to its LINEID, its type number)
// holds nothing.
bool SixDofSearch::table_reach(MeanLoads& m) const {
  const int NROW = std::clamp(t.NUMTAB(), 1, 90);
  m.HTAB = L.HLOD[NROW - 1];
  if (!(m.HTAB > 0.0f)) return false;
  m.lines = 0;
  m.reach = 0.0;
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
    if (L.LINEID[l - 1] > 1024) continue;
    ++m.lines;
    m.reach += std::hypot(static_cast<double>(t.RFLD[l - 1][0]), static_cast<double>(t.RFLD[l - 1][1]));
  }
  return m.lines > 0;
}

// The mean environmental loads at `heading` (the platform's), and what the
// lines of table_reach give against them: every line at the largest load of
// its tables across, and on its plan radius about the vertical.
void SixDofSearch::environment_at(float heading, MeanLoads& m) {
  float FRCANG = 0.0f;
  float* f = m.f;
  NETFOR(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15], f[16],
         f[17], FRCANG, heading, true);
  TORQUE2(heading, m.M, m.MW, m.MC, m.MWR, m.MWD, m.MSR, m.MSD, m.MSR2, m.MSD2, m.MA1, m.MA2, m.MA3, m.MDP);
  m.FX = f[16];
  m.FY = f[17];
  if (lines_current) {
    m.FX += L.FCURNT_LNS * std::cos(L.CURF_ANG_LINS - heading);
    m.FY += L.FCURNT_LNS * std::sin(L.CURF_ANG_LINS - heading);
  }
  m.H = std::hypot(m.FX, m.FY);
  m.hold = m.lines * static_cast<double>(m.HTAB);
  m.turn_hold = m.reach * m.HTAB;
}

// The finding of loads beyond the lines (see above) into `finding`; false
// when the loads are within the lines' reach.  `probe`: whether the last
// estimate may be evaluated to see a line carried past the tables' load;
// `heading` the platform's, for the loads.
bool SixDofSearch::beyond_the_lines(bool probe, float heading, std::vector<std::string>& finding) {
  MeanLoads m;
  if (!table_reach(m)) return false;
  bool past = false;
  if (probe && finite6(XVEC.data())) {
    evaluate_mean(XVEC.data());
    for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l)
      past = past || (L.LINEID[l - 1] <= 1024 && !(std::fabs(ls.TOPTH[l - 1]) <= m.HTAB));
  }
  environment_at(heading, m);
  const std::array<LoadPart, 4> parts = load_parts(m);
  const auto load_text = [](double v, const std::string& unit) { return glued(show_load(v, unit)); };
  const std::string force = t.NUNTS == 1 ? " t" : " kips", moment = t.NUNTS == 1 ? " t m" : " kip ft";
  auto part_lines = [&] {
    for (const LoadPart& p : parts)
      if (p.on)
        wrap_loads(finding, "    ",
                   std::string(p.name) + " load, " +
                       (p.finite() ? load_text(std::hypot(p.fx, p.fy), force) + " across and " +
                                         load_text(p.mz, moment) + " about the vertical"
                                   : std::string("not a finite number")) +
                       ": " + p.items + ".");
  };
  if (!std::isfinite(m.H) || !std::isfinite(m.M)) {
    // No position balances a load that is not a number: the finding names
    // the loads that are not, with their items, not the tendons.
    std::vector<std::string> names;
    for (const LoadPart& p : parts)
      if (p.on && !p.finite()) names.emplace_back(p.name);
    if (names.empty()) names.emplace_back("environmental");
    std::string who = names[0];
    for (std::size_t k = 1; k < names.size(); ++k) who += (k + 1 == names.size() ? " and " : ", ") + names[k];
    const bool one = names.size() == 1;
    finding.clear();
    finding.push_back("");
    wrap_loads(finding, " ++> Fatal Warning:",
               "The mean environmental loads are not finite numbers: the " + who +
                   (one ? " load is" : " loads are") +
                   " not, and no position of the platform balances a load that is not a number.");
    part_lines();
    wrap_loads(finding, "    ", "The items of the " + who + (one ? " load" : " loads") + " must give finite loads.");
    return true;
  }
  if (!(past || !(m.H <= m.hold) || !(std::fabs(m.M) <= m.turn_hold))) return false;
  finding.clear();
  finding.push_back("");
  wrap_loads(finding, " ++> Fatal Warning:",
             "The tendons cannot hold the mean environmental loads: " + load_text(m.H, force) + " across and " +
                 load_text(std::fabs(m.M), moment) + " about the vertical, against " + load_text(m.hold, force) +
                 " and " + load_text(m.turn_hold, moment) + " from " + std::to_string(m.lines) +
                 " lines each at the last row of its tables, " + load_text(m.HTAB, force) +
                 (past ? ", which the search carries a line past. " : ". ") + table_load_text(t, force) + ".");
  part_lines();
  // The rows of the tables scale with their largest load: tables to the
  // largest load page 2 admits reach that much further, and no further.
  const double most = lload::most_table_load(t.NUNTS);
  const double scale = t.TLOAD() > 0.0f ? most / t.TLOAD() : 0.0;
  if (past || (m.H <= m.hold * scale && std::fabs(m.M) <= m.turn_hold * scale))
    wrap_loads(finding, "    ",
               "The loads must be less, or the line tables longer: raise their Largest horizontal load, page 2 "
               "item 3.");
  else
    wrap_loads(finding, "    ",
               "The loads must be less: tables to the largest load page 2 item 3 admits, " +
                   page_load(static_cast<float>(most), force) + ", would give no more than " +
                   load_text(m.hold * scale, force) + " and " + load_text(m.turn_hold * scale, moment) + ".");
  return true;
}

// The mean environmental loads of `m` by their sources, each with the items
// of the case behind it.
std::array<LoadPart, 4> SixDofSearch::load_parts(const MeanLoads& m) const {
  const float(&f)[18] = m.f;
  const double wx = f[2] + f[4] + f[6] + f[8] + f[10] + f[12], wy = f[3] + f[5] + f[7] + f[9] + f[11] + f[13];
  const double aux_x = f[16] - f[0] - f[14] - wx, aux_y = f[17] - f[1] - f[15] - wy;
  return {{
      {t.LWIND == 1, "wind", wind_items(t), f[0], f[1], m.MW},
      {t.LCURNT == 1, "current", current_items(t), f[14] + (lines_current ? m.FX - f[16] : 0.0),
       f[15] + (lines_current ? m.FY - f[17] : 0.0), m.MC},
      {t.LRANDM == 1 || t.LSWELL == 1, "wave", wave_items(t), wx, wy,
       m.MWR + m.MWD + m.MSR + m.MSD + m.MSR2 + m.MSD2},
      {t.AUXFRC() == 1 || t.AXFC2() == 1 || t.AXFC3() == 1, "auxiliary", auxiliary_items(t), aux_x, aux_y,
       m.MA1 + m.MA2 + m.MA3},
  }};
}

// The lines left at the search's last estimate, evaluated there (keeping the
// fairleads' offsets, IEQSET 2, which coarse_reading reads): those slack
// (tension at or below zero at the fairlead) and those that hang; nothing
// when the estimate is not a number.
SixDofSearch::LastEstimate SixDofSearch::last_estimate() {
  LastEstimate at;
  at.known = finite6(XVEC.data());
  if (!at.known) return at;
  const Quiet q = hush();
  evaluate(XVEC.data(), 2, 0.0f, 0.0f, VKG);
  unhush(q);
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
    if (L.LINEID[l - 1] > 1024) continue;
    ++at.left;
    if (!(ls.TOPTT[l - 1] > 0.0f)) at.slack.push_back(l);
    if (hangs(l)) at.hanging.push_back(l);
  }
  return at;
}

// With the environment on, its mean loads against what the lines give at
// the largest load of their tables, as a clause of the finding ("the mean
// environmental loads are ..."); empty otherwise.
std::string SixDofSearch::mean_loads_clause() {
  MeanLoads m;
  if (!ENVRON || !table_reach(m)) return {};
  environment_at(E.VESANG, m);
  const std::string force = t.NUNTS == 1 ? " t" : " kips", moment = t.NUNTS == 1 ? " t m" : " kip ft";
  std::string not_finite;
  for (const LoadPart& p : load_parts(m))
    if (p.on && !p.finite()) not_finite += (not_finite.empty() ? "" : ", ") + std::string(p.name);
  if (!not_finite.empty() || !std::isfinite(m.H) || !std::isfinite(m.M))
    return "the mean environmental loads are not finite numbers (" +
           (not_finite.empty() ? std::string("the environment's") : "the " + not_finite + " load's") + ")";
  return "the mean environmental loads are " + glued(show_load(m.H, force)) + " across and " +
         glued(show_load(std::fabs(m.M), moment)) + " about the vertical, against " +
         glued(show_load(m.hold, force)) + " and " + glued(show_load(m.turn_hold, moment)) + " from " +
         std::to_string(m.lines) + " lines each at the last row of its tables, " + glued(show_load(m.HTAB, force)) +
         " (" + table_load_text(t, force) + ")";
}

// The finding's text: WHAT failed, then what the last estimate AT shows, the
// first that holds of: line tables too coarse to judge the state the search
// converged on, a state the platform cannot rest in, lines that hang slack
// at the start, slack lines, a jump of a coefficient table, no cause; with
// the mean loads LOADS (mean_loads_clause) where given.
std::string SixDofSearch::failure_text(const std::string& what, const LastEstimate& at, const std::string& loads,
                                       bool all_hang) {
  const std::string stops = ". No one can answer in an unattended run; the run stops.";
  std::optional<CoarseReading> coarse = at.known && unrest && unrest->dof > 0 ? coarse_reading() : std::nullopt;
  if (coarse && !(coarse->error > unrest->margin)) coarse.reset();
  if (coarse) {
    // The springs are the tables': between layers that misread a line's
    // rates by more than could turn the spring's sign, the platform may
    // rest where they show it given way.
    std::string percent = percent_text(coarse->error);
    std::replace(percent.begin(), percent.end(), kBond, ' ');
    std::string who = lstage::tendons_and_lines({coarse->line});
    who[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(who[0])));
    const std::string unit = t.NUNTS == 1 ? " m" : " ft";
    return what + ": it converged only on a state " + unrest_text(", as its line tables read it") +
           ", and no search from its start found one they show it resting in; but the tables are too coarse "
           "there to judge that: read between two of " +
           std::to_string(t.NLAYER) + " layers over " + qio::without_leading_blanks(qio::fmt_f(t.ZSPAN, 12, 2)) +
           unit + ", " + qio::without_leading_blanks(qio::fmt_f(L.DLAYER, 12, 3)) + unit + " apart, the rate of " +
           who + "'s separation " + (coarse->height ? "with its height" : "with its horizontal load") +
           " errs by about " + percent + (loads.empty() ? "" : "; " + loads) +
           ". Vertical interpolation layers and their span: page 4 items 6-7" + stops;
  }
  if (unrest)
    return what + ": it converged only on a state the platform cannot rest in, " + unrest_text() +
           ", and no search from its start found one it can" + (loads.empty() ? "" : "; " + loads) + stops;
  if (all_hang) {
    // The lines hang slack at the start, but carried along the horizontal
    // load they tighten and hold it: what no search balanced is the rest.
    char off[32];
    std::snprintf(off, sizeof off, "%.1f", carried);
    return what + ": at its start every line hangs slack; carried along the horizontal load, the platform is held " +
           "in plan where its lines tighten, " + off + (t.NUNTS == 1 ? " m" : " ft") +
           " off, but no search from there balanced the other loads" + (loads.empty() ? "" : "; " + loads) +
           ". The loads must be less, or the lines stiffer" + stops;
  }
  if (!at.slack.empty()) {
    const bool one = at.slack.size() == 1;
    return what + ": at its last estimate " + lstage::line_list(at.slack) + (one ? " is" : " are") +
           " slack (tension at or below zero at the fairlead) and " + (one ? "holds" : "hold") +
           " the platform no more" + (loads.empty() ? "" : "; " + loads) +
           ". The loads must be less, or the pretension greater" + stops;
  }
  if (const std::string jump = ENVRON ? coefficient_jump_cause(VESANG_ENTRY, E.VESANG) : std::string();
      !jump.empty())
    return what + ": " + jump + stops;
  return what + " and no cause is identified: " +
         (at.known ? "no line is slack at its last estimate" : "its last estimate is not a number") +
         (loads.empty() ? "" : ", and " + loads) + stops;
}

// A failed search in an unattended run, when neither the lines left nor the
// loads explain it: no one can answer the recovery menu, so the finding says
// what the last estimate shows and the run stops.  A line slack there
// (tension at or below zero at its fairlead) holds the platform no more, and
// on tendons that leaves the search nothing to turn the platform back by,
// the common end of a search under loads that take their pretension away.
// Else a user coefficient table whose load jumps where the platform heads,
// as the search set out or at its last estimate (analysis/load_jumps.h), is
// named with its rows.
// With the environment on, its mean loads stand against what the lines give
// at the largest load of their tables.
void SixDofSearch::unattended_failure(std::string_view reason) {
  const LastEstimate at = last_estimate();
  const bool all_hang = at.slack.empty() && at.left > 0 && static_cast<int>(at.hanging.size()) == at.left;
  if (all_hang && !std::isfinite(carried)) nothing_holds(reason, at.hanging);
  const std::string loads = mean_loads_clause();
  const std::string what = "The equilibrium position search" + std::string(six_dof_state().SUBJECT) + " failed (" +
                           std::string(reason) + ")";
  std::vector<std::string> finding{""};
  wrap_loads(finding, " ++> FATAL error:", failure_text(what, at, loads, all_hang));
  finding.emplace_back("");
  for (const std::string& line : finding) qio::write_wrapped(EDUNIT, line);
  qio::stop_program(qio::kExitError);
}

// A failed search in an unattended run at whose last estimate every line
// left hangs slack: its horizontal tension below the first row of its
// tables after no load, part of it on the sea floor, it holds the platform
// by its hanging weight alone.  Nothing holds the platform in plan (over-long
// tendons with no environment to carry the platform until some tighten), so
// no position is its equilibrium: the finding names the lines and, for each
// of their line types, its length and the part of it on the sea floor at
// rest, and the run stops.
void SixDofSearch::nothing_holds(std::string_view reason, const std::vector<int>& hanging) {
  const bool one = hanging.size() == 1;
  const std::string force = t.NUNTS == 1 ? " t" : " kips";
  std::string who = lstage::tendons_and_lines(hanging);
  who[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(who[0])));
  std::vector<std::string> finding{""};
  wrap_loads(finding, " ++> FATAL error:",
             "The equilibrium position search" + std::string(six_dof_state().SUBJECT) + " failed (" +
                 std::string(reason) + "): at its last estimate " + who + (one ? " hangs" : " hang") + " slack, " +
                 (one ? "its" : "each with its") +
                 " horizontal tension below the first row of the line tables after no load, " +
                 show_load(L.HLOD[1], force) + ", and part of it on the sea floor: " +
                 (one ? "it holds" : "they hold") + " the platform by " + (one ? "its" : "their") +
                 " hanging weight alone, nothing holds it in plan, and no "
                 "position is its equilibrium. The lines must be shorter, or their anchors farther out. No one can "
                 "answer in an unattended run; the run stops.");
  lstage::slack_type_lengths(finding, hanging);
  finding.emplace_back("");
  for (const std::string& line : finding) qio::write_wrapped(EDUNIT, line);
  qio::stop_program(qio::kExitError);
}

// Why the converged state was no equilibrium the platform can rest in
// (at_rest), with the items behind the hull's limit of tilt; AS_READ follows
// the push's words.
std::string SixDofSearch::unrest_text(std::string_view as_read) const {
  const Unrest& u = *unrest;
  if (u.dof == 0) {
    char tilt[64];
    std::snprintf(tilt, sizeof tilt, "tilted %.1f deg, past the %.1f deg", u.tilt * kDegPerRadDouble,
                  u.limit * kDegPerRadDouble);
    return std::string(tilt) +
           " at which its keel leaves the water (Length, Beam of vessel at waterline and Mean vessel draft, "
           "page 7 items 8-10)";
  }
  static constexpr const char* kMotion[6] = {"along x", "along y", "up", "about x", "about y", "about the vertical"};
  const bool turn = u.dof > 3;
  const std::string unit = t.NUNTS == 1 ? (turn ? " t m/rad" : " t/m") : (turn ? " kip ft/rad" : " kips/ft");
  return std::string("where a push ") + kMotion[u.dof - 1] + (turn ? " turns" : " carries") + " it on, not back" +
         std::string(as_read) + " (its spring there, the other motions free, is " + show_load(u.spring, unit) + ")";
}

// The line that the tables read at the last evaluation (one that kept the
// fairleads' offsets, IEQSET 2) misread the most
// between their vertical layers (lc::layer_blend_error): the relative error
// of the rate of its separation along the rows (dX/dH) or with its height
// (dX/dz), whichever is larger; none where every line's errs by no more
// than kLayerError, the limit of the mean's warning of coarse layers.  A
// line of a tendon platform whose tendons go slack bends within a layer
// there, and a Jacobian read off the tables carries those errors into the
// springs the resting test judges (docs/design/six-dof-search.md).
std::optional<SixDofSearch::CoarseReading> SixDofSearch::coarse_reading() const {
  std::optional<CoarseReading> most;
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
    // Lines excluded as broken, and lines hanging slack (held by their
    // weight alone, their rates those of the first row).
    if ((L.LINEID[l - 1] & 1024) != 0 || hangs(l)) continue;
    const lc::LayerBlend b = lc::layer_blend_error(L.LINEID[l - 1] & 1023, ls.TOPTH[l - 1], L.ZANCP[l - 1]);
    if (!b.judged) continue;
    const float along = std::fabs(b.row_rate);
    const float height = std::fabs(b.slope) > 0.0f ? std::fabs(b.height_rate / b.slope) : 0.0f;
    const CoarseReading r{l, std::max(along, height), height > along};
    if (r.error > kLayerError && (!most || r.error > most->error)) most = r;
  }
  return most;
}

// 28-29. The recovery menu; true when the load step is to count as
// converged at XVEC, false to search again from XVEC.  An unattended run
// stops on the finding of unattended_failure instead.
bool SixDofSearch::recover(Outcome why) {
  lines_left_short();
  loads_beyond_the_lines();
  const bool null_det = why == Outcome::Singular;
  const std::string_view reason = null_det ? "Null Determinant" : "Convergence failure";
  if (qio::server_mode(EDUNIT)) unattended_failure(reason);
  const std::string_view name = null_det ? "EPSLN" : "XVECT";
  float* v = null_det ? S.EPS : XVEC.data();
  for (;;) {
    qio::fwrite(EDUNIT, "(/,' ++> ',A,' in equilibrium position search at o','ffset number ',I3,';',/)",
                {reason, 1});
    qio::fwrite(EDUNIT, "(1X,A,'(I):',1X,6ES11.3,/)", {name, v[0], v[1], v[2], v[3], v[4], v[5]});
    qio::fwrite(EDUNIT,
                "('     enter \"C\" to Continue with current estimate',/,"
                "'     enter \"R\" to Resume search from current estimate',/,"
                "'     enter \"I\" to Intercept & modify ',A,' on the fly',/,"
                "'     enter \"Z\" to Zero out estimate & retry from scratch, or')",
                {name});
    switch (menu_choice_or_abort(EDUNIT)) {
      case 'C':
        VECAVG(XVEC, XVEC, XSAV, 6);
        return true;
      case 'R':
        VECAVG(XVEC, XVEC, XSAV, 6);
        return false;
      case 'Z':
        for (int i = 0; i < 6; ++i) XVEC[i] = 0.0f;
        return false;
      case 'I': {
        qio::write_line(EDUNIT, "");
        for (int i = 1; i <= 6; ++i) {
          const std::string p = qio::format("('New ',A,'(',I1,') (c/r for no change):')", {name, i});
          write_prompt(p, EDUNIT);
          bool cr = false;
          float value = v[i - 1];
          CRREAD(value, cr, 5);
          if (!cr) v[i - 1] = value;
        }
        return false;
      }
      default:
        break;
    }
  }
}

}  // namespace sixdof
