// The warning of line tensions misread between rows of the line tables.
#include "analysis/coarse_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/mean_lines.h"
#include "analysis/warning_text.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "linestatics/load_growth.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/units_labels.h"

namespace {

// Below this share of its trace a principal stiffness of the lines in plan
// is taken as none (lines all along one direction have none across it).
constexpr double kSingular = 1.0e-9;
// Misreadings within a part in a thousand of each other are a tie.
constexpr double kTie = 1.001;
// The advice asks of the rows half the limit: rows too far apart show less
// bend than the line has between them.
constexpr double kAdviceShare = 0.5;

// The layer and blend at which line i (1-based) is read, as MENSET reads it.
void reading_layers(int i, std::span<const float> ZANC, int& layer, float& fraction) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  layer = std::clamp(L.MIDLYR, 1, lc::kMaxLayers);
  fraction = 0.0f;
  if (!spar_like(c)) return;
  int outside = 0;
  SETLYR(c.NLAYER, L.MIDLYR, L.DLAYER, c.ZSPAN, ZANC[i - 1], layer, fraction, outside);
}

// The rows that a largest load TLOAD gives over NUMTAB rows in the spacing
// of the rows built, into ROWS; false when they are too few for the range.
bool rows_for(float TLOAD, int NUMTAB, float (&ROWS)[lc::kMaxRows]) {
  const RowSpacing built = lstage::built_row_spacing();
  const RowSpacing s = row_spacing(TLOAD, built.HMIN, NUMTAB, built.fine);
  if (NUMTAB < s.needed || NUMTAB > lc::kMaxRows || !(built.HMIN > 0.0f) || !(built.HMIN < TLOAD)) return false;
  double load = built.HMIN / 2.0;
  ROWS[0] = 0.0f;
  for (int r = 2; r <= NUMTAB; ++r) {
    load = row_load(s, load, r);
    ROWS[r - 1] = static_cast<float>(load);
  }
  return true;
}

// The largest loads of the tables to two significant figures, from the
// largest at or below FROM down to BELOW (exclusive).
std::vector<float> round_loads(float FROM, float BELOW) {
  std::vector<float> loads;
  if (!(FROM > 0.0f) || !(BELOW > 0.0f) || !std::isfinite(FROM)) return loads;
  double unit = std::pow(10.0, std::floor(std::log10(static_cast<double>(FROM))) - 1.0);
  double m = std::floor(FROM / unit);
  while (m * unit >= BELOW && loads.size() < 1000) {
    const auto v = static_cast<float>(m * unit);
    if (v <= FROM && v >= BELOW) loads.push_back(v);
    if (--m < 10.0) {
      m = 99.0;
      unit /= 10.0;
    }
  }
  return loads;
}

// The equilibrium's share of the lines' misreadings (their `misread` on
// entry, each along its line's plan direction): the shift in plan that
// balances them, taken off each line by its stiffness 1 / X_H along it.  No
// shift along a direction in which the lines have no stiffness.
void redistribute(std::vector<RowReadingLine>& read) {
  double kxx = 0.0, kxy = 0.0, kyy = 0.0, fx = 0.0, fy = 0.0;
  for (const RowReadingLine& r : read) {
    const double stiff = 1.0 / r.reading.rate, nx = r.ax, ny = r.ay;
    kxx += stiff * nx * nx;
    kxy += stiff * nx * ny;
    kyy += stiff * ny * ny;
    fx += r.misread * nx;
    fy += r.misread * ny;
  }
  // The shift along each principal direction of the stiffness that has any.
  const double trace = kxx + kyy, half = std::hypot(0.5 * (kxx - kyy), kxy);
  const double angle = 0.5 * std::atan2(2.0 * kxy, kxx - kyy);
  double sx = 0.0, sy = 0.0;
  for (int k = 0; k < 2; ++k) {
    const double stiff = 0.5 * trace + (k == 0 ? half : -half);
    const double vx = k == 0 ? std::cos(angle) : -std::sin(angle), vy = k == 0 ? std::sin(angle) : std::cos(angle);
    if (!(stiff > kSingular * trace)) continue;
    const double shift = (vx * fx + vy * fy) / stiff;
    sx += shift * vx;
    sy += shift * vy;
  }
  for (RowReadingLine& r : read) r.misread -= static_cast<float>((r.ax * sx + r.ay * sy) / r.reading.rate);
}

// The lines read at the mean equilibria of this analysis that were warned
// of, with the advice each warning gave.
struct WarnedMean {
  std::vector<RowReadingLine> read;
  float largest = 0.0f;
  RowAdvice advice;
};
std::vector<WarnedMean>& warned_means() {
  static std::vector<WarnedMean> w;
  return w;
}

}  // namespace

double predicted_row_error(const std::vector<RowReadingLine>& read, float TLOAD, int NUMTAB) {
  float rows[lc::kMaxRows];
  if (!rows_for(TLOAD, NUMTAB, rows)) return std::numeric_limits<double>::infinity();
  std::vector<RowReadingLine> predicted(read);
  for (RowReadingLine& j : predicted) {
    j.misread = 0.0f;
    if (!j.reading.judged) continue;
    if (!(j.H > rows[1]) || !(j.H <= rows[NUMTAB - 1])) return std::numeric_limits<double>::infinity();
    int r = 1;
    while (r + 2 < NUMTAB && j.H > rows[r + 1]) ++r;
    const double e = lc::row_error_at(j.reading.bend, static_cast<double>(rows[r + 1]) - rows[r]) * j.H;
    j.misread = static_cast<float>(j.reading.high ? e : -e);
  }
  redistribute(predicted);
  double worst = 0.0;
  for (const RowReadingLine& j : predicted)
    if (j.H > 0.0f && j.T > 0.0f) worst = std::max(worst, std::fabs(static_cast<double>(j.misread)) / j.T);
  return worst;
}

RowAdvice advised_loads(const std::vector<const std::vector<RowReadingLine>*>& means, float REACH) {
  const TPCM& c = tpcm();
  const int ntab = c.NUMTAB();
  auto holds = [&](float load, int rows) {
    float r[lc::kMaxRows];
    if (!rows_for(load, rows, r) || !(r[rows - 1] >= lload::kHeadroom * REACH)) return false;
    for (const std::vector<RowReadingLine>* m : means)
      if (!(predicted_row_error(*m, load, rows) < kAdviceShare * kRowError)) return false;
    return true;
  };
  const std::vector<float> rounded = round_loads(c.TLOAD(), lload::kHeadroom * REACH);
  // The largest load that holds, and those below it that all do.  With the
  // present rows the present load is none of them: its rows misread.
  auto range = [&](int rows) {
    RowAdvice a;
    a.rows = rows;
    for (float v : rounded) {
      if (rows == ntab && !(v < c.TLOAD())) continue;
      if (holds(v, rows)) {
        if (a.to == 0.0f) a.to = v;
        a.from = v;
      } else if (a.to > 0.0f) {
        break;
      }
    }
    return a;
  };
  RowAdvice advice = range(ntab);
  if (advice.to == 0.0f && ntab < lc::kMaxRows) advice = range(lc::kMaxRows);
  return advice;
}

namespace {

// Step 1: every line read off the tables at its mean state, its misreading
// the reading's own, with its fairlead tension and unit direction in plan;
// the largest fairlead tension of them into LARGEST.
std::vector<RowReadingLine> lines_read(std::span<const float> RANC, std::span<const float> ZANC,
                                       std::span<const float> ANGDEP, int MINLN, int MAXLN, float& largest) {
  const LincomRecord& L = LINCOM;
  const OutcomRecord& o = outcom();
  std::vector<RowReadingLine> read;
  for (int i = std::max(MINLN, 1); i <= MAXLN && i <= lc::kMaxLines; ++i) {
    if (RANC.size() < static_cast<std::size_t>(i) || ZANC.size() < static_cast<std::size_t>(i) ||
        ANGDEP.size() < static_cast<std::size_t>(i))
      break;
    if ((L.LINEID[i - 1] & 1024) != 0 || !(RANC[i - 1] > kVerticalSep)) continue;
    const float H = o.H_MEAN[0][3][i - 1];
    int layer = 1;
    float fraction = 0.0f;
    reading_layers(i, ZANC, layer, fraction);
    const lc::RowReading r = lc::row_reading_error(L.LINEID[i - 1] & 1023, H, layer, fraction);
    if (r.row == 0 || !(r.rate > 0.0f)) continue;
    const double a = ANGDEP[i - 1] / static_cast<double>(kDegPerRad);
    read.push_back({i, H, o.TMEAN[i - 1], static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), r,
                    r.judged ? r.error : 0.0f});
    largest = std::max(largest, o.TMEAN[i - 1]);
  }
  return read;
}

// The advice's words: "a largest load of 120.00 m.ton", "a largest load
// from 90.00 to 120.00 m.ton", and ", with 90 rows" where the rows differ
// from the present ones.
std::string advice_text(const RowAdvice& a, const std::string& force) {
  auto load = [](double v) { return qio::without_leading_blanks(qio::fmt_f(static_cast<float>(v), 14, 2)); };
  std::string text = a.from < a.to ? "a largest load from " + load(a.from) + " to " + load(a.to) + force
                                   : "a largest load of " + load(a.to) + force;
  if (a.rows != tpcm().NUMTAB()) text += ", with " + std::to_string(a.rows) + " rows";
  return text;
}

// The comma that closes advice_text's clause of rows, where it has one.
std::string rows_comma(const RowAdvice& a) { return a.rows != tpcm().NUMTAB() ? "," : ""; }

const char* const kRowItems = "     Rows of the line tables: page 2 items 3-5 (largest, smallest load, rows).";

}  // namespace

CoarseRows lines_between_coarse_rows(std::span<const float> RANC, std::span<const float> ZANC,
                                     std::span<const float> ANGDEP, int MINLN, int MAXLN) {
  CoarseRows coarse;
  coarse.read = lines_read(RANC, ZANC, ANGDEP, MINLN, MAXLN, coarse.largest);
  redistribute(coarse.read);  // step 2
  for (const RowReadingLine& j : coarse.read)
    if (j.H > 0.0f && j.T > 0.0f && std::fabs(j.misread) > kRowError * j.T) coarse.lines.push_back(j);
  if (!coarse.lines.empty()) coarse.advice = advised_loads({&coarse.read}, coarse.largest);  // step 3
  return coarse;
}

void report_coarse_rows(const CoarseRows& coarse, bool LPRINT) {
  if (coarse.lines.empty()) return;
  TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const std::string force = kBond + table_load_unit(c.NUNTS);
  auto load = [&](double v) {
    return qio::without_leading_blanks(qio::fmt_f(static_cast<float>(v), 14, 2)) + force;
  };
  auto share = [](const RowReadingLine& r) { return std::fabs(static_cast<double>(r.misread)) / r.T; };
  const RowReadingLine* most = &coarse.lines.front();
  // The first of the lines misread most for their tension (a part in a
  // thousand apart is a tie).
  for (const RowReadingLine& r : coarse.lines)
    if (share(r) > kTie * share(*most)) most = &r;
  const std::size_t n = coarse.lines.size();
  const bool one = n == 1;
  const int row = most->reading.row;
  const RowSpacing s = lstage::built_row_spacing();
  std::string text =
      "The rows of the line tables lie too far apart for the loads the lines carry: read between the "
      "rows at " +
      load(L.HLOD[row - 1]) + " and " + load(L.HLOD[row]) + ", the horizontal tension" +
      (one ? " of 1 line" : "s of " + std::to_string(n) + " lines") + " at this mean equilibrium err" +
      (one ? "s" : "") + " by up to about " + percent_text(share(*most)) + " of the line's fairlead tension (line" +
      kBond + std::to_string(most->line) + ", " + load(most->T) + " at its fairlead, read " +
      load(std::fabs(most->misread)) + (most->misread > 0.0f ? " high, " : " low, ") +
      percent_text(std::fabs(most->misread) / most->H) + " of its horizontal tension).";
  if (s.fine && s.NCROSSOVER >= 2 && s.NCROSSOVER <= c.NUMTAB())
    text += " The rows double their load up to " + load(L.HLOD[s.NCROSSOVER - 1]) + " and lie " + load(s.HINC) +
            " apart above it.";
  if (coarse.advice.to > 0.0f) {
    text += " Tables to " + advice_text(coarse.advice, force) + rows_comma(coarse.advice) +
            " hold the error under 1" + std::string(1, kBond) + "percent at this mean equilibrium.";
  } else {
    text += " No largest load of the tables that holds these tensions is sure to hold the error under 1" +
            std::string(1, kBond) + "percent.";
  }
  write_bonded_warning(text, kRowItems, LPRINT);
  warned_means().push_back({coarse.read, coarse.largest, coarse.advice});
}

void report_rows_at_extremes(float REACHED, int LINE, bool LPRINT) {
  const std::vector<WarnedMean>& warned = warned_means();
  if (warned.empty() || !(REACHED > 0.0f)) return;
  const TPCM& c = tpcm();
  // The advice given that does not reach the extremes with the headroom it
  // kept at the mean (the widest of them, where several fall short).
  const RowAdvice* short_of = nullptr;
  float largest = 0.0f;
  std::vector<const std::vector<RowReadingLine>*> means;
  for (const WarnedMean& w : warned) {
    means.push_back(&w.read);
    largest = std::max(largest, w.largest);
    if (!(w.advice.to > 0.0f)) continue;
    float r[lc::kMaxRows];
    if (rows_for(w.advice.to, w.advice.rows, r) && r[w.advice.rows - 1] >= lload::kHeadroom * REACHED) continue;
    if (short_of == nullptr || w.advice.to > short_of->to) short_of = &w.advice;
  }
  if (short_of == nullptr) return;
  const RowAdvice advice = advised_loads(means, std::max(REACHED, largest));
  const std::string force = kBond + table_load_unit(c.NUNTS);
  const std::string text =
      "The slow-drift extremes carry line" + std::string(1, kBond) + std::to_string(LINE) +
      " to a fairlead tension of " + qio::without_leading_blanks(qio::fmt_f(REACHED, 14, 2)) + force +
      ": tables to " + advice_text(*short_of, force) +
      ", as the warning of the rows at the mean equilibrium advises, do not reach so far with a quarter in hand." +
      (advice.to > 0.0f
           ? " Tables to " + advice_text(advice, force) + rows_comma(advice) + " hold the error under 1" +
                 std::string(1, kBond) + "percent at the mean equilibrium and reach it."
           : " No largest load of the tables that reaches it is sure to hold the error under 1" +
                 std::string(1, kBond) + "percent at the mean equilibrium, with these rows or with " +
                 std::to_string(lc::kMaxRows) + ".");
  write_bonded_warning(text, kRowItems, LPRINT);
}

void reset_row_warnings() noexcept { warned_means().clear(); }
