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

// The largest load of ROUNDED whose rows over NUMTAB hold JUDGED under
// kRowError and reach the largest tension with headroom; 0 when none does.
float advised_load(const std::vector<RowReadingLine>& judged, float largest, const std::vector<float>& rounded,
                   int NUMTAB) {
  float rows[lc::kMaxRows];
  for (float load : rounded) {
    if (!rows_for(load, NUMTAB, rows) || !(rows[NUMTAB - 1] >= lload::kHeadroom * largest)) continue;
    if (predicted_row_error(judged, largest, load, NUMTAB) < kAdviceShare * kRowError) return load;
  }
  return 0.0f;
}

// The equilibrium's share of the lines' misreadings (their `misread` on
// entry, each ALONG its line's plan direction): the shift in plan that
// balances them, taken off each line by its stiffness 1 / X_H along it.  No
// shift along a direction in which the lines have no stiffness.
void redistribute(std::vector<RowReadingLine>& read, const std::vector<std::array<double, 2>>& along) {
  double kxx = 0.0, kxy = 0.0, kyy = 0.0, fx = 0.0, fy = 0.0;
  for (std::size_t k = 0; k < read.size(); ++k) {
    const double stiff = 1.0 / read[k].reading.rate, nx = along[k][0], ny = along[k][1];
    kxx += stiff * nx * nx;
    kxy += stiff * nx * ny;
    kyy += stiff * ny * ny;
    fx += read[k].misread * nx;
    fy += read[k].misread * ny;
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
  for (std::size_t k = 0; k < read.size(); ++k)
    read[k].misread -= static_cast<float>((along[k][0] * sx + along[k][1] * sy) / read[k].reading.rate);
}

}  // namespace

double predicted_row_error(const std::vector<RowReadingLine>& judged, float largest, float TLOAD, int NUMTAB) {
  float rows[lc::kMaxRows];
  if (!rows_for(TLOAD, NUMTAB, rows) || !(largest > 0.0f)) return std::numeric_limits<double>::infinity();
  double worst = 0.0;
  for (const RowReadingLine& j : judged) {
    if (!(j.H > rows[1]) || !(j.H <= rows[NUMTAB - 1])) return std::numeric_limits<double>::infinity();
    int r = 1;
    while (r + 2 < NUMTAB && j.H > rows[r + 1]) ++r;
    const double e = lc::row_error_at(j.reading.bend, static_cast<double>(rows[r + 1]) - rows[r]) * j.H / largest;
    worst = std::max(worst, e);
  }
  return worst;
}

namespace {

// Step 1: every line read off the tables at its mean state, its misreading
// the reading's own, its unit direction in plan into ALONG; the largest
// fairlead tension of them into LARGEST.
std::vector<RowReadingLine> lines_read(std::span<const float> RANC, std::span<const float> ZANC,
                                       std::span<const float> ANGDEP, int MINLN, int MAXLN,
                                       std::vector<std::array<double, 2>>& along, float& largest) {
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
    read.push_back({i, H, r, r.judged ? r.error : 0.0f});
    const double a = ANGDEP[i - 1] / static_cast<double>(kDegPerRad);
    along.push_back({std::cos(a), std::sin(a)});
    largest = std::max(largest, o.TMEAN[i - 1]);
  }
  return read;
}

// Step 3: the largest load of the tables that holds the lines judged, with
// the present rows, else with the most rows.
void advise(CoarseRows& coarse) {
  const TPCM& c = tpcm();
  const int ntab = c.NUMTAB();
  const std::vector<float> rounded = round_loads(c.TLOAD(), lload::kHeadroom * coarse.largest);
  std::vector<float> smaller;
  for (float v : rounded)
    if (v < c.TLOAD()) smaller.push_back(v);
  coarse.advised_rows = ntab;
  coarse.advised_load = advised_load(coarse.judged, coarse.largest, smaller, ntab);
  if (coarse.advised_load == 0.0f && ntab < lc::kMaxRows) {
    coarse.advised_rows = lc::kMaxRows;
    coarse.advised_load = advised_load(coarse.judged, coarse.largest, rounded, lc::kMaxRows);
  }
}

}  // namespace

CoarseRows lines_between_coarse_rows(std::span<const float> RANC, std::span<const float> ZANC,
                                     std::span<const float> ANGDEP, int MINLN, int MAXLN) {
  CoarseRows coarse;
  std::vector<std::array<double, 2>> along;
  std::vector<RowReadingLine> read = lines_read(RANC, ZANC, ANGDEP, MINLN, MAXLN, along, coarse.largest);
  redistribute(read, along);  // step 2
  for (const RowReadingLine& j : read) {
    if (j.reading.judged) coarse.judged.push_back(j);
    if (j.H > 0.0f && std::fabs(j.misread) > kRowError * coarse.largest) coarse.lines.push_back(j);
  }
  if (!coarse.lines.empty()) advise(coarse);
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
  const RowReadingLine* most = &coarse.lines.front();
  // The first of the lines misread most (a part in a thousand apart is a tie).
  for (const RowReadingLine& r : coarse.lines)
    if (std::fabs(r.misread) > kTie * std::fabs(most->misread)) most = &r;
  const std::size_t n = coarse.lines.size();
  const bool one = n == 1;
  const int row = most->reading.row;
  const RowSpacing s = lstage::built_row_spacing();
  std::string text =
      "The rows of the line tables lie too far apart for the loads the lines carry: read between the "
      "rows at " +
      load(L.HLOD[row - 1]) + " and " + load(L.HLOD[row]) + ", the horizontal tension" +
      (one ? " of 1 line" : "s of " + std::to_string(n) + " lines") + " at this mean equilibrium err" +
      (one ? "s" : "") + " by up to about " + percent_text(std::fabs(most->misread) / coarse.largest) +
      " of the largest line tension, " + load(coarse.largest) + " (line" + kBond + std::to_string(most->line) +
      " read " + load(std::fabs(most->misread)) + (most->misread > 0.0f ? " high, " : " low, ") +
      percent_text(std::fabs(most->misread) / most->H) + " of its horizontal tension).";
  if (s.fine && s.NCROSSOVER >= 2 && s.NCROSSOVER <= c.NUMTAB())
    text += " The rows double their load up to " + load(L.HLOD[s.NCROSSOVER - 1]) + " and lie " + load(s.HINC) +
            " apart above it.";
  if (coarse.advised_load > 0.0f) {
    text += " Tables to a largest load of no more than " + load(coarse.advised_load);
    if (coarse.advised_rows != c.NUMTAB()) text += ", with " + std::to_string(coarse.advised_rows) + " rows,";
    text += " hold the error under 1" + std::string(1, kBond) + "percent.";
  } else {
    text += " No largest load of the tables that holds these tensions holds the error under 1" +
            std::string(1, kBond) + "percent.";
  }
  write_bonded_warning(text, "     Rows of the line tables: page 2 items 3-5 (largest and smallest load, rows).",
                       LPRINT);
}
